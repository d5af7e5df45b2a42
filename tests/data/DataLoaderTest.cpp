/*
 * Runs the data loader on a small content set and checks the load order, the links between
 * records, the values filled in after parsing and the way a load fails. A test builds a
 * LoaderWorld, calls Load() and inspects the tables; the failing cases first damage one table in a
 * ContentCopy and point the world at that folder. The captured log is the main evidence of order,
 * because the loader writes a table's path even when that table then fails. Later tables link to
 * records of earlier ones, so many checks compare pointers rather than contents.
 */
#include "DataTestSupport.h"

#include "data/DataBlocker.h"
#include "data/DataBoss.h"
#include "data/DataGold.h"
#include "data/DataMonster.h"
#include "data/DataRandomGroup.h"
#include "data/DataWeapon.h"
#include "engine/Log.h"
#include "ui/TextureUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// One path per table, in the order the loader logs them. ExpectedLog overwrites entries 1 and 2 by
// position, so a table added ahead of them means changing those indices too.
const std::vector<std::string> kTablePaths = {
    "Json/_Stages", "Json/Texts_ENG", "Json/Tooltips_ENG", "Json/ItemBuys", "Json/Skills",
    "Json/Loots",   "Json/Golds",     "Json/Heroes",       "Json/Monsters", "Json/Bosses",
    "Json/Potions", "Json/Poisons",   "Json/Shields",      "Json/Weapons",  "Json/Hearts",
    "Json/Randoms", "Json/Antidote",  "Json/Blocker",      "Json/Trashes"};

// Matches the tables from Json/Golds to Json/Trashes one for one. Walking Cards must give the same
// order.
const std::vector<eCardType> kRegistrationOrder = {
    eCardType::Gold,   eCardType::Hero,  eCardType::Monster, eCardType::Boss,     eCardType::Potion,
    eCardType::Poison, eCardType::Shield, eCardType::Weapon, eCardType::Heart,    eCardType::Random,
    eCardType::Antidote, eCardType::Blocker, eCardType::Trash};

// The log of a load that succeeds: 19 table paths followed by 13 check lines, 32 in all. The
// checks come after the last table, not after each one.
std::vector<std::string> ExpectedLog(const std::string& lang) {
    std::vector<std::string> lines = kTablePaths;
    lines[1] = "Json/Texts_" + lang;
    lines[2] = "Json/Tooltips_" + lang;
    for (eCardType type : kRegistrationOrder) {
        lines.push_back("Valid Check " + ToString(type));
    }
    return lines;
}

// Collects the kinds by walking the container, so the result shows their order and, after a failed
// load, which card tables got in.
std::vector<eCardType> Kinds(const DataCardTables& cards) {
    std::vector<eCardType> kinds;
    for (const auto& entry : cards) {
        kinds.push_back(entry.first);
    }
    return kinds;
}

class DataLoaderTest : public ::testing::Test {
protected:
    // Being a fixture member, the capture is running before a test body builds its loader.
    LogCapture log;
};

}  // namespace

TEST_F(DataLoaderTest, LoadsEveryTableInTheFixedOrderAndLogsIt) {
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load()) << w.loader.LastError();
    EXPECT_EQ(log.Lines(), ExpectedLog("ENG"));
    EXPECT_EQ(Kinds(w.loader.Cards), kRegistrationOrder);
    EXPECT_TRUE(w.loader.LastError().empty());
    // These are pointer comparisons: the named members must share the table objects held in Cards,
    // not be copies of them.
    EXPECT_EQ(w.loader.Heroes, w.loader.Cards.Find(eCardType::Hero));
    EXPECT_EQ(w.loader.Trashes, w.loader.Cards.Find(eCardType::Trash));
}

