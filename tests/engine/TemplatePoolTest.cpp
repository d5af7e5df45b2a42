#include "support/TestWorld.h"

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/TemplatePool.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kCard = "Prefabs/Test/Card";
constexpr const char* kPlain = "Prefabs/Test/Plain";
constexpr const char* kHopper = "Prefabs/Test/Hopper";

std::vector<std::string> g_log;
int g_builds = 0;

// A template component that records its hooks, and a value of its own.
struct Probe : Component {
    std::string tag;
    int value = 0;
    ~Probe() override { g_log.push_back(tag + ":freed"); }
    void OnCreate() override { g_log.push_back(tag + ":create"); }
    void OnEnable() override { g_log.push_back(tag + ":enable"); }
    void OnStart() override { g_log.push_back(tag + ":start"); }
    void OnUpdate() override { g_log.push_back(tag + ":update"); }
    void OnDisable() override { g_log.push_back(tag + ":disable"); }
    void OnDestroy() override { g_log.push_back(tag + ":destroy"); }

protected:
    bool ResetFrom(const Component& pristine) override { return ResetAs(*this, pristine); }
};

// A kind with no way back to its template's values.
struct Plain : Component {
    bool HasFrameHooks() const override { return false; }
};

Coroutine Ticker(std::string tag) {
    for (;;) {
        g_log.push_back(tag + ":tick");
        co_await NextFrame{};
    }
}

// Starts a ticker on `target` in the late pass, after the frame's sequences ran.
struct LateStarter : Component {
    Probe* target = nullptr;
    void OnLateUpdate() override {
        if (target) {
            target->StartCoroutine(Ticker("late"));
            target = nullptr;
        }
    }
};

int g_serials = 0;

// Components an instance adds to its root through the pool. Each new one
// gets a serial; Kept carries its serial and a "look-up" of its tree across
// a reuse, as a kind that keeps what it found in its tree does.
struct Kept : Component {
    struct Links {
        int serial = 0;
        bool looked = false;
    };
    int serial = ++g_serials;
    bool looked = false;
    int value = 0;
    void OnCreate() override {
        g_log.push_back("kept:create");
        if (!looked) {
            looked = true;
            g_log.push_back("kept:lookup");
        }
    }
    void OnEnable() override { g_log.push_back("kept:enable"); }
    void OnUpdate() override { g_log.push_back("kept:update"); }
    Links TakeLinks() { return {serial, looked}; }
    void RestoreLinks(Links links) {
        serial = links.serial;
        looked = links.looked;
    }
};

struct Other : Component {
    int value = 0;
    bool HasFrameHooks() const override { return false; }
    void OnCreate() override { g_log.push_back("other:create"); }
};

void BuildCard(SceneObject& root) {
    ++g_builds;
    root.Rect().sizeDelta = {120.0f, 160.0f};
    root.AddComponent<Probe>().tag = "root";
    root.AddComponent<Image>().color = Color{0.5f, 0.25f, 0.0f, 1.0f};
    SceneObject& face = root.AddChild("Face");
    face.Rect().anchoredPosition = {3.0f, 4.0f};
    face.AddComponent<Probe>().tag = "face";
    face.AddComponent<Text>().text = "face";
    SceneObject& badge = root.AddChild("Badge");
    badge.SetActive(false);
    badge.AddComponent<Probe>().tag = "badge";
    badge.AddChild("Label").AddComponent<Text>().text = "0";
}

AnimationClip Hop(float length) {
    AnimationClip clip;
    clip.length = length;
    clip.position = {{0.0f, {0.0f, 0.0f}}, {length, {0.0f, 10.0f}}};
    return clip;
}

// A template whose clip player owns its clips.
void BuildHopper(SceneObject& root) {
    ++g_builds;
    root.AddComponent<Animation>().AddClip("Hop", Hop(0.5f));
}

void BuildPlain(SceneObject& root) {
    ++g_builds;
    root.AddComponent<Probe>().tag = "root";
    root.AddChild("Part").AddComponent<Plain>();
}

