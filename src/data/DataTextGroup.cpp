/*
 * Builds a language's table path and looks up texts, falling back to the key.
 */
#include "data/DataTextGroup.h"

std::string DataTextGroup::GetPath(std::string_view lang) { return "Json/Texts_" + std::string(lang); }

std::string DataTextGroup::Find(std::string_view id) const {
    const DataTextRef record = FindData(id);
    return record ? record->text : std::string(id);
}
