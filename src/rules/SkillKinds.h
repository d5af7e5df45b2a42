#pragma once

#include "data/eSkillType.h"
#include "rules/SkillResult.h"

#include <array>
#include <cstddef>

namespace rules {

struct CardBase;
struct SkillBase;
class Run;
class RunStep;

// What sets one skill kind apart. The one place a kind is added: every rule
// that differs by skill kind asks the kind's entry.
struct SkillKind {
    // A real skill (every kind above None); a placeholder never acts.
    bool real = false;
    // Acts on its own caster, from its slot, with no target to choose.
    bool self = false;
    // A further condition of use besides the cool-down; none: the cool-down alone.
    bool (*usable)(const Run& run, const CardBase& caster) = nullptr;
    // Whether the skill can act on `target`; none: usable, the target accepts
    // the caster's touch, is in play and on a neighbouring cell.
    bool (*attackable)(const Run& run, const CardBase& caster, const SkillBase& skill,
                       const CardBase& target) = nullptr;
    // The kind's effect on the target.
    SkillResult (*attack)(RunStep& step, CardBase& caster, const SkillBase& skill, CardBase& target) = nullptr;
};

// Every kind's entry, by kind; None's and Invalid's are placeholders'.
extern const std::array<SkillKind, static_cast<std::size_t>(eSkillType::Dash) + 1> kSkillKinds;

// The entry of `type`; a placeholder's for None and Invalid.
inline const SkillKind& SkillKindOf(eSkillType type) {
    const auto index = static_cast<std::size_t>(type);
    return kSkillKinds[index < kSkillKinds.size() ? index : 0];
}

}  // namespace rules
