/*
 * Answers the rules' questions about stages, cards and heroes from tables shared with the loader.
 * The constructor looks up the stage records and card tables in advance, and the draws then go
 * through those plain pointers. The class holds the shared tables for as long as it lives, which
 * keeps the pointers usable.
 */
#include "rules/RuleContent.h"

#include "data/DataHeroGroup.h"
#include "data/DataItemBuyGroup.h"
#include "data/DataLoader.h"
#include "data/DataLootGroup.h"
#include "data/DataStageGroup.h"
#include "data/DataTrashGroup.h"

#include <algorithm>

namespace rules {

RuleContent::RuleContent(const DataLoader& loader)
    : m_stages(loader.Stages),
      m_itemBuys(loader.ItemBuys),
      m_loots(loader.Loots),
      m_trashes(loader.Trashes),
      m_cards(loader.Cards) {
    // The null and empty tests come before GetLastLevel, so without stages the list simply stays
    // empty.
    for (int level = 0; m_stages && !m_stages->data.empty() && level <= m_stages->GetLastLevel(); ++level) {
        m_stageOfLevel.push_back(m_stages->Find(level));
    }
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        m_tables[i] = m_cards.Find(static_cast<eCardType>(i)).get();
    }
}

const DataStage* RuleContent::Stage(int level) const {
    if (level >= 0 && static_cast<std::size_t>(level) < m_stageOfLevel.size()) {
        return m_stageOfLevel[static_cast<std::size_t>(level)];
    }
    // Levels beyond the prepared list are left to the table's own lookup.
    return m_stages ? m_stages->Find(level) : nullptr;
}

int RuleContent::LastLevel() const { return m_stages->GetLastLevel(); }

const DataCard* RuleContent::PickRandom(int group, eCardType type, Random& random) const {
    const auto index = static_cast<std::size_t>(type);
    const DataCardGroup* table = index < m_tables.size() ? m_tables[index] : nullptr;
    return table ? table->PickRecord(group, random) : nullptr;
}

// Draws twice from the same generator, first the kind and then the record, and the level serves as
// the record's group. Swapping the draws would change what a seed deals.
const DataCard* RuleContent::PickRandom(int level, const KindWaiting& waiting, Random& random) const {
    const DataStage* stage = Stage(level);
    if (!stage) {
        return nullptr;
    }
    const eCardType kind = stage->PickRandom(waiting, random);
    return kind == eCardType::None ? nullptr : PickRandom(level, kind, random);
}

const DataHero* RuleContent::PickHero(int id) const {
    const auto heroes = m_cards.FindAs<DataHeroGroup>(eCardType::Hero);
    if (!heroes) {
        return nullptr;
    }
    for (const DataHeroRef& hero : heroes->data) {
        if (hero->id == id) {
            return hero.get();
        }
    }
    return nullptr;
}

std::vector<int> RuleContent::HeroIds() const {
    std::vector<int> ids;
    if (const auto heroes = m_cards.FindAs<DataHeroGroup>(eCardType::Hero)) {
        for (const DataHeroRef& hero : heroes->data) {
            ids.push_back(hero->id);
        }
    }
    std::sort(ids.begin(), ids.end());
    // unique drops only neighbouring duplicates, hence the sort before it: 3, 1, 3 becomes 1, 3.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace rules
