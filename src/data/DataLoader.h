#pragma once

#include "data/DataCardTables.h"
#include "data/DataHeroGroup.h"
#include "data/DataItemBuyGroup.h"
#include "data/DataLootGroup.h"
#include "data/DataSkillGroup.h"
#include "data/DataStageGroup.h"
#include "data/DataTableShare.h"
#include "data/DataTextGroup.h"
#include "data/DataTooltipGroup.h"
#include "data/DataTrashGroup.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Random;

class JsonFields;
class ResourceStore;

// Loads every content table from the resource store, completes and links
// the records, and answers the content queries of the game. Each Load()
// replaces the tables; records handed out before stay valid objects.
class DataLoader : public Component {
public:
    std::shared_ptr<DataStageGroup> Stages;
    std::shared_ptr<DataTextGroup> Texts;
    std::shared_ptr<DataTooltipGroup> Tooltips;
    std::shared_ptr<DataItemBuyGroup> ItemBuys;
    std::shared_ptr<DataSkillGroup> Skills;
    std::shared_ptr<DataLootGroup> Loots;
    std::shared_ptr<DataHeroGroup> Heroes;
    std::shared_ptr<DataTrashGroup> Trashes;
    DataCardTables Cards;  // all thirteen kinds once loaded

    // Where the language code of the texts comes from ("ENG" unless set).
    void SetLanguageSource(std::function<std::string()> source) { m_languageSource = std::move(source); }
    std::string Language() const { return m_languageSource(); }

    // Loads everything in the fixed order. False when a table could not be
    // read or built: loading stops there, the tables before it stay. While a
    // DataTableShare lives, a load it already kept is reused.
    bool Load();
    // The same load in two parts, for a start-up whose first screen shows
    // only texts: the tables up to the texts (the stages and the texts),
    // then the rest. Their lines, tables and errors are those of one Load();
    // LoadRest() after a failed LoadFirstScreen() loads nothing and fails.
    // While a DataTableShare lives, LoadFirstScreen() is the whole Load().
    bool LoadFirstScreen();
    bool LoadRest();
    // Why the last Load() ended with an error; empty after one that succeeded.
    const std::string& LastError() const { return m_lastError; }

    // The resource path of the card table of `type` ("Json/Monsters"); empty for None and Count.
    static std::string_view CardTablePath(eCardType type);

    bool LoadStage(std::string_view path);
    bool LoadText();
    bool LoadTooltip();
    // The same load from `resources` instead of the world's, writing no log
    // line and keeping nothing in a DataTableShare: a loader that belongs to
    // no world, on any thread (the server loads the content its run checks
    // replay with).
    bool LoadQuietly(ResourceStore& resources);

    // Loads one table that is not a card table; none after an error (logged).
    template <typename T>
    std::shared_ptr<T> LoadGroup(std::string_view path) {
        auto table = std::make_shared<T>();
        const bool loaded = ReadTable(path, true, [&](const JsonFields& fields, ResourceStore& resources) {
            table->Map(fields);
            table->PostSerialize(resources);
        });
        return loaded ? table : nullptr;
    }

    // Loads one card table, links its tooltips and registers it in Cards
    // under `type`; none after an error (logged).
    template <typename T>
    std::shared_ptr<T> LoadCard(eCardType type, std::string_view path) {
        auto table = std::make_shared<T>();
        const bool loaded = ReadTable(path, true, [&](const JsonFields& fields, ResourceStore& resources) {
            table->Map(fields);
            table->PostSerialize(type, resources);
        });
        if (!loaded) {
            return nullptr;
        }
        if (Tooltips) {
            table->Link(*Tooltips);
        }
        Cards.Set(type, table);
        return table;
    }

    // A record of kind `type` for level `group`; none when the kind has no
    // table or the draw finds nothing.
    DataCardRef PickRandom(int group, eCardType type) const;
    // A record whose kind is drawn by the stage record for `level`, given the
    // spawner's waiting counts.
    DataCardRef PickRandom(int level, const KindWaiting& waiting) const;
    // The same draws from `random`.
    DataCardRef PickRandom(int group, eCardType type, Random& random) const;
    DataCardRef PickRandom(int level, const KindWaiting& waiting, Random& random) const;
    // The first hero whose id is `id`, or none.
    DataHeroRef PickHero(int id) const;

private:
    using Builder = std::function<void(const JsonFields&, ResourceStore&)>;
    // Set during LoadQuietly: where the tables come from, and that no line is written.
    ResourceStore* m_quietResources = nullptr;

    // The load itself, from the resource store.
    bool LoadTables();
    // Its two parts: the tables up to the texts, and the ones after them.
    bool LoadTablesToTexts();
    bool LoadTablesAfterTexts();
    // Takes over the tables of a kept load and writes its log lines again.
    void Adopt(const DataTableShare::Tables& tables);
    // Logs `path`, reads and parses it, and builds the table; on failure
    // keeps the reason and, with `logError`, logs it.
    bool ReadTable(std::string_view path, bool logError, const Builder& build);

    std::function<std::string()> m_languageSource = [] { return std::string("ENG"); };
    std::string m_lastError;
    // What LoadRest() has to do: the tables after the texts, or nothing.
    enum class eRest { None, Load, Failed };
    eRest m_rest = eRest::None;
};
