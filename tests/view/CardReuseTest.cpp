/*
 * Checks that the scene tree and view of a card that left the board can serve a later card of the
 * same kind with nothing left over from the earlier one. Dump writes what a card shows and holds
 * into one string, so a card on a reused tree can be compared with a card on its first tree in a
 * single step. The other tests check that the links a tree keeps point to its own named children,
 * and that a departed card's statistics do not live on with their values. Cards are placed on the
 * one cell kRight, where a new card takes the place of the one before.
 */
#include "CardViewFixture.h"

#include "cards/BuffPoison.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "skills/ISkill.h"
#include "stage/StageCards.h"
#include "engine/Button.h"
#include "view/CardAnim.h"
#include "view/CardSlots.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Everything a card shows and holds: its tree with every component's kind,
// enabled flag and drawn values, its numbers, skills and buffs, and its view.
void DumpTree(const SceneObject& object, std::ostringstream& out, int depth) {
    const RectTransform& rect = object.Rect();
    // The depth is written as leading spaces, so a child that moved to another level changes the
    // dump even if its own values are the same.
    out << std::string(static_cast<std::size_t>(depth), ' ') << object.Name() << " active=" << object.IsActiveSelf()
        << " pos=" << rect.anchoredPosition.x << ',' << rect.anchoredPosition.y << " scale=" << rect.localScale.x
        << ',' << rect.localScale.y;
    for (const auto& component : object.Components()) {
        // The type name is whatever the compiler provides, which is enough because dumps are
        // compared only within one run.
        out << " [" << typeid(*component).name() << " enabled=" << component->IsEnabled();
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            out << " color=" << graphic->color.r << ',' << graphic->color.g << ',' << graphic->color.a;
        }
        // These are separate checks and not else branches, so a component that matches more than
        // one of the types writes the values of each.
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            // The sprite is written as an address: equal dumps need the very same sprite object.
            out << " sprite=" << image->sprite.get();
        }
        if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            out << " text=" << text->text;
        }
        out << ']';
    }
    out << '\n';
    for (const auto& child : object.Children()) {
        DumpTree(*child, out, depth + 1);
    }
}

std::string Dump(const ICard& card) {
    std::ostringstream out;
    DumpTree(card.GetSceneObject(), out, 0);
    out << "type=" << static_cast<int>(card.Type()) << " state=" << static_cast<int>(card.State())
        << " cell=" << card.Index().row << ',' << card.Index().col << " spawn=" << card.SpawnTurn();
    // The list holds the addresses of the card's own references, so walking it copies no shared
    // pointer.
    for (const CardStatRef* stat : {&card.HP(), &card.Damage(), &card.Armor(), &card.LifeTime(), &card.Score(),
                                    &card.Gold()}) {
        out << " stat=" << (*stat)->GetTotal()->value << '/' << (*stat)->GetTotal()->max;
    }
    for (const ISkill* skill : card.Skills()) {
        out << " skill=" << static_cast<int>(skill->Type()) << '@' << skill->Index();
    }
    // With no current skill the index is written as -1, which keeps that state apart from a skill
    // at index 0.
    out << " current=" << (card.CurrentSkill() ? card.CurrentSkill()->Index() : -1)
        << " poisoned=" << card.HasBuff(eBuffType::Poison);
    // The cast is to a reference, so a view of another class throws std::bad_cast and fails the
    // test.
    const auto& view = dynamic_cast<const CardView&>(card.View());
    out << "\nview " << view.Width() << 'x' << view.Height() << " moving=" << view.IsMoving()
        << " from=" << view.MoveFrom().row << ',' << view.MoveFrom().col << " to=" << view.MoveTo().row << ','
        << view.MoveTo().col << " enabled=" << view.IsEnabled() << " tappable=" << view.IsEnable()
        << " sprite=" << view.Sprite().get() << " card=" << (view.Card() == &card);
    return out.str();
}

class CardReuseTest : public CardViewFixture {};

