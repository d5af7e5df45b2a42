/*
 * Tests the skill tooltip on its own, built straight onto an empty screen object without loading a
 * scene. The fixture registers the core templates, initialises the singleton and steps one frame
 * before a test touches the tooltip. Expected texts are read from the live data tables, so they
 * change with the language just as the tooltip should.
 */
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "data/DataLoader.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "panels/PanelTemplates.h"
#include "panels/SkillTooltip.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class SkillTooltipTest : public ::testing::Test {
protected:
    SkillTooltipTest() {
        CoreTemplates::Register(t.resources);
        Singleton::Init();
        tooltip = &PanelTemplates::BuildSkillTooltip(t.world.CreateObject("Screen"));
        t.Step();
    }
    // The configuration is reached through a global, so a test that switched to Korean must not
    // leave that choice behind.
    ~SkillTooltipTest() override { GVar::Config().Language = "ENG"; }

    std::string TooltipOf(const char* id) const { return GVar::Data().Tooltips->Find(id)->text; }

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
    EXPECT_EQ(tooltip->TooltipText()->text, TooltipOf("skill_dash"));
    EXPECT_EQ(tooltip->Object().FindChild("Box")->FindChild("Icon")->GetComponent<Image>()->sprite, dash->SpriteNormal);

    // A copy, because the text component is about to be rewritten. Without it the last check would
    // compare the new text with itself.
    const std::string english = tooltip->TooltipText()->text;
    GVar::Config().Language = "KOR";
    // The language is set before the load, which then brings in the Korean tables.
    ASSERT_TRUE(GVar::Data().Load());
    t.Step();
    EXPECT_EQ(tooltip->TooltipText()->text, TooltipOf("skill_dash"));
    EXPECT_NE(tooltip->TooltipText()->text, english);
}

TEST_F(SkillTooltipTest, BothCloseControlsHideItWithAClick) {
    for (const char* control : {"Touch", "Box/Close"}) {
        tooltip->Show();
        t.platform.Audio().ClearPlays();
        SceneObject* object = &tooltip->Object();
        // Walks the path one name at a time: "Box/Close" finds Box, then Close. "Touch" has no
        // slash, so the whole string is taken and the rest becomes empty, which ends the loop.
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
