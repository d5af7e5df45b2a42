/*
 * Checks what a card template turns into when it is drawn, without a window: the card is
 * instantiated, DrawListBuilder builds the frame's list of commands, and the tests inspect that
 * list. Commands are matched to components by their source pointer, and their position in the list
 * is the drawing order, later ones lying on top. A change to the card shows up only after another
 * Build, so each test sets the card up first and builds afterwards.
 */
#include "support/TestWorld.h"

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "platform/sdl/DrawListBuilder.h"
#include "view/CardTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <iterator>
#include <vector>

namespace {

// Half the 720 by 1280 canvas in each direction, so canvas units times 0.5 give the sizes in the
// draw commands.
constexpr Vector2 kOutput{360.0f, 640.0f};

// A card drawn straight from its template, placed mid-canvas.
class CardTemplateDrawTest : public ::testing::Test {
protected:
    CardTemplateDrawTest() {
        // The prefab has to be registered before it can be instantiated by name.
        CardTemplates::Register(t.resources);
        card = t.world.Instantiate(CardTemplates::kCardPrefab);
        card->Rect().anchoredPosition = {200.0f, 400.0f};
    }

    // Where the command drawn from `component` stands in the frame's list, or -1.
    int IndexOf(const void* component) const {
        const auto& commands = builder.Commands();
        const auto it = std::find_if(commands.begin(), commands.end(),
                                     [component](const DrawCommand& command) { return command.source == component; });
        return it == commands.end() ? -1 : static_cast<int>(std::distance(commands.begin(), it));
    }
    const DrawCommand& CommandOf(const void* component) const {
        const int index = IndexOf(component);
        EXPECT_GE(index, 0);
        // An EXPECT does not stop the test, so a missing command falls back to the first one, with
        // the failure already noted. On an empty list at() throws.
        return builder.Commands().at(static_cast<std::size_t>(std::max(index, 0)));
    }

    TestWorld t;
    SceneObject* card = nullptr;
    DrawListBuilder builder;
};

TEST_F(CardTemplateDrawTest, TheBackgroundIsTheCardsOwnRectangleDrawnUnderEverythingElse) {
    ASSERT_NE(card, nullptr);
    SceneObject* shield = card->FindChild("Shield");
    ASSERT_NE(shield, nullptr);
    // Made visible so that there is something above the background to compare it with.
    shield->SetActive(true);
    card->Rect().localScale = {1.1f, 0.9f};  // the hurt clip's squash
    builder.Build(t.world, kOutput);

    const auto* background = card->GetComponent<Image>();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->raycastTarget);
    EXPECT_EQ(IndexOf(background), 0);
    // If the shield were not drawn its index would be -1 and this would fail, so the line also
    // proves that it is there.
    EXPECT_LT(IndexOf(background), IndexOf(shield->GetComponent<Image>()));
    const DrawCommand& box = CommandOf(background);
    // The card's scale and the output's half size multiply: the width becomes 1.1 * 0.5 = 0.55 of
    // the card's width, the height 0.9 * 0.5 = 0.45 of its height.
    EXPECT_FLOAT_EQ(box.rect.w, CardTemplates::kCardWidth * 1.1f * 0.5f);
    EXPECT_FLOAT_EQ(box.rect.h, CardTemplates::kCardHeight * 0.9f * 0.5f);
    // Hiding the card hides its background with it.
    card->SetActive(false);
    // An empty list shows that the children went with the card and that Build starts afresh
    // instead of adding to the last frame.
    builder.Build(t.world, kOutput);
    EXPECT_TRUE(builder.Commands().empty());
}

TEST_F(CardTemplateDrawTest, EveryNumberIsDrawnOverItsBadgeAndPopsWithIt) {
    ASSERT_NE(card, nullptr);
    for (const char* name : {"HP", "Damage", "Armor", "Gold", "LifeTime", "Poison"}) {
        SCOPED_TRACE(name);
        SceneObject* badge = card->FindChild(name);
        ASSERT_NE(badge, nullptr);
        badge->SetActive(true);
        badge->Rect().localScale = {1.3f, 1.3f};  // mid-pop
        auto* number = badge->GetComponent<Text>();
        ASSERT_NE(number, nullptr);
        number->text = "7";
        builder.Build(t.world, kOutput);

        const int image = IndexOf(badge->GetComponent<Image>());
        const int text = IndexOf(number);
        ASSERT_GE(image, 0);
        // The number must follow its badge directly. With anything drawn in between, a
        // neighbouring badge could cover the number.
        EXPECT_EQ(text, image + 1);
        const DrawCommand& label = CommandOf(number);
        const DrawCommand& disc = CommandOf(badge->GetComponent<Image>());
        EXPECT_FLOAT_EQ(label.rect.x, disc.rect.x);
        EXPECT_FLOAT_EQ(label.rect.y, disc.rect.y);
        EXPECT_FLOAT_EQ(label.rect.w, disc.rect.w);
        EXPECT_FLOAT_EQ(label.rect.h, disc.rect.h);
        // The label's scale holds only the badge's own 1.3, without the 0.5 of the output, which
        // is already part of the rectangle.
        EXPECT_FLOAT_EQ(label.scaleX, 1.3f);
        EXPECT_FLOAT_EQ(label.scaleY, 1.3f);
        // Hidden again so that the next badge is examined without this one.
        badge->SetActive(false);
    }
}