// Everything a reader of the tree can see, one object a line.
void Dump(const SceneObject& object, std::ostringstream& out, int depth) {
    const RectTransform& rect = object.Rect();
    out << std::string(static_cast<std::size_t>(depth), ' ') << object.Name() << " active=" << object.IsActiveSelf()
        << " live=" << object.IsLive() << " destroyed=" << object.IsDestroyed() << " pos=" << rect.anchoredPosition.x
        << ',' << rect.anchoredPosition.y << " size=" << rect.sizeDelta.x << ',' << rect.sizeDelta.y
        << " scale=" << rect.localScale.x << ',' << rect.localScale.y;
    for (const auto& component : object.Components()) {
        out << " [" << typeid(*component).name() << " enabled=" << component->IsEnabled();
        if (const auto* probe = dynamic_cast<const Probe*>(component.get())) {
            out << " tag=" << probe->tag << " value=" << probe->value;
        }
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            out << " color=" << image->color.r << ',' << image->color.g << " sprite=" << (image->sprite != nullptr);
        }
        if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            out << " text=" << text->text << " size=" << text->fontSize;
        }
        out << ']';
    }
    out << '\n';
    for (const auto& child : object.Children()) {
        Dump(*child, out, depth + 1);
    }
}

std::string Dump(const SceneObject& object) {
    std::ostringstream out;
    Dump(object, out, 0);
    return out.str();
}

// Changes every kind of value a card's life changes, and adds a component.
void Wear(SceneObject& tree) {
    tree.SetName("Worn");
    tree.Rect().anchoredPosition = {40.0f, 50.0f};
    tree.Rect().localScale = {0.5f, 0.5f};
    tree.GetComponent<Probe>()->value = 7;
    tree.GetComponent<Image>()->color = Color::White();
    tree.FindChild("Face")->GetComponent<Text>()->text = "worn";
    tree.FindChild("Face")->GetComponent<Probe>()->SetEnabled(false);
    tree.FindChild("Badge")->SetActive(true);
    tree.FindChild("Badge")->FindChild("Label")->SetActive(false);
    tree.AddComponent<Probe>().tag = "extra";
}

class TemplatePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_builds = 0;
        Register(t);
    }
    static void Register(TestWorld& world) {
        world.resources.RegisterTemplate(kCard, BuildCard);
        world.resources.RegisterTemplate(kPlain, BuildPlain);
        world.resources.RegisterTemplate(kHopper, BuildHopper);
    }
    TestWorld t;
};

TEST_F(TemplatePoolTest, AReusedTreeIsAFreshOneInStateHooksAndPassOrder) {
    // What making a tree in a world shows: its state, and the hooks of its
    // making and of the next frame, after a component made just before it.
    struct Made {
        SceneObject* tree = nullptr;
        std::string state;
        std::vector<std::string> hooks;
    };
    const auto make = [](TestWorld& world) {
        g_log.clear();
        world.world.CreateObject("Before").AddComponent<Probe>().tag = "before";
        Made made;
        made.tree = world.world.Instantiate(kCard);
        world.Step();
        made.state = Dump(*made.tree);
        made.hooks = g_log;
        return made;
    };

    TestWorld fresh;
    Register(fresh);
    const Made expected = make(fresh);

    SceneObject* worn = t.world.Instantiate(kCard);
    t.Step();
    Wear(*worn);
    t.Step();
    const std::weak_ptr<SceneObject> oldRoot = worn->weak_from_this();
    const std::weak_ptr<SceneObject> oldLabel = worn->FindChild("Badge")->FindChild("Label")->weak_from_this();
    worn->DestroyForReuse();
    t.Step();
    // Whatever watched the old instance sees it gone, as if it had been freed.
    EXPECT_TRUE(oldRoot.expired());
    EXPECT_TRUE(oldLabel.expired());

    const int builds = g_builds;
    const Made reused = make(t);
    EXPECT_EQ(g_builds, builds) << "the tree was built anew";
    EXPECT_EQ(reused.tree, worn);
    EXPECT_EQ(reused.state, expected.state);
    EXPECT_EQ(reused.hooks, expected.hooks);
    // The tree's components joined the update pass after the one made before it.
    const auto at = [&](const char* hook) { return std::find(expected.hooks.begin(), expected.hooks.end(), hook); };
    EXPECT_LT(at("before:update"), at("root:update"));
    EXPECT_LT(at("root:update"), at("face:update"));
}

TEST_F(TemplatePoolTest, GivingBackRunsTheHooksOfDestroyingAndFreesAddedComponentsAtTheFrameEnd) {
    SceneObject& board = t.world.CreateObject("Board");
    SceneObject* destroyed = t.world.Instantiate(kCard, &board);
    SceneObject* given = t.world.Instantiate(kCard, &board);
    t.Step();
    for (SceneObject* tree : {destroyed, given}) {
        tree->FindChild("Badge")->SetActive(true);
        tree->AddComponent<Probe>().tag = "extra";
    }

    g_log.clear();
    destroyed->DestroyImmediate();
    const std::vector<std::string> destroyHooks = g_log;
    g_log.clear();
    given->DestroyForReuse();
    EXPECT_EQ(g_log, destroyHooks);
    EXPECT_EQ(board.ChildCount(), 0u);
    EXPECT_TRUE(given->IsDestroyed());

    g_log.clear();
    t.Step();
    // The destroyed tree is freed whole; of the given-back one only its added component.
    const auto freed = [](const std::string& tag) { return std::count(g_log.begin(), g_log.end(), tag + ":freed"); };
    EXPECT_EQ(freed("extra"), 2);
    EXPECT_EQ(freed("root"), 1);
    EXPECT_EQ(freed("badge"), 1);
}

