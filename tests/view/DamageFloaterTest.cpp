/*
 * Tests one damage floater's motion and the pool that hands floaters out. The first group fixes
 * the timing and drift ranges, so that position, scale and alpha can be worked out by hand after a
 * number of steps; it also compares the floater's reported centre with the layout's under changing
 * parents. The second group pushes values into the pool and counts which floaters are busy, how a
 * pool grows and when a floater is used again. A step is 0.02 s, so ten steps make 0.2 s.
 */
#include "ViewFixture.h"

#include "core/GVar.h"
#include "core/TextFormat.h"
#include "data/DataLoader.h"
#include "data/DataTextGroup.h"
#include "engine/Graphic.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "view/DamageFloater.h"
#include "view/DamageFloaterPool.h"
#include "view/EffectTemplates.h"

#include <string>
#include <vector>

namespace {

class DamageFloaterTest : public ViewFixture {
protected:
    // The root stretches over the canvas and the floater hangs below it. Its timing is 0.1 s
    // rising, 0.2 s holding and 0.1 s fading, 0.4 s in all.
    DamageFloaterTest() {
        SceneObject& root = t.world.CreateObject("Screen");
        root.Rect() = RectTransform::Stretch();
        floater = t.world.Instantiate(EffectTemplates::kDamageFloater, &root)->GetComponent<DamageFloater>();
        // Equal ends make every drift draw exact.
        floater->Timing = Updater(0.1f, 0.2f, 0.1f);
        floater->ScaleOn = 1.5f;
        floater->AlphaEnd = 0.0f;
        floater->XMinMax = {40.0f, 40.0f};
        floater->YOnMinMax = {30.0f, 30.0f};
        floater->YEndMinMax = {20.0f, 20.0f};
    }

    float Alpha() const { return floater->GetText()->color.a; }
    float Scale() const { return floater->Object().Rect().localScale.x; }

    DamageFloater* floater = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

TEST_F(DamageFloaterTest, RisesAndDriftsHalfWhileGrowingThenTheRestWhileFading) {
    floater->StartFloating({100.0f, 100.0f});
    ExpectNear(floater->GetPosition(), {100.0f, 100.0f});
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    Steps(10);  // 0.2 s: on
    // The rise ended at 0.1 s and the floater is holding: it has made half of the x drift, 20 of
    // 40, and the full first y drift of 30.
    ExpectNear(floater->GetPosition(), {120.0f, 130.0f});
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);

    Steps(7);  // 0.34 s: down, ratio 0.6
    // Fading runs from 0.3 s to 0.4 s, so 0.6 of it remains and 0.4 is done. That adds 0.4 * 20 =
    // 8 to x and to y, leaves the scale at 1 + 0.5 * 0.6 = 1.3 and the alpha at 0.6.
    ExpectNear(floater->GetPosition(), {128.0f, 138.0f});
    EXPECT_NEAR(Scale(), 1.3f, 1e-3f);
    EXPECT_NEAR(Alpha(), 0.6f, 1e-3f);
    EXPECT_TRUE(floater->IsFloating());

    Steps(5);  // past 0.4 s
    EXPECT_FALSE(floater->IsFloating());
    EXPECT_FALSE(floater->Object().IsActiveSelf());
}

TEST_F(DamageFloaterTest, ZeroLengthTimingStaysInItsStartStateUntilStopped) {
    floater->Timing = Updater(0.0f, 0.0f, 0.0f);
    floater->AlphaStart = 0.8f;
    floater->StartFloating({50.0f, 60.0f});
    // However many frames pass, a floater whose phases are all zero long neither moves nor ends by
    // itself; only StopFloating frees it.
    Steps(100);
    EXPECT_TRUE(floater->IsFloating());
    ExpectNear(floater->GetPosition(), {50.0f, 60.0f});
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.8f);
    floater->StopFloating();
    EXPECT_FALSE(floater->IsFloating());
}

TEST_F(DamageFloaterTest, DriftComesFromTheCosmeticStreamOnly) {
    // Ranges with different ends, so that the drift really has to be drawn at random.
    floater->XMinMax = {-40.0f, 40.0f};
    floater->YOnMinMax = {10.0f, 50.0f};
    Random::Rules().Seed(7);
    Random expected(7);
    floater->StartFloating({0.0f, 0.0f});
    // Both generators began with seed 7. One draw from the rules stream during StartFloating would
    // put it a value ahead, and the two next numbers would differ.
    EXPECT_EQ(Random::Rules().NextU32(), expected.NextU32());
}