// Colour alone does not tell the badges apart for every player: each kind has its own shape.
TEST_F(CardTemplateDrawTest, EachKindOfBadgeIsDrawnInAShapeOfItsOwn) {
    ASSERT_NE(card, nullptr);
    // A set keeps equal paths once, so it reaches six entries only if no two badges share a
    // picture file.
    std::set<std::filesystem::path> shapes;
    for (const char* name : {"HP", "Damage", "Armor", "Gold", "LifeTime", "Poison"}) {
        SCOPED_TRACE(name);
        SceneObject* badge = card->FindChild(name);
        ASSERT_NE(badge, nullptr);
        badge->SetActive(true);
        builder.Build(t.world, kOutput);
        const DrawCommand& shape = CommandOf(badge->GetComponent<Image>());
        EXPECT_EQ(shape.kind, DrawCommand::eKind::Picture);
        ASSERT_NE(shape.sprite, nullptr);
        EXPECT_TRUE(std::filesystem::is_regular_file(shape.sprite->file)) << shape.sprite->file;
        EXPECT_TRUE(shape.color == Color::White()) << "the shapes carry their colours: drawn untinted";
        shapes.insert(shape.sprite->file);
        badge->SetActive(false);
    }
    EXPECT_EQ(shapes.size(), 6u);
}

TEST_F(CardTemplateDrawTest, TheLeanCardsDrawAsTheWholeCardWithTheMarksTheyLackHidden) {
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* prefab;
        std::vector<const char*> lacks;
    };
    // The monster card keeps the AutoAttack mark; the plain card goes without that one as well.
    const Case cases[] = {
        {CardTemplates::kMonsterCardPrefab, {"Shield", "HPMax"}},
        {CardTemplates::kPlainCardPrefab, {"Shield", "HPMax", "AutoAttack"}},
    };
    for (const Case& lean : cases) {
        SCOPED_TRACE(lean.prefab);
        // The previous round hid the whole card and some of its marks, so everything is switched
        // on again before the marks of this case are hidden.
        card->SetActive(true);
        for (const auto& child : card->Children()) {
            child->SetActive(true);
        }
        for (const char* mark : lean.lacks) {
            // The mark must exist on the whole card, or its absence from the lean one would prove
            // nothing.
            ASSERT_NE(card->FindChild(mark), nullptr) << mark;
            card->FindChild(mark)->SetActive(false);
        }
        builder.Build(t.world, kOutput);
        // Kept in locals because the next Build replaces the frame they describe.
        const std::uint64_t whole = builder.Digest();
        const std::size_t wholeCommands = builder.Commands().size();

        // Only one of the two cards may be visible at a time, since both stand in the same place
        // and would otherwise share the frame.
        card->SetActive(false);
        SceneObject* other = t.world.Instantiate(lean.prefab);
        ASSERT_NE(other, nullptr);
        other->Rect().anchoredPosition = card->Rect().anchoredPosition;
        for (const char* mark : lean.lacks) {
            EXPECT_EQ(other->FindChild(mark), nullptr) << mark;
        }
        // Every badge shown, as on the whole card: some start hidden until a view binds a card.
        for (const auto& child : other->Children()) {
            child->SetActive(true);
        }
        builder.Build(t.world, kOutput);
        // Compared before the digest because a different count points straight to a missing or
        // extra mark, while a digest only says that something differs.
        EXPECT_EQ(builder.Commands().size(), wholeCommands);
        EXPECT_EQ(builder.Digest(), whole);
        // Removed at once, so that the next round's reference frame holds nothing but the whole
        // card.
        other->DestroyImmediate();
    }
}

}  // namespace
