#pragma once

#include "skills/SkillBase.h"

class DataAntidote;

// An antidote cures the hero's poison; without poison it goes to the inventory.
class SkillAntidote : public SkillBase {
public:
    std::shared_ptr<DataAntidote> AntidoteData;

    eSkillType Type() const override { return eSkillType::Antidote; }
    void Init(std::shared_ptr<DataAntidote> antidoteData) { AntidoteData = std::move(antidoteData); }
    using SkillBase::Init;
    // With onlyUse (an antidote from the inventory) it only cures; false when there was nothing to do.
    static bool Contact(ICard& target, const std::shared_ptr<DataAntidote>& data, bool onlyUse);

protected:
    SkillResult OnAttack(ICard& target) override;
};
