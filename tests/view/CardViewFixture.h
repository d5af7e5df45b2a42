#pragma once

#include "support/PlayFixture.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "stage/Stage.h"
#include "stage/StageProps.h"
#include "view/CardView.h"
#include "view/Scaler.h"

#include <gtest/gtest.h>

#include <string>

// A dealt headless play screen, read through the card views' children.
class CardViewFixture : public ::testing::Test {
protected:
    static constexpr CellIndex kRight{2, 3};

    static CardView& ViewOf(const ICard& card) { return dynamic_cast<CardView&>(card.View()); }
    static SceneObject& Child(const ICard& card, const char* name) {
        SceneObject* child = card.GetSceneObject().FindChild(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    static bool Shown(const ICard& card, const char* name) { return Child(card, name).IsActiveSelf(); }
    // The text of a number slot: its own, or the child `text` ("Current" or "Max" of "HPMax").
    static std::string Number(const ICard& card, const char* name, const char* text = nullptr) {
        SceneObject& slot = Child(card, name);
        return (text ? slot.FindChild(text) : &slot)->GetComponent<Text>()->text;
    }
    static Image& Face(const ICard& card) { return *Child(card, "Face").GetComponent<Image>(); }
    static Scaler& Pop(const ICard& card, const char* name) { return *Child(card, name).GetComponent<Scaler>(); }

    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
    Vector2 Place(const ICard& card) const { return card.GetSceneObject().Rect().anchoredPosition; }

    // Runs frames until every pop has ended.
    void Settle() { p.t.StepSeconds(1.0f); }
    void TurnChange() const { p.GetStage().Props().AddTurn(1); }

    PlayFixture p;
};