TEST_F(TemplatePoolTest, ATreeGivenBackIsNotTakenBeforeTheFrameEnds) {
    SceneObject* first = t.world.Instantiate(kCard);
    t.Step();
    first->DestroyForReuse();
    int builds = g_builds;
    SceneObject* second = t.world.Instantiate(kCard);
    EXPECT_EQ(g_builds, builds + 1);
    EXPECT_NE(second, first);
    // Still the old instance for whoever holds it until the frame ends.
    EXPECT_EQ(first->GetComponent<Probe>()->tag, "root");
    EXPECT_TRUE(first->IsDestroyed());

    t.Step();
    builds = g_builds;
    EXPECT_EQ(t.world.Instantiate(kCard), first);
    EXPECT_EQ(g_builds, builds);
}

TEST_F(TemplatePoolTest, SequencesOfAGivenBackTreeNeverRunOnItsReuse) {
    SceneObject& other = t.world.CreateObject("Other");
    auto& starter = other.AddComponent<LateStarter>();
    SceneObject* tree = t.world.Instantiate(kCard);
    auto* probe = tree->GetComponent<Probe>();
    probe->StartCoroutine(Ticker("early"));
    t.Step();

    tree->DestroyForReuse();
    // A sequence started on it later in the same frame, once the frame's sequences ran.
    starter.target = probe;
    t.Step();

    const int builds = g_builds;
    ASSERT_EQ(t.world.Instantiate(kCard), tree);
    ASSERT_EQ(g_builds, builds);
    g_log.clear();
    t.Step(3);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "early:tick"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late:tick"), 0);
    EXPECT_EQ(t.world.GetScheduler().Count(), 0u);
}

TEST_F(TemplatePoolTest, AReusedTreeChangesItsCopyOfTheTemplatesClipsNotThePrototypes) {
    SceneObject* tree = t.world.Instantiate(kHopper);
    for (int round = 0; round < 2; ++round) {
        tree->DestroyForReuse();
        t.Step();
        const int builds = g_builds;
        ASSERT_EQ(t.world.Instantiate(kHopper), tree);
        ASSERT_EQ(g_builds, builds);
        auto& animation = *tree->GetComponent<Animation>();
        ASSERT_TRUE(animation.Play("Hop"));
        EXPECT_FLOAT_EQ(animation.ClipLength(), 0.5f) << "round " << round;
        animation.AddClip("Hop", Hop(2.0f));
        animation.AddClip("Skip", Hop(1.0f));
    }
    EXPECT_FALSE(t.world.Instantiate(kHopper)->GetComponent<Animation>()->HasClip("Skip"));
}

