/*
 * Checks the language drop-down on its own and inside the first-launch dialog. Choosing an entry
 * changes the configuration, reloads the tables and then runs the listeners, while the stored
 * preferences change only once the dialog is closed or applied. The tests clear the log or the
 * played sounds first, so that what they find there comes from the choice.
 */
#include "CoreFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/LanguageSelect.h"
#include "core/LanguageSelectDialog.h"
#include "data/DataLoader.h"
#include "engine/Dropdown.h"

namespace {

class LanguageSelectTest : public CoreFixture {
protected:
    void SetUp() override { Start(); }

    // A drop-down with its language selector, under `parent` or at the root.
    Dropdown& MakeSelector(SceneObject* parent = nullptr) {
        SceneObject& object = t.world.CreateObject("Language", parent);
        Dropdown& dropdown = object.AddComponent<Dropdown>();
        object.AddComponent<LanguageSelect>();
        return dropdown;
    }
};

TEST_F(LanguageSelectTest, ShowsTheLanguagesAndTheCurrentOneWithoutReloading) {
    GVar::Config().Language = "KOR";
    Dropdown& dropdown = MakeSelector();
    // Start-up has already logged its own table loading, which would make the reload check below
    // fail.
    log.Clear();
    t.Step();
    EXPECT_EQ(dropdown.Options(), (std::vector<std::string>{"English", "한국어"}));
    // KOR is the second option, so its index is 1.
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_FALSE(log.Contains("Json/_Stages")) << "showing the current language reloads nothing";
}

TEST_F(LanguageSelectTest, ChoosingALanguageReloadsTheTablesThenRunsTheListenersInOrder) {
    Dropdown& dropdown = MakeSelector();
    std::vector<std::string> calls;
    auto* select = dropdown.Object().GetComponent<LanguageSelect>();
    // The text is looked up when the listener runs, not when it is added, so the call records
    // which tables were loaded at that moment.
    select->AddListener([&] { calls.push_back("first:" + GVar::Texts().Find("yes")); });
    select->AddListener([&] { calls.push_back("second"); });
    t.Step();
    // Read before the choice, as the reload replaces this text.
    const std::string englishYes = GVar::Texts().Find("yes");
    t.platform.Audio().ClearPlays();
    log.Clear();

    dropdown.Choose(1);
    EXPECT_EQ(GVar::Config().Language, "KOR");
    EXPECT_TRUE(log.Contains("Json/Texts_KOR"));
    EXPECT_TRUE(log.Contains("Valid Check Trash"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0], "first:" + englishYes) << "listeners see the new tables";
    EXPECT_EQ(calls[1], "second");
    EXPECT_EQ(t.platform.Audio().ClipNames(), std::vector<std::string>{"Sounds/Click"});
    // Stored only when the screen is left or the dialog applied.
    EXPECT_FALSE(t.platform.Prefs().HasKey("Language"));
}

TEST_F(LanguageSelectTest, ClosingTheFirstLaunchDialogStoresTheChoiceLikeApplying) {
    SceneObject& dialogObject = t.world.CreateObject("LanguageDialog");
    auto& dialog = dialogObject.AddComponent<LanguageSelectDialog>();
    Dropdown& dropdown = MakeSelector(&dialogObject);
    bool handled = false;
    dialog.SetHandler([&] { handled = true; });
    // Hidden first, so that ShowDialog is what makes the dialog appear.
    dialogObject.SetActive(false);

    dialog.ShowDialog(true);
    t.Step();
    EXPECT_TRUE(dropdown.IsExpanded()) << "the option list opens when the dialog first shows";
    dropdown.Choose(1);
    // Closing counts as accepting: it runs the handler, hides the dialog, clears the first-launch
    // flag and stores the language.
    dialog.OnClose();

    EXPECT_TRUE(handled);
    EXPECT_FALSE(dialogObject.IsActiveSelf());
    EXPECT_FALSE(GVar::Config().First);
    EXPECT_EQ(t.platform.Prefs().GetInt("First"), 0);
    EXPECT_EQ(t.platform.Prefs().GetString("Language"), "KOR");

    // Later showings do not reopen the list.
    dialog.ShowDialog(true);
    t.Step();
    EXPECT_FALSE(dropdown.IsExpanded());
}

}  // namespace
