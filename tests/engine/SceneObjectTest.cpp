/*
 * Checks the life of scene objects and their components: hook order, activation, destruction,
 * parenting, services and the passes of a frame. Small component kinds write to the shared
 * g_events, or to a log or flag of their own, as their hooks run; a test then steps the fixture's
 * world and compares the record. As g_events is global, the fixture clears it before each test,
 * and many tests clear it again after their set-up so that only the events in question remain.
 * Several hooks change the hierarchy while it is being walked, which puts the order and lifetime
 * rules to the test.
 */
#include "support/TestWorld.h"

#include "engine/Component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> g_events;

// Writes each hook as "tag:hook" into one list, which shows the order across all components that
// carry it. The tag is read when the hook runs, so a hook that runs before the tag is set logs an
// empty one.
struct Hooks : Component {
    std::string tag;
    void OnCreate() override { g_events.push_back(tag + ":create"); }
    void OnEnable() override { g_events.push_back(tag + ":enable"); }
    void OnStart() override { g_events.push_back(tag + ":start"); }
    void OnUpdate() override { g_events.push_back(tag + ":update"); }
    void OnDisable() override { g_events.push_back(tag + ":disable"); }
    void OnDestroy() override { g_events.push_back(tag + ":destroy"); }
};

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    TestWorld t;
};

TEST_F(SceneObjectTest, TemplateValuesAreSetBeforeTheFirstHook) {
    // Hooks are held back while the template builds its tree: the tag is set after AddComponent
    // and still shows in the create event. The hidden child's component gets no hook at all at
    // this point, not even its create.
    t.resources.RegisterTemplate("Prefabs/Test/Thing", [](SceneObject& root) {
        root.AddComponent<Hooks>().tag = "root";
        root.AddChild("Hidden").SetActive(false);
        root.FindChild("Hidden")->AddComponent<Hooks>().tag = "hidden";
    });
    SceneObject* thing = t.world.Instantiate("Prefabs/Test/Thing");
    ASSERT_NE(thing, nullptr);
    // The object is named after the last part of the template path.
    EXPECT_EQ(thing->Name(), "Thing");
    EXPECT_EQ(g_events, (std::vector<std::string>{"root:create", "root:enable"}));
    t.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"root:create", "root:enable", "root:start", "root:update"}));

    g_events.clear();
    // The first activation runs the create that was put off and then the enable, both inside this
    // call; no step is needed.
    thing->FindChild("Hidden")->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"hidden:create", "hidden:enable"}));
    EXPECT_EQ(t.world.Instantiate("Prefabs/Test/Missing"), nullptr);
}

TEST_F(SceneObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject& parent = t.world.CreateObject("parent");
    SceneObject& child = parent.AddChild("child");
    child.AddComponent<Hooks>().tag = "child";
    g_events.clear();
    child.Destroy();
    // Destroy has only marked the child so far. Its parent still counts it, and the disable and
    // destroy hooks wait for the step below.
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_TRUE(child.IsDestroyed());
    t.Step();
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"child:disable", "child:destroy"}));
}

TEST_F(SceneObjectTest, SceneChangeKeepsOnlyPersistentRoots) {
    t.world.RegisterScene("Menu", [](World& world) { world.CreateObject("MenuRoot").AddComponent<Hooks>().tag = "menu"; });
    SceneObject& keeper = t.world.CreateObject("Keeper");
    keeper.AddComponent<Hooks>().tag = "keeper";
    keeper.DontDestroyOnLoad();
    t.world.CreateObject("Temporary").AddComponent<Hooks>().tag = "temp";
    g_events.clear();

    t.world.LoadScene("Menu");
    t.Step();
    EXPECT_EQ(t.world.ActiveScene(), "Menu");
    std::vector<std::string> names;
    for (SceneObject* root : t.world.Roots()) {
        names.push_back(root->Name());
    }
    // The persistent root comes after the new scene's root, although it was created first.
    EXPECT_EQ(names, (std::vector<std::string>{"MenuRoot", "Keeper"}));
    // Single events are searched for because the new scene's component logs its own hooks into the
    // same list.
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "temp:destroy"), g_events.end());
    EXPECT_EQ(std::find(g_events.begin(), g_events.end(), "keeper:destroy"), g_events.end());
}

