/*
 * Builds JSON from the rule state by acting as the sink of a walk, and renders it as text. The
 * walk opens objects and lists on a stack of pointers, and Add puts each value into the innermost
 * one. Those pointers stay valid because a container does not grow while one of its children is
 * open.
 */
#include "command/StateDump.h"

#include "command/RuleState.h"
#include "command/StateHash.h"
#include "rules/RunWalk.h"

nlohmann::ordered_json StateDump::Of(const Stage& stage) {
    StateDump dump;
    RuleState::Walk(stage, dump);
    return std::move(dump.m_root);
}

nlohmann::ordered_json StateDump::Of(const rules::Run& run) {
    StateDump dump;
    rules::RunWalk::Walk(run, dump);
    return std::move(dump.m_root);
}

nlohmann::ordered_json StateDump::WithHash(std::uint64_t hash, const nlohmann::ordered_json& dump) {
    nlohmann::ordered_json led = {{"hash", StateHash::ToText(hash)}};
    for (const auto& [key, value] : dump.items()) {
        led[key] = value;
    }
    return led;
}

std::string StateDump::ToText(const nlohmann::ordered_json& dump) {
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : dump.items()) {
        text += separator;
        separator = ",\n";
        text += " " + nlohmann::json(key).dump() + ": ";
        // An empty card list closes on the same line as "[]".
        if (key == "cards" && value.is_array()) {
            text += "[";
            for (std::size_t i = 0; i < value.size(); ++i) {
                text += (i == 0 ? "\n  " : ",\n  ") + value[i].dump();
            }
            text += value.empty() ? "]" : "\n ]";
        } else {
            text += value.dump();
        }
    }
    return text + "\n}";
}

void StateDump::Hex(std::string_view name, std::uint64_t value) { Add(name, StateHash::ToText(value)); }

// A list drops the name; in an object a repeated name overwrites the earlier value. Object and
// List push the returned reference as the new innermost container.
nlohmann::ordered_json& StateDump::Add(std::string_view name, nlohmann::ordered_json value) {
    nlohmann::ordered_json& open = *m_open.back();
    if (open.is_array()) {
        open.push_back(std::move(value));
        return open.back();
    }
    nlohmann::ordered_json& slot = open[std::string(name)];
    slot = std::move(value);
    return slot;
}
