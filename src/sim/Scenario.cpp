/*
 * Turns the JSON text of a scenario into a Scenario and stops at the first thing that does not
 * fit. Load reads the file and hands its text to FromJson, which walks the top-level keys and
 * passes board entries to ReadCard and steps to ReadStep. The reason for a failure travels in one
 * error string, to which the callers add the entry's position and then the file name. Only the
 * form is checked here; whether a cell or a record exists is left to ScenarioRunner::PlaceBoard.
 */
#include "sim/Scenario.h"

#include "engine/FileText.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using nlohmann::json;

// The largest number a scenario may give anywhere.
constexpr int kLargest = 1000000;

// Gives nothing unless the value is an array of exactly two whole numbers. The range is checked as
// long long before narrowing to int, so 4294967297 is refused instead of turning into 1. Negative
// numbers such as -1 pass; the board's bounds are tested when the cards are placed.
std::optional<CellIndex> ReadCell(const json& value) {
    const auto small = [](const json& number) {
        return number.is_number_integer() && number.get<long long>() >= -kLargest && number.get<long long>() <= kLargest;
    };
    if (!value.is_array() || value.size() != 2 || !small(value[0]) || !small(value[1])) {
        return std::nullopt;
    }
    return CellIndex(value[0].get<int>(), value[1].get<int>());
}

bool ReadCard(const json& entry, Scenario::Card& card, std::string& error) {
    if (!entry.is_object()) {
        error = "a board entry is an object {\"cell\": [row, col], \"kind\": ..., \"index\": ...}";
        return false;
    }
    // A misspelt key such as "idx" is an error, since otherwise the card would silently take index
    // 0.
    for (const auto& item : entry.items()) {
        if (item.key() != "cell" && item.key() != "kind" && item.key() != "index") {
            error = "unknown key \"" + item.key() + "\"";
            return false;
        }
    }
    const auto cell = entry.contains("cell") ? ReadCell(entry["cell"]) : std::nullopt;
    if (!cell) {
        error = "\"cell\" needs [row, col]";
        return false;
    }
    card.cell = *cell;
    // The string test comes before get, which throws on another JSON type; a missing or non-string
    // kind ends up as no type.
    const auto kind = entry.find("kind");
    const auto type = kind != entry.end() && kind->is_string() ? ParseCardType(kind->get<std::string>()) : std::nullopt;
    if (!type || *type == eCardType::None || *type == eCardType::Count) {
        error = "\"kind\" needs a card kind name (Monster, Boss, Potion, ...), got " +
                (kind != entry.end() ? kind->dump() : std::string("nothing"));
        return false;
    }
    if (*type == eCardType::Hero) {
        error = "the hero is always the chosen one at its start cell";
        return false;
    }
    card.kind = *type;
    const auto index = entry.find("index");
    // The index may be left out, which means record 0. The upper limit only keeps it within int;
    // the table's real length is tested in PlaceBoard.
    if (index != entry.end() && (!index->is_number_integer() || index->get<long long>() < 0 ||
                                 index->get<long long>() > kLargest)) {
        error = "\"index\" needs a record position from 0, got " + index->dump();
        return false;
    }
    card.index = index != entry.end() ? index->get<int>() : 0;
    return true;
}

// An object whose single key is "frames" is a wait; any other entry goes to the command parser,
// even one with a second key next to "frames". A wait of 0 frames is allowed.
bool ReadStep(const json& entry, Scenario::Step& step, std::string& error) {
    if (entry.is_object() && entry.size() == 1 && entry.contains("frames")) {
        const json& frames = entry["frames"];
        if (!frames.is_number_integer() || frames.get<long long>() < 0 || frames.get<long long>() > kLargest) {
            error = "\"frames\" needs a number of frames from 0 to " + std::to_string(kLargest) + ", got " + frames.dump();
            return false;
        }
        step.frames = frames.get<int>();
        return true;
    }
    step.command = Command::FromJson(entry, error);
    return step.command.has_value();
}

}  // namespace

std::optional<Scenario> Scenario::FromJson(const std::string& text, const std::filesystem::path& folder,
                                           const std::filesystem::path& defaultContent, std::string& error) {
    // With the last argument false the parser does not throw on malformed text but returns a
    // discarded value, tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "a scenario is a JSON object";
        return std::nullopt;
    }
    Scenario scenario;
    scenario.content = defaultContent;
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        if (key == "content") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                error = "\"content\" needs a folder name";
                return std::nullopt;
            }
            // An absolute path replaces the folder in this join, so only a relative name is
            // resolved against it.
            scenario.content = folder / value.get<std::string>();
        } else if (key == "seed") {
            // The parser stores non-negative whole numbers as unsigned, so this refuses -1 and 1.0
            // while leaving the full 64-bit range open to seeds.
            if (!value.is_number_unsigned()) {
                error = "\"seed\" needs a whole number from 0, got " + value.dump();
                return std::nullopt;
            }
            scenario.seed = value.get<std::uint64_t>();
        } else if (key == "hero") {
            if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > kLargest) {
                error = "\"hero\" needs a hero id, got " + value.dump();
                return std::nullopt;
            }
            scenario.hero = value.get<int>();
        } else if (key == "board") {
            if (!value.is_array()) {
                error = "\"board\" needs a list of cards";
                return std::nullopt;
            }
            std::set<std::pair<int, int>> cells;
            for (std::size_t i = 0; i < value.size(); ++i) {
                Card card;
                if (!ReadCard(value[i], card, error)) {
                    error = "board[" + std::to_string(i) + "]: " + error;
                    return std::nullopt;
                }
                // insert reports false for a cell already in the set, so a second card for [1, 2]
                // ends the reading.
                if (!cells.insert({card.cell.row, card.cell.col}).second) {
                    error = "board[" + std::to_string(i) + "]: cell [" + std::to_string(card.cell.row) + ", " +
                            std::to_string(card.cell.col) + "] is listed twice";
                    return std::nullopt;
                }
                scenario.board.push_back(card);
            }
        } else if (key == "steps") {
            if (!value.is_array()) {
                error = "\"steps\" needs a list of steps";
                return std::nullopt;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                Step step;
                if (!ReadStep(value[i], step, error)) {
                    error = "steps[" + std::to_string(i) + "]: " + error;
                    return std::nullopt;
                }
                scenario.steps.push_back(step);
            }
        } else {
            error = "unknown key \"" + key + "\" (a scenario has content, seed, hero, board and steps)";
            return std::nullopt;
        }
    }
    // The one required key; an empty list passes and plays only step 0.
    if (!document.contains("steps")) {
        error = "a scenario needs \"steps\"";
        return std::nullopt;
    }
    return scenario;
}

// For a bare file name the parent path is empty, so a relative "content" is then resolved against
// the working directory.
std::optional<Scenario> Scenario::Load(const std::filesystem::path& file, const std::filesystem::path& defaultContent,
                                       std::string& error) {
    const auto text = ReadFileText(file);
    if (!text) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto scenario = FromJson(*text, file.parent_path(), defaultContent, error);
    if (!scenario) {
        error = file.string() + ": " + error;
    }
    return scenario;
}