TEST_F(SceneObjectTest, InactiveParentSilencesItsSubtree) {
    SceneObject& parent = t.world.CreateObject("parent");
    parent.AddChild("child").AddComponent<Hooks>().tag = "child";
    t.Step();
    g_events.clear();
    parent.SetActive(false);
    t.Step();
    // The step after the change is what makes this strict: an update of the hidden child would add
    // a second event. The child's own switch stays on, so it comes back with its parent.
    EXPECT_EQ(g_events, std::vector<std::string>{"child:disable"});
    EXPECT_FALSE(parent.FindChild("child")->IsActiveInHierarchy());
    EXPECT_TRUE(parent.FindChild("child")->IsActiveSelf());
}

TEST_F(SceneObjectTest, RectanglesResolveAgainstAnchorsPivotAndScale) {
    SceneObject& panel = t.world.CreateObject("panel");
    panel.Rect() = RectTransform::Stretch();
    SceneObject& box = panel.AddChild("box");
    box.Rect().anchorMin = box.Rect().anchorMax = {0.0f, 1.0f};
    box.Rect().pivot = {0.0f, 1.0f};
    box.Rect().sizeDelta = {100.0f, 50.0f};
    box.Rect().anchoredPosition = {10.0f, -20.0f};
    const Rect rect = box.WorldRect();
    // The anchor is the top left corner of the canvas, at (0, 1280). The offset puts the box's
    // pivot, its own top left corner, at (10, 1260), and a height of 50 takes the lower edge to
    // 1210, which is 1280 - 70. The y axis points up, so min is the lower left corner.
    EXPECT_EQ(rect.min, (Vector2{10.0f, 1280.0f - 70.0f}));
    EXPECT_EQ(rect.size, (Vector2{100.0f, 50.0f}));

    box.Rect().localScale = {2.0f, 2.0f};
    // Doubling the scale grows the box away from its pivot: the lower edge drops from 1210 to 1160
    // while the top stays at 1260.
    const Rect scaled = box.WorldRect();
    EXPECT_EQ(scaled.size, (Vector2{200.0f, 100.0f}));
    EXPECT_EQ(scaled.Max().y, 1260.0f);  // the pivot (top-left) stays put
}

}  // namespace

namespace {

TEST_F(SceneObjectTest, DestroyImmediateEndsTheObjectAtOnce) {
    SceneObject& parent = t.world.CreateObject("parent");
    SceneObject& child = parent.AddChild("child");
    child.AddComponent<Hooks>().tag = "child";
    g_events.clear();
    child.DestroyImmediate();
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"child:disable", "child:destroy"}));
    // The end of the frame must not run the hooks a second time for an object that is already
    // gone.
    t.Step();
    EXPECT_EQ(g_events.size(), 2u);
}

TEST_F(SceneObjectTest, AnObjectTakenOutOfItsListKeepsOneOwnerUntilTheFrameEnds) {
    // The list's own owner is what keeps it: a child, a root, and a child made a root first.
    for (const bool root : {false, true}) {
        for (const bool moved : {false, true}) {
            SCOPED_TRACE(testing::Message() << "root=" << root << " moved=" << moved);
            SceneObject& holder = t.world.CreateObject("holder");
            SceneObject& object = root ? t.world.CreateObject("object") : holder.AddChild("object");
            // Moving the object away and back hands its ownership over twice between the root list
            // and a child list. A share left behind in either would show as a count of 2.
            if (moved) {
                object.SetParent(root ? &holder : nullptr);
                object.SetParent(root ? nullptr : &holder);
            }
            // A weak pointer adds nothing to use_count, so the number is that of the real owners.
            const std::weak_ptr<SceneObject> watch = object.weak_from_this();
            EXPECT_EQ(watch.use_count(), 1);
            object.DestroyImmediate();
            EXPECT_EQ(watch.use_count(), 1) << "kept for the rest of the frame";
            t.Step();
            EXPECT_TRUE(watch.expired());
            holder.Destroy();
            t.Step();
        }
    }
}

}  // namespace

