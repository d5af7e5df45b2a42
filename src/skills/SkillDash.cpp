/*
 * Strikes a whole row or column in one use. The step from the caster to the target gives the
 * direction, GetLine collects the cards and the edge cell, and OnAttack passes each card to
 * Strike, which damages monsters and transforms boxes. The SkillResult gathers the end cell, the
 * struck cards and the new cards for the caller.
 */
#include "skills/SkillDash.h"

#include "cards/CardMonster.h"
#include "cards/CardRandom.h"
#include "cards/ICardView.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Sound.h"
#include "engine/RememberedCast.h"
#include "skills/SkillRandom.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/DamageFloaterPool.h"

#include <algorithm>

bool SkillDash::IsAttackable(ICard& target) {
    return IsUsable() && target.CanTouchedBy(&Caster()) && (target.Index() - Caster().Index()).IsUnit();
}

SkillResult SkillDash::OnAttack(ICard& target) {
    GVar::Sound().PlayDash();
    const CellIndex d = target.Index() - Caster().Index();
    CellIndex end = CellIndex::invalid;
    const std::vector<ICard*> line = GetLine(target, end);
    // Where a struck card will stand once it has slid back one cell towards the hero.
    const Vector2 offset{static_cast<float>(d.col * target.View().Width()),
                         static_cast<float>(d.row * target.View().Height())};
    SkillResult result = SkillResult::Stop();
    result.index = end;
    // The shield loses its point only after this loop, so the first and the last monster are
    // struck with the same armour.
    for (ICard* card : line) {
        if (card) {
            Strike(*card, offset, result);
        }
    }
    // Every dash wears one point of the shield.
    Caster().Armor()->Remove(1);
    return result;
}

// Relies on the target being one step away, as IsAttackable demands, so that it shares the hero's
// row or column. With the hero at column 2 of 5, a dash right takes columns 3 to 4 and ends at
// column 4; a dash left takes 0 to 1 and ends at 0. Without a stage or cards, end stays as the
// caller set it.
std::vector<ICard*> SkillDash::GetLine(ICard& target, CellIndex& end) const {
    Stage* stage = GetStage();
    if (!stage || !stage->Cards()) {
        return {};
    }
    const StageCards& cards = *stage->Cards();
    const CellCount size = GVar::Game().GetGameCellSize();
    const CellIndex d = target.Index() - Caster().Index();
    const CellIndex h = Caster().Index();
    if (d.col < 0) {
        end = {target.Row(), 0};
        return cards.GetCardsInRow(target.Row(), 0, h.col - 1);
    }
    if (d.col > 0) {
        end = {target.Row(), size.col - 1};
        return cards.GetCardsInRow(target.Row(), h.col + 1, size.col - 1);
    }
    if (d.row > 0) {
        end = {size.row - 1, target.Col()};
        return cards.GetCardsInCol(target.Col(), h.row + 1, size.row - 1);
    }
    end = {0, target.Col()};
    return cards.GetCardsInCol(target.Col(), 0, h.row - 1);
}

void SkillDash::Strike(ICard& card, Vector2 offset, SkillResult& result) {
    // Only monster and box records make those cards: the kind spares the casts for the rest.
    const eCardType type = card.Type();
    if ((type == eCardType::Monster || type == eCardType::Boss) && card.IsAlive() &&
        RememberedCast<CardMonster, ICard>::Of(&card)) {
        // The dash strikes with the hero's armour, at least one point.
        const int hit = std::max(1, static_cast<int>(*Caster().Armor()));
        // Armour takes what it can and HP is asked for the rest: a hit of 5 on 2 armour removes 2
        // here and leaves 3 for HP. The sum is the number shown.
        int taken = card.Armor()->Remove(hit);
        if (hit - taken > 0) {
            taken += card.HP()->Remove(hit - taken);
        }
        if (Stage* stage = GetStage(); stage && stage->GetDamageFloaterPool()) {
            stage->GetDamageFloaterPool()->PushDamage(card.Position() - offset, taken);
        }
        PlayDamagedAnimation(card);
        result.targets.push_back(&card);
        return;
    }
    auto* box = type == eCardType::Random ? RememberedCast<CardRandom, ICard>::Of(&card) : nullptr;
    // A box that is broken, still has a price or holds no skill is passed over and leaves no trace
    // in the result.
    if (box && !box->Broken && static_cast<int>(*box->Gold()) <= 0 && !box->Skills().empty()) {
        if (auto* skill = RememberedCast<SkillRandom, ISkill>::Of(box->Skills().front())) {
            if (ICard* newCard = skill->Transform()) {
                result.spawned.push_back(newCard);
            }
        }
    }
}
