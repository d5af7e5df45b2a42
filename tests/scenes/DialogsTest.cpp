/*
 * Tests dialogs and status texts by building their layouts directly in a world, apart from the
 * menu's welcome, which opens the real scene. The first fixture registers a layout as a template
 * and instantiates it; the second sets up a play screen and puts the main dialog beside its item
 * offer. Several tests depend on order: the singleton root and any online service have to exist
 * before the text that reads them is checked, and steps let the world catch up in between.
 */
#include "ScenesFixture.h"

#include "support/PlayFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "scenes/DialogLayouts.h"
#include "scenes/IOnlineStatus.h"
#include "scenes/MainDialog.h"
#include "scenes/Tutorial.h"
#include "scenes/UiKit.h"
#include "scenes/VersionStatus.h"
#include "stage/ItemBuyDialog.h"
#include "stage/Stage.h"

namespace {

class DialogsTest : public ScenesFixture {
protected:
    // Builds `layout` as a root of the current scene, with its hooks run.
    SceneObject& Build(const std::string& name, std::function<void(SceneObject&)> layout) {
        t.resources.RegisterTemplate("Test/" + name, std::move(layout));
        return *t.world.Instantiate("Test/" + name);
    }
};

TEST_F(DialogsTest, TheTutorialFillsAsManyNumberedTextsAsTheSheetHas) {
    Singleton::Init();
    // A sheet whose numbered texts stop after the third.
    SceneObject& sheet = Build("Sheet", [](SceneObject& root) {
        // Text4 is left out on purpose. The numbered texts end at the first gap, so three are
        // filled and Text5 stays empty although it exists.
        for (const char* name : {"Text1", "Text2", "Text3", "Text5"}) {
            UiKit::Label(root, name, RectTransform::Stretch());
        }
        root.AddComponent<Tutorial>();
    });
    t.Step();
    const auto& texts = sheet.GetComponent<Tutorial>()->Texts();
    // Fatal, because the loop below indexes three entries.
    ASSERT_EQ(texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i]->text, GVar::Texts().Find("tutorial_" + std::to_string(i + 1)));
        // Guards the comparison above, which would also pass if a missing entry came back as its
        // own key on both sides.
        EXPECT_NE(texts[i]->text, "tutorial_" + std::to_string(i + 1)) << "the shipped table has the text";
    }
    EXPECT_EQ(sheet.FindChild("Text5")->GetComponent<Text>()->text, "");
}

TEST_F(DialogsTest, ClosingTheTutorialStoresTheDoNotShowAgainChoice) {
    for (const bool doNotShow : {true, false}) {
        Singleton::Init();
        Tutorial& tutorial = *Build("Tutorial", [](SceneObject& root) {
                                  root.Rect() = RectTransform::Stretch();
                                  DialogLayouts::BuildTutorial(root);
                              }).GetComponentInChildren<Tutorial>();
        t.Step();
        EXPECT_EQ(tutorial.Texts().size(), 5u);
        EXPECT_EQ(Find("DoNotShowAgain").FindChild("Label")->GetComponent<Text>()->text,
                  GVar::Texts().Find("tutorial_donotshow"));
        // Drops sounds made so far, so that the later check hears only this pass's taps. With the
        // box ticked there are two taps but still one click expected: ticking is silent and
        // closing clicks.
        TakeClips();
        if (doNotShow) {
            Tap("DoNotShowAgain");
            EXPECT_EQ(Find("DoNotShowAgain").FindChild("Checkmark")->GetComponent<Image>()->sprite->path,
                      "Sprites/UI/CheckOn");
        }
        Tap(*tutorial.Object().FindChild("Box")->FindChild("Close"));
        EXPECT_FALSE(tutorial.IsVisible());
        EXPECT_EQ(TakeClips(), std::vector<std::string>{kClick});
        // The choice is stored inverted: ticking "do not show again" gives ShowTutorial false and
        // a stored 0, leaving it unticked gives true and 1.
        EXPECT_EQ(GVar::Config().ShowTutorial, !doNotShow);
        EXPECT_EQ(t.platform.Prefs().GetInt("ShowTutorial"), doNotShow ? 0 : 1);
        // Takes the dialog away together with its parent, so that the next pass finds its own
        // "DoNotShowAgain" by name and not this one.
        tutorial.Object().Parent()->Destroy();
        t.Step();
    }
}