namespace {

struct Destroyer : Component {
    SceneObject* victim = nullptr;
    void OnUpdate() override {
        if (victim) {
            victim->DestroyImmediate();
            // Cleared because the victim is freed once the frame ends, and the next update would
            // use the pointer again.
            victim = nullptr;
        }
    }
};

TEST_F(SceneObjectTest, AnObjectDestroyedDuringAPassGetsNoFurtherHooks) {
    // The destroyer is created first, so its update comes before the victim's in the same pass.
    // That leaves the victim started but not yet updated when it is destroyed.
    auto& destroyer = t.world.CreateObject("destroyer").AddComponent<Destroyer>();
    SceneObject& victim = t.world.CreateObject("victim");
    victim.AddComponent<Hooks>().tag = "victim";
    destroyer.victim = &victim;
    t.Step();  // the victim's start runs before the pass; its update must not run after its destruction
    // (The tag is set after AddComponent, whose creation hooks have run by then.)
    EXPECT_EQ(g_events,
              (std::vector<std::string>{":create", ":enable", "victim:start", "victim:disable", "victim:destroy"}));
    t.Step(2);
    EXPECT_EQ(g_events.size(), 5u);
}

}  // namespace

namespace {

struct Screen : Component {};

TEST_F(SceneObjectTest, ServicesAreFoundByKindUntilTheyLeave) {
    EXPECT_EQ(t.world.Service<Screen>(), nullptr);
    SceneObject& object = t.world.CreateObject("screen");
    auto& screen = object.AddComponent<Screen>();
    t.world.RegisterService<Screen>(screen);
    EXPECT_EQ(t.world.Service<Screen>(), &screen);
    // The same kind as the registered service but another instance, so unregistering has to
    // compare the object and not just the type.
    Screen other;
    t.world.UnregisterService<Screen>(other);  // only the registered one can leave
    EXPECT_EQ(t.world.Service<Screen>(), &screen);
    t.world.UnregisterService<Screen>(screen);
    EXPECT_EQ(t.world.Service<Screen>(), nullptr);
}

}  // namespace

namespace {

// Counts the frame hooks it gets; only the late one is overridden, through a base kind.
struct LateCounter : Component {
    int late = 0;
    void OnLateUpdate() override { ++late; }
};
struct DerivedLateCounter : LateCounter {};
struct Starter final : Component {
    int starts = 0;
    void OnStart() override { ++starts; }
};

TEST_F(SceneObjectTest, FramePassesKeepTheirMembersWhileOthersComeAndGo) {
    // Many objects that leave make the passes close their holes; the ones
    // that stay must keep their hooks, and a later removal must not take
    // another member's place.
    std::vector<SceneObject*> crowd;
    for (int i = 0; i < 12; ++i) {
        SceneObject& object = t.world.CreateObject("crowd" + std::to_string(i));
        object.AddComponent<DerivedLateCounter>();
        object.AddComponent<Hooks>().tag = "crowd";
        crowd.push_back(&object);
    }
    auto& keeper = t.world.CreateObject("keeper").AddComponent<DerivedLateCounter>();
    auto& starter = t.world.CreateObject("starter").AddComponent<Starter>();
    t.Step();
    // All but the last of the twelve leave now. The last one goes after further frames, when a
    // position remembered from before the holes were closed would point at somebody else.
    for (std::size_t i = 0; i + 1 < crowd.size(); ++i) {
        crowd[i]->Destroy();
    }
    t.Step(2);
    crowd.back()->Destroy();
    auto& late = t.world.CreateObject("late").AddComponent<DerivedLateCounter>();
    t.Step(3);
    // The steps so far are 1 + 2 + 3, so the keeper has six late updates; the late one joined
    // before the last three and has three.
    EXPECT_EQ(keeper.late, 6);
    EXPECT_EQ(late.late, 3);
    EXPECT_EQ(starter.starts, 1);

    keeper.SetEnabled(false);
    t.Step();
    EXPECT_EQ(keeper.late, 6);
    keeper.SetEnabled(true);
    t.Step();
    EXPECT_EQ(keeper.late, 7);
}

}  // namespace

