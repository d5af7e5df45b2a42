/*
 * Reads the content tables as JSON through ReadTable, completes them one at a time, and then links
 * records that refer to each other. The order is fixed: tooltips come before the tables that link
 * to them, and loot entries and heroes are linked once the tables they take records from are
 * loaded. The first failure stops the load and leaves its reason in m_lastError. A load can run
 * whole, in two parts joined by m_rest, or quietly from a given store, or it can take over a kept
 * set of tables. The draw methods then work on the tables a load left behind.
 */
#include "data/DataLoader.h"

#include "data/DataAntidote.h"
#include "data/DataBlocker.h"
#include "data/DataBoss.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataMonster.h"
#include "data/DataPoison.h"
#include "data/DataPotion.h"
#include "data/DataRandomGroup.h"
#include "data/DataShield.h"
#include "data/DataWeapon.h"
#include "data/DataTableShare.h"
#include "data/JsonError.h"
#include "data/JsonFields.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/ResourceStore.h"
#include "engine/World.h"
#include "engine/Random.h"

namespace {

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParseErrorText(const nlohmann::json::exception& error) {
    const std::string_view text = error.what();
    // The first "] " ends the tag, and adding 2 skips both characters: "[tag] text" gives "text".
    // A message without that mark is returned whole.
    const auto tagEnd = text.find("] ");
    return std::string(tagEnd == std::string_view::npos ? text : text.substr(tagEnd + 2));
}

}  // namespace

bool DataLoader::Load() {
    // A whole load leaves no second part pending, so this cancels one left by an earlier
    // LoadFirstScreen().
    m_rest = eRest::None;
    const std::filesystem::path& root = GetWorld().Resources().Root();
    const std::string language = Language();
    // A kept load is matched by both root and language, since the text and tooltip tables depend
    // on the language.
    if (const DataTableShare::Tables* shared = DataTableShare::Find(root, language)) {
        Adopt(*shared);
        return true;
    }
    if (!DataTableShare::IsActive()) {
        return LoadTables();
    }
    // The lines of this load are kept with its tables, so that Adopt() can write the same log for
    // a loader that reads nothing itself.
    LogCapture lines(true);
    if (!LoadTables()) {
        return false;
    }
    // A failed load has returned above, so a partial set of tables is never kept.
    DataTableShare::Keep({root, language, Stages, Texts, Tooltips, ItemBuys, Skills, Loots, Heroes, Trashes, Cards,
                          lines.Lines()});
    return true;
}

void DataLoader::Adopt(const DataTableShare::Tables& tables) {
    // Taking over a kept load counts as a success, so an error from an earlier load must not
    // remain.
    m_lastError.clear();
    for (const std::string& line : tables.logLines) {
        Log::Write(line);
    }
    // The table members are shared pointers: the adopting loader uses the same records as the kept
    // load, and a change to one of them shows in both.
    Stages = tables.stages;
    Texts = tables.texts;
    Tooltips = tables.tooltips;
    ItemBuys = tables.itemBuys;
    Skills = tables.skills;
    Loots = tables.loots;
    Heroes = tables.heroes;
    Trashes = tables.trashes;
    Cards = tables.cards;
}

bool DataLoader::LoadFirstScreen() {
    if (DataTableShare::IsActive()) {
        return Load();
    }
    m_lastError.clear();
    const bool loaded = LoadTablesToTexts();
    // Tells LoadRest() whether to go on with the remaining tables or to fail without reading them.
    m_rest = loaded ? eRest::Load : eRest::Failed;
    return loaded;
}

bool DataLoader::LoadRest() {
    // The state is taken and reset before loading, so the second part runs at most once for each
    // first part. With nothing pending the call succeeds without reading.
    const eRest rest = m_rest;
    m_rest = eRest::None;
    return rest == eRest::Load ? LoadTablesAfterTexts() : rest == eRest::None;
}

bool DataLoader::LoadTables() {
    m_lastError.clear();
    return LoadTablesToTexts() && LoadTablesAfterTexts();
}

bool DataLoader::LoadTablesToTexts() { return LoadStage("Json/_Stages") && LoadText(); }

