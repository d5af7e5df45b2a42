/*
 * Checks the searches for an object or component by name and the removal of an object's children.
 * A search goes depth first and answers the first match; the parent must match exactly, while
 * names below it match regardless of case. The fixture's tree has an "OK" and a later "ok", so a
 * result shows which one the search reached. The removal test uses a recording component to see
 * when children are destroyed and in what order.
 */
#include "support/TestWorld.h"

#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/SceneObjectUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Dialog
// ├── Title
// │   └── OK        (text)
// ├── ok            (button)
// └── Footer
//     └── Close
class SceneObjectUtilTest : public ::testing::Test {
protected:
    // The nested "OK" has a Text and the later "ok" a Button, so the component found or missed
    // tells which of them a name resolved to.
    SceneObjectUtilTest() {
        SceneObject& title = dialog.AddChild("Title");
        title.AddChild("OK").AddComponent<Text>();
        dialog.AddChild("ok").AddComponent<Button>();
        dialog.AddChild("Footer").AddChild("Close");
    }

    TestWorld t;
    SceneObject& dialog = t.world.CreateObject("Dialog");
    Button& dialogButton = dialog.AddComponent<Button>();
};

TEST_F(SceneObjectUtilTest, FindObjectInChildren) {
    struct Case {
        const char* name;
        const char* expectedPath;  // "" for none
    };
    const Case cases[] = {
        {"Dialog", "Dialog"},
        {"dialog", ""},             // the parent itself only matches exactly
        {"ok", "Dialog/Title/OK"},  // depth first: Title's subtree before the later "ok"
        {"TITLE", "Dialog/Title"},
        {"close", "Dialog/Footer/Close"},
        {"Missing", ""},
    };
    for (const Case& c : cases) {
        const SceneObject* found = SceneObjectUtil::FindObjectInChildren(&dialog, c.name);
        std::string path;
        // Builds the path from the found object up to the root: "OK", then "Title/OK", then
        // "Dialog/Title/OK". With nothing found the path stays empty and matches the "" of the
        // table.
        for (const SceneObject* node = found; node; node = node->Parent()) {
            path = node->Name() + (path.empty() ? "" : "/" + path);
        }
        EXPECT_EQ(path, c.expectedPath) << c.name;
    }
}

TEST_F(SceneObjectUtilTest, FindObjectsInChildrenMatchesOneSearchPerName) {
    // Names found at different depths, one found twice, the parent, an inexact parent, misses (one a
    // prefix of a name) and an empty name.
    const std::string_view names[] = {"close", "Dialog", "ok", "TITLE", "dialog", "Missing", "OK", "footer", "", "Clos"};
    SceneObject* found[std::size(names)];
    SceneObjectUtil::FindObjectsInChildren(&dialog, names, found);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // Result i belongs to name i, and a miss is null, just as in the single search.
        EXPECT_EQ(found[i], SceneObjectUtil::FindObjectInChildren(&dialog, names[i])) << names[i];
    }
    // The array still holds the results of the first call, so a null parent has to overwrite the
    // entries with null rather than return early.
    SceneObjectUtil::FindObjectsInChildren(nullptr, names, found);
    for (SceneObject* none : found) {
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(SceneObjectUtilTest, ComponentOverloadsAndNone) {
    // Given a component, the search starts at the object that carries it.
    EXPECT_EQ(SceneObjectUtil::FindObjectInChildren(&dialogButton, "footer"), dialog.FindChild("Footer"));
    // The casts pick the overload, since a bare nullptr would fit both pointer types.
    EXPECT_EQ(SceneObjectUtil::FindObjectInChildren(static_cast<SceneObject*>(nullptr), "ok"), nullptr);
    EXPECT_EQ(SceneObjectUtil::FindObjectInChildren(static_cast<const Component*>(nullptr), "ok"), nullptr);
}

TEST_F(SceneObjectUtilTest, FindComponentInChildrenLooksOnTheFoundObjectOnly) {
    EXPECT_NE(SceneObjectUtil::FindComponentInChildren<Text>(&dialog, "ok"), nullptr);
    // "ok" resolves to Title/OK, which has no button; the later "ok" is not tried.
    EXPECT_EQ(SceneObjectUtil::FindComponentInChildren<Button>(&dialog, "ok"), nullptr);
    // The search includes the parent itself, so its own button is found under its exact name.
    EXPECT_EQ(SceneObjectUtil::FindComponentInChildren<Button>(&dialogButton, "Dialog"), &dialogButton);
    EXPECT_EQ(SceneObjectUtil::FindComponentInChildren<Text>(&dialog, "Missing"), nullptr);
}

// Global, since a recorder has no link to the test that made it; a test that reads it must clear
// it first.
std::vector<std::string> g_destroyed;

struct DestroyRecorder : Component {
    void OnDestroy() override { g_destroyed.push_back(Object().Name()); }
};

// The children leave the list at once, but OnDestroy runs in the next frame, from the last child
// to the first: C, B, A.
TEST(SceneObjectUtilRemoveTest, RemoveChildrenEmptiesAtOnceAndDestroysLastToFirst) {
    g_destroyed.clear();
    TestWorld t;
    SceneObject& list = t.world.CreateObject("List");
    for (const char* name : {"A", "B", "C"}) {
        list.AddChild(name).AddComponent<DestroyRecorder>();
    }
    t.Step();

    SceneObjectUtil::RemoveChildren(&list);
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_TRUE(g_destroyed.empty());
    t.Step();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"C", "B", "A"}));

    // New children made right after the removal stay.
    list.AddChild("D");
    SceneObjectUtil::RemoveChildren(static_cast<SceneObject*>(nullptr));
    // This frame would carry out a destruction still pending for the list, and D has to survive
    // it.
    t.Step();
    EXPECT_EQ(list.ChildCount(), 1u);
}

}  // namespace
