/*
 * Photographs the play screen once per overlay and language. A table pairs each overlay with a
 * function that opens it and one that closes it; the test walks the table in order, opening,
 * waiting, saving a screenshot, counting its colours and closing. All entries share one window and
 * one run, so whatever an entry leaves open or changes on the stage is carried into the next.
 */
#include "MainSceneWindow.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "data/DataItemBuyGroup.h"
#include "data/DataLoader.h"
#include "engine/Random.h"
#include "panels/CardInfoDialog.h"
#include "panels/ResultDialog.h"
#include "panels/SkillPanel.h"
#include "panels/SkillSlotPanel.h"
#include "panels/SkillTooltip.h"
#include "scenes/GameScenes.h"
#include "scenes/MainDialog.h"
#include "scenes/Tutorial.h"
#include "stage/ItemBuyDialog.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"


#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One thing the play screen shows over the board: how to open it and how to close it again.
struct Overlay {
    // Becomes part of the screenshot's file name, so two entries with the same name would
    // overwrite each other's picture.
    const char* name;
    std::function<void(MainWindow&)> open;
    std::function<void(MainWindow&)> close;
};

const Overlay kOverlays[] = {
    {"board", [](MainWindow&) {}, [](MainWindow&) {}},
    {"result", [](MainWindow& w) { w.Dialog<ResultDialog>().Show(true); },
     [](MainWindow& w) { w.Dialog<ResultDialog>().Show(false); }},
    {"offer",
     [](MainWindow& w) {
         // The offer is dealt before it is shown, with a delay of zero so that it is due within
         // the frames that follow.
         w.stage->DealOffer(GVar::Data().ItemBuys->Find(1));
         w.stage->ShowItemBuyDelay(0.0f);
         w.Frames(2);
     },
     [](MainWindow& w) { w.Dialog<ItemBuyDialog>().Hide(); }},
    {"offer-close",
     [](MainWindow& w) {
         auto& offer = w.Dialog<ItemBuyDialog>();
         w.stage->DealOffer(GVar::Data().ItemBuys->Find(1));
         w.stage->ShowItemBuyDelay(0.0f);
         w.Frames(2);
         offer.RequestClose();
     },
     [](MainWindow& w) {
         // The close request can bring up a question over the offer, so both dialogs are hidden
         // here; either one left up would appear in the later pictures.
         w.Dialog<MainDialog>().Hide();
         w.Dialog<ItemBuyDialog>().Hide();
     }},
    {"cardinfo",
     [](MainWindow& w) {
         auto& info = w.Dialog<CardInfoDialog>();
         info.SetCard(*w.stage->Cards()->GetCard({3, 3}));
         info.Show();
     },
     [](MainWindow& w) { w.Dialog<CardInfoDialog>().Hide(); }},
    {"herocard",
     [](MainWindow& w) {
         auto& info = w.Dialog<CardInfoDialog>();
         info.SetCard(*w.stage->Hero());
         info.Show();
     },
     [](MainWindow& w) { w.Dialog<CardInfoDialog>().Hide(); }},
    {"skilltooltip",
     [](MainWindow& w) {
         auto* slot = w.Dialog<SkillPanel>().Slot(1);
         // A failed assertion returns from this lambda only: the loop in the test still takes the
         // picture and calls close.
         ASSERT_NE(slot, nullptr);
         slot->OnPointerHold();
     },
     [](MainWindow& w) { w.Dialog<SkillTooltip>().Hide(); }},
    {"skilltooltip-hero",
     [](MainWindow& w) {
         auto* slot = w.Dialog<SkillPanel>().Slot(2);
         ASSERT_NE(slot, nullptr);
         slot->OnPointerHold();
     },
     [](MainWindow& w) { w.Dialog<SkillTooltip>().Hide(); }},
    {"tutorial", [](MainWindow& w) { w.Dialog<Tutorial>().Show(); },
     [](MainWindow& w) { w.Dialog<Tutorial>().Hide(); }},
};

class PlayOverlaysScreenshotTest : public ::testing::TestWithParam<const char*> {};

// Every dialog of the play screen drawn over a run in progress, for a look.
TEST_P(PlayOverlaysScreenshotTest, EveryOverlayIsDrawnOverARunInProgress) {
    const std::string language = GetParam();
    MainWindow window(language);
    ASSERT_TRUE(window.stage);
    // The window aims for turn 4 but may stop sooner if the hero dies or the attempts run out;
    // turn 2 is enough here.
    ASSERT_GE(window.stage->Turn(), 2);
    for (const Overlay& overlay : kOverlays) {
        SCOPED_TRACE(overlay.name);
        overlay.open(window);
        window.Frames(60);
        // With "offer" and "KOR" this gives main-offer-KOR.png, so the two languages keep separate
        // pictures.
        const auto file = SdlFixture::ScreenshotFile(std::string("main-") + overlay.name + "-" + language + ".png");
        ASSERT_TRUE(window.loop->SaveScreenshot(file));
        // Guards against a blank or nearly flat picture: 40 colours fail, 41 pass. The layout
        // itself is left to whoever looks at the file.
        EXPECT_GT(ColourCount(file), 40u) << file;
        overlay.close(window);
        window.Frames(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayOverlaysScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
