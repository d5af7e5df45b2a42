#pragma once

#include "data/DataCardTable.h"
#include "data/DataTrash.h"

class Random;

// The trash table ("Json/Trashes").
class DataTrashGroup : public DataCardTable<DataTrash> {
public:
    // A record of the whole table, each equally likely; none when it is empty.
    DataTrashRef Any() const;
    // The same draw from `random`.
    DataTrashRef Any(Random& random) const;
};
