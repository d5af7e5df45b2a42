#pragma once

#include "board/CellIndex.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// One player action on the play screen, as the command log records it. The
// JSON form is the same as a scenario step: {"tap": [row, col]},
// {"skill": n}, {"item": n}, {"offer": n}, {"offer_close": true},
// {"revive": true}, {"retry": true}.
struct Command {
    enum class eType { Tap, Skill, Item, Offer, OfferClose, Revive, Retry };

    eType type = eType::Tap;
    CellIndex cell = CellIndex::invalid;  // Tap: the tapped cell
    int slot = -1;                        // Skill: panel number (1 = skip turn); Item, Offer: slot index

    static Command Tap(CellIndex cell) { return {eType::Tap, cell, -1}; }
    static Command Skill(int number) { return {eType::Skill, CellIndex::invalid, number}; }
    static Command Item(int index) { return {eType::Item, CellIndex::invalid, index}; }
    static Command Offer(int index) { return {eType::Offer, CellIndex::invalid, index}; }
    static Command OfferClose() { return {eType::OfferClose, CellIndex::invalid, -1}; }
    static Command Revive() { return {eType::Revive, CellIndex::invalid, -1}; }
    static Command Retry() { return {eType::Retry, CellIndex::invalid, -1}; }

    bool operator==(const Command&) const = default;

    nlohmann::json ToJson() const;
    // The command a JSON object names; none with `error` set when it names none or is malformed.
    static std::optional<Command> FromJson(const nlohmann::json& json, std::string& error);
    // The command of the object {key: value}.
    static std::optional<Command> FromJson(const std::string& key, const nlohmann::json& value, std::string& error);
};
