#pragma once

#include "skills/SkillBase.h"

#include <vector>

// The hero charges along the line of cards from a neighbouring cell to the
// board's edge, striking every monster with its armour and opening free boxes.
class SkillDash : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Dash; }
    // Usable, the target accepts the touch and is on a neighbouring cell; its state is not tested.
    bool IsAttackable(ICard& target) override;

protected:
    SkillResult OnAttack(ICard& target) override;

private:
    // The cards between the hero and the edge beyond the target, target included, lower index first.
    std::vector<ICard*> GetLine(ICard& target, CellIndex& end) const;
    void Strike(ICard& card, Vector2 offset, SkillResult& result);
};
