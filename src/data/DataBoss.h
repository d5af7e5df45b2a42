#pragma once

#include "data/DataCardTable.h"
#include "data/DataMonster.h"

// A boss: a monster whose records are equally likely inside their group.
class DataBoss : public DataMonster {
public:
    void PostSerialize(eCardType type, ResourceStore& resources) override;
};

using DataBossRef = std::shared_ptr<DataBoss>;
// The boss table ("Json/Bosses").
using DataBossGroup = DataCardTable<DataBoss>;