bool DataLoader::LoadTablesAfterTexts() {
    // Tooltips go first because the offers, the skills and each card table loaded by LoadCard()
    // are linked to them below.
    if (!LoadTooltip()) {
        return false;
    }

    auto itemBuys = LoadGroup<DataItemBuyGroup>("Json/ItemBuys");
    if (!itemBuys) {
        return false;
    }
    // The member is replaced only after the table was read and completed, so a failed read leaves
    // the previous table in place.
    ItemBuys = itemBuys;
    ItemBuys->Link(*Tooltips);

    auto skills = LoadGroup<DataSkillGroup>("Json/Skills");
    if (!skills) {
        return false;
    }
    Skills = skills;
    Skills->Link(*Tooltips);

    auto loots = LoadGroup<DataLootGroup>("Json/Loots");
    if (!loots) {
        return false;
    }
    Loots = loots;

    // The item tables are also held in locals, because the loot entries need them with their
    // concrete types for linking further down.
    const auto golds = LoadCard<DataGoldGroup>(eCardType::Gold, CardTablePath(eCardType::Gold));
    if (!golds) {
        return false;
    }
    auto heroes = LoadCard<DataHeroGroup>(eCardType::Hero, CardTablePath(eCardType::Hero));
    if (!heroes) {
        return false;
    }
    Heroes = heroes;
    if (!LoadCard<DataMonsterGroup>(eCardType::Monster, CardTablePath(eCardType::Monster))) {
        return false;
    }
    if (!LoadCard<DataBossGroup>(eCardType::Boss, CardTablePath(eCardType::Boss))) {
        return false;
    }
    const auto potions = LoadCard<DataPotionGroup>(eCardType::Potion, CardTablePath(eCardType::Potion));
    if (!potions) {
        return false;
    }
    if (!LoadCard<DataPoisonGroup>(eCardType::Poison, CardTablePath(eCardType::Poison))) {
        return false;
    }
    const auto shields = LoadCard<DataShieldGroup>(eCardType::Shield, CardTablePath(eCardType::Shield));
    if (!shields) {
        return false;
    }
    const auto weapons = LoadCard<DataWeaponGroup>(eCardType::Weapon, CardTablePath(eCardType::Weapon));
    if (!weapons) {
        return false;
    }
    const auto hearts = LoadCard<DataHeartGroup>(eCardType::Heart, CardTablePath(eCardType::Heart));
    if (!hearts) {
        return false;
    }
    if (!LoadCard<DataRandomGroup>(eCardType::Random, CardTablePath(eCardType::Random))) {
        return false;
    }
    const auto antidotes = LoadCard<DataAntidoteGroup>(eCardType::Antidote, CardTablePath(eCardType::Antidote));
    if (!antidotes) {
        return false;
    }
    const auto blockers = LoadCard<DataBlockerGroup>(eCardType::Blocker, CardTablePath(eCardType::Blocker));
    if (!blockers) {
        return false;
    }

    // Linking waits until all seven item tables are loaded. Each call picks its overload by table
    // type and fills one kind's list in every loot entry.
    Loots->Link(*golds);
    Loots->Link(*weapons);
    Loots->Link(*shields);
    Loots->Link(*hearts);
    Loots->Link(*potions);
    Loots->Link(*antidotes);
    Loots->Link(*blockers);

    auto trashes = LoadCard<DataTrashGroup>(eCardType::Trash, CardTablePath(eCardType::Trash));
    if (!trashes) {
        return false;
    }
    Trashes = trashes;

    // Needs both tables: each hero's skill1 is looked up among the skills loaded above.
    Heroes->Link(*Skills);

    // The loader rejects nothing: the content check states what breaks the rules.
    for (const auto& [type, table] : Cards) {
        if (!m_quietResources) {
            Log::Write("Valid Check " + ToString(type));
        }
    }
    return true;
}

std::string_view DataLoader::CardTablePath(eCardType type) {
    switch (type) {
        case eCardType::Hero: return "Json/Heroes";
        case eCardType::Monster: return "Json/Monsters";
        case eCardType::Boss: return "Json/Bosses";
        case eCardType::Potion: return "Json/Potions";
        case eCardType::Poison: return "Json/Poisons";
        case eCardType::Shield: return "Json/Shields";
        case eCardType::Weapon: return "Json/Weapons";
        case eCardType::Heart: return "Json/Hearts";
        case eCardType::Random: return "Json/Randoms";
        case eCardType::Gold: return "Json/Golds";
        case eCardType::Antidote: return "Json/Antidote";
        case eCardType::Blocker: return "Json/Blocker";
        case eCardType::Trash: return "Json/Trashes";
        default: return "";
    }
}

