/*
 * Checks that the state hash and the state dump agree on what counts as the state of a run. Each
 * test with a play screen deals it from a fixed seed and lets it come to rest before reading
 * either one, so any difference comes from what the test did. A table of small changes is applied
 * to one fresh screen each, and hash and dump are compared before and after. The other tests
 * compare two sessions that play the same step, and check the text forms of dump and hash.
 */
#include "command/StateDump.h"
#include "command/StateHash.h"
#include "support/PlayFixture.h"

#include "cards/BuffPoison.h"
#include "cards/CardHero.h"
#include "cards/ConsumePotion.h"
#include "cards/ICardView.h"
#include "core/GVar.h"
#include "data/DataItemBuyGroup.h"
#include "data/DataLoader.h"
#include "data/DataPotion.h"
#include "engine/Random.h"
#include "skills/SelectMode.h"
#include "stage/ItemBuyDialog.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/DamageFloaterPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// A card of the first board other than the hero, with hit points.
ICard& SomeCard(PlayFixture& play) {
    // The first match in the order of the card list, so a fixed seed picks the same card each
    // time. Hit points above zero are needed because a change below takes one away and must have
    // an effect.
    for (ICard* card : play.Cards().Cards()) {
        if (card != &play.Hero() && static_cast<int>(*card->HP()) > 0) {
            return *card;
        }
    }
    // Throwing, and not falling back to the hero, makes a board without such a card fail openly.
    throw std::logic_error("no card with hit points besides the hero");
}

// A card that is neither the hero nor a fighter: turning it to loot kills nothing.
ICard& SomeItem(PlayFixture& play) {
    for (ICard* card : play.Cards().Cards()) {
        if (card != &play.Hero() && card->Type() != eCardType::Monster && card->Type() != eCardType::Boss) {
            return *card;
        }
    }
    throw std::logic_error("no card besides the hero and the fighters");
}

// One row of the table: a label for failure messages, the fields expected to differ, and the edit
// itself, which runs once on a screen at rest.
struct Change {
    const char* what;
    // The top-level fields of the state dump it shows in; none for a change that must not count.
    std::vector<std::string> fields;
    std::function<void(PlayFixture&)> make;
};

