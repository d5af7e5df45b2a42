/*
 * Fills a monster card from its record, tells whether it may still strike on its own, and turns
 * its death into score, a kill and loot. SetData has to accept a record first: until then auto
 * attack is off and trash is all that can drop. DecideLoot asks PickLoot for a record and
 * registers it under the card's cell index.
 */
#include "cards/CardMonster.h"

#include "cards/RecordCast.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "data/DataMonster.h"
#include "engine/Random.h"
#include "online/PlayGame.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/CardMonsterView.h"

ICardView& CardMonster::CreateView() { return TemplatePool::AddKept<CardMonsterView>(Object()); }

void CardMonster::SetData(const std::shared_ptr<DataCard>& data) {
    // The cast comes before any write, so a record of another class leaves the card unchanged.
    auto monster = RecordAs<DataMonster>(data);
    if (!monster) {
        return;
    }
    SetHP(monster->hp, false);
    SetDamage(monster->damage, false);
    SetArmor(monster->armor, false);
    SetLifeTime(0, false);
    SetScore(monster->score, false);
    SetGold(0, false);
    SetRecord(data);
    m_monsterData = std::move(monster);
    m_autoAttacked = false;
    NotifyDataChange();
}

bool CardMonster::HasAutoAttack() const {
    if (!m_monsterData) {
        return false;
    }
    switch (m_monsterData->AutoAttackType()) {
    case eAutoAttackType::Once:
        // SetAutoAttack(true) marks the single strike as spent; SetData clears the mark again.
        return !m_autoAttacked;
    case eAutoAttackType::Always:
        return true;
    default:
        return false;
    }
}

void CardMonster::GiveScore() {
    CardBase::GiveScore();
    if (Stage* stage = GetStage()) {
        stage->Props().AddKill(1);
        stage->ReportAchievement(eAchievementType::FirstHuntiing);
        // Compared after AddKill, so the current kill counts: with a threshold of 50 the 50th kill
        // reports, and so does each later one.
        if (stage->Props().Kill >= GVar::GS().AchievementExpertMonsterCount) {
            stage->ReportAchievement(eAchievementType::ZombieHunter);
        }
    }
}

void CardMonster::DecideLoot() {
    const std::shared_ptr<DataCard> loot = PickLoot();
    Stage* stage = GetStage();
    if (loot && stage && stage->Cards()) {
        stage->Cards()->RegisterReplace(Index(), loot);
    }
}

std::shared_ptr<DataCard> CardMonster::PickLoot() const {
    // IsBoss is tested first in the condition below, so a boss takes no number from Random::Rules
    // for trash.
    const DataLoader& data = GVar::Data();
    // One kill in a hundred drops trash instead; a boss never does.
    if (!IsBoss() && Random::Rules().Range(0, 100) == 0 && data.Trashes) {
        if (auto trash = data.Trashes->Any()) {
            return trash;
        }
    }
    if (!m_monsterData || !data.Loots) {
        return nullptr;
    }
    const LootResult drop = data.Loots->PickRandom(m_monsterData->loot_group);
    // The first record given in this order; only the one returned is copied.
    if (drop.blocker) {
        return drop.blocker;
    }
    if (drop.heart) {
        return drop.heart;
    }
    if (drop.weapon) {
        return drop.weapon;
    }
    if (drop.shield) {
        return drop.shield;
    }
    if (drop.antidote) {
        return drop.antidote;
    }
    if (drop.potion) {
        return drop.potion;
    }
    // Reached when no other kind was drawn; a null here makes DecideLoot register nothing.
    return drop.gold;
}