TEST_F(DataLoaderTest, ALanguageChangeReplacesEveryTable) {
    LoaderWorld w;
    std::string lang = "ENG";
    // The lambda holds a reference to lang, so assigning the variable later is enough to switch
    // the language of the next load.
    w.loader.SetLanguageSource([&lang] { return lang; });
    ASSERT_TRUE(w.loader.Load());
    const auto oldYes = w.loader.Texts->FindData("yes");
    // Keeping the old tables alive matters: if they were freed, a new table could land at the same
    // address and look unreplaced. Pointers to const void let tables of different types share one
    // list.
    const std::vector<std::shared_ptr<const void>> oldTables = {
        w.loader.Stages, w.loader.Texts,  w.loader.Tooltips, w.loader.ItemBuys,
        w.loader.Skills, w.loader.Loots,  w.loader.Heroes,   w.loader.Trashes};
    std::vector<std::shared_ptr<DataCardGroup>> oldCards;
    for (const auto& entry : w.loader.Cards) {
        oldCards.push_back(entry.second);
    }
    // Drops the lines of the first load, so the comparison below sees the second one alone.
    log.Clear();

    lang = "KOR";
    ASSERT_TRUE(w.loader.Load()) << w.loader.LastError();

    EXPECT_EQ(log.Lines(), ExpectedLog("KOR"));
    EXPECT_EQ(w.loader.Texts->Find("yes"), "네");
    EXPECT_NE(w.loader.Texts->FindData("yes"), oldYes);
    EXPECT_EQ(oldYes->text, "Yes");  // handed-out records stay valid objects
    const std::vector<std::shared_ptr<const void>> newTables = {
        w.loader.Stages, w.loader.Texts,  w.loader.Tooltips, w.loader.ItemBuys,
        w.loader.Skills, w.loader.Loots,  w.loader.Heroes,   w.loader.Trashes};
    for (std::size_t i = 0; i < newTables.size(); ++i) {
        EXPECT_NE(newTables[i], oldTables[i]) << "table " << i;
    }
    // A reload must replace the card tables, not append to them. The assertion also guards the
    // loop below, which pairs new and old tables by position and would otherwise run past
    // oldCards.
    ASSERT_EQ(Kinds(w.loader.Cards), kRegistrationOrder);
    std::size_t i = 0;
    for (const auto& entry : w.loader.Cards) {
        EXPECT_NE(entry.second, oldCards[i++]) << ToString(entry.first);
    }
    // The Korean text on a monster shows that cards were linked again to the tooltips of the new
    // load.
    EXPECT_EQ(w.loader.Cards.Find(eCardType::Monster)->GetJson()[0]->Tooltip->text, "rat 설명");
}

TEST_F(DataLoaderTest, CompletesHeroesAndLinksTheirSkills) {
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load());
    const DataHeroRef girl = w.loader.Heroes->Find(eHeroType::Girl);
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->id, 3);
    // Completion overrides the group from the file, so editing that value in the content has no
    // effect on a hero.
    EXPECT_EQ(girl->group, 1);  // 7 in the file
    EXPECT_TRUE(girl->IsAdsRequired());

    const DataHeroRef first = w.loader.PickHero(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->group, 1);  // 0 in the file
    // HeroAttack and skipturn come first in the list, and the hero's own skill, here dash, sits at
    // DefaultSkillCount.
    ASSERT_EQ(first->Skills->size(), 3u);
    EXPECT_EQ((*first->Skills)[0]->Type, eSkillType::HeroAttack);
    EXPECT_EQ((*first->Skills)[1], w.loader.Skills->Find("skipturn"));
    EXPECT_EQ((*first->Skills)[DataHero::DefaultSkillCount], w.loader.Skills->Find("dash"));
    // An empty skill1 finds the "none" record.
    EXPECT_EQ((*girl->Skills)[DataHero::DefaultSkillCount], w.loader.Skills->Find("none"));

    EXPECT_TRUE(w.loader.PickHero(2)->IsUnlockByGold());
    EXPECT_FALSE(first->IsUnlockByGold());
    // A number or kind without a hero yields null, so callers have to test the result.
    EXPECT_EQ(w.loader.PickHero(9), nullptr);
    EXPECT_EQ(w.loader.Heroes->Find(eHeroType::Gym), nullptr);
}

TEST_F(DataLoaderTest, GivesEveryCardKindItsBuiltInSkillPictureAndTooltip) {
    // Boss shares MonsterAttack with Monster, so the thirteen kinds map to twelve skills.
    const std::pair<eCardType, eSkillType> kinds[] = {
        {eCardType::Hero, eSkillType::HeroAttack},   {eCardType::Monster, eSkillType::MonsterAttack},
        {eCardType::Boss, eSkillType::MonsterAttack}, {eCardType::Potion, eSkillType::Potion},
        {eCardType::Poison, eSkillType::Poison},     {eCardType::Shield, eSkillType::Shield},
        {eCardType::Weapon, eSkillType::Weapon},     {eCardType::Heart, eSkillType::Heart},
        {eCardType::Random, eSkillType::Random},     {eCardType::Gold, eSkillType::Gold},
        {eCardType::Antidote, eSkillType::Antidote}, {eCardType::Blocker, eSkillType::Blocker},
        {eCardType::Trash, eSkillType::Trash}};
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load());
    for (const auto& [kind, skillType] : kinds) {
        const DataCardRef card = w.loader.Cards.Find(kind)->GetJson().front();
        EXPECT_EQ(card->Type, kind);
        ASSERT_FALSE(card->Skills->empty()) << ToString(kind);
        // The built-in skill stands first in the list. It is named after its kind, carries the
        // shared empty sprite and has no tooltip, so code that shows skills must cope with a null
        // one.
        const DataSkill& skill = *card->Skills->front();
        EXPECT_EQ(skill.Type, skillType) << ToString(kind);
        EXPECT_EQ(skill.name, ToString(skillType));
        EXPECT_EQ(skill.type_name, ToString(skillType));
        EXPECT_EQ(skill.SpriteNormal, TextureUtil::emptySprite());
        EXPECT_EQ(skill.Tooltip, nullptr);
        ASSERT_TRUE(card->Sprite) << ToString(kind);
        EXPECT_EQ(card->Sprite->path, "Sprites/Card");
        ASSERT_TRUE(card->Tooltip) << ToString(kind);
        EXPECT_EQ(card->Tooltip->id, card->tooltip);
    }
    const auto blocker = w.loader.Cards.FindAs<DataBlockerGroup>(eCardType::Blocker)->data[0];
    EXPECT_TRUE(blocker->GroundSprite);
    const auto boxes = w.loader.Cards.FindAs<DataRandomGroup>(eCardType::Random);
    // The second box loads without a broken picture, so BrokenSprite may be null on a valid
    // record.
    EXPECT_EQ(boxes->data[0]->SpawnType, eCardType::Potion);
    EXPECT_TRUE(boxes->data[0]->BrokenSprite);
    EXPECT_EQ(boxes->data[1]->SpawnType, eCardType::Shield);
    EXPECT_FALSE(boxes->data[1]->BrokenSprite);
    EXPECT_EQ(boxes->Types(), (std::set<eCardType>{eCardType::Potion, eCardType::Shield}));
}