namespace {

// Logs its index when updated; may switch other members on and off as it does.
struct Numbered : Component {
    int index = 0;
    std::vector<int>* log = nullptr;
    std::vector<std::pair<Numbered*, bool>> switches;
    std::vector<std::pair<SceneObject*, bool>> shows;
    void OnUpdate() override {
        log->push_back(index);
        // The lists are applied in every update, not just once, so a test has to clear them when
        // their effect should stop.
        for (auto& [other, on] : switches) {
            other->SetEnabled(on);
        }
        for (auto& [object, on] : shows) {
            object->SetActive(on);
        }
    }
};

TEST_F(SceneObjectTest, APassRunsWhatIsShownWhenItGetsThereWhateverWasSwitchedWhileHidden) {
    std::vector<int> log;
    SceneObject& group = t.world.CreateObject("group");
    std::vector<Numbered*> members;
    for (int i = 0; i < 6; ++i) {
        // Members 0 to 2 get a parent each and 3 to 5 share the group, so hiding the group hides
        // exactly the last three. Index order is also creation order, which the logs below rely
        // on.
        SceneObject& parent = i < 3 ? t.world.CreateObject("n") : group;
        auto& member = t.world.CreateObject("n", &parent).AddComponent<Numbered>();
        member.index = i;
        member.log = &log;
        members.push_back(&member);
    }
    // Hidden with its parent: member 3 is disabled and enabled again, 4 only
    // enabled (it was off), 5 is left as it is.
    members[4]->SetEnabled(false);
    group.SetActive(false);
    members[3]->SetEnabled(false);
    members[3]->SetEnabled(true);
    members[4]->SetEnabled(true);
    t.Step();
    // By now 3, 4 and 5 are all enabled again, yet none may run, because the group above them is
    // still hidden.
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));

    // Shown by a member ahead of them: all of them run in the same pass;
    // one hidden by a member ahead of it does not.
    members[0]->shows = {{&group, true}, {&members[2]->Object(), false}};
    log.clear();
    t.Step();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 3, 4, 5}));

    // Shown again behind the pass, it runs from the next frame on.
    members[0]->shows.clear();
    members[5]->shows = {{&members[2]->Object(), true}};
    log.clear();
    t.Step();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 3, 4, 5}));
    log.clear();
    // Member 5 asks once more for member 2 to be shown; it already is, so this changes nothing and
    // all six run in order.
    t.Step();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SceneObjectTest, APassRunsWhatIsEnabledWhenItGetsThereInCreationOrder) {
    std::vector<int> log;
    std::vector<Numbered*> members;
    for (int i = 0; i < 150; ++i) {
        auto& member = t.world.CreateObject("n").AddComponent<Numbered>();
        member.index = i;
        member.log = &log;
        members.push_back(&member);
    }
    for (int i : {1, 100, 149}) {
        members[static_cast<std::size_t>(i)]->SetEnabled(false);
    }
    // Switches ahead of the pass take effect in it; behind it, from the next frame on.
    members[0]->switches = {{members[1], true}, {members[70], false}, {members[100], true}};
    members[120]->switches = {{members[149], true}, {members[5], false}};
    // Lists the indices from "from" up to but not including "to", without the skipped ones: what a
    // pass in creation order should log.
    const auto allBut = [](std::vector<int> skipped, int from, int to) {
        std::vector<int> indices;
        for (int i = from; i < to; ++i) {
            if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) {
                indices.push_back(i);
            }
        }
        return indices;
    };
    // Member 0 switches 1 and 100 on and 70 off, all before their turns. Member 120 switches 149
    // on in time but reaches 5 too late, as it has already run. So this frame lacks only 70, and
    // the next lacks 5 as well.
    t.Step();
    EXPECT_EQ(log, allBut({70}, 0, 150));
    log.clear();
    t.Step();
    EXPECT_EQ(log, allBut({5, 70}, 0, 150));

    // Most members leave; once the passes close their holes the rest keep
    // their order and their switches, before the first hole and behind it.
    members[0]->switches.clear();
    members[130]->SetEnabled(false);
    for (int i = 10; i < 100; ++i) {
        members[static_cast<std::size_t>(i)]->Object().Destroy();
    }
    std::vector<int> kept = allBut({5}, 0, 10);
    for (int i : allBut({130}, 100, 150)) {
        kept.push_back(i);
    }
    // In the first frame the ninety destroyed members are only marked, and must already be silent.
    // They leave at its end, so the second frame shows that the rest kept their order without
    // them.
    for (int frame = 0; frame < 2; ++frame) {
        log.clear();
        t.Step();
        EXPECT_EQ(log, kept) << "frame " << frame;
    }
    members[130]->SetEnabled(true);
    // Member 120 still switches 5 off in each of its updates. As 5 comes earlier in the pass, it
    // runs in this frame before that happens, so the expected list includes it.
    members[5]->SetEnabled(true);
    log.clear();
    t.Step();
    kept = allBut({}, 0, 10);
    for (int i : allBut({}, 100, 150)) {
        kept.push_back(i);
    }
    EXPECT_EQ(log, kept);
}

}  // namespace