bool DataLoader::LoadQuietly(ResourceStore& resources) {
    // Borrowed for this call only. While it is set, ReadTable() reads from this store instead of
    // the world's and writes no lines.
    m_quietResources = &resources;
    // Calling LoadTables() directly, not Load(), keeps DataTableShare out of it: nothing is looked
    // up there and nothing is kept.
    const bool loaded = LoadTables();
    m_quietResources = nullptr;
    return loaded;
}

bool DataLoader::LoadStage(std::string_view path) {
    auto stages = std::make_shared<DataStageGroup>();
    // The stage table has no error line of its own; LastError() tells why.
    const bool loaded = ReadTable(path, false, [&](const JsonFields& fields, ResourceStore& resources) {
        stages->Map(fields);
        // Stored after mapping but before completion, so the new table is in Stages even if
        // PostSerialize() throws. The other tables are stored only after success.
        Stages = stages;
        stages->PostSerialize(resources);
    });
    return loaded;
}

bool DataLoader::LoadText() {
    auto texts = LoadGroup<DataTextGroup>(DataTextGroup::GetPath(Language()));
    if (texts) {
        Texts = texts;
    }
    return texts != nullptr;
}

bool DataLoader::LoadTooltip() {
    auto tooltips = LoadGroup<DataTooltipGroup>(DataTooltipGroup::GetPath(Language()));
    if (tooltips) {
        Tooltips = tooltips;
    }
    return tooltips != nullptr;
}

bool DataLoader::ReadTable(std::string_view path, bool logError, const Builder& build) {
    if (!m_quietResources) {
        Log::Write(path);
    }
    ResourceStore& resources = m_quietResources ? *m_quietResources : GetWorld().Resources();
    const std::optional<std::string> text = resources.LoadText(path);
    // Stays empty on success; each kind of failure below fills it, and the check after the parse
    // relies on that.
    std::string error;
    if (!text) {
        // Depth is measured on the raw text before parsing, so a table nested beyond the limit
        // never reaches the parser.
        error = "no such resource (" + resources.TextFile(path).string() + ")";
    } else if (JsonText::Depth(*text) > JsonText::kMaxDepth) {
        error = "the table nests deeper than " + std::to_string(JsonText::kMaxDepth) + " levels";
    } else {
        try {
            // The document lives only until the end of this block, so a builder must not keep
            // references into it.
            const nlohmann::json document = nlohmann::json::parse(*text);
            build(JsonFields(document), resources);
        } catch (const nlohmann::json::exception& parseError) {
            // The build step runs inside the same try, so an error the JSON library throws while
            // fields are read also ends up here, not only a syntax error.
            error = ParseErrorText(parseError);
        } catch (const JsonError& valueError) {
            error = valueError.Describe(*text);
        }
    }
    if (error.empty()) {
        return true;
    }
    // Recorded even when nothing is logged, so quiet loads and the stage table still report their
    // reason.
    m_lastError = std::string(path) + ": " + error;
    if (logError && !m_quietResources) {
        Log::Write("- Json " + std::string(path) + " error : " + error);
    }
    return false;
}

DataCardRef DataLoader::PickRandom(int group, eCardType type) const { return PickRandom(group, type, Random::Rules()); }

DataCardRef DataLoader::PickRandom(int level, const KindWaiting& waiting) const {
    return PickRandom(level, waiting, Random::Rules());
}

DataCardRef DataLoader::PickRandom(int group, eCardType type, Random& random) const {
    const auto table = Cards.Find(type);
    return table ? table->PickRandom(group, random) : nullptr;
}

DataCardRef DataLoader::PickRandom(int level, const KindWaiting& waiting, Random& random) const {
    const DataStage* stage = Stages ? Stages->Find(level) : nullptr;
    if (!stage) {
        return nullptr;
    }
    // The kind is drawn before the record, both from `random`. Swapping the draws would change
    // which cards the same random sequence gives.
    const eCardType kind = stage->PickRandom(waiting, random);
    // `level` also serves as the group for the second draw. When no kind is drawn, that draw is
    // skipped.
    return kind == eCardType::None ? nullptr : PickRandom(level, kind, random);
}

DataHeroRef DataLoader::PickHero(int id) const {
    // Looks in the table registered in Cards, not in the Heroes member, and scans it in record
    // order.
    const auto heroes = Cards.FindAs<DataHeroGroup>(eCardType::Hero);
    if (!heroes) {
        return nullptr;
    }
    for (const DataHeroRef& hero : heroes->data) {
        if (hero->id == id) {
            return hero;
        }
    }
    return nullptr;
}