TEST_F(DataLoaderTest, GoldBossAndTrashIgnoreTheirJsonDice) {
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load());
    for (eCardType kind : {eCardType::Gold, eCardType::Boss, eCardType::Trash}) {
        // AccumulatedDice is a running total that includes the record itself. With both dice set
        // to 1, the second record ends at 1 + 1 = 2 whatever the file says. Monsters keep their
        // own dice, as the 10 below shows.
        const auto records = w.loader.Cards.Find(kind)->GetJson();
        ASSERT_EQ(records.size(), 2u) << ToString(kind);
        EXPECT_EQ(records[0]->dice, 1) << ToString(kind);
        EXPECT_EQ(records[1]->dice, 1) << ToString(kind);
        EXPECT_EQ(records[1]->AccumulatedDice, 2) << ToString(kind);
    }
    const auto monsters = w.loader.Cards.Find(eCardType::Monster)->GetJson();
    EXPECT_EQ(monsters[0]->dice, 10);
    EXPECT_EQ(monsters[0]->AccumulatedDice, 10);
}

TEST_F(DataLoaderTest, LinksLootEntriesToTheItemRecordsOfTheSameLoad) {
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load());
    const DataLoot& mixed = *w.loader.Loots->data[2];
    ASSERT_EQ(mixed.Weapons.size(), 1u);
    // Loot points at the very record in the weapon table, so both must come from one load.
    EXPECT_EQ(mixed.Weapons[0], w.loader.Cards.Find(eCardType::Weapon)->GetJson()[0]);
    EXPECT_EQ(mixed.Golds.size(), 2u);
    EXPECT_TRUE(mixed.Potions.empty());
    // One draw can fill several kinds at once, here a weapon and gold.
    const LootResult drop = w.loader.Loots->PickRandom(3);
    EXPECT_TRUE(drop.weapon);
    EXPECT_TRUE(drop.gold);
}

TEST_F(DataLoaderTest, DrawsARecordOfAKindChosenByTheStageDice) {
    LoaderWorld w;
    ASSERT_TRUE(w.loader.Load());
    std::set<eCardType> seen;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        // The rule generator is shared, so seeding it before each draw makes the result
        // independent of earlier tests. With two equal weights, 200 seeds leave practically no
        // chance of missing a kind.
        Random::Rules().Seed(seed);
        const DataCardRef card = w.loader.PickRandom(1, KindWaiting{});
        ASSERT_TRUE(card);
        seen.insert(card->Type);
    }
    // Level 1 deals monsters and potions only, weight 10 each.
    EXPECT_EQ(seen, (std::set<eCardType>{eCardType::Monster, eCardType::Potion}));
    // Level 0 and kind None have nothing to draw from and give null instead of an error.
    EXPECT_EQ(w.loader.PickRandom(0, eCardType::Monster), nullptr);
    EXPECT_EQ(w.loader.PickRandom(1, eCardType::None), nullptr);
}

TEST_F(DataLoaderTest, AMissingTableEndsTheLoadWithItsErrorLine) {
    // Declared before the world, so the folder is removed only after the loader that reads it is
    // gone.
    ContentCopy content;
    content.Remove("Monsters");
    LoaderWorld w(content.Root());
    EXPECT_FALSE(w.loader.Load());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back(), "- Json Json/Monsters error : no such resource (" +
                                      content.File("Monsters").string() + ")");
    // Bosses is next in order after Monsters. The absence of its path proves that loading stopped
    // instead of skipping the bad table.
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Json/Bosses"), 0);
    // The tables before the error stay; those after it are not loaded.
    EXPECT_TRUE(w.loader.Loots);
    EXPECT_TRUE(w.loader.Heroes);
    EXPECT_EQ(Kinds(w.loader.Cards), (std::vector<eCardType>{eCardType::Gold, eCardType::Hero}));
    EXPECT_FALSE(w.loader.Trashes);
    EXPECT_NE(w.loader.LastError().find("Json/Monsters"), std::string::npos);
}