TEST_F(TemplatePoolTest, TheWorldCountsAPlayingClipThroughEveryChangeOfItsTree) {
    SceneObject* first = t.world.Instantiate(kHopper);
    SceneObject* second = t.world.Instantiate(kHopper);
    auto& a = *first->GetComponent<Animation>();
    auto& b = *second->GetComponent<Animation>();
    EXPECT_FALSE(t.world.AnyClipPlaying());

    ASSERT_TRUE(a.Play("Hop"));
    ASSERT_TRUE(b.Play("Hop"));
    EXPECT_TRUE(t.world.AnyClipPlaying());
    a.Pause();
    EXPECT_TRUE(t.world.AnyClipPlaying()) << "the other one still plays";
    b.Stop();
    EXPECT_FALSE(t.world.AnyClipPlaying()) << "a paused clip does not count";
    a.Resume();
    EXPECT_TRUE(t.world.AnyClipPlaying());
    a.Play("Hop");
    a.Stop();
    EXPECT_FALSE(t.world.AnyClipPlaying()) << "a clip started over a playing one counts once";

    // A hidden tree or a disabled player is not updated: its clip plays on, unfinished.
    a.Play("Hop");
    first->SetActive(false);
    b.Play("Hop");
    b.SetEnabled(false);
    t.StepSeconds(1.0f);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_TRUE(t.world.AnyClipPlaying());
    first->SetActive(true);
    b.SetEnabled(true);
    t.StepSeconds(1.0f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(t.world.AnyClipPlaying()) << "both ran to their ends";

    // A destroyed tree's clip stops counting at once, though its player still
    // plays: given back to the pool while still held, or queued for the frame's end.
    a.Play("Hop");
    b.Play("Hop");
    std::shared_ptr<SceneObject> held = first->shared_from_this();
    first->DestroyForReuse();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(t.world.AnyClipPlaying()) << "the other tree";
    t.world.Destroy(*second);
    t.Step();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FALSE(t.world.AnyClipPlaying());
    a.Play("Hop");
    EXPECT_FALSE(t.world.AnyClipPlaying()) << "a clip started on a destroyed tree";

    // The tree, reused, is a fresh one that counts again once it plays.
    held.reset();
    SceneObject* reused = t.world.Instantiate(kHopper);
    ASSERT_EQ(reused, first);
    EXPECT_FALSE(reused->GetComponent<Animation>()->IsPlaying());
    EXPECT_FALSE(t.world.AnyClipPlaying());

    // Replacing the clips of a playing player stops it.
    auto& again = *reused->GetComponent<Animation>();
    again.Play("Hop");
    EXPECT_TRUE(t.world.AnyClipPlaying());
    again.Stop();
    again.Play("Hop");
    again.AddClip("Hop", Hop(1.0f));
    EXPECT_FALSE(t.world.AnyClipPlaying());
}

TEST_F(TemplatePoolTest, ATreeThatLostTheTemplatesShapeIsFreedNotReused) {
    struct Case {
        const char* what;
        const char* path;
        std::function<void(SceneObject&)> change;
    };
    std::shared_ptr<SceneObject> held;
    const std::vector<Case> cases{
        {"a child added", kCard, [](SceneObject& tree) { tree.AddChild("Extra"); }},
        {"a grandchild added", kCard, [](SceneObject& tree) { tree.FindChild("Badge")->AddChild("Extra"); }},
        {"a child destroyed", kCard, [](SceneObject& tree) { tree.FindChild("Face")->DestroyImmediate(); }},
        {"children reordered", kCard, [](SceneObject& tree) { tree.FindChild("Badge")->SetSiblingIndex(0); }},
        {"a child moved out and back", kCard,
         [](SceneObject& tree) {
             SceneObject* face = tree.FindChild("Face");
             face->SetParent(nullptr);
             face->SetParent(&tree);
         }},
        {"a part held elsewhere", kCard,
         // Kept past the frame: that part could still be reached.
         [&held](SceneObject& tree) { held = tree.FindChild("Face")->shared_from_this(); }},
        {"a kind that cannot be reset", kPlain, [](SceneObject&) {}},
    };
    // A tree built anew is looked at whole when it comes back; one taken
    // from the pool is known by the objects it was taken with.
    for (const bool reused : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (reused ? ", reused" : ", built"));
            SceneObject* tree = t.world.Instantiate(c.path);
            if (reused) {
                tree->DestroyForReuse();
                t.Step();
                const int builds = g_builds;
                if (c.path == kCard) {
                    ASSERT_EQ(t.world.Instantiate(c.path), tree);
                    ASSERT_EQ(g_builds, builds);
                } else {
                    tree = t.world.Instantiate(c.path);
                }
            }
            t.Step();
            c.change(*tree);
            tree->DestroyForReuse();
            g_log.clear();
            t.Step();
            held.reset();
            const int builds = g_builds;
            SceneObject* next = t.world.Instantiate(c.path);
            EXPECT_EQ(g_builds, builds + 1) << "the tree was reused";
            EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "root:freed"), 1);
            next->DestroyImmediate();
            t.Step();
        }
    }
}

// Gives back a tree to which Kept and Other were added, after wearing them.
SceneObject* GiveBackWithKept(TestWorld& t, int& serial, Other*& other) {
    SceneObject* tree = t.world.Instantiate(kCard);
    Kept& kept = TemplatePool::AddKept<Kept>(*tree);
    kept.value = 9;
    kept.SetEnabled(false);
    serial = kept.serial;
    other = &TemplatePool::AddKept<Other>(*tree);
    other->value = 4;
    t.Step();
    tree->DestroyForReuse();
    t.Step();
    return tree;
}

