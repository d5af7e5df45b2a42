/*
 * Loads the goods catalogue and the offers that draw on it, and indexes the offers by starting
 * level. Offers hold the same goods objects as the catalogue, so tooltips linked to the catalogue
 * later are visible through every offer.
 */
#include "data/DataItemBuyGroup.h"

#include "data/DataTooltipGroup.h"
#include "data/JsonError.h"
#include "data/JsonFields.h"
#include "data/RuleCheck.h"

void DataItemBuyGroup::Map(const JsonFields& fields) {
    fields.Read("types", types);
    fields.ReadList("items", items);
    fields.ReadList("data", data);
}

void DataItemBuyGroup::PostSerialize(ResourceStore& resources) {
    for (const DataItemGoodsRef& goods : items) {
        goods->PostSerialize(resources);
    }
    m_dict.clear();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const DataItemBuyRef& offer = data[i];
        // Has to precede the offer's PostSerialize(), which looks its fixed goods up in the pool
        // set here.
        offer->SetItems(items);
        offer->PostSerialize(resources);
        // emplace() leaves an existing entry alone and reports false, which is how a repeated
        // group is noticed.
        if (!m_dict.emplace(offer->group, offer).second) {
            throw JsonError(JsonPath().Key("data").Index(i).Key("group"),
                            "a second offer for group " + std::to_string(offer->group));
        }
    }
}

void DataItemBuyGroup::CheckRules(RuleCheck& check) const { check.Require(!data.empty(), "the table must not be empty"); }

std::vector<IDataRef> DataItemBuyGroup::GetJson() const { return {data.begin(), data.end()}; }

void DataItemBuyGroup::Link(const DataTooltipGroup& tooltips) {
    for (const DataItemGoodsRef& goods : items) {
        goods->SetTooltip(tooltips.Find(goods->tooltip));
    }
}

DataItemBuyRef DataItemBuyGroup::Find(int level) const {
    // With offers for groups 1 and 10, level 9 steps back from 10 to 1, while level 12 steps back
    // from the end to 10.
    auto it = m_dict.upper_bound(level);
    if (it == m_dict.begin()) {
        return nullptr;
    }
    --it;
    return it->first >= 1 ? it->second : nullptr;
}
