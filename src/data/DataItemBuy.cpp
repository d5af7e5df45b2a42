/*
 * Turns the ids of an offer record into goods. SetItems must fill the pool first, because
 * PostSerialize looks up the three fixed goods in that pool and not in the whole catalogue. An id
 * outside the pool leaves its goods null, which CheckRules reports, and the surprise draw uses the
 * same pool.
 */
#include "data/DataItemBuy.h"

#include "data/JsonFields.h"
#include "data/RuleCheck.h"
#include "engine/Random.h"

#include <algorithm>

void DataItemBuy::Map(const JsonFields& fields) {
    fields.Read("group", group);
    fields.Read("id1", id1);
    fields.Read("id2", id2);
    fields.Read("id3", id3);
    fields.Read("ad_randoms", ad_randoms);
}

void DataItemBuy::SetItems(const std::vector<DataItemGoodsRef>& items) {
    m_items.clear();
    if (!ad_randoms) {
        return;
    }
    // Walking `items` rather than ad_randoms keeps the catalogue's order, and an id repeated in
    // ad_randoms still adds its goods once.
    for (const DataItemGoodsRef& goods : items) {
        if (std::find(ad_randoms->begin(), ad_randoms->end(), goods->id) != ad_randoms->end()) {
            m_items.push_back(goods);
        }
    }
}

DataItemGoodsRef DataItemBuy::FindInPool(int id) const {
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [id](const DataItemGoodsRef& goods) { return goods->id == id; });
    return it == m_items.end() ? nullptr : *it;
}

void DataItemBuy::PostSerialize(ResourceStore&) {
    Goods1 = FindInPool(id1);
    Goods2 = FindInPool(id2);
    Goods3 = FindInPool(id3);
}

void DataItemBuy::CheckRules(RuleCheck& check) const {
    check.Require(Goods1 != nullptr, "id1 must name a goods listed in ad_randoms");
    check.Require(Goods2 != nullptr, "id2 must name a goods listed in ad_randoms");
    check.Require(Goods3 != nullptr, "id3 must name a goods listed in ad_randoms");
    check.Require(ad_randoms.has_value(), "ad_randoms must be present");
}

DataItemGoodsRef DataItemBuy::GetRandom() const { return GetRandom(Random::Rules()); }

DataItemGoodsRef DataItemBuy::GetRandom(Random& random) const {
    if (m_items.empty()) {
        return nullptr;
    }
    int total = 0;
    for (const DataItemGoodsRef& goods : m_items) {
        total += goods->dice;
    }
    const int r = random.Range(0, total);
    int sum = 0;
    // With weights 2, 0 and 3 the total is 5: r = 0 or 1 gives the first goods, 2 to 4 the third.
    // If all weights are 0, nothing matches and the loop falls through.
    for (const DataItemGoodsRef& goods : m_items) {
        sum += goods->dice;
        if (goods->dice > 0 && r < sum) {
            return goods;
        }
    }
    return m_items.front();
}
