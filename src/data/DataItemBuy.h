#pragma once

#include "data/DataItemGoods.h"
#include "data/IData.h"

#include <optional>
#include <vector>

class Random;

class JsonFields;

// The offer after clearing a level band: three fixed goods and a pool for
// the surprise slot.
class DataItemBuy : public IData {
public:
    int group = -1;  // first level whose clearing makes this offer
    int id1 = -1, id2 = -1, id3 = -1;
    std::optional<std::vector<int>> ad_randoms;  // ids of the surprise pool

    DataItemGoodsRef Goods1, Goods2, Goods3;

    void Map(const JsonFields& fields);
    // The fixed goods, looked up in the surprise pool.
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;

    // The pool := the goods of `items`, in order, whose id is in ad_randoms.
    void SetItems(const std::vector<DataItemGoodsRef>& items);
    const std::vector<DataItemGoodsRef>& Items() const { return m_items; }
    // The surprise draw; a goods covers exactly its weight. When none
    // qualifies, the first of the pool; none for an empty pool.
    DataItemGoodsRef GetRandom() const;
    // The same draw from `random`.
    DataItemGoodsRef GetRandom(Random& random) const;

private:
    DataItemGoodsRef FindInPool(int id) const;

    std::vector<DataItemGoodsRef> m_items;
};

using DataItemBuyRef = std::shared_ptr<DataItemBuy>;