TEST_F(DataLoaderTest, AValueOfTheWrongTypeIsReportedWithItsKeyAndPlace) {
    ContentCopy content;
    content.Write("Weapons", "{\"data\": [\n  {\"group\": 1, \"damage\": 2},\n  {\"group\": 1,\n   \"damage\": \"3\"}\n]}");
    LoaderWorld w(content.Root());
    EXPECT_FALSE(w.loader.Load());
    EXPECT_EQ(log.Lines().back(),
              "- Json Json/Weapons error : data[1].damage: expected an integer, found string (line 4, column 4)");
}

TEST_F(DataLoaderTest, ErrorsOfTheTextOrOfCompletionEndTheLoad) {
    // The brackets balance, so depth is the one thing wrong here. The string must outlive cases,
    // which keeps a raw pointer to its text.
    const std::string nested = "{\"data\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // A field error points at the field's key, and an error of a whole record at its opening
    // brace. The second "yes" shows the first: its record opens at column 39 and its id key is at
    // column 40.
    const struct {
        const char* table;
        const char* text;
        const char* line;
    } cases[] = {
        {"Skills", "{\"data\": [\n  {\"type_name\": \"none\"},\n  {\"type_name\": \"jump\"}\n]}",
         "- Json Json/Skills error : data[1].type_name: \"jump\" names no skill kind (line 3, column 4)"},
        {"Texts_ENG", "{\"data\": [{\"id\": \"yes\", \"text\": \"a\"}, {\"id\": \"yes\", \"text\": \"b\"}]}",
         "- Json Json/Texts_ENG error : data[1].id: duplicate id \"yes\" (line 1, column 40)"},
        {"Tooltips_ENG", "{\"data\": [{\"text\": \"nameless\"}]}",
         "- Json Json/Tooltips_ENG error : data[0]: a record without an id (line 1, column 11)"},
        {"ItemBuys", "{\"data\": [{\"group\": 1}, {\"group\": 1}]}",
         "- Json Json/ItemBuys error : data[1].group: a second offer for group 1 (line 1, column 26)"},
        {"Loots", "[]", "- Json Json/Loots error : document root: expected an object, found array (line 1, column 1)"},
        {"Golds", "{\"data\": [", "- Json Json/Golds error : parse error at line 1, column 11: syntax error while "
                                  "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"Heroes", nested.c_str(), "- Json Json/Heroes error : the table nests deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so a table broken by an earlier case cannot end the load
        // first.
        ContentCopy content;
        content.Write(c.table, c.text);
        LoaderWorld w(content.Root());
        // The capture spans all cases; without clearing, a load that logged nothing would be
        // judged by the line of the case before.
        log.Clear();
        EXPECT_FALSE(w.loader.Load()) << c.table;
        EXPECT_EQ(log.Lines().back(), c.line);
    }
}

TEST_F(DataLoaderTest, AStageTableThatFailsEndsTheLoadWithoutAnErrorLine) {
    ContentCopy content;
    content.Write("_Stages", "{\"data\": 5}");
    LoaderWorld w(content.Root());
    EXPECT_FALSE(w.loader.Load());
    // Stages load first, so nothing else is present after this failure. The log holds just the
    // path, and the reason is found in LastError() alone.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Json/_Stages"});
    EXPECT_FALSE(w.loader.Texts);
    EXPECT_TRUE(w.loader.Cards.size() == 0);
    EXPECT_EQ(w.loader.LastError(), "Json/_Stages: data: expected an array, found number (line 1, column 2)");
}

TEST_F(DataLoaderTest, KindNamesThatNameNothingDoNotFail) {
    ContentCopy content;
    content.Edit("Randoms", [](nlohmann::json& doc) { doc["data"][0]["spawn_type"] = "Dragon"; });
    LoaderWorld w(content.Root());
    ASSERT_TRUE(w.loader.Load()) << w.loader.LastError();
    const auto boxes = w.loader.Cards.FindAs<DataRandomGroup>(eCardType::Random);
    // An unknown spawn kind is milder than an unknown skill kind, which ends the load. It becomes
    // None and the group reports itself invalid, so a true result from Load() does not mean that
    // each table is valid.
    EXPECT_EQ(boxes->data[0]->SpawnType, eCardType::None);
    EXPECT_FALSE(boxes->IsValid());
}