// The floater's centre is what the layout works out for it, bit for bit,
// however its parents are laid out and whatever changes while it floats: a
// floater moves by the difference to that centre every step.
TEST_F(DamageFloaterTest, CentreIsTheLayoutsExactlyWhileItsParentsChange) {
    struct Case {
        const char* name;
        int depth;  // of the holders between the screen and the floater
        // A plain function pointer, which the lambdas below can convert to because they capture
        // nothing.
        void (*change)(World& world, SceneObject& screen, SceneObject& holder);
        // Screen and holders scaled; unscaled, the floater's own scale is its whole scale.
        bool scaled = true;
    };
    const Case cases[] = {
        {"parents stand still", 1, [](World&, SceneObject&, SceneObject&) {}},
        {"holder moves", 1, [](World&, SceneObject&, SceneObject& holder) { holder.Rect().anchoredPosition.x += 3.7f; }},
        {"screen scales", 2, [](World&, SceneObject& screen, SceneObject&) { screen.Rect().localScale.y *= 1.01f; }},
        {"holder's pivot and size change", 1,
         [](World&, SceneObject&, SceneObject& holder) {
             holder.Rect().pivot.x += 0.01f;
             holder.Rect().sizeDelta.y += 1.3f;
         }},
        {"canvas resizes", 1, [](World& world, SceneObject&, SceneObject&) { world.SetCanvasSize(world.CanvasRect().size + Vector2{1.0f, 2.0f}); }},
        {"chain deeper than remembered", 10, [](World&, SceneObject&, SceneObject& holder) { holder.Rect().localScale.x *= 0.99f; }},
        {"unscaled parents stand still", 2, [](World&, SceneObject&, SceneObject&) {}, false},
        {"an unscaled holder starts to scale", 2,
         [](World&, SceneObject&, SceneObject& holder) { holder.Rect().localScale.x *= 0.99f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& screen = t.world.CreateObject(c.name);
        screen.Rect() = RectTransform::Box({11.3f, -7.1f}, {700.0f, 1200.0f});
        if (c.scaled) {
            screen.Rect().localScale = {1.1f, 0.9f};
        }
        // After the loop this points to the innermost holder, the floater's direct parent and the
        // one that the changes are applied to.
        SceneObject* holder = &screen;
        for (int level = 0; level < c.depth; ++level) {
            holder = &holder->AddChild("Holder");
            holder->Rect() = RectTransform::Box({-3.3f, 5.9f}, {300.0f, 200.0f});
            holder->Rect().pivot = {0.3f, 0.7f};
            if (c.scaled) {
                holder->Rect().localScale = {0.97f, 1.03f};
            }
        }
        auto* moving = t.world.Instantiate(EffectTemplates::kDamageFloater, holder)->GetComponent<DamageFloater>();
        // Off centre, so that the floater's own scale moves its centre.
        moving->Object().Rect().pivot = {0.2f, 0.65f};
        moving->XMinMax = {-40.0f, 40.0f};
        moving->StartFloating({123.4f, 56.7f});
        for (int step = 0; step < 30 && moving->IsFloating(); ++step) {
            // Changes fall on steps 1, 5, 9 and so on, so the floater is checked both right after
            // a change and over steps where its parents stand still.
            if (step % 4 == 1) {
                c.change(t.world, screen, *holder);
            }
            Steps(1);
            const Vector2 centre = moving->Object().WorldRect().Center();
            // Compared for exact equality: a small error would add up, because each step moves the
            // floater by a difference to this centre.
            ASSERT_EQ(moving->GetPosition().x, centre.x) << "step " << step;
            ASSERT_EQ(moving->GetPosition().y, centre.y) << "step " << step;
        }
        // Removes the whole chain, floater included, so the next case starts without it; the step
        // after it gives the world a frame to finish.
        t.world.Destroy(screen);
        Steps(1);
    }
}

class DamageFloaterPoolTest : public ViewFixture {
protected:
    DamageFloaterPoolTest() {
        // The child is added before the pool component, so that the test can see the pool clear
        // out what it finds under its object.
        SceneObject& object = t.world.CreateObject("Floaters");
        object.AddChild("DesignTimeFloater");
        pool = &object.AddComponent<DamageFloaterPool>();
    }

    static int Floating(const DamageFloaterPool::Pool& floaters) {
        int count = 0;
        for (const DamageFloater* floater : floaters) {
            count += floater->IsFloating() ? 1 : 0;
        }
        return count;
    }

    DamageFloaterPool* pool = nullptr;
};

TEST_F(DamageFloaterPoolTest, CreatesItsPoolsFreeInPlaceOfItsChildren) {
    EXPECT_EQ(pool->Damages().size(), 5u);
    EXPECT_EQ(pool->HPs().size(), 1u);
    EXPECT_EQ(pool->Weapons().size(), 1u);
    EXPECT_EQ(pool->Armors().size(), 1u);
    EXPECT_EQ(pool->Golds().size(), 1u);
    EXPECT_EQ(pool->Scores().size(), 5u);
    // The sum of the pools above: 5 + 1 + 1 + 1 + 1 + 5 = 14, with the earlier child gone.
    EXPECT_EQ(pool->Object().ChildCount(), 14u);
    EXPECT_EQ(pool->Object().FindChild("DesignTimeFloater"), nullptr);
    EXPECT_EQ(Floating(pool->Damages()) + Floating(pool->Scores()), 0);
}

TEST_F(DamageFloaterPoolTest, BurstBeyondThePoolGrowsItByOnePerExtraPush) {
    for (int value = 1; value <= 6; ++value) {
        // No frame runs between the pushes, so the first five floaters are still busy at the
        // sixth, which has to add one.
        pool->PushDamage({100.0f, 100.0f}, value);
    }
    ASSERT_EQ(pool->Damages().size(), 6u);
    EXPECT_EQ(Floating(pool->Damages()), 6);
    EXPECT_EQ(pool->Damages().back()->Object().Parent(), &pool->Object());
    EXPECT_EQ(pool->Scores().size(), 5u);
    // Each shows its value in the localized format.
    EXPECT_NE(pool->Damages().back()->GetText()->text.find('6'), std::string::npos);
}

TEST_F(DamageFloaterPoolTest, FinishedFloatersAreReused) {
    for (int i = 0; i < 5; ++i) {
        pool->PushScore({0.0f, 0.0f}, 10);
    }
    t.platform.StepSeconds(t.world, 2.0f, kStep);
    EXPECT_EQ(Floating(pool->Scores()), 0);
    pool->PushScore({0.0f, 0.0f}, 10);
    // All five had finished, so the push takes one of them and the pool does not grow.
    EXPECT_EQ(pool->Scores().size(), 5u);
    EXPECT_EQ(Floating(pool->Scores()), 1);
}

TEST_F(DamageFloaterPoolTest, PushStartsAtThePositionPlusTheFloatersOffset) {
    DamageFloater* floater = pool->HPs().front();
    // With no sideways or upward drift in the first phase, only the pushed position and the
    // floater's offset decide where it is.
    floater->XMinMax = floater->YOnMinMax = {0.0f, 0.0f};
    pool->PushHP({200.0f, 300.0f}, 4);
    ExpectNear(floater->GetPosition(), Vector2{200.0f, 300.0f} + floater->Offset);
}

TEST_F(DamageFloaterPoolTest, ANewTextTableChangesTheFormatOfLaterPushes) {
    pool->PushDamage({0.0f, 0.0f}, 3);
    EXPECT_EQ(pool->Damages()[0]->GetText()->text, TextFormat::Format(GVar::Texts().Find("floater_damage"), 3));
    // A language change loads a new table in place of the old one.
    auto table = std::make_shared<DataTextGroup>();
    auto record = std::make_shared<DataText>();
    record->id = "floater_damage";
    record->text = "hit {0}";
    table->data.push_back(record);
    // Runs after the record has been added and before the table replaces the old one.
    table->PostSerialize(t.resources);
    GVar::Data().Texts = table;
    pool->PushDamage({0.0f, 0.0f}, 4);
    // The first floater is still busy, as no frame has run, so this push takes the second one.
    // "hit {0}" with the value 4 becomes "hit 4", which a format remembered from the first push
    // would not give.
    EXPECT_EQ(pool->Damages()[1]->GetText()->text, "hit 4");
}

}  // namespace
