#pragma once

#include "data/DataCard.h"

// Trash: what a monster may leave behind; a free cell the hero can step onto.
// All trash records of a group are equally likely.
class DataTrash : public DataCard {
public:
    void PostSerialize(eCardType type, ResourceStore& resources) override;
};

using DataTrashRef = std::shared_ptr<DataTrash>;
