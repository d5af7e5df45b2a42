#pragma once

#include "data/DataCard.h"
#include "data/DataCardTable.h"

// An antidote: it cures the hero's poison.
class DataAntidote : public DataCard {
public:
    void PostSerialize(eCardType type, ResourceStore& resources) override;
};

using DataAntidoteRef = std::shared_ptr<DataAntidote>;
// The antidote table ("Json/Antidote").
using DataAntidoteGroup = DataCardTable<DataAntidote>;
