#pragma once

#include "data/eHeroType.h"
#include "scenes/YesNoDialog.h"
#include "view/IConfirmDialog.h"

#include <cstdint>

class ItemBuyDialog;
class Stage;

// The screens' one yes/no dialog, set up for each of the game's questions;
// the caller shows it after the set-up (Confirm shows it itself). Each set-up
// replaces both answers.
class MainDialog : public YesNoDialog, public IConfirmDialog {
public:
    // Leave the app?
    void SetExitApp();
    // Both answers, labelled "yes" and "no", as every question starts.
    void Initialize() override;
    // Unlock hero `type` for `reqGold` of the banked gold? With less gold
    // than that, only a notice of what is missing, with one answer.
    void SetGoldBuy(eHeroType type, int reqGold, std::int64_t currentGold);
    // Leave the item offer of `stage` without taking anything?
    void SetItemBuyCancel(Stage& stage);
    // Makes the offer's close control ask SetItemBuyCancel in this dialog.
    void ConfirmItemBuyClose(ItemBuyDialog& offer);
    // Asks `question` and shows itself; yes runs `onYes`, no only clicks.
    void Confirm(std::string_view question, ConfirmedDelegate onYes) override;
};
