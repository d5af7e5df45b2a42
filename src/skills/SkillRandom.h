#pragma once

#include "skills/SkillBase.h"

class DataRandom;

// A random box: the hero pays its price and the box turns into a card of its record's kind.
class SkillRandom : public SkillBase {
public:
    eSkillType Type() const override { return eSkillType::Random; }
    // Takes the caster's record as a random-box record (none for another class).
    void Init();
    using SkillBase::Init;
    // Takes the box off the board and puts a new visible card of the record's kind on its cell.
    ICard* Transform();

protected:
    SkillResult OnAttack(ICard& target) override;

private:
    std::shared_ptr<DataRandom> m_data;
};
