#pragma once

#include "support/PlayFixture.h"

#include "cards/CardHero.h"
#include "cards/ICardView.h"
#include "data/DataMonster.h"
#include "engine/Text.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/DamageFloater.h"
#include "view/DamageFloaterPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A dealt headless play screen with helpers to put cards of chosen numbers
// next to the hero, which starts at (2, 2).
class RulesFixture : public ::testing::Test {
protected:
    static constexpr CellIndex kHeroCell{2, 2};
    static constexpr CellIndex kRight{2, 3};
    static constexpr CellIndex kLeft{2, 1};
    static constexpr CellIndex kUp{3, 2};
    static constexpr CellIndex kDown{1, 2};

    explicit RulesFixture(PlayOptions options = {}) : p(options) { ClearCues(); }

    CardHero& Hero() const { return p.Hero(); }
    Stage& GetStage() const { return p.GetStage(); }
    StageProps& Props() const { return p.GetStage().Props(); }

    template <typename T>
    std::shared_ptr<T> Record(eCardType type) const {
        return p.RecordAs<T>(type);
    }
    std::shared_ptr<DataMonster> MonsterRecord(int hp, int damage, int armor, int autoAttack = 0) const {
        auto record = Record<DataMonster>(eCardType::Monster);
        record->hp = hp;
        record->damage = damage;
        record->armor = armor;
        record->auto_attack = autoAttack;
        return record;
    }
    template <typename T = ICard>
    T& Place(CellIndex cell, const DataCardRef& data) const {
        return dynamic_cast<T&>(p.Place(cell, data));
    }
    template <typename T = ICard>
    T& Place(CellIndex cell, eCardType type) const {
        return dynamic_cast<T&>(p.Place(cell, type));
    }

    // Runs one turn change through the run counters only: the per-turn
    // effects of cards and skills, without the stage's step sequences.
    void TurnChange() const { Props().AddTurn(1); }

    std::vector<std::string> Cues() const { return p.t.platform.Audio().ClipNames(); }
    void ClearCues() const { p.t.platform.Audio().ClearPlays(); }

    // The texts of the damage floaters in the air, in pool order.
    std::vector<std::string> DamageFloaters() const {
        std::vector<std::string> texts;
        for (const DamageFloater* floater : GetStage().GetDamageFloaterPool()->Damages()) {
            if (floater->IsFloating() && floater->GetText()) {
                texts.push_back(floater->GetText()->text);
            }
        }
        return texts;
    }

    static int Total(const CardStatRef& stat) { return stat->GetTotal()->value; }
    static int Max(const CardStatRef& stat) { return stat->GetTotal()->max; }

    mutable PlayFixture p;
};