namespace {

// Kinds that override some of the life hooks, one through a base kind and one
// with no frame hooks at all: each gets exactly the hooks it overrides.
struct OnlyDisable : Component {
    void OnDisable() override { g_events.push_back("only:disable"); }
};
struct DerivedHooks : Hooks {};
struct PlainWidget : Component {
    bool HasFrameHooks() const override { return false; }
    void OnCreate() override { g_events.push_back("widget:create"); }
    void OnEnable() override { g_events.push_back("widget:enable"); }
    void OnStart() override { g_events.push_back("widget:start"); }
    void OnDisable() override { g_events.push_back("widget:disable"); }
    void OnDestroy() override { g_events.push_back("widget:destroy"); }
};

TEST_F(SceneObjectTest, EachKindGetsTheLifeHooksItOverrides) {
    t.resources.RegisterTemplate("Prefabs/Test/Mixed", [](SceneObject& root) {
        root.AddComponent<OnlyDisable>();
        root.AddComponent<DerivedHooks>().tag = "derived";
        root.AddComponent<PlainWidget>();
    });
    // Instantiating works in phases: the create hooks of all components run in the order of
    // adding, and only then the first enable.
    SceneObject* mixed = t.world.Instantiate("Prefabs/Test/Mixed");
    ASSERT_NE(mixed, nullptr);
    t.Step();
    // These three calls run their hooks on the spot, without a step. Hiding gives the disables,
    // showing again gives enables without a second create or start, and destroying gives the
    // disables first and the destroys after them.
    mixed->SetActive(false);
    mixed->SetActive(true);
    mixed->DestroyImmediate();
    // A kind without frame hooks gets no start, as before.
    EXPECT_EQ(g_events, (std::vector<std::string>{"derived:create", "widget:create", "derived:enable", "widget:enable",
                                                  "derived:start", "derived:update", "only:disable", "derived:disable",
                                                  "widget:disable", "derived:enable", "widget:enable", "only:disable",
                                                  "derived:disable", "widget:disable", "derived:destroy",
                                                  "widget:destroy"}));
}

// Turns its object's parent back on from its own disable hook.
struct Reviver : Component {
    SceneObject* parent = nullptr;
    void OnDisable() override {
        // Acts only if the parent itself was switched off. When just the child is hidden, as at
        // the end of the test below, the hook leaves things alone.
        if (parent && !parent->IsActiveSelf()) {
            parent->SetActive(true);
        }
    }
};

TEST_F(SceneObjectTest, ActivationStaysTrueWhenAHookUndoesAChange) {
    // parent ── child (reviver) ── grandchild
    SceneObject& parent = t.world.CreateObject("parent");
    SceneObject& child = parent.AddChild("child");
    SceneObject& grandchild = child.AddChild("grandchild");
    child.AddComponent<Reviver>().parent = &parent;
    grandchild.AddComponent<Hooks>().tag = "grandchild";
    t.Step();
    EXPECT_TRUE(grandchild.IsActiveInHierarchy());

    // The reviver's hook runs inside this call and switches the parent back on while the subtree
    // is still being hidden. Afterwards all three objects must agree with the final state,
    // including the grandchild below the object whose hook interfered.
    parent.SetActive(false);
    EXPECT_TRUE(parent.IsActiveSelf());
    for (const SceneObject* object : {&parent, &child, &grandchild}) {
        EXPECT_TRUE(object->IsActiveInHierarchy()) << object->Name();
    }
    child.SetActive(false);
    EXPECT_TRUE(parent.IsActiveInHierarchy());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
}

// Keeps a sequence running that notes when it ends.
struct Waiter : Component {
    // Lives in the coroutine's frame. The wait below never comes true, so the destructor runs only
    // when that frame is destroyed: the flag proves that the sequence was really torn down, not
    // merely dropped from the scheduler's books. It points into the component, which therefore has
    // to outlive the frame.
    struct Guard {
        bool* ended;
        ~Guard() { *ended = true; }
    };
    bool ended = false;
    Coroutine Wait() {
        Guard guard{&ended};
        co_await WaitUntil{[] { return false; }};
    }
};

TEST_F(SceneObjectTest, DestructionEndsTheSequencesOfEveryObjectOfTheTreeAtOnce) {
    // root ── quiet ── busy (waiter); a sibling's sequence goes on.
    SceneObject& root = t.world.CreateObject("root");
    SceneObject& busy = root.AddChild("quiet").AddChild("busy");
    auto& waiter = busy.AddComponent<Waiter>();
    const CoroutineId id = waiter.StartCoroutine(waiter.Wait());
    auto& sibling = t.world.CreateObject("sibling").AddComponent<Waiter>();
    const CoroutineId siblingId = sibling.StartCoroutine(sibling.Wait());
    t.Step();
    ASSERT_TRUE(t.world.GetScheduler().IsRunning(id));

    root.DestroyImmediate();
    // The component can still be read here, since a destroyed object is kept until the end of the
    // frame and no step has run since.
    EXPECT_TRUE(waiter.ended);
    EXPECT_FALSE(t.world.GetScheduler().IsRunning(id));
    EXPECT_TRUE(t.world.GetScheduler().IsRunning(siblingId));
    EXPECT_FALSE(sibling.ended);
}

}  // namespace

