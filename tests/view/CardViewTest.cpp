/*
 * Tests the card view on a dealt play screen: number slots, pictures, pops, slides, clips, taps
 * and the enabled state. A typical test adjusts a record, places a card made from it on kRight,
 * changes the card and then reads the child objects. Where a test alters a statistic directly, it
 * calls NotifyDataChange before looking at the view. Time passes only when a test steps it, by
 * StepFrame with an exact frame length or by Step, StepSeconds and Settle for longer stretches. A
 * second card placed on kRight replaces the first, so the earlier card's reference is not used
 * after that.
 */
#include "CardViewFixture.h"

#include "cards/CardHeroSetting.h"
#include "cards/CardMonster.h"
#include "cards/CardMonsterSetting.h"
#include "engine/Button.h"
#include "data/DataBlocker.h"
#include "data/DataMonster.h"
#include "stage/StageCards.h"
#include "data/DataPoison.h"
#include "data/DataRandom.h"
#include "view/CardAnim.h"
#include "view/ICardInfoDialog.h"
#include "view/PlayPanel.h"

#include <algorithm>
#include <vector>

namespace {

class CardViewTest : public CardViewFixture {
protected:
    // Places a monster with exactly the given numbers. The automatic attack is set to 0 so that
    // the strike mark stays hidden whatever the record held before.
    ICard& Monster(int hp, int damage, int armor) {
        auto record = p.RecordAs<DataMonster>(eCardType::Monster);
        record->hp = hp;
        record->damage = damage;
        record->armor = armor;
        record->auto_attack = 0;
        record->loot_group = 0;
        return p.Place(kRight, record);
    }
};

TEST_F(CardViewTest, LivingMonsterShowsItsNumbersButNeverGold) {
    ICard& monster = Monster(3, 2, 0);
    EXPECT_TRUE(Shown(monster, "HP"));
    EXPECT_EQ(Number(monster, "HP"), "3");
    EXPECT_TRUE(Shown(monster, "Damage"));
    EXPECT_EQ(Number(monster, "Damage"), "2");
    EXPECT_FALSE(Shown(monster, "Armor"));
    // Only the hero's tree has the current-of-maximum badge.
    EXPECT_EQ(monster.GetSceneObject().FindChild("HPMax"), nullptr);
    // Gives the monster a gold value above zero, so that the slot staying hidden cannot be put
    // down to an empty value.
    monster.Gold()->SetBase(5);
    monster.NotifyDataChange();
    EXPECT_FALSE(Shown(monster, "Gold"));
    EXPECT_EQ(Face(monster).sprite, monster.Data()->Sprite);
}

TEST_F(CardViewTest, DeadMonsterShowsOnlyItsBackgroundButStaysTappable) {
    // An armor of 1 matters here: with 0 the Armor slot would be hidden on a living monster too,
    // and the check below would prove nothing about death.
    ICard& monster = Monster(3, 2, 1);
    monster.ChangeState(eCardState::Loot);
    for (const char* slot : {"HP", "Damage", "Armor", "Gold", "LifeTime", "Poison"}) {
        EXPECT_FALSE(Shown(monster, slot)) << slot;
    }
    // The face vanishes by its alpha and not by being deactivated. Its object carries the card's
    // Button, so it has to stay active for the card to be tapped.
    EXPECT_EQ(Face(monster).color.a, 0.0f);
    // The card's own rectangle is its background.
    EXPECT_TRUE(monster.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(monster.GetSceneObject().GetComponent<Image>()->IsEnabled());
    EXPECT_TRUE(Shown(monster, "Face"));
}

TEST_F(CardViewTest, ChangeBackgroundShowsThePictureOnTheCardsOwnRectangle) {
    ICard& monster = Monster(3, 2, 0);
    const SpriteRef sprite = p.t.resources.LoadSprite("Sprites/Backgrounds/CellarMain");
    ASSERT_NE(sprite, nullptr);
    ViewOf(monster).ChangeBackground(sprite);
    EXPECT_EQ(monster.GetSceneObject().GetComponent<Image>()->sprite, sprite);
    // The face keeps its own picture; only the image on the card's root object changes.
    EXPECT_NE(Face(monster).sprite, sprite);
}

TEST_F(CardViewTest, AutomaticStrikeMarkShowsWhileTheMonsterCanStillStrike) {
    auto record = p.RecordAs<DataMonster>(eCardType::Monster);
    record->auto_attack = static_cast<int>(eAutoAttackType::Once);
    auto& monster = dynamic_cast<CardMonster&>(p.Place(kRight, record));
    EXPECT_TRUE(Shown(monster, "AutoAttack"));
    // A monster of type Once has no strike left after this, so the mark goes with the next
    // notification.
    monster.SetAutoAttack(true);
    monster.NotifyDataChange();
    EXPECT_FALSE(Shown(monster, "AutoAttack"));
    // A monster whose record has no automatic attack does not show the mark in the first place.
    EXPECT_FALSE(Shown(Monster(3, 2, 0), "AutoAttack"));
}

TEST_F(CardViewTest, BossArrivesWithTheBossCue) {
    // Forgets the sounds played while the board was dealt, so a cue found below comes from placing
    // the boss.
    p.t.platform.Audio().ClearPlays();
    p.Place(kRight, eCardType::Boss);
    const std::vector<std::string> cues = p.t.platform.Audio().ClipNames();
    // Searched for in the list rather than compared with all of it, so other sounds of the arrival
    // do not matter.
    EXPECT_NE(std::find(cues.begin(), cues.end(), "Sounds/Boss"), cues.end());
}

// The background pictures of the hero's and the boss's cards are template
// data, which their views read from settings on the cards' own objects.
TEST_F(CardViewTest, HeroAndMonsterCardsCarryTheSettingsTheirViewsRead) {
    EXPECT_NE(p.Hero().GetSceneObject().GetComponent<CardHeroSetting>(), nullptr);
    for (const eCardType kind : {eCardType::Monster, eCardType::Boss}) {
        ICard& card = p.Place(kRight, kind);
        EXPECT_NE(card.GetSceneObject().GetComponent<CardMonsterSetting>(), nullptr) << static_cast<int>(kind);
    }
}

TEST_F(CardViewTest, SlotHidesAndPopsOnceWhenItsValueFallsToZero) {
    ICard& monster = Monster(3, 2, 0);
    // Lets the pops of the arrival run out; otherwise an enabled Scaler below could be left over
    // from placing the card.
    Settle();
    Scaler& hpPop = Pop(monster, "HP");
    ASSERT_FALSE(hpPop.IsEnabled());
    monster.NotifyDataChange();
    EXPECT_FALSE(hpPop.IsEnabled()) << "an unchanged value neither redraws nor pops";

    monster.HP()->Remove(3);
    monster.NotifyDataChange();
    EXPECT_FALSE(Shown(monster, "HP"));
    // The slot's object is already inactive, yet its pop has been started: hiding and popping come
    // from the same change.
    EXPECT_TRUE(hpPop.IsEnabled());

    // A shown slot: one pop per change, none for a repeated notification.
    Scaler& damagePop = Pop(monster, "Damage");
    monster.Damage()->Remove(1);
    monster.NotifyDataChange();
    EXPECT_EQ(Number(monster, "Damage"), "1");
    EXPECT_TRUE(damagePop.IsEnabled());
    Settle();
    ASSERT_FALSE(damagePop.IsEnabled());
    monster.NotifyDataChange();
    EXPECT_FALSE(damagePop.IsEnabled());
}

TEST_F(CardViewTest, GreyedTextsTakeTheStandardGreyAndComeBackInTheirOwnColour) {
    ICard& monster = Monster(3, 2, 0);
    Text& damage = *Child(monster, "Damage").GetComponent<Text>();
    const Color own = damage.color;
    monster.View().SetPropTextEnable(false);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(damage.color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    monster.View().SetPropTextEnable(true);
    EXPECT_EQ(damage.color, own);
}

TEST_F(CardViewTest, BlockerShowsItsGroundOnceWhenItsTimeIsUp) {
    auto record = p.RecordAs<DataBlocker>(eCardType::Blocker);
    // One turn of life, so the single TurnChange below uses it up and brings the blocker to its
    // loot state.
    record->turn = 1;
    record->GroundSprite = p.t.resources.LoadSprite("Sprites/Blockers/Planks");
    ASSERT_NE(record->GroundSprite, nullptr);
    ICard& blocker = p.Place(kRight, record);
    EXPECT_TRUE(Shown(blocker, "LifeTime"));
    EXPECT_EQ(Number(blocker, "LifeTime"), "1");
    EXPECT_FALSE(Shown(blocker, "HP"));
    // Ends earlier pops, so that the face pop seen after the turn belongs to the change of
    // picture.
    Settle();

    TurnChange();
    ASSERT_EQ(blocker.State(), eCardState::Loot);
    EXPECT_EQ(blocker.View().Sprite(), record->GroundSprite);
    Scaler& facePop = Pop(blocker, "Face");
    EXPECT_TRUE(facePop.IsEnabled());
    Settle();
    // Notifying again in the loot state must not count as a new picture, so no second pop starts.
    blocker.NotifyDataChange();
    EXPECT_FALSE(facePop.IsEnabled());
}

TEST_F(CardViewTest, RandomBoxBreaksOnlyWhenItHadALifeTime) {
    auto timed = p.RecordAs<DataRandom>(eCardType::Random);
    // A life of one turn shows "1" and ends with one TurnChange. The gold of 0 keeps the Gold slot
    // hidden.
    timed->turn = 1;
    timed->gold = 0;
    timed->BrokenSprite = p.t.resources.LoadSprite("Sprites/Boxes/CrateBroken");
    ASSERT_NE(timed->BrokenSprite, nullptr);
    ICard& box = p.Place(kRight, timed);
    EXPECT_TRUE(Shown(box, "LifeTime"));
    EXPECT_FALSE(Shown(box, "Gold"));
    TurnChange();
    ASSERT_EQ(box.State(), eCardState::Loot);
    EXPECT_EQ(box.View().Sprite(), timed->BrokenSprite);

    auto untimed = p.RecordAs<DataRandom>(eCardType::Random);
    untimed->turn = 0;
    untimed->gold = 4;
    // The second box has a broken picture as well, so keeping its normal sprite can only come from
    // having no life time, not from lacking the other picture.
    untimed->BrokenSprite = timed->BrokenSprite;
    ICard& priced = p.Place(kRight, untimed);
    EXPECT_TRUE(Shown(priced, "Gold"));
    EXPECT_EQ(Number(priced, "Gold"), "4");
    EXPECT_FALSE(Shown(priced, "LifeTime"));
    // With no life time there is nothing for a turn to run out, so the state is changed directly.
    priced.ChangeState(eCardState::Loot);
    EXPECT_EQ(priced.View().Sprite(), untimed->Sprite);
}

TEST_F(CardViewTest, PoisonCardShowsItsDurationInTheLifeTimeSlotOnly) {
    auto record = p.RecordAs<DataPoison>(eCardType::Poison);
    record->duration = 4;
    ICard& poison = p.Place(kRight, record);
    EXPECT_TRUE(Shown(poison, "LifeTime"));
    EXPECT_EQ(Number(poison, "LifeTime"), "4");
    EXPECT_FALSE(Shown(poison, "Damage"));
}

TEST_F(CardViewTest, CardsStandOnTheBoardPanelsGrid) {
    const PlayPanel& panel = *p.GetStage().Object().GetWorld().FindAll<PlayPanel>().front();
    ICard& monster = Monster(3, 2, 0);
    const CardViewCreationParam& param = ViewOf(monster).Param();
    const Vector2 pivot = monster.GetSceneObject().Rect().pivot;
    // A card is positioned by its pivot, so the grid's start lies that share of a cell inside the
    // panel's offset. With a cell 100 wide and a pivot x of 0.5, it is 50 to the right of the
    // offset.
    ExpectNear(param.start, panel.Offset + Vector2::Scale(panel.CellSize, pivot));
    ExpectNear(param.interval, panel.CellSize + panel.InnerMargin);
    // The cell is row 2, column 3: the column multiplies the x interval and the row the y
    // interval. With cells 100 wide and a margin of 10, column 3 lies 330 to the right of the
    // start.
    ExpectNear(Place(monster), param.start + Vector2{3.0f * param.interval.x, 2.0f * param.interval.y});
    // The width is rounded up to a whole number, so a cell of 100.2 gives 101.
    EXPECT_EQ(monster.View().Width(), static_cast<int>(std::ceil(panel.CellSize.x)));
    EXPECT_NEAR(monster.GetSceneObject().WorldRect().size.y, panel.CellSize.y, 1e-3f);
}

TEST_F(CardViewTest, SlideIsLinearAndReportedOnceAtItsEnd) {
    ICard& card = Monster(3, 2, 0);
    CardView& view = ViewOf(card);
    std::vector<ICard*> moved;
    view.AddMovedListener([&moved](ICard& c) { moved.push_back(&c); });
    const Vector2 from = Place(card);
    const Vector2 to = from + Vector2{0.0f, view.Param().interval.y};

    view.Move({3, 3}, 0.1f);
    // 0.05 s of a 0.1 s slide is exactly half, so the card must be at the midpoint and no listener
    // may have been called.
    p.t.platform.StepFrame(p.t.world, 0.05f);
    const Vector2 half = Place(card);
    EXPECT_NEAR(half.y, (from.y + to.y) * 0.5f, 1e-3f);
    EXPECT_TRUE(moved.empty());
    // This brings the time to 0.11 s, past the end. The card must stop at the target and not
    // overshoot by the extra 0.01 s.
    p.t.platform.StepFrame(p.t.world, 0.06f);
    ExpectNear(Place(card), to);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.front(), &card);
    // Further frames must not report the finished slide again.
    p.t.Step(10);
    EXPECT_EQ(moved.size(), 1u);

    // A duration of zero neither moves the card nor calls the listeners, so it stays at row 3 and
    // the count remains 1.
    view.Move({2, 3}, 0.0f);
    p.t.Step(10);
    EXPECT_EQ(moved.size(), 1u) << "a slide of no length never starts";
    ExpectNear(Place(card), to);
}

TEST_F(CardViewTest, SlideAskedForBeforeTheLastEndedStartsAgainFromWhereThatOneBegan) {
    ICard& card = Monster(3, 2, 0);
    CardView& view = ViewOf(card);
    const Vector2 start = Place(card);
    view.Move({3, 3}, 0.2f);
    p.t.platform.StepFrame(p.t.world, 0.1f);
    // Makes sure the first slide is really under way, as starting from the original place would
    // otherwise look the same as starting from the current one.
    ASSERT_GT(Place(card).y, start.y + 1.0f);

    view.Move({1, 3}, 0.2f);
    EXPECT_EQ(view.MoveFrom(), CellIndex(2, 3));
    // 0.02 s of 0.2 s is a tenth. Counted from the halfway point that the first slide had reached,
    // the card would still be above its start instead of below it.
    p.t.platform.StepFrame(p.t.world, 0.02f);
    // One tenth of the way from the first slide's start down to (1, 3).
    EXPECT_NEAR(Place(card).y, start.y - 0.1f * view.Param().interval.y, 1e-3f);
}

TEST_F(CardViewTest, StrikeClipPlaysAroundTheCardsPlaceAndReturnsThere) {
    ICard& card = Monster(3, 2, 0);
    const Vector2 place = Place(card);
    card.View().PlayAnimation("AttackUp", true);
    EXPECT_TRUE(card.View().IsPlayAnimation());
    EXPECT_FLOAT_EQ(card.View().GetAnimationDuration(), 0.25f);
    // 0.1 s lies inside the clip's 0.25 s, so the card is caught away from its place: moved up,
    // but not sideways.
    p.t.platform.StepFrame(p.t.world, 0.1f);
    const Vector2 lunge = Place(card);
    EXPECT_FLOAT_EQ(lunge.x, place.x);
    EXPECT_GT(lunge.y, place.y + 10.0f);

    // Hurt while still lunging: the hurt clip plays around the card's place too.
    card.View().PlayAnimation("Damaged", true);
    // Long enough for the hurt clip to end. Had it taken the lunge position as its base, the card
    // would now rest above its place.
    p.t.StepSeconds(0.5f);
    EXPECT_FALSE(card.View().IsPlayAnimation());
    // With no clip playing, the duration reads as exactly zero.
    EXPECT_EQ(card.View().GetAnimationDuration(), 0.0f);
    ExpectNear(Place(card), place);
}

// The stage's answer to "does a card still play a clip" is the walk over its
// cards' views, whatever becomes of a card while its clip plays.
TEST_F(CardViewTest, TheStageSeesAPlayingClipExactlyWhileOneOfItsCardsPlaysOne) {
    Stage& stage = p.GetStage();
    const auto walk = [&stage] {
        return stage.Cards()->Any([](ICard& card) { return card.View().IsPlayAnimation(); });
    };
    // Compares both the walk over the cards and the stage's own answer with the expected value, so
    // the two cannot drift apart unnoticed. The text names the step that failed.
    const auto expect = [&](bool playing, const char* when) {
        EXPECT_EQ(walk(), playing) << when;
        EXPECT_EQ(stage.IsPlayAnimation(), playing) << when;
    };
    Settle();
    expect(false, "at rest");

    ICard& card = Monster(3, 2, 0);
    card.View().PlayAnimation("Damaged", true);
    expect(true, "playing");
    card.View().SetVisible(false);
    card.View().SetEnable(false);
    p.t.platform.StepFrame(p.t.world, 0.05f);
    // Neither hiding nor disabling the card stops its clip, so the stage must still report one.
    expect(true, "hidden and disabled");
    card.View().SetVisible(true);
    card.View().SetEnable(true);
    Settle();
    expect(false, "ended");

    // Taken off the board while its clip plays: no card of the stage plays one,
    // though its tree, given back to the pool, still does until it is reused.
    card.View().PlayAnimation("Damaged", true);
    // Bound before the card is removed, since the card itself is not used after that. Only the
    // tree's address is compared later.
    SceneObject& tree = card.GetSceneObject();
    stage.Cards()->RemoveCard(card, true);
    // One frame has to pass before the next monster can take over the tree.
    p.t.Step();
    expect(false, "taken off");
    ICard& next = Monster(4, 1, 0);
    EXPECT_EQ(&next.GetSceneObject(), &tree) << "the tree is reused";
    // The old clip must not carry over to the new card on the same tree.
    expect(false, "reused");
    next.View().PlayAnimation("AttackUp", true);
    expect(true, "the reused tree plays");
}

TEST_F(CardViewTest, StrikeDuringASlidePlaysAroundTheNewPlace) {
    ICard& card = Monster(3, 2, 0);
    CardView& view = ViewOf(card);
    const Vector2 to = Place(card) + Vector2{0.0f, view.Param().interval.y};
    view.Move({3, 3}, 0.1f);
    p.t.platform.StepFrame(p.t.world, 0.05f);
    // The clip starts halfway through the slide. It must follow the moving place: if it held on to
    // the position where it began, the card would not end at the target.
    card.View().PlayAnimation("Damaged", true);
    p.t.StepSeconds(0.5f);
    ExpectNear(Place(card), to);
}

// A card information dialog that only records what it is asked.
class FakeInfoDialog : public Component, public ICardInfoDialog {
public:
    // Like the screen's dialog, it is the world's card information service.
    void OnCreate() override { GetWorld().RegisterService<ICardInfoDialog>(*this); }
    // Paired with the registration in OnCreate, so the world does not keep a service whose object
    // is gone.
    void OnDestroy() override { GetWorld().UnregisterService<ICardInfoDialog>(*this); }
    void Init() override { calls.push_back("Init"); }
    void SetCard(ICard&) override { calls.push_back("SetCard"); }
    void SetItemBuy(const DataItemGoods&) override {}
    void Show() override {
        calls.push_back("Show");
        visible = true;
    }
    bool IsVisible() const override { return visible; }

    std::vector<std::string> calls;
    // Set by Show and cleared by the test itself, which is how the dialog is closed here.
    bool visible = false;
};

TEST_F(CardViewTest, LongPressOpensTheInformationDialogAndTapsWaitUntilItCloses) {
    auto& dialog = p.t.world.CreateObject("CardInfoDialog").AddComponent<FakeInfoDialog>();
    ICard& card = Monster(3, 2, 0);
    CardView& view = ViewOf(card);
    int taps = 0;
    view.AddClickedListener([&taps](ICard&) { ++taps; });
    p.t.platform.Audio().ClearPlays();

    view.OnPointerHold();
    // The order matters as much as the calls: the dialog is initialised, then given its card, and
    // only then shown.
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"Init", "SetCard", "Show"}));
    EXPECT_EQ(p.t.platform.Audio().ClipNames(), std::vector<std::string>{"Sounds/Click"});
    view.OnPointerClick();
    // The click arrives while the dialog is visible, so it is dropped, not kept for later: after
    // closing, one more click gives a count of 1, not 2.
    EXPECT_EQ(taps, 0);
    dialog.visible = false;
    view.OnPointerClick();
    EXPECT_EQ(taps, 1);
}