TEST_F(TemplatePoolTest, ATreeHandsBackWhatItsInstanceAddedRenewedAndInTheOrderItWasAdded) {
    // A tree given back later that kept nothing is the last one, but not the one preferred.
    SceneObject* bare = t.world.Instantiate(kCard);
    int serial = 0;
    Other* other = nullptr;
    SceneObject* tree = GiveBackWithKept(t, serial, other);
    bare->DestroyForReuse();
    t.Step();

    SceneObject* next = nullptr;
    {
        const TemplatePool::Preferring prefer(typeid(Kept));
        next = t.world.Instantiate(kCard);
    }
    ASSERT_EQ(next, tree);
    g_log.clear();
    Kept& kept = TemplatePool::AddKept<Kept>(*next);
    // A new instance's state and hooks, but its tree's look-up kept.
    EXPECT_EQ(kept.serial, serial);
    EXPECT_EQ(kept.value, 0);
    EXPECT_TRUE(kept.IsEnabled());
    EXPECT_EQ(g_log, (std::vector<std::string>{"kept:create", "kept:enable"}));
    Other& again = TemplatePool::AddKept<Other>(*next);
    EXPECT_EQ(&again, other);
    EXPECT_EQ(again.value, 0);
    ASSERT_EQ(next->Components().size(), 4u);
    EXPECT_EQ(next->Components()[2].get(), &kept);
    EXPECT_EQ(next->Components()[3].get(), &again);
    // Back in the update pass, after the tree's own components.
    g_log.clear();
    t.Step();
    const auto at = [&](const char* hook) { return std::find(g_log.begin(), g_log.end(), hook) - g_log.begin(); };
    EXPECT_LT(at("root:update"), at("kept:update"));
    EXPECT_LT(at("kept:update"), static_cast<long>(g_log.size()));

    // Without a preference the last tree given back comes first.
    EXPECT_EQ(t.world.Instantiate(kCard), bare);
}

TEST_F(TemplatePoolTest, ATreeThatKeptOtherKindsIsTakenRatherThanANewOneBuilt) {
    int serial = 0;
    Other* other = nullptr;
    SceneObject* tree = GiveBackWithKept(t, serial, other);
    const int builds = g_builds;
    const TemplatePool::Preferring prefer(typeid(Other));
    ASSERT_EQ(t.world.Instantiate(kCard), tree);
    EXPECT_EQ(g_builds, builds);
    // The instance asks for what the tree kept in another order: none of it is handed out.
    TemplatePool::AddKept<Other>(*tree);
    EXPECT_NE(TemplatePool::AddKept<Kept>(*tree).serial, serial);
}

TEST_F(TemplatePoolTest, WhatATreeKeptIsNotHandedOutToAnInstanceThatDiffers) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> build;
    };
    const std::vector<Case> cases{
        {"asked out of turn", [](SceneObject& tree) { TemplatePool::AddKept<Other>(tree); }},
        {"released once built",
         [](SceneObject& tree) {
             TemplatePool::ReleaseKept(tree);
             TemplatePool::AddKept<Other>(tree);
         }},
        {"another template instantiated first",
         [this](SceneObject& tree) {
             t.world.Instantiate(kCard)->DestroyImmediate();
             TemplatePool::AddKept<Other>(tree);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int serial = 0;
        Other* other = nullptr;
        GiveBackWithKept(t, serial, other);
        const TemplatePool::Preferring prefer(typeid(Kept));
        SceneObject* tree = t.world.Instantiate(kCard);
        c.build(*tree);
        EXPECT_NE(TemplatePool::AddKept<Kept>(*tree).serial, serial);
        tree->DestroyImmediate();
        t.Step();
    }
}

TEST_F(TemplatePoolTest, AddedComponentsAreKeptOnlyWhenTheyAllCameThroughThePool) {
    SceneObject* tree = t.world.Instantiate(kCard);
    const int serial = TemplatePool::AddKept<Kept>(*tree).serial;
    tree->AddComponent<Probe>().tag = "extra";
    t.Step();
    tree->DestroyForReuse();
    g_log.clear();
    t.Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "extra:freed"), 1);

    const TemplatePool::Preferring prefer(typeid(Kept));
    SceneObject* next = t.world.Instantiate(kCard);
    ASSERT_EQ(next, tree);
    EXPECT_NE(TemplatePool::AddKept<Kept>(*next).serial, serial);
    EXPECT_EQ(next->Components().size(), 3u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(TemplatePoolTest, AStalePointerIntoAFreeTreeIsReportedUnderAddressSanitizer) {
    SceneObject* tree = t.world.Instantiate(kCard);
    SceneObject* face = tree->FindChild("Face");
    tree->DestroyForReuse();
    t.Step();
    EXPECT_DEATH(
        {
            volatile bool active = face->IsActiveSelf();
            (void)active;
        },
        "use-after-poison");
}
#endif

}  // namespace