namespace {

// Logs its start and updates; its start may activate another object.
struct StartLog : Component {
    std::string tag;
    SceneObject* wakes = nullptr;
    void OnStart() override {
        g_events.push_back(tag + ":start");
        if (wakes) {
            wakes->SetActive(true);
        }
    }
    void OnUpdate() override { g_events.push_back(tag + ":update"); }
};

TEST_F(SceneObjectTest, AWaitingComponentStartsInTheFirstFrameItIsActiveAndEnabled) {
    struct Case {
        const char* what;
        // What wakes the waiter up, after it waited inactive for frames.
        std::function<void(TestWorld&, StartLog& waiter, SceneObject& hidden)> wake;
    };
    const std::vector<Case> cases{
        {"its object activated", [](TestWorld&, StartLog&, SceneObject& hidden) { hidden.SetActive(true); }},
        {"its parent activated",
         [](TestWorld& world, StartLog&, SceneObject& hidden) {
             SceneObject& off = world.world.CreateObject("Off");
             hidden.SetParent(&off);
             hidden.SetActive(true);
             // No step runs while both objects are on, so the waiter cannot start yet. It then
             // waits out a frame below an inactive parent, and only the parent's return can wake
             // it.
             off.SetActive(false);
             world.Step();
             off.SetActive(true);
         }},
        {"enabled",
         [](TestWorld& world, StartLog& waiter, SceneObject& hidden) {
             // Disabled before its object is shown, so that for one frame the component's own
             // switch is all that holds it back.
             waiter.SetEnabled(false);
             hidden.SetActive(true);
             world.Step();
             waiter.SetEnabled(true);
         }},
        {"moved under an active parent",
         [](TestWorld& world, StartLog&, SceneObject& hidden) {
             hidden.SetActive(true);
             SceneObject& off = world.world.CreateObject("Off");
             off.SetActive(false);
             hidden.SetParent(&off);
             world.Step();
             // Makes the object a root again. No active switch is touched here, so the change of
             // parent alone has to wake the waiter.
             hidden.SetParent(nullptr);
         }},
        {"activated by a start later in the list",
         [](TestWorld& world, StartLog&, SceneObject& hidden) {
             // The waiter is asked before the change, in the same call.
             auto& opener = world.world.CreateObject("Later").AddComponent<StartLog>();
             opener.tag = "opener";
             // The opener starts only in the step under test, so the waiter is still hidden when
             // that step begins and must nevertheless start and update in it.
             opener.wakes = &hidden;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world for each case, so a waiter left over from one cannot log into the next.
        TestWorld world;
        // Created while active, so that it waits for its start through frames.
        SceneObject& hidden = world.world.CreateObject("Hidden");
        auto& waiter = hidden.AddComponent<StartLog>();
        waiter.tag = "waiter";
        hidden.SetActive(false);
        world.Step(2);
        c.wake(world, waiter, hidden);
        // Cleared after the wake, which may have stepped the world itself: a start that came too
        // early is thrown away here and then missed by the check below.
        g_events.clear();
        world.Step();
        const auto at = [](const char* event) { return std::find(g_events.begin(), g_events.end(), event); };
        ASSERT_NE(at("waiter:start"), g_events.end());
        EXPECT_LT(at("waiter:start"), at("waiter:update"));
        EXPECT_NE(at("waiter:update"), g_events.end());
    }
}

TEST_F(SceneObjectTest, WaitersThatLeaveOrJoinWithoutAChangeKeepTheOthersWaitingInOrder) {
    const auto waiter = [this](const char* tag, bool active) -> SceneObject& {
        SceneObject& object = t.world.CreateObject(tag);
        object.AddComponent<StartLog>().tag = tag;
        // Switched only after the component was added, so an inactive one has been created and
        // enabled and is left waiting for its start.
        object.SetActive(active);
        return object;
    };
    SceneObject& gone = waiter("gone", false);
    SceneObject& kept = waiter("kept", false);
    t.Step(2);
    // A root destroyed at the end of a frame leaves the hierarchy as it was:
    // the waiters behind it must still be told from the ones that join later.
    gone.Destroy();
    t.Step();
    waiter("joined", true);
    waiter("joinedToo", true);
    g_events.clear();
    t.Step();
    // The waiter called kept is still hidden and must not appear, while the two newcomers behind
    // it start in the order they were created.
    EXPECT_EQ(g_events, (std::vector<std::string>{"joined:start", "joinedToo:start", "joined:update",
                                                  "joinedToo:update"}));
    g_events.clear();
    // This one has waited since before the joined objects existed. Once shown, it starts ahead of
    // the last one and also updates ahead of the joined ones: its place comes from its creation,
    // not from when it woke.
    kept.SetActive(true);
    waiter("last", true);
    t.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"kept:start", "last:start", "kept:update", "joined:update",
                                                  "joinedToo:update", "last:update"}));
}

