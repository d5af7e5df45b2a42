#include "scenes/MainDialog.h"

#include "command/Command.h"
#include "core/GVar.h"
#include "core/PlayerAsset.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "scenes/AppQuit.h"
#include "stage/ItemBuyDialog.h"
#include "stage/Stage.h"

namespace {

void Click() { GVar::Sound().PlayClick(false); }

}  // namespace

// Every set-up labels the answers: the labels of its first frame would
// overwrite a set-up made before it, as the dialog starts hidden.
void MainDialog::Initialize() {
    YesNoDialog::Initialize();
    SetYesText(GVar::Texts().Find("yes"));
    SetNoText(GVar::Texts().Find("no"));
}

void MainDialog::SetExitApp() {
    Initialize();
    SetSubject("");
    SetText(GVar::Texts().Find("exit_text"));
    SetYesDelegate([] { AppQuit::Request(); });
    SetNoDelegate(Click);
}

void MainDialog::SetGoldBuy(eHeroType type, int reqGold, std::int64_t currentGold) {
    Initialize();
    SetSubject("");
    const bool affordable = GVar::PlayerAsset().GetGold() >= reqGold;
    // With too little gold there is nothing to say yes to: the dialog says what is missing.
    SetText(TextFormat::Format(GVar::Texts().Find(affordable ? "buy_gold_required" : "buy_gold_short"), reqGold,
                               static_cast<long long>(currentGold)));
    if (!affordable) {
        SetOnlyAnswer(GVar::Texts().Find("ok"));
    }
    SetYesDelegate([type, reqGold] {
        ::PlayerAsset& asset = GVar::PlayerAsset();
        if (asset.SubGold(reqGold)) {
            GVar::Sound().PlayCoin();
            asset.UnlockCharacter(type);
            // A purchase is kept at once, not only at the end of the next run.
            asset.SaveLocal();
        } else {
            Click();
        }
    });
    SetNoDelegate(Click);
}

void MainDialog::SetItemBuyCancel(Stage& stage) {
    Initialize();
    SetSubject("");
    SetText(GVar::Texts().Find("itembuy_cancel"));
    SetYesDelegate([&stage] {
        Click();
        stage.Give(Command::OfferClose());
    });
    SetNoDelegate(Click);
}

void MainDialog::Confirm(std::string_view question, ConfirmedDelegate onYes) {
    Initialize();
    SetSubject("");
    SetText(question);
    // The action makes its own sounds.
    SetYesDelegate(std::move(onYes));
    SetNoDelegate(Click);
    Show();
}

void MainDialog::ConfirmItemBuyClose(ItemBuyDialog& offer) {
    // The offer stays open while the question is shown; the yes answer is what hides it.
    offer.SetCloseQuestion([this](Stage& stage) {
        SetItemBuyCancel(stage);
        Show();
    });
}
