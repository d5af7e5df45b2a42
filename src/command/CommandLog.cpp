/*
 * Writes a recorded run as JSON text and reads it back, with the optional state hash and time of
 * each command. ToJson lays the text out by hand around values that the JSON library has escaped.
 * FromJson checks nesting depth, format and version before it reads fields, then passes each entry
 * to ReadEntry, which grows the command, hash and time lists of one log. Save and Load wrap the
 * two with file access, and failures come back as text in the error argument.
 */
#include "command/CommandLog.h"

#include "command/StateHash.h"
#include "engine/FileText.h"
#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// One entry of "commands": the command, with its "hash" (when `hashed`) and
// its "ms", appended to `log`; false with `error` set when it is malformed.
bool ReadEntry(const nlohmann::json& entry, bool hashed, CommandLog& log, std::string& error) {
    // Sorts the entry's keys into hash, time and the one key left over, which must be the command.
    // Without `hashed`, a "hash" key is treated as a command key, so {"hash": "…", "tap": [1, 2]}
    // is refused for having two.
    const std::string* key = nullptr;
    const nlohmann::json* value = nullptr;
    const nlohmann::json* hash = nullptr;
    const nlohmann::json* ms = nullptr;
    if (entry.is_object()) {
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (hashed && it.key() == "hash") {
                hash = &it.value();
            } else if (it.key() == "ms") {
                ms = &it.value();
            } else if (!key) {
                key = &it.key();
                value = &it.value();
            } else {
                // Stopping here matters: with key cleared, a third unknown key would otherwise be
                // taken for the only command.
                key = nullptr;
                break;
            }
        }
    }
    std::optional<std::uint64_t> stateHash;
    if (hash) {
        // The type is tested before get_ref, which throws on a non-string; text that FromText
        // cannot read ends in the same error.
        stateHash = hash->is_string() ? StateHash::FromText(hash->get_ref<const std::string&>()) : std::nullopt;
        if (!stateHash) {
            error = "\"hash\" needs 16 hex digits, got " + hash->dump();
            return false;
        }
    }
    if (ms) {
        if (!ms->is_number_integer()) {
            error = "\"ms\" needs a whole number of milliseconds, got " + ms->dump();
            return false;
        }
        // Added before the command itself is checked, so after a false return the log is only
        // partly extended and has to be dropped, as FromJson does.
        log.commandMs.push_back(ms->get<std::int64_t>());
    }
    std::optional<Command> command;
    if (key) {
        command = Command::FromJson(*key, *value, error);
    } else {
        // Not one key beside the hash and the time: the entry without those says why.
        nlohmann::json rest = entry;
        // Erasing by key throws on anything but an object, so an array or a number goes to
        // Command::FromJson as it is.
        if (rest.is_object()) {
            rest.erase("ms");
            if (hashed) {
                rest.erase("hash");
            }
        }
        command = Command::FromJson(rest, error);
    }
    if (!command) {
        return false;
    }
    log.commands.push_back(*command);
    // An entry without a hash still adds an empty one, which keeps hashes[i] paired with
    // commands[i].
    log.hashes.push_back(stateHash);
    return true;
}

}  // namespace

std::string CommandLog::ToJson() const {
    // One field, and one command, a line: small to store, easy to read and to diff.
    const nlohmann::ordered_json header = {
        {"format", "tapcrawl-run"}, {"version", kVersion}, {"program", program}, {"content", content},
        {"seed", seed}, {"hero", hero}, {"final", {{"score", finalScore}, {"turn", finalTurn}}},
    };
    // The header is an ordered_json so its fields keep the order given above; a plain json object
    // would sort them by key. Each line can end in a comma because "commands" always follows.
    std::string text = "{\n";
    for (const auto& [key, value] : header.items()) {
        text += " " + nlohmann::json(key).dump() + ": " + value.dump() + ",\n";
    }
    if (!ticket.empty()) {
        text += " \"ticket\": " + nlohmann::json(ticket).dump() + ",\n";
    }
    // Times are written for all commands or for none, the same rule FromJson enforces.
    const bool timed = commandMs.size() == commands.size();
    text += " \"commands\": [";
    for (std::size_t i = 0; i < commands.size(); ++i) {
        nlohmann::json item = commands[i].ToJson();
        if (timed) {
            item["ms"] = commandMs[i];
        }
        // The text ends in a closing brace, which is cut off below to make room for the hash:
        // {"ms":250,"tap":[1,2]} becomes {"ms":250,"tap":[1,2],"hash":"…"}.
        std::string entry = item.dump();
        if (const auto hash = HashAt(i)) {
            // The command's own keys first, then its hash: {"tap":[1,2],"hash":"…"}.
            entry.pop_back();
            entry += ",\"hash\":\"" + StateHash::ToText(*hash) + "\"}";
        }
        text += (i == 0 ? "\n  " : ",\n  ") + entry;
    }
    // With no commands the bracket closes on the same line, giving [].
    text += commands.empty() ? "]\n}" : "\n ]\n}";
    return text;
}