// Lets go of every child of its object's parent as it is enabled.
struct DropsItsObject : Component {
    // Takes away the parent's share in the middle of the walk that enables this child. Unless
    // something else holds the object, it would be freed underneath its own running hook.
    void OnEnable() override { Object().Parent()->DetachChildren(); }
};

// Meant to be added after the component that drops the object, so that its hook runs once the
// parent has let go. Both flags live outside the component, so they can still be read after it is
// freed.
struct EnabledAfterTheDrop : Component {
    bool* freed = nullptr;
    bool* freedWhenEnabled = nullptr;
    void OnEnable() override { *freedWhenEnabled = *freed; }
    ~EnabledAfterTheDrop() override { *freed = true; }
};

// Lets go of every child of its object's parent as it is disabled.
struct DropsItsObjectOnDisable : Component {
    void OnDisable() override { Object().Parent()->DetachChildren(); }
};

// The counterpart for the disable walk: the hook copies the freed flag as it stands at that
// moment, and the destructor sets it later.
struct DisabledAfterTheDrop : Component {
    bool* freed = nullptr;
    bool* freedWhenDisabled = nullptr;
    void OnDisable() override { *freedWhenDisabled = *freed; }
    ~DisabledAfterTheDrop() override { *freed = true; }
};

TEST_F(SceneObjectTest, AnObjectWhoseLastOwnerGoesDuringItsDisableHooksLivesUntilTheyAreDone) {
    SceneObject& parent = t.world.CreateObject("Parent");
    SceneObject& child = parent.AddChild("Child");
    // Hooks run in the order of adding, so the drop has to be added before the component that
    // looks at its effect.
    child.AddComponent<DropsItsObjectOnDisable>();
    bool freed = false;
    // Starts as true so that the check also fails if the hook never ran.
    bool freedWhenDisabled = true;
    auto& after = child.AddComponent<DisabledAfterTheDrop>();
    after.freed = &freed;
    after.freedWhenDisabled = &freedWhenDisabled;
    t.Step();
    parent.SetActive(false);
    EXPECT_FALSE(freedWhenDisabled);
    // No step lies between the call and this check: the object was held for the length of its
    // hooks only, not for the rest of the frame.
    EXPECT_TRUE(freed);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

// Destroys its own object as it is disabled, which needs a share of it.
struct DestroysItsObjectOnDisable : Component {
    void OnDisable() override { Object().Destroy(); }
};

TEST_F(SceneObjectTest, AHookAfterTheLastOwnerWentCanStillDestroyItsObject) {
    SceneObject& parent = t.world.CreateObject("Parent");
    SceneObject& child = parent.AddChild("Child");
    child.AddComponent<DropsItsObjectOnDisable>();
    // Added second, so that its Destroy call comes when the parent no longer owns the object.
    child.AddComponent<DestroysItsObjectOnDisable>();
    t.Step();
    // Asking for a share of an object that has no owner left throws std::bad_weak_ptr, so the walk
    // must hold one itself until the last hook has returned.
    EXPECT_NO_THROW(parent.SetActive(false));
    t.Step();
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(SceneObjectTest, AnObjectWhoseLastOwnerGoesDuringItsHooksLivesUntilTheyAreDone) {
    SceneObject& parent = t.world.CreateObject("Parent");
    // Hidden before the child is filled. On an active object AddComponent would run the enable
    // hooks at once, while the two flag pointers are still null; here they wait for the SetActive
    // call below.
    parent.SetActive(false);
    SceneObject& child = parent.AddChild("Child");
    child.AddComponent<DropsItsObject>();
    bool freed = false;
    bool freedWhenEnabled = true;
    auto& after = child.AddComponent<EnabledAfterTheDrop>();
    after.freed = &freed;
    after.freedWhenEnabled = &freedWhenEnabled;
    parent.SetActive(true);
    EXPECT_FALSE(freedWhenEnabled);
    EXPECT_TRUE(freed);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

}  // namespace

namespace {

TEST_F(SceneObjectTest, ASiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
    struct Case {
        const char* child;
        int index;
        const char* order;
    };
    // The index is the child's place in the finished order: A moved to 3 is taken out, leaving
    // BCD, and put behind D. Indices outside the list are pulled to its ends, so -5 means first
    // and 99 means last, and moving a child to where it already is changes nothing.
    const std::vector<Case> cases{
        {"D", 0, "DABC"}, {"A", 3, "BCDA"}, {"B", 2, "ACBD"}, {"C", 1, "ACBD"},
        {"B", 1, "ABCD"}, {"A", -5, "ABCD"}, {"B", 99, "ACDB"}, {"D", 3, "ABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.child) + " to " + std::to_string(c.index));
        SceneObject& parent = t.world.CreateObject("Parent");
        for (const char* name : {"A", "B", "C", "D"}) {
            parent.AddChild(name);
        }
        SceneObject* moved = parent.FindChild(c.child);
        moved->SetSiblingIndex(c.index);
        std::string order;
        for (const auto& child : parent.Children()) {
            order += child->Name();
        }
        EXPECT_EQ(order, c.order);
        // Names are single letters, so a letter's position in the expected string is its index: in
        // "BCDA", A must answer 3.
        EXPECT_EQ(moved->SiblingIndex(), static_cast<int>(std::string(c.order).find(c.child)));
        parent.DestroyImmediate();
    }
}

}  // namespace
