#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Stage;
namespace rules {
class Run;
}

// The run's whole rule state (RuleState) as JSON for a reader: the fields the
// state hash is made of, by name, so that two states whose hashes differ
// show where they differ.
class StateDump {
public:
    static nlohmann::ordered_json Of(const Stage& stage);
    static nlohmann::ordered_json Of(const rules::Run& run);
    // The dump led by its state hash: a run's final state as the golden run logs keep it.
    static nlohmann::ordered_json WithHash(std::uint64_t hash, const nlohmann::ordered_json& dump);
    // The dump as text: one line per top-level field and per card, so that a diff names the card.
    static std::string ToText(const nlohmann::ordered_json& dump);

    // The sink of RuleState::Walk.
    void Number(std::string_view name, std::int64_t value) { Add(name, value); }
    void Flag(std::string_view name, bool on) { Add(name, on); }
    void Hex(std::string_view name, std::uint64_t value);
    template <typename Names>
    void Named(std::string_view name, int, const Names& names) {
        Add(name, names());
    }
    void Bounded(std::string_view name, int value, int min, int max) { Add(name, {value, min, max}); }
    void Text(std::string_view name, std::string_view text) { Add(name, std::string(text)); }
    void Object(std::string_view name) { m_open.push_back(&Add(name, nlohmann::ordered_json::object())); }
    void List(std::string_view name, std::size_t) { m_open.push_back(&Add(name, nlohmann::ordered_json::array())); }
    void Null(std::string_view name) { Add(name, nullptr); }
    void End() { m_open.pop_back(); }

private:
    StateDump() : m_open{&m_root} {}
    // Adds `value` under `name` to the open object, or at the end of the open list.
    nlohmann::ordered_json& Add(std::string_view name, nlohmann::ordered_json value);

    nlohmann::ordered_json m_root = nlohmann::ordered_json::object();
    std::vector<nlohmann::ordered_json*> m_open;
};
