#pragma once

#include "data/eHeroType.h"
#include "scenes/YesNoDialog.h"

#include <cstdint>

class ItemBuyDialog;
class Stage;

// The screens' one yes/no dialog, set up for each of the game's questions;
// the caller shows it after the set-up. Each set-up replaces both answers.
class MainDialog : public YesNoDialog {
public:
    // Leave the app?
    void SetExitApp();
    // Unlock hero `type` for `reqGold` of the banked gold?
    void SetGoldBuy(eHeroType type, int reqGold, std::int64_t currentGold);
    // Leave the item offer of `stage` without taking anything?
    void SetItemBuyCancel(Stage& stage);
    // Makes the offer's close control ask SetItemBuyCancel in this dialog.
    void ConfirmItemBuyClose(ItemBuyDialog& offer);

protected:
    void OnStart() override;
};
