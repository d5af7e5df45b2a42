/*
 * Checks the skill tooltip at two levels. The fixture builds the tooltip alone under an empty
 * screen object, and its tests cover the text, the icon, a change of language and the close
 * controls. The last test opens it from the skill slots of a full play screen and compares the
 * number of turns it names with the slot's own counter. The language is global state, so both put
 * it back to English when they are done.
 */
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "core/TextFormat.h"
#include "data/DataLoader.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "panels/PanelTemplates.h"
#include "panels/SkillTooltip.h"
#include "data/DataHeroGroup.h"
#include "panels/SkillPanel.h"
#include "panels/SkillSlotPanel.h"
#include "skills/ISkill.h"
#include "support/TestWorld.h"

#include "MainScreen.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

class SkillTooltipTest : public ::testing::Test {
protected:
    // The templates and global data have to be in place before the tooltip is built; the one step
    // lets the new objects run their first frame.
    SkillTooltipTest() {
        CoreTemplates::Register(t.resources);
        Singleton::Init();
        tooltip = &PanelTemplates::BuildSkillTooltip(t.world.CreateObject("Screen"));
        t.Step();
    }
    // Runs even when an ASSERT ends a test early, so a Korean setting does not reach the tests
    // after it.
    ~SkillTooltipTest() override { GVar::Config().Language = "ENG"; }

    // The tooltip `id` as a skill recharging in `cool` turns shows it.
    std::string TooltipOf(const char* id, int cool) const {
        // Formats the text currently loaded, so the same call gives the Korean expectation after a
        // reload.
        return TextFormat::Format(GVar::Data().Tooltips->Find(id)->text, cool);
    }

    LogCapture log;
    TestWorld t;
    SkillTooltip* tooltip = nullptr;
};

TEST_F(SkillTooltipTest, ShowsTheSkillAndFollowsALanguageChange) {
    const DataSkillRef dash = GVar::Data().Skills->Find("dash");
    ASSERT_TRUE(dash);
    tooltip->SetData(*dash);
    tooltip->Show();
    EXPECT_TRUE(tooltip->IsVisible());
    EXPECT_EQ(tooltip->TooltipText()->text, TooltipOf("skill_dash", dash->cool_turn));
    EXPECT_EQ(tooltip->Object().FindChild("Box")->FindChild("Icon")->GetComponent<Image>()->sprite, dash->SpriteNormal);

    // A copy, because the tooltip's text is replaced by the reload.
    const std::string english = tooltip->TooltipText()->text;
    GVar::Config().Language = "KOR";
    ASSERT_TRUE(GVar::Data().Load());
    // Neither SetData nor Show is called again: the open tooltip has to notice the new texts by
    // itself within one frame.
    t.Step();
    EXPECT_EQ(tooltip->TooltipText()->text, TooltipOf("skill_dash", dash->cool_turn));
    // Without this the check above would also pass if the reload had changed nothing.
    EXPECT_NE(tooltip->TooltipText()->text, english);
}

TEST_F(SkillTooltipTest, BothCloseControlsHideItWithAClick) {
    for (const char* control : {"Touch", "Box/Close"}) {
        tooltip->Show();
        // Cleared after Show, so only the sound of the click is left to compare.
        t.platform.Audio().ClearPlays();
        SceneObject* object = &tooltip->Object();
        // Walks the path one child at a time. "Box/Close" finds the slash at 3, goes to Box, then
        // takes the remaining "Close" whole; "Touch" has no slash and needs one round.
        for (std::string_view rest = control; !rest.empty();) {
            const auto slash = rest.find('/');
            object = object->FindChild(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
        }
        object->GetComponent<Button>()->onClick.Invoke();
        EXPECT_FALSE(tooltip->IsVisible()) << control;
        EXPECT_EQ(t.platform.Audio().ClipNames(), std::vector<std::string>{"Sounds/Click"}) << control;
    }
}

}  // namespace

// The recharge a hero's skill tooltip names is the one its slot counts to
// ("5/5" when charged), for every hero in both languages.
TEST(SkillTooltipRechargeTest, TheTooltipNamesTheRechargeItsSlotCountsTo) {
    // The ids are copied out as plain numbers, so this first world can be torn down before each
    // MainScreen builds its own.
    std::vector<int> heroes;
    {
        TestWorld t;
        CoreTemplates::Register(t.resources);
        Singleton::Init();
        for (const auto& hero : GVar::Data().Heroes->data) {
            heroes.push_back(hero->id);
        }
    }
    ASSERT_FALSE(heroes.empty());
    // Group 1 is the number before the word for turns in either language, with or without a space,
    // as in "5 turns".
    const std::regex turns(R"((\d+) ?(turns?|턴))");
    int checked = 0;
    for (const char* language : {"ENG", "KOR"}) {
        for (const int hero : heroes) {
            SCOPED_TRACE(std::string(language) + " hero " + std::to_string(hero));
            TempDir dir;
            MainScreen screen(dir.Path(), std::nullopt, hero);
            // The screen was built in the language set before, so the tables are loaded again and
            // one frame passes for the texts to follow.
            GVar::Config().Language = language;
            ASSERT_TRUE(GVar::Data().Load());
            screen.t.Step();
            auto* tooltip = UIUtil::FindDialog<SkillTooltip>(screen.t.world);
            for (SkillSlotPanel* slot : UIUtil::FindDialog<SkillPanel>(screen.t.world)->Slots()) {
                // Slots without a skill, and skills that have no recharge, have no number to
                // compare.
                if (!slot->IsValid() || slot->Skill()->MaxCool() <= 0) {
                    continue;
                }
                const std::string max = std::to_string(slot->Skill()->MaxCool());
                EXPECT_EQ(slot->CoolText()->text, max + "/" + max);
                slot->OnPointerHold();
                ASSERT_TRUE(tooltip->IsVisible());
                const std::string& text = tooltip->TooltipText()->text;
                // A set, so a text may name the same number twice. Naming a different one as well,
                // or none, fails the comparison with `max`.
                std::set<std::string> named;
                for (auto it = std::sregex_iterator(text.begin(), text.end(), turns); it != std::sregex_iterator();
                     ++it) {
                    named.insert((*it)[1]);
                }
                EXPECT_EQ(named, std::set<std::string>{max}) << text;
                tooltip->Hide();
                ++checked;
            }
            GVar::Config().Language = "ENG";
        }
    }
    // Guards against passing because every slot was skipped.
    EXPECT_GT(checked, 0);
}