std::optional<CommandLog> CommandLog::FromJson(const std::string& text, std::string& error) {
    // Measured on the raw text, so input nested too deeply is refused before a document is built
    // from it.
    if (JsonText::Depth(text) > JsonText::kMaxDepth) {
        error = "the JSON nests deeper than " + std::to_string(JsonText::kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The depth is known to be within bounds: parsed without asking again.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // Parsing was told not to throw: malformed text gives a discarded value, which is not an
    // object and ends here too.
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Looked at before any field is read as a type: a "format" of another type is just not a run log.
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != "tapcrawl-run") {
        error = "not a run log (\"format\" is not \"tapcrawl-run\")";
        return std::nullopt;
    }
    const auto version = document.find("version");
    // A missing or non-integer version counts as 0 and goes through the same range test.
    const int number = version != document.end() && version->is_number_integer() ? version->get<int>() : 0;
    if (number < kOldestVersion || number > kVersion) {
        error = "unsupported run log version (this build reads versions " + std::to_string(kOldestVersion) + " to " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    CommandLog log;
    // at() throws on a missing field and get() on a wrong type; the catch below turns both into an
    // error text.
    try {
        // The ticket may be absent, but one that is present must be a string.
        if (const auto ticket = document.find("ticket"); ticket != document.end()) {
            log.ticket = ticket->get<std::string>();
        }
        log.program = document.at("program").get<std::string>();
        log.content = document.at("content").get<std::string>();
        log.seed = document.at("seed").get<std::uint64_t>();
        log.hero = document.at("hero").get<int>();
        const auto& figures = document.at("final");
        log.finalScore = figures.at("score").get<int>();
        log.finalTurn = figures.at("turn").get<int>();
        const auto& list = document.at("commands");
        if (!list.is_array()) {
            error = "\"commands\" is not an array";
            return std::nullopt;
        }
        log.commands.reserve(list.size());
        log.hashes.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Hashes are recognised from version 2 on.
            if (!ReadEntry(list[i], number >= 2, log, error)) {
                error = "commands[" + std::to_string(i) + "]: " + error;
                return std::nullopt;
            }
        }
        // Each entry adds one command and at most one time, so unequal sizes reveal a mix: three
        // commands with two times are refused.
        if (!log.commandMs.empty() && log.commandMs.size() != log.commands.size()) {
            error = "either every command has its time (\"ms\") or none has";
            return std::nullopt;
        }
    } catch (const nlohmann::json::exception& e) {
        error = std::string("malformed run log: ") + e.what();
        return std::nullopt;
    }
    return log;
}

bool CommandLog::Save(const std::filesystem::path& file, std::string& error) const {
    // Written next to the target and renamed over it, so a crash never leaves half a log.
    std::filesystem::path temporary = file;
    // Appended to the whole name, so run.json is first written as run.json.part in the same
    // directory.
    temporary += ".part";
    {
        // The enclosing block closes the stream before the rename. Binary mode keeps line ends the
        // same on every platform.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson() << "\n";
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    if (!ReplaceFile(temporary, file)) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::optional<CommandLog> CommandLog::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadFileText(file);
    if (!text) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto log = FromJson(*text, error);
    // FromJson knows nothing of the file, so its name is put in front of the message here.
    if (!log) {
        error = file.string() + ": " + error;
    }
    return log;
}
