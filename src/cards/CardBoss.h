#pragma once

#include "cards/CardMonster.h"

// The level's boss: a monster that announces itself with a banner and never drops trash.
class CardBoss final : public CardMonster {
public:
    bool IsBoss() const override { return true; }

protected:
    void OnCreate() override;
    ICardView& CreateView() override;
};
