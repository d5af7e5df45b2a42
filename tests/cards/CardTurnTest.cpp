#include "cards/RulesFixture.h"

#include "cards/BuffPoison.h"
#include "cards/CardBlocker.h"
#include "data/DataBlocker.h"
#include "data/DataSkill.h"
#include "skills/ISkill.h"
#include "skills/SkillFactory.h"
#include "skills/SkillInitParam.h"

#include <string>
#include <vector>

namespace {

using CardTurnTest = RulesFixture;

// A turn reaches plain listeners, cards and a skill of its own subscription in
// the order they subscribed. A card is asked at its own place in the turn
// whether it has anything to step, so a buff given earlier in the same turn
// is stepped and one taken away is not. A listener added during the turn is
// first heard at the next one; one removed during the turn is still heard in it.
TEST_F(CardTurnTest, ListenersHearTheTurnInSubscriptionOrderWithChangesMadeDuringIt) {
    std::vector<std::string> heard;
    int turnsSeen = 0;
    DelegateHandle late = 0;
    ICard* idle = nullptr;
    ICard* poisoned = nullptr;

    Props().OnTurnChanged.Add([&](int) {
        heard.push_back("panel");
        if (++turnsSeen == 1) {
            // Wakes a card with nothing to step, before its place in this turn.
            idle->AddBuff(std::make_shared<BuffPoison>(5, idle, 1, true));
            Props().OnTurnChanged.Remove(late);
            Props().OnTurnChanged.Add([&](int) { heard.push_back("added"); });
        } else {
            poisoned->ClearBuff();
        }
    });

    auto blockerRecord = Record<DataBlocker>(eCardType::Blocker);
    blockerRecord->turn = 5;
    ICard& blocker = Place(kRight, blockerRecord);
    blocker.AddListener([&](ICard&) { heard.push_back("blocker"); });
    idle = &Place(kLeft, MonsterRecord(9, 1, 0));
    idle->AddListener([&](ICard&) { heard.push_back("idle"); });
    ICard& watched = Place(kUp, MonsterRecord(9, 1, 0));
    watched.Skills().front()->AddListener([&](ISkill&) { heard.push_back("watched skill"); });
    poisoned = &Place(kDown, MonsterRecord(9, 1, 0));
    poisoned->AddBuff(std::make_shared<BuffPoison>(5, poisoned, 1, true));
    poisoned->AddListener([&](ICard&) { heard.push_back("poisoned"); });

    ISkill* solo = SkillFactory::Create(SkillInitParam(0, std::make_shared<DataSkill>(eSkillType::Heart, 2), &watched));
    ASSERT_NE(solo, nullptr);
    solo->AddListener([&](ISkill&) { heard.push_back("solo"); });
    late = Props().OnTurnChanged.Add([&](int) { heard.push_back("late"); });

    TurnChange();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"panel", "blocker", "idle", "watched skill", "poisoned", "solo", "late"}));
    EXPECT_EQ(Total(idle->HP()), 8);

    heard.clear();
    TurnChange();
    EXPECT_EQ(heard, (std::vector<std::string>{"panel", "blocker", "idle", "watched skill", "solo", "added"}));
    EXPECT_EQ(Total(poisoned->HP()), 8);
    EXPECT_EQ(Total(blocker.LifeTime()), 3);
}

// Cards placed one after another share a step, yet each is still heard at
// its own place: after a listener added before it, and only from the turn
// after the one during which it was placed.
TEST_F(CardTurnTest, ACardIsSteppedAtItsOwnPlaceAmongTheListeners) {
    std::vector<std::string> heard;
    const auto blocker = [&](CellIndex cell, std::string name) -> ICard& {
        auto record = Record<DataBlocker>(eCardType::Blocker);
        record->turn = 5;
        ICard& card = Place(cell, record);
        card.AddListener([&heard, name](ICard&) { heard.push_back(name); });
        return card;
    };
    blocker(kRight, "first");
    bool placed = false;
    Props().OnTurnChanged.Add([&](int) {
        heard.push_back("listener");
        if (!placed) {
            placed = true;
            blocker(kUp, "during");
        }
    });
    blocker(kLeft, "second");

    TurnChange();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "listener", "second"}));
    heard.clear();
    TurnChange();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "listener", "second", "during"}));
}

// A card's skill that is cooling down steps at every turn even though nobody
// watches it, until it is usable again; a card with nothing to step stays as it is.
TEST_F(CardTurnTest, ACoolingSkillOfAnUnwatchedCardRechargesTurnByTurn) {
    ICard& caster = Place(kRight, MonsterRecord(9, 1, 0));
    ICard& still = Place(kLeft, MonsterRecord(9, 1, 0));
    ISkill& skill = *caster.Skills().front();
    ASSERT_NE(skill.Attack(Hero()).type, eSkillContinue::None);
    const int cool = skill.RemainCool();
    ASSERT_GT(cool, 0);
    for (int turn = 1; turn <= cool + 1; ++turn) {
        TurnChange();
        EXPECT_EQ(skill.RemainCool(), std::max(cool - turn, 0)) << turn;
    }
    EXPECT_TRUE(skill.IsUsable());
    EXPECT_TRUE(still.Skills().front()->IsUsable());
    EXPECT_EQ(Total(still.HP()), 9);
}

}  // namespace