TEST(StateHashTest, EveryRuleChangeMovesTheHashAndShowsInItsFieldOfTheDump) {
    const Change changes[] = {
        {"a card loses a hit point", {"cards"}, [](PlayFixture& p) { SomeCard(p).HP()->Remove(1); }},
        {"the hero wears a bonus", {"cards"}, [](PlayFixture& p) { p.Hero().Armor()->AddOption(2); }},
        {"the hero is poisoned", {"cards"},
         [](PlayFixture& p) { p.Hero().AddBuff(std::make_shared<BuffPoison>(3, &p.Hero(), 1, false)); }},
        {"the hero takes up its active skill", {"cards"}, [](PlayFixture& p) { p.Hero().SetSkill(2); }},
        {"the hero carries a potion", {"cards"},
         [](PlayFixture& p) {
             p.Hero().Give(std::make_shared<ConsumePotion>(&p.Hero(), p.RecordAs<DataPotion>(eCardType::Potion)));
         }},
        {"the hero steps to another cell", {"cards"},
         [](PlayFixture& p) { p.MoveHero(p.Hero().Index() + CellIndex::up); }},
        {"a card turns to loot", {"cards"}, [](PlayFixture& p) { SomeItem(p).ChangeState(eCardState::Loot); }},
        {"a card is replaced by another kind", {"cards", "factory"}, [](PlayFixture& p) { p.Place({0, 0}, eCardType::Trash); }},
        {"a tap is counted", {"counters"}, [](PlayFixture& p) { p.GetStage().Props().AddTouch(1); }},
        {"the score grows", {"counters"}, [](PlayFixture& p) { p.GetStage().Props().AddScore(3); }},
        {"the rules draw a number", {"random"}, [](PlayFixture&) { Random::Rules().NextU32(); }},
        {"a target is being chosen", {"stage"},
         [](PlayFixture& p) { p.GetStage().GetSelectMode()->Mode = eSelectMode::Skill; }},
        // The surprise goods are drawn as the offer is made.
        {"the item offer opens", {"offer", "random"},
         [](PlayFixture& p) {
             // The goods are dealt before the offer is shown, and two frames pass before the
             // second reading. Frames alone change nothing, as the first row without fields shows,
             // so the difference comes from the offer.
             p.GetStage().DealOffer(GVar::Data().ItemBuys->Find(1));
             p.GetStage().ShowItemBuyDelay(0.0f);
             p.t.Step(2);
         }},
        // Looks, clocks and the rank shown at the start decide nothing.
        {"frames pass at rest", {}, [](PlayFixture& p) { p.t.Step(90); }},
        {"a look draws a number", {}, [](PlayFixture&) { Random::Cosmetic().NextU32(); }},
        {"a number floats up", {},
         [](PlayFixture& p) { p.GetStage().GetDamageFloaterPool()->PushDamage(p.Hero().Position(), 4); }},
        {"a card is hidden", {}, [](PlayFixture& p) { SomeCard(p).View().SetVisible(false); }},
        {"the run's clock and start rank", {},
         [](PlayFixture& p) {
             p.GetStage().Props().StartTime += 30.0f;
             p.GetStage().Props().SetStartRank(7);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A new screen for each row, always from the same seed, so that changes do not add up and
        // one row cannot hide the effect of another.
        PlayFixture play({.seed = 5, .heroId = 1});
        ASSERT_TRUE(play.RunUntilRest());
        // Hash and dump are read with nothing in between, so both describe the same moment.
        const StateHash::Value before = StateHash::Of(play.GetStage());
        const json dumpBefore = StateDump::Of(play.GetStage());
        change.make(play);
        const StateHash::Value after = StateHash::Of(play.GetStage());
        const json dumpAfter = StateDump::Of(play.GetStage());
        // For a change that must not count, the hash and the whole dump have to stay equal. There
        // are no fields to go through, so the loop moves on.
        if (change.fields.empty()) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(dumpAfter, dumpBefore);
            continue;
        }
        EXPECT_NE(after, before);
        // Works in both directions: a listed field must differ and one that is not listed must
        // not. For the replaced card, cards and factory have to change while counters has to stay.
        // Both dumps need the same top-level keys, because reading an absent key from a const JSON
        // object is undefined.
        for (const auto& [key, value] : dumpBefore.items()) {
            const bool shows = std::find(change.fields.begin(), change.fields.end(), key) != change.fields.end();
            EXPECT_EQ(value != dumpAfter[key], shows) << key;
        }
    }
}

TEST(StateHashTest, TheSameRunStateHashesAlikeInAnotherSession) {
    StateHash::Value first = 0;
    std::string firstText;
    // The first screen is destroyed at the end of its pass, before the second is built. A value
    // that depends on addresses or on what an earlier session left behind would make the two
    // differ.
    for (int session = 0; session < 2; ++session) {
        PlayFixture play({.seed = 11, .heroId = 2});
        ASSERT_TRUE(play.RunUntilRest());
        // One step is played, so the comparison covers a turn of the rules and not just the deal.
        ASSERT_TRUE(play.Play(play.Hero().Index() + CellIndex::up));
        const StateHash::Value hash = StateHash::Of(play.GetStage());
        const std::string text = StateDump::ToText(StateDump::Of(play.GetStage()));
        if (session == 0) {
            first = hash;
            firstText = text;
        } else {
            EXPECT_EQ(hash, first);
            // The text is compared as well because it shows where two states part, which a
            // differing hash cannot.
            EXPECT_EQ(text, firstText);
        }
    }
}

TEST(StateHashTest, TheDumpKeepsACardALineAndTheHashReadsBackFromItsText) {
    PlayFixture play({.seed = 5, .heroId = 1});
    ASSERT_TRUE(play.RunUntilRest());
    const json dump = StateDump::WithHash(StateHash::Of(play.GetStage()), StateDump::Of(play.GetStage()));
    const std::string text = StateDump::ToText(dump);
    EXPECT_EQ(json::parse(text), dump);
    std::size_t cardLines = 0;
    // Counts the lines that open with two spaces and a brace. Cards have to be the only objects
    // laid out this way, or the count would exceed the number of cards.
    for (std::size_t at = text.find("\n  {"); at != std::string::npos; at = text.find("\n  {", at + 1)) {
        ++cardLines;
    }
    EXPECT_EQ(cardLines, play.Cards().Cards().size());

    // Zero needs all its leading zeros, the middle value uses each hex digit once, and the last
    // has every bit set and fills all 16 digits.
    for (const StateHash::Value value : {StateHash::Value{0}, StateHash::Value{0x0123456789abcdefULL}, ~StateHash::Value{0}}) {
        EXPECT_EQ(StateHash::FromText(StateHash::ToText(value)), value);
    }
    // Empty, too short, upper case, a letter that is no hex digit, and one digit too many: the
    // text form is exactly 16 lower-case hex digits.
    for (const char* bad : {"", "0123", "0123456789ABCDEF", "0123456789abcdeg", "0123456789abcdef0"}) {
        EXPECT_FALSE(StateHash::FromText(bad)) << bad;
    }
}

}  // namespace
