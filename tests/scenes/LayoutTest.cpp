#include "ScenesFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Scrollbar.h"
#include "engine/Toggle.h"
#include "scenes/GameScenes.h"
#include "scenes/UiStyle.h"

namespace {

// An option of an open drop-down's list ("Options" under the drop-down).
bool InOpenDropdownList(const SceneObject& object) {
    const SceneObject* list = object.Parent();
    return list && list->Name() == "Options" && list->Parent() && list->Parent()->GetComponent<Dropdown>();
}


class LayoutTest : public ScenesFixture {
protected:
    // The controls a thumb can hit now: active in the scene, on the canvas.
    // Under `top` when a dialog covers the screen.
    std::vector<Selectable*> VisibleControls(const SceneObject* top) {
        std::vector<Selectable*> controls;
        for (Selectable* control : t.world.FindAll<Selectable>()) {
            if (control->IsActiveAndEnabled() && !control->Object().IsPersistent() &&
                (!top || Nested(control->Object(), *top))) {
                controls.push_back(control);
            }
        }
        return controls;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.Max().x - 0.5f && b.min.x < a.Max().x - 0.5f && a.min.y < b.Max().y - 0.5f &&
               b.min.y < a.Max().y - 0.5f;
    }
    // A control inside another (a button on a list entry) is not a second target.
    static bool Nested(const SceneObject& a, const SceneObject& b) {
        for (const SceneObject* node = &a; node; node = node->Parent()) {
            if (node == &b) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(LayoutTest, EveryScreenHasThumbSizedTargetsOnTheCanvasThatDoNotOverlap) {
    const Rect canvas = t.world.CanvasRect();
    const struct {
        const char* scene;
        bool firstLaunch;
        // What the player does before looking, and the dialog it opens.
        std::function<void()> act;
        const char* dialog;
    } cases[] = {
        {GameScenes::Menu, false, [] {}, nullptr},
        {GameScenes::Prepare, false, [] {}, nullptr},
        {GameScenes::Config, false, [] {}, nullptr},
        {GameScenes::Score, false, [] {}, nullptr},
        {GameScenes::Menu, true, [] {}, "LanguageDialog"},
        {GameScenes::Menu, false, [this] { Escape(); }, "MainDialog"},
        {GameScenes::Prepare, false, [this] { Tap("Skill1"); }, "SkillTooltip"},
    };
    for (const auto& test : cases) {
        t.platform.Prefs().SetInt("First", test.firstLaunch ? 1 : 0);
        if (Singleton::IsInitialized()) {
            GVar::Config().First = test.firstLaunch;
        }
        Open(test.scene);
        test.act();
        t.StepSeconds(0.5f);
        const std::string scene = std::string(test.scene) + (test.dialog ? std::string(" ") + test.dialog : "");
        SceneObject* top = test.dialog ? &Find(test.dialog) : nullptr;
        ASSERT_TRUE(!top || top->IsActiveSelf()) << scene;
        const auto controls = VisibleControls(top);
        EXPECT_GE(controls.size(), 2u) << scene;
        for (Selectable* control : controls) {
            const SceneObject& object = control->Object();
            if (dynamic_cast<Scrollbar*>(control)) {
                continue;  // a position indicator; the list itself takes the swipes
            }
            if (InOpenDropdownList(object)) {
                continue;  // an open drop-down's options lie over what is below them until one is chosen
            }
            const Rect rect = object.WorldRect();
            if (!Overlap(rect, canvas)) {
                continue;  // an entry of the hero list beside the view, out of reach until it is scrolled in
            }
            EXPECT_GE(std::min(rect.size.x, rect.size.y), UiStyle::MinTapSize) << scene << " " << object.Name();
            EXPECT_TRUE(canvas.Contains(rect.min) && canvas.Contains(rect.Max())) << scene << " " << object.Name();
            for (Selectable* other : controls) {
                const SceneObject& second = other->Object();
                if (other == control || dynamic_cast<Scrollbar*>(other) || InOpenDropdownList(second) || Nested(object, second) ||
                    Nested(second, object)) {
                    continue;
                }
                // Off the view, or a backdrop behind a sheet that closes it on a tap anywhere.
                const Rect secondRect = second.WorldRect();
                if (!Overlap(secondRect, canvas) || (secondRect.size.x >= canvas.size.x && secondRect.size.y >= canvas.size.y) ||
                    (rect.size.x >= canvas.size.x && rect.size.y >= canvas.size.y)) {
                    continue;
                }
                EXPECT_FALSE(Overlap(rect, second.WorldRect())) << scene << " " << object.Name() << " / " << second.Name();
            }
        }
    }
}

}  // namespace
