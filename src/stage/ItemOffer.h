#pragma once

#include "data/DataItemBuy.h"
#include "data/DataItemGoods.h"

#include <array>
#include <cstddef>

// The item offer made as a level is cleared: its record and the goods of its
// four slots, three fixed and the surprise, drawn from the rule stream as the
// offer is made.
struct ItemOffer {
    static constexpr std::size_t kSlots = 4;
    static constexpr std::size_t kSurpriseSlot = 3;

    DataItemBuyRef data;
    std::array<DataItemGoodsRef, kSlots> goods{};

    // The offer of `data`, its surprise drawn now; an empty offer without a record.
    static ItemOffer Deal(const DataItemBuyRef& data) {
        if (!data) {
            return {};
        }
        return {data, {data->Goods1, data->Goods2, data->Goods3, data->GetRandom()}};
    }
};