// The hosted services as the cloud client would report them.
class FakeOnline : public Component, public IOnlineStatus {
public:
    // Registered under the interface, not the fake's own type, so that code asking for
    // IOnlineStatus finds it.
    void OnCreate() override { GetWorld().RegisterService<IOnlineStatus>(*this); }
    std::string GetDisplayName() const override { return "Mina"; }
    bool IsCloudReady() const override { return true; }
    // Differs from the cloud flag on purpose: the status line must then read "CLD:O,Play:X", which
    // would expose two flags swapped or read from one source.
    bool IsSigned() const override { return false; }
};

TEST_F(DialogsTest, TheStatusLineWaitsForTheRootThenReportsTheServicesOnceASecond) {
    SceneObject& screen = Build("StatusScreen", [](SceneObject& root) { DialogLayouts::BuildStatusLine(root); });
    const Text& status = *Find("Status").GetComponent<Text>();
    EXPECT_EQ(Find("Version").GetComponent<Text>()->text, t.platform.VersionName());
    // Longer than the one-second interval, so the line is empty because the root is missing and
    // not because no update was due.
    t.StepSeconds(1.5f);
    EXPECT_EQ(status.text, "") << "nothing before the root exists";

    Singleton::Init();
    t.StepSeconds(1.0f);
    EXPECT_EQ(status.text, "Net:X,CLD:X,Play:X");

    screen.AddChild("Online").AddComponent<FakeOnline>();
    t.platform.SetReachability(eNetworkReachability::ViaLocalAreaNetwork);
    t.StepSeconds(1.0f);
    EXPECT_EQ(status.text, "Net:O,CLD:O,Play:X");
    // The fake is never signed in, so the positive form of this entry is checked on the formatter
    // directly.
    EXPECT_EQ(VersionStatus::GetStatusText("Play", true), "Play:O");
}

TEST_F(DialogsTest, TheMenuWelcomesTheSignedInPlayerByName) {
    t.platform.Prefs().SetInt("First", 0);
    Singleton::Init();
    // On the persistent root, as the cloud client's service is.
    Singleton::Get()->Object().AddChild("Online").AddComponent<FakeOnline>();
    // The service is in place before the menu opens, so the name is there when the welcome text is
    // made.
    Open("MenuScene");
    EXPECT_EQ(FindComponent<Text>("Welcome").text,
              TextFormat::Format(GVar::Texts().Find("menu_welcome"), std::string("Mina")));
}

// The play screen with the screen's main dialog beside its item offer.
class ItemBuyCloseTest : public ::testing::Test {
protected:
    ItemBuyCloseTest() {
        play.t.resources.RegisterTemplate("Test/MainDialog", [](SceneObject& root) {
            root.Rect() = RectTransform::Stretch();
            DialogLayouts::BuildMainDialog(root);
        });
        dialog = play.t.world.Instantiate("Test/MainDialog")->GetComponentInChildren<MainDialog>();
        dialog->Hide();
        offer = play.GetStage().GetItemBuyDialog();
        // Connected before the offer is shown, so that a request to close it is turned into a
        // question in the main dialog.
        dialog->ConfirmItemBuyClose(*offer);
        // The stage opens its offer after the boss kill's delay.
        play.GetStage().ShowItemBuyDelay(0.0f);
        play.t.Step(2);
    }
    // Reads the played clips and then clears them, so each call returns only the sounds since the
    // one before.
    std::vector<std::string> TakeClips() {
        std::vector<std::string> clips = play.t.platform.Audio().ClipNames();
        play.t.platform.Audio().ClearPlays();
        return clips;
    }

    // Owns the world that both pointers below refer to. Neither pointer owns its dialog, and both
    // are set in the constructor once the play screen exists.
    PlayFixture play;
    MainDialog* dialog = nullptr;
    ItemBuyDialog* offer = nullptr;
};

TEST_F(ItemBuyCloseTest, LeavingTheOfferIsAskedAndOnlyYesLeaves) {
    // Drops the sounds of opening the offer, leaving only those of the question and its answer.
    TakeClips();
    offer->RequestClose();
    ASSERT_TRUE(dialog->IsVisible());
    play.t.Step();
    EXPECT_EQ(dialog->QuestionText()->text, GVar::Texts().Find("itembuy_cancel"));
    EXPECT_TRUE(offer->IsVisible()) << "the offer stays until the answer";
    dialog->OnNoClicked();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(offer->IsVisible());
    // Two clicks in all across asking to leave and answering no.
    EXPECT_EQ(TakeClips(), (std::vector<std::string>{"Sounds/Click", "Sounds/Click"}));

    // Asks a second time, which also shows that a no leaves the question usable. Yes must then
    // close both dialogs at once, with no step in between.
    offer->RequestClose();
    dialog->OnYesClicked();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FALSE(offer->IsVisible());
}

}  // namespace
