#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Stage;
namespace rules {
class Run;
}

// A 64-bit fingerprint of the run's whole rule state (RuleState), taken at
// rest after every command and kept in the run's log: a replay that reaches
// another state is caught at the first command where it parts from the
// recording. Two states hash alike when every field the walk visits is
// alike; the names of the fields take no part.
class StateHash {
public:
    using Value = std::uint64_t;

    static Value Of(const Stage& stage);
    // The same fingerprint of a run of the plain rules (RunWalk walks the same fields).
    static Value Of(const rules::Run& run);
    // 16 lower-case hex digits.
    static std::string ToText(Value value);
    // The value of 16 hex digits; none for anything else.
    static std::optional<Value> FromText(std::string_view text);

    // The sink of RuleState::Walk.
    void Number(std::string_view, std::int64_t value) { Mix(static_cast<std::uint64_t>(value)); }
    void Flag(std::string_view, bool on) { Mix(on ? 1u : 0u); }
    void Hex(std::string_view, std::uint64_t value) { Mix(value); }
    template <typename Names>
    void Named(std::string_view, int value, const Names&) {
        Mix(static_cast<std::uint64_t>(value));
    }
    void Bounded(std::string_view, int value, int min, int max) {
        Mix(static_cast<std::uint32_t>(value) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(min)) << 32u);
        Mix(static_cast<std::uint32_t>(max));
    }
    void Text(std::string_view, std::string_view text);
    // Markers keep the shape apart: a missing object, an object and a list of n entries never mix alike.
    void Object(std::string_view) { Mix(kObjectMark); }
    void List(std::string_view, std::size_t size) { Mix(kListMark ^ size); }
    void Null(std::string_view) { Mix(kNullMark); }
    void End() {}

    // The hash of everything mixed so far.
    Value Get();

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    static constexpr std::uint64_t kObjectMark = 0x6F626A6563740000ULL;
    static constexpr std::uint64_t kListMark = 0x6C69737400000000ULL;
    static constexpr std::uint64_t kNullMark = 0x6E756C6C00000000ULL;
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBuffered = 64;

    // Words are gathered and folded a block at a time into four lanes, so
    // that the folding runs four chains side by side instead of one.
    void Mix(std::uint64_t value) {
        m_words[m_count++] = value;
        if (m_count == kBuffered) {
            Fold();
        }
    }
    void Fold();
    static std::uint64_t Step(std::uint64_t lane, std::uint64_t word) {
        return std::rotl(lane ^ word, 23) * kMultiplier;
    }

    std::uint64_t m_words[kBuffered];
    std::size_t m_count = 0;
    std::uint64_t m_lanes[kLanes] = {0x74617063726177ULL, 0x72756C6573ULL, 0x7374617465ULL, 0x68617368ULL};
};
