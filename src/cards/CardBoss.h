#pragma once

#include "cards/CardMonster.h"
#include "view/ImageMessage.h"

// The level's boss: a monster that announces itself with a banner and never drops trash.
class CardBoss final : public CardMonster {
public:
    bool IsBoss() const override { return true; }
    // The banner a boss puts up when it is dealt.
    static ImageMessageParam ArrivalBanner();

protected:
    void OnCreate() override;
    ICardView& CreateView() override;
};
