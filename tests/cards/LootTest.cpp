/*
 * Checks what replaces a killed monster. UseLoot installs a one-entry loot table, KillAndReplace
 * puts a monster into the Loot state and lets the board swap it, and the tests look at the card
 * now on that cell. Trash is drawn by chance from its own table and can take the place of normal
 * loot, so each test either empties that table or seeds the rules generator.
 */
#include "cards/RulesFixture.h"

#include "cards/CardMonster.h"
#include "core/GVar.h"
#include "data/DataAntidote.h"
#include "data/DataBlocker.h"
#include "data/DataBoss.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataLoader.h"
#include "data/DataPotion.h"
#include "data/DataShield.h"
#include "data/DataWeapon.h"
#include "engine/Random.h"

namespace {

// A loot table of one entry that gives exactly the kinds asked for.
class LootTest : public RulesFixture {
protected:
    // Overwrites the global loot table, so a later call replaces the earlier one. An empty list
    // leaves an entry without records, which is how a draw that yields nothing is set up.
    void UseLoot(const std::vector<eCardType>& kinds) {
        auto entry = std::make_shared<DataLoot>();
        entry->group = 1;
        entry->dice = 1;
        for (const eCardType kind : kinds) {
            switch (kind) {
            case eCardType::Blocker: entry->SetBlocker({Record<DataBlocker>(kind)}); break;
            case eCardType::Heart: entry->SetHeart({Record<DataHeart>(kind)}); break;
            case eCardType::Weapon: entry->SetWeapon({Record<DataWeapon>(kind)}); break;
            case eCardType::Shield: entry->SetShield({Record<DataShield>(kind)}); break;
            case eCardType::Antidote: entry->SetAntidote({Record<DataAntidote>(kind)}); break;
            case eCardType::Potion: entry->SetPotion({Record<DataPotion>(kind)}); break;
            case eCardType::Gold: entry->SetGolds({Record<DataGold>(kind)}); break;
            default: FAIL() << "no loot of kind " << ToString(kind);
            }
        }
        auto loots = std::make_shared<DataLootGroup>();
        loots->data.push_back(entry);
        // Runs after the entry is in the group, so that the entry is there to be processed.
        loots->PostSerialize(p.t.resources);
        GVar::Data().Loots = loots;
    }
    static void EmptyTrashTable() { GVar::Data().Trashes = std::make_shared<DataTrashGroup>(); }
    // Kills a monster of loot group 1 at kRight and returns what stands there after the action.
    ICard* KillAndReplace(const std::shared_ptr<DataMonster>& record) {
        record->loot_group = 1;
        ICard& monster = Place(kRight, record);
        // Sets the state directly instead of fighting, so no attack or hero damage comes into the
        // test.
        monster.ChangeState(eCardState::Loot);
        p.Cards().ReplaceRegisteredCards();
        return p.At(kRight);
    }
    // A seed whose first draw of 0 to 99 is 0: the one-in-a-hundred trash drop.
    static std::uint64_t TrashSeed() {
        // The loop has no upper limit; it ends at the first seed whose draw is 0.
        for (std::uint64_t seed = 0;; ++seed) {
            Random probe(seed);
            if (probe.Range(0, 100) == 0) {
                return seed;
            }
        }
    }
};

TEST_F(LootTest, TheFirstKindOfTheDrawInPriorityOrderIsTheLoot) {
    // Without this, a chance trash drop could replace the expected loot in one of the cases.
    EmptyTrashTable();
    struct Case {
        std::vector<eCardType> given;
        eCardType expected;
    };
    using K = eCardType;
    // The given kinds are mostly listed with the winner last, so picking simply the first kind in
    // the list would fail.
    const std::vector<Case> cases{
        {{K::Gold, K::Potion, K::Weapon}, K::Weapon},
        {{K::Weapon, K::Heart}, K::Heart},
        {{K::Heart, K::Blocker}, K::Blocker},
        {{K::Gold, K::Potion, K::Antidote, K::Shield}, K::Shield},
        {{K::Potion, K::Antidote}, K::Antidote},
        {{K::Gold, K::Potion}, K::Potion},
        {{K::Gold}, K::Gold},
    };
    for (const Case& c : cases) {
        UseLoot(c.given);
        ICard* loot = KillAndReplace(MonsterRecord(3, 1, 0));
        ASSERT_NE(loot, nullptr);
        EXPECT_EQ(loot->Type(), c.expected) << ToString(c.expected);
        EXPECT_EQ(loot->State(), eCardState::Normal);
    }
}

TEST_F(LootTest, ADrawWithoutRecordsLeavesTheDeadMonsterToBeSteppedOnto) {
    EmptyTrashTable();
    UseLoot({});
    ASSERT_TRUE(p.RunUntilRest());
    auto record = MonsterRecord(1, 1, 0);
    record->loot_group = 1;
    ICard& monster = Place(kRight, record);
    ASSERT_TRUE(p.Play(kRight));  // the kill
    ASSERT_EQ(p.At(kRight), &monster);
    // The kill leaves the same card object in place, now in the Loot state, and only a second play
    // moves the hero onto it.
    EXPECT_EQ(monster.State(), eCardState::Loot);
    ASSERT_TRUE(p.Play(kRight));  // the step
    EXPECT_EQ(Hero().Index(), kRight);
}

TEST_F(LootTest, OneKillInAHundredDropsTrashButABossNeverDoes) {
    UseLoot({eCardType::Gold});
    const std::uint64_t seed = TrashSeed();

    // TrashSeed only vouches for the first draw after seeding, so the seed is set right before the
    // kill.
    Random::Rules().Seed(seed);
    ICard* loot = KillAndReplace(MonsterRecord(3, 1, 0));
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->Type(), eCardType::Trash);
    EXPECT_EQ(loot->State(), eCardState::Loot);

    // Seeding again repeats the same draw, which leaves the boss record as the reason for gold
    // instead of trash.
    Random::Rules().Seed(seed);
    auto boss = Record<DataBoss>(eCardType::Boss);
    loot = KillAndReplace(boss);
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->Type(), eCardType::Gold);
}

TEST_F(LootTest, AnEmptyTrashTableNeverDropsTrash) {
    UseLoot({eCardType::Gold});
    EmptyTrashTable();
    // The seed would give trash if the table had any, so gold here is not down to luck.
    Random::Rules().Seed(TrashSeed());
    ICard* loot = KillAndReplace(MonsterRecord(3, 1, 0));
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->Type(), eCardType::Gold);
}

}  // namespace
