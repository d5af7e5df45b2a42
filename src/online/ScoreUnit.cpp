/*
 * Builds a ranking row's one-line text; an unranked row starts with -1.
 */
#include "online/ScoreUnit.h"

std::string ScoreUnit::ToString() const {
    return std::to_string(rank) + " : " + std::to_string(score) + "/" + std::to_string(character) + " (" + id + "/" +
           name + ")";
}
