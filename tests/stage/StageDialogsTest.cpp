#include "support/TestWorld.h"

#include "engine/SceneObject.h"
#include "stage/Stage.h"
#include "view/DamageFloaterPool.h"
#include "view/SystemMessage.h"

#include <gtest/gtest.h>

namespace {

// The stage finds each dialog kind in one walk over every loaded object; a
// kind it finds twice is ambiguous and counts as absent.
TEST(StageDialogsTest, TheStageKeepsTheDialogsItFindsOnceAndDropsTheAmbiguousOnes) {
    struct Case {
        const char* name;
        int messages;
        bool messageFound;
    };
    for (const Case& c : {Case{"no message", 0, false}, Case{"one message", 1, true}, Case{"two messages", 2, false}}) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        SceneObject& screen = t.world.CreateObject("Screen");
        auto& pool = screen.AddChild("Floaters").AddComponent<DamageFloaterPool>();
        SystemMessage* message = nullptr;
        for (int i = 0; i < c.messages; ++i) {
            // One in the screen's tree, the other a root of its own: the walk covers both.
            SceneObject& holder = i == 0 ? screen.AddChild("Message") : t.world.CreateObject("Message");
            message = &holder.AddComponent<SystemMessage>();
        }
        Stage& stage = t.world.CreateObject("Stage").AddComponent<Stage>();

        EXPECT_EQ(stage.GetDamageFloaterPool(), &pool);
        EXPECT_EQ(stage.GetSystemMessage(), c.messageFound ? message : nullptr);
        if (c.messageFound) {
            EXPECT_FALSE(message->Object().IsActiveSelf()) << "a found message starts hidden";
        }
    }
}

}  // namespace
