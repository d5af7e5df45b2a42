#pragma once

#include "cards/CardBase.h"

// Trash left by a monster: born looted, a free cell the hero can step onto.
class CardTrash : public CardBase {
public:
    void SetData(const std::shared_ptr<DataCard>& data) override;
    void OnLoot() override;
};
