#pragma once

#include "data/DataCard.h"
#include "data/DataCardTables.h"
#include "data/KindWaiting.h"
#include "data/eCardType.h"

#include <array>
#include <memory>
#include <vector>

class DataHero;
class DataItemBuyGroup;
class DataLoader;
class DataLootGroup;
class DataStage;
class DataStageGroup;
class DataTrashGroup;
class Random;

namespace rules {

// The content tables the rules read, shared read-only: taken once from a
// load, they can serve any number of runs on any number of threads.
class RuleContent {
public:
    // Shares the tables of a finished load.
    explicit RuleContent(const DataLoader& loader);

    const DataStageGroup& Stages() const { return *m_stages; }
    const DataItemBuyGroup* ItemBuys() const { return m_itemBuys.get(); }
    const DataLootGroup* Loots() const { return m_loots.get(); }
    const DataTrashGroup* Trashes() const { return m_trashes.get(); }
    // The stage record of `level`; none for an empty table.
    const DataStage* Stage(int level) const;
    int LastLevel() const;

    // A record of kind `type` for level `group`, drawn from `random`; none when the kind has no table.
    const DataCard* PickRandom(int group, eCardType type, Random& random) const;
    // A record whose kind the stage record of `level` draws, given the waiting counts.
    const DataCard* PickRandom(int level, const KindWaiting& waiting, Random& random) const;
    const DataHero* PickHero(int id) const;
    // The heroes' ids, ascending and once each.
    std::vector<int> HeroIds() const;

private:
    std::shared_ptr<DataStageGroup> m_stages;
    std::shared_ptr<DataItemBuyGroup> m_itemBuys;
    std::shared_ptr<DataLootGroup> m_loots;
    std::shared_ptr<DataTrashGroup> m_trashes;
    DataCardTables m_cards;
    // The stage record of each level up to the last, looked up once.
    std::vector<const DataStage*> m_stageOfLevel;
    // The card tables by kind, looked up once.
    std::array<const DataCardGroup*, static_cast<std::size_t>(eCardType::Count)> m_tables{};
};

}  // namespace rules
