#pragma once

#include "data/DataItemBuy.h"
#include "data/DataItemGoods.h"
#include "data/IDataGroup.h"

#include <map>
#include <string>
#include <vector>

class DataTooltipGroup;

// The item-offer table ("Json/ItemBuys"): the goods catalogue and the offers
// by level band.
class DataItemBuyGroup : public IDataGroup {
public:
    std::vector<std::string> types;  // read, not used by the game
    std::vector<DataItemGoodsRef> items;
    std::vector<DataItemBuyRef> data;

    void Map(const JsonFields& fields);
    // Completes the goods, then each offer; a second offer for a group ends the load.
    void PostSerialize(ResourceStore& resources) override;
    void CheckRules(RuleCheck& check) const override;
    std::vector<IDataRef> GetJson() const override;

    void Link(const DataTooltipGroup& tooltips);
    // The offer of the highest group from `level` down to 1; none below every offer.
    DataItemBuyRef Find(int level) const;

private:
    std::map<int, DataItemBuyRef> m_dict;
};