// Three cards are placed for each kind. The first is dumped and then worn, the second pushes it
// off the board, and the third takes over the first one's tree and must dump the same.
TEST_F(CardReuseTest, ACardMadeOnAWornTreeOfItsKindIsTheCardANewTreeMakes) {
    struct Case {
        eCardType type;
        // What the card goes through before it leaves the board.
        std::function<void(ICard&)> wear;
    };
    // Starts a slide of 0.5 s and runs only 0.1 s of it, a fifth of the way. The remainder falls
    // within the one second that Settle runs after wear.
    const auto slideAway = [this](ICard& card) {
        card.View().Move({2, 4}, 0.5f);
        p.t.StepSeconds(0.1f);
    };
    const std::vector<Case> cases{
        {eCardType::Monster,
         [&](ICard& card) {
             card.HP()->Remove(1);
             card.Armor()->AddOption(3);
             card.AddBuff(std::make_shared<BuffPoison>(3, &card, 1, true));
             card.View().SetPropTextEnable(false);
             card.View().SetEnable(false);
             card.View().ShowProps(false);
             card.NotifyDataChange();
             slideAway(card);
         }},
        {eCardType::Poison, [&](ICard& card) { card.View().ShowProps(true); slideAway(card); }},
        {eCardType::Random,
         [&](ICard& card) {
             card.View().SetPropTextEnable(false);
             card.View().SetSprite(nullptr);
         }},
        {eCardType::Blocker, [&](ICard& card) { card.LifeTime()->Remove(100); card.NotifyDataChange(); }},
        {eCardType::Potion, [&](ICard& card) { card.View().SetVisible(false); slideAway(card); }},
        {eCardType::Gold, [&](ICard& card) { card.View().SetEnable(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        const DataCardRef record = p.Record(c.type);
        ICard& first = p.Place(kRight, record);
        // Dumped straight after Place, before a frame has run and before wear. The later card is
        // dumped at the same moment, so effects that change with time are at the same stage in
        // both strings.
        const std::string expected = Dump(first);
        // The tree and the view are kept as plain addresses and are only compared later, not read
        // through, since the first card is gone by then.
        SceneObject* tree = &first.GetSceneObject();
        const ICardView* view = &first.View();
        c.wear(first);
        Settle();

        // The next card cannot take the tree before the frame ends; the one after it does.
        p.Place(kRight, record);
        Settle();
        ICard& again = p.Place(kRight, record);
        // This has to stop the test: on a different tree, equal dumps would say nothing about
        // reuse.
        ASSERT_EQ(&again.GetSceneObject(), tree);
        EXPECT_EQ(&again.View(), view) << "the tree's view was not kept";
        EXPECT_EQ(Dump(again), expected);
        Settle();
    }
}

TEST_F(CardReuseTest, EveryTemplateLinksItsOwnNamedChildren) {
    struct Case {
        eCardType type;
        bool heroMarks;
        bool autoAttack;
    };
    for (const Case& c : {Case{eCardType::Monster, false, true}, Case{eCardType::Potion, false, false}}) {
        SCOPED_TRACE(ToString(c.type));
        const ICard& card = p.Place(kRight, c.type);
        const auto* slots = card.GetSceneObject().GetComponent<CardSlots>();
        ASSERT_NE(slots, nullptr);
        const SceneObject& tree = card.GetSceneObject();
        const std::vector<std::pair<CardSlots::eSlot, const char*>> named{
            {CardSlots::kHP, "HP"},       {CardSlots::kDamage, "Damage"},     {CardSlots::kArmor, "Armor"},
            {CardSlots::kGold, "Gold"},   {CardSlots::kLifeTime, "LifeTime"}, {CardSlots::kPoison, "Poison"},
            {CardSlots::kHPMax, "HPMax"}};
        for (const auto& [slot, name] : named) {
            // A name the template lacks gives null on both sides, so this also checks that a slot
            // without a child stays unlinked.
            EXPECT_EQ(slots->Slot(slot), tree.FindChild(name)) << name;
        }
        EXPECT_EQ(slots->Found().shieldEdge, tree.FindChild("Shield"));
        // Needed beside the line above, where two nulls would pass: this one states whether the
        // template has the child at all.
        EXPECT_EQ(slots->Found().shieldEdge != nullptr, c.heroMarks);
        EXPECT_EQ(slots->Found().autoAttackMark, tree.FindChild("AutoAttack"));
        EXPECT_EQ(slots->Found().autoAttackMark != nullptr, c.autoAttack);
        const SceneObject* face = tree.FindChild("Face");
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(slots->Found().button, face->GetComponent<Button>());
        EXPECT_EQ(slots->Found().faceImage, face->GetComponent<Image>());
        EXPECT_EQ(slots->Found().animator, tree.GetComponent<CardAnim>());
    }
    // The hero comes from the dealt board and covers the shield edge, which both cases above
    // expect to be missing.
    const SceneObject& hero = p.Hero().GetSceneObject();
    const auto* heroSlots = hero.GetComponent<CardSlots>();
    ASSERT_NE(heroSlots, nullptr);
    EXPECT_EQ(heroSlots->Slot(CardSlots::kHPMax), hero.FindChild("HPMax"));
    EXPECT_NE(heroSlots->Found().shieldEdge, nullptr);
}

TEST_F(CardReuseTest, ACardThatLeftIsNoLongerHeldByItsTree) {
    ICard& card = p.Place(kRight, eCardType::Monster);
    // Weak pointers watch the statistics without keeping them alive, so they do not change what
    // the test measures.
    const std::weak_ptr<CardStat> hp = card.HP();
    const std::weak_ptr<CardStat> damage = card.Damage();
    p.Place(kRight, eCardType::Potion);
    Settle();
    // The card class kept with the tree may carry the statistic objects for
    // the next card, but only made new: nothing holds the values that left.
    for (const std::weak_ptr<CardStat>* stat : {&hp, &damage}) {
        // A statistic that is already destroyed passes without a check. One that still exists must
        // have only the two owners named below; a third would make the count 3.
        if (const CardStatRef held = stat->lock()) {
            EXPECT_EQ(held.use_count(), 2);  // this lock and the kept card
            EXPECT_EQ(held->GetTotal()->max, 0);
        }
    }
}

}  // namespace
