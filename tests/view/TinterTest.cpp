/*
 * Checks a colour pulse that runs a set number of times or forever, and the damage flash built on
 * top of it. MakeTinter gives all four phases 0.1 s, so one pulse takes 0.4 s and each frame
 * length selects a phase. The damage test looks at the colour and count handed to the tinter and
 * runs no frames.
 */
#include "ViewFixture.h"

#include "engine/Image.h"
#include "engine/World.h"
#include "view/DamageTinter.h"
#include "view/EffectTemplates.h"
#include "view/Tinter.h"

namespace {

class TinterTest : public ViewFixture {
protected:
    Tinter& MakeTinter(int count) {
        SceneObject& object = t.world.CreateObject("Flash");
        // Inactive while the timings and count are filled in, so the pulse starts on activation
        // with the final values.
        object.SetActive(false);
        image = &object.AddComponent<Image>();
        Tinter& tinter = object.AddComponent<Tinter>();
        tinter.InSec = tinter.OnSec = tinter.OutSec = tinter.OffSec = 0.1f;
        tinter.Count = count;
        object.SetActive(true);
        return tinter;
    }

    Image* image = nullptr;
};

TEST_F(TinterTest, CountOneRunsOnePulseThenHoldsItsLastColour) {
    Tinter& tinter = MakeTinter(1);
    EXPECT_EQ(image->color, Color::Clear());
    Frame(0.05f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    Frame(0.1f);  // 0.15: on
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
    Frame(0.1f);  // 0.25: out
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    Frame(0.1f);  // 0.35: rest
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
    Frame(0.07f);  // 0.42: the pulse is over
    EXPECT_EQ(tinter.RemainCount(), 0);
    const Color last = image->color;
    Frame(0.05f);
    Frame(0.2f);
    EXPECT_EQ(image->color, last);

    // A finished tinter can be started again without being recreated.
    tinter.StartCount(1);
    Frame(0.1f);
    EXPECT_NE(image->color, last);
}

TEST_F(TinterTest, NegativeCountPulsesForever) {
    MakeTinter(-1);
    Frame(0.05f);
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Each frame is one whole cycle, so every check lands 0.05 s into a pulse. Time left over
        // at the wrap has to carry into the next pulse, or the alpha would drift.
        Frame(0.4f);
        EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
    }
}

TEST_F(TinterTest, DamageFlashOpacityGrowsAsHealthFalls) {
    SceneObject* object = t.world.Instantiate(EffectTemplates::kDamageTinter);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "DamageTinter");
    auto* damage = object->GetComponent<DamageTinter>();
    auto* tinter = object->GetComponent<Tinter>();
    const struct {
        float hpRatio;
        float alpha;
    } cases[] = {{0.8f, 0.0f}, {0.5f, 0.05f}, {0.0f, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hpRatio);
        damage->StartDamage(c.hpRatio);
        EXPECT_NEAR(tinter->MaxColor.a, c.alpha, 1e-6f);
        // Only the alpha depends on health; the other channels come from DamageColor.
        EXPECT_EQ(tinter->MaxColor.WithAlpha(1.0f), damage->DamageColor);
        // Repeated hits set the count back to one pulse and do not add up.
        EXPECT_EQ(tinter->RemainCount(), 1);
    }
    damage->StartArmor();
    EXPECT_EQ(tinter->MaxColor, damage->ArmorColor);
}

}  // namespace