TEST_F(CardViewTest, PlayersTapOnTheCardReachesItsTapListeners) {
    ICard& card = Monster(3, 2, 0);
    std::vector<ICard*> taps;
    card.View().AddClickedListener([&taps](ICard& c) { taps.push_back(&c); });
    p.t.Step();
    const Vector2 where = card.Position();
    // The press and the release each get a frame of their own, so the tap comes in through the
    // platform's input instead of a direct call to OnPointerClick.
    p.t.platform.Input().MouseDown(where);
    p.t.Step();
    p.t.platform.Input().MouseUp(where);
    p.t.Step();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps.front(), &card);
}

TEST_F(CardViewTest, SetAsLastDrawsTheCardAboveTheOthers) {
    ICard& card = Monster(3, 2, 0);
    SceneObject& panel = *card.GetSceneObject().Parent();
    // Puts the card first among its siblings, so that SetAsLast has something to change even if
    // the card was last already.
    card.GetSceneObject().SetSiblingIndex(0);
    card.View().SetAsLast();
    EXPECT_EQ(panel.Children().back().get(), &card.GetSceneObject());
    // Asked again, nothing moves.
    const std::vector<std::shared_ptr<SceneObject>> order = panel.Children();
    card.View().SetAsLast();
    EXPECT_EQ(panel.Children(), order);
}

TEST_F(CardViewTest, EnablingReachesTheControlsUnderActiveObjectsOnly) {
    ICard& card = Monster(5, 2, 0);
    // A second control under a hidden slot, made before the view is first enabled.
    SceneObject& slot = Child(card, "Armor");
    Button& hidden = slot.AddChild("Extra").AddComponent<Button>();
    slot.SetActive(false);
    Button& face = *Child(card, "Face").GetComponent<Button>();

    card.View().SetEnable(false);
    EXPECT_FALSE(face.interactable);
    EXPECT_FALSE(card.View().IsEnable());
    EXPECT_TRUE(hidden.interactable) << "a control under an inactive object is left as it is";

    slot.SetActive(true);
    // The view is already disabled here, yet the call must still reach the button that has become
    // active since. Returning early on an unchanged state would leave it interactable.
    card.View().SetEnable(false);
    EXPECT_FALSE(hidden.interactable);
    card.View().SetEnable(true);
    EXPECT_TRUE(face.interactable);
    EXPECT_TRUE(hidden.interactable);
}

}  // namespace
