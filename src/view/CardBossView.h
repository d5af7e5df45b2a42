#pragma once

#include "view/CardMonsterView.h"

// A boss's view: a monster view on the boss background, announced with the boss cue.
class CardBossView : public CardMonsterView {
protected:
    void OnCreate() override;
};
