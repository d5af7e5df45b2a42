/*
 * Checks the offer dialog that sells three fixed goods and one surprise for the hero's gold. Each
 * test builds an offer from short specs, gives the hero gold, deals the offer to the stage and
 * lets the stage open the dialog. It then clicks slots and confirms or closes, and reads the
 * outcome from the hero's gold, the stage's own gold count and the system message. Dealing and
 * showing are separate steps, so one offer can be shown twice.
 */
#include "support/PlayFixture.h"

#include "board/CardStat.h"
#include "board/ClampedInt.h"
#include "cards/CardHero.h"
#include "cards/IInventory.h"
#include "core/GVar.h"
#include "core/TextFormat.h"
#include "data/DataItemBuy.h"
#include "data/DataItemGoods.h"
#include "data/DataPotion.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "view/ICardInfoDialog.h"
#include "view/SystemMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the slots ask of the card information dialog.
class FakeInfoDialog : public Component, public ICardInfoDialog {
public:
    // Like the screen's dialog, it is the world's card information service.
    void OnCreate() override { GetWorld().RegisterService<ICardInfoDialog>(*this); }
    // Takes the service back when the object goes, so that the world keeps no reference to a
    // destroyed dialog.
    void OnDestroy() override { GetWorld().UnregisterService<ICardInfoDialog>(*this); }
    void Init() override { ++inits; }
    void SetCard(ICard&) override {}
    void SetItemBuy(const DataItemGoods& goods) override { shown = &goods; }
    void Show() override { visible = true; }
    bool IsVisible() const override { return visible; }

    int inits = 0;
    // Holds the address of the goods, not a copy, so a test can check that the slot passed on the
    // very record of the offer. The offer must outlive the comparison.
    const DataItemGoods* shown = nullptr;
    bool visible = false;
};

// What a test varies in one item of an offer. The dice value is the weight in the surprise draw: 0
// for the fixed goods and 1 for the surprise.
struct GoodsSpec {
    std::string type;
    int value;
    int price;
    int dice;
};

class ItemBuyTest : public ::testing::Test {
protected:
    DataItemGoodsRef Goods(int id, const GoodsSpec& spec) {
        auto goods = std::make_shared<DataItemGoods>();
        goods->id = id;
        goods->type = spec.type;
        goods->value = spec.value;
        goods->price = spec.price;
        goods->dice = spec.dice;
        goods->path = "Sprites/Items/Axe";
        // The record is not read from a file, so the step that follows loading is run by hand,
        // once the fields are filled.
        goods->PostSerialize(play.t.resources);
        return goods;
    }

    // An offer of three fixed goods; the surprise pool holds them and `surprise`, which alone has weight.
    DataItemBuyRef Offer(const GoodsSpec& a, const GoodsSpec& b, const GoodsSpec& c, const GoodsSpec& surprise) {
        // The position of an argument decides its id: a, b and c get 1 to 3, which the offer names
        // as its fixed goods, and the surprise gets 4.
        const std::vector<DataItemGoodsRef> items{Goods(1, a), Goods(2, b), Goods(3, c), Goods(4, surprise)};
        auto offer = std::make_shared<DataItemBuy>();
        offer->group = 1;
        offer->id1 = 1;
        offer->id2 = 2;
        offer->id3 = 3;
        // All four ids are in the pool, but with weights 0, 0, 0 and 1 the draw can only give id
        // 4, which keeps the tests repeatable.
        offer->ad_randoms = std::vector<int>{1, 2, 3, 4};
        offer->SetItems(items);
        offer->PostSerialize(play.t.resources);
        return offer;
    }

    // The gold is added first because the dialog's message and the slots' availability depend on
    // it. Calling this twice in a test would add the gold twice.
    void Open(const DataItemBuyRef& offer, int gold) {
        play.Hero().AddGold(gold);
        play.GetStage().DealOffer(offer);
        ShowOffer();
    }

    // The stage opens its offer after the boss kill's delay.
    void ShowOffer() {
        play.GetStage().ShowItemBuyDelay(0.0f);
        play.t.Step(2);
        // A failed ASSERT leaves only this helper. The calling test goes on with a dialog that is
        // not open.
        ASSERT_TRUE(dialog.IsVisible());
    }

    ItemBuySlot& Slot(int i) const { return *dialog.Slots().at(i); }
    int Gold() const { return static_cast<int>(*play.Hero().Gold()); }
    std::string Text(const char* key, int value) const { return TextFormat::Format(GVar::Texts().Find(key), value); }
    // The qualified name is needed because the fixture's own Text function hides the engine's type
    // of that name.
    const ::Text* Message() const {
        return play.t.world.FindAll<SystemMessage>().front()->Object().GetComponentInChildren<::Text>();
    }

    // Must stay declared before the dialog reference, which is initialised from its stage.
    PlayFixture play;
    ItemBuyDialog& dialog = *play.GetStage().GetItemBuyDialog();
};

TEST_F(ItemBuyTest, SlotsTheHeroCannotPayAreShownAtHalfOpacity) {
    // The lower-case "heart" is deliberate input: the slot is expected to report the Heart type
    // all the same.
    Open(Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"heart", 4, 0, 0}, {"Gold", 25, 0, 1}), 50);
    ASSERT_EQ(dialog.Slots().size(), 4u);
    EXPECT_EQ(dialog.MessageText()->text, Text("itembuy_message", 50));
    EXPECT_TRUE(Slot(0).IsAvailable());
    EXPECT_FALSE(Slot(1).IsAvailable());
    EXPECT_TRUE(Slot(2).IsAvailable());
    EXPECT_TRUE(Slot(3).IsAvailable());
    EXPECT_EQ(Slot(1).Picture()->color.a, 0.5f);
    EXPECT_EQ(Slot(1).PriceText()->color.a, 0.5f);
    EXPECT_EQ(Slot(0).Picture()->color.a, 1.0f);
    EXPECT_EQ(Slot(2).Type(), eCardType::Heart);

    EXPECT_EQ(Slot(0).EffectText()->text, Text("itembuy_weapon_format", 2));
    EXPECT_EQ(Slot(1).PriceText()->text, Text("itembuy_price", 60));
    // The surprise slot shows a general text, no price and its own picture, while its data already
    // holds the drawn goods worth 25.
    EXPECT_EQ(Slot(3).EffectText()->text, GVar::Texts().Find("itembuy_random"));
    EXPECT_TRUE(Slot(3).PriceText()->text.empty());
    EXPECT_EQ(Slot(3).Picture()->sprite, Slot(3).RandomImage);
    EXPECT_EQ(Slot(3).Data()->value, 25);
}

TEST_F(ItemBuyTest, TakingAnItemThatIsTooDearKeepsTheDialogOpenAndTheGold) {
    Open(Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"Heart", 4, 0, 0}, {"Gold", 25, 0, 1}), 50);
    // The button's state is read after a few frames, both before and after the selection, to give
    // the dialog time to update it.
    play.t.Step(3);
    EXPECT_FALSE(dialog.OkButton()->interactable);
    Slot(1).OnPointerClick({});
    play.t.Step(3);
    EXPECT_TRUE(dialog.OkButton()->interactable);
    // The price of 60 exceeds the 50 gold, so confirming changes nothing and the slot stays
    // selected.
    dialog.OnOK();
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(dialog.GetSelected(), &Slot(1));
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(play.GetStage().Props().Gold, 50);
}

TEST_F(ItemBuyTest, TakingAFixedItemPaysItsPriceAndGivesItToTheHero) {
    Open(Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"Heart", 4, 0, 0}, {"Gold", 25, 0, 1}), 50);
    const int damage = static_cast<int>(*play.Hero().Damage());
    Slot(0).OnPointerClick({});
    dialog.OnOK();
    EXPECT_FALSE(dialog.IsVisible());
    // 50 gold less the price of 30 leaves 20, and the stage's count has to agree with the hero's.
    EXPECT_EQ(Gold(), 20);
    EXPECT_EQ(play.GetStage().Props().Gold, 20);
    EXPECT_EQ(static_cast<int>(*play.Hero().Damage()), damage + 2);
    EXPECT_EQ(Message()->text, Text("itembuy_weapon_get", 2));
    EXPECT_EQ(Message()->color, Color::White());
}

TEST_F(ItemBuyTest, TheSurpriseIsFreeAndChangesTheGoldOnlyWhenItIsGold) {
    Open(Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"Heart", 4, 0, 0}, {"Shield", 2, 40, 1}), 50);
    Slot(3).OnPointerClick({});
    dialog.OnOK();
    EXPECT_FALSE(dialog.IsVisible());
    // The surprise has a price of 40 in its record, yet none of it is charged.
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Message()->text, Text("itembuy_shield_get", 2));

    // Dealt directly and not through Open, which would add gold again. The surprise brings 25 to
    // the 50 left, and its price of 70 is ignored: 75.
    play.GetStage().DealOffer(Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"Heart", 4, 0, 0}, {"Gold", 25, 70, 1}));
    ShowOffer();
    Slot(3).OnPointerClick({});
    dialog.OnOK();
    EXPECT_EQ(Gold(), 75);
    EXPECT_EQ(play.GetStage().Props().Gold, 75);
}

TEST_F(ItemBuyTest, APotionThatCanNeitherHealNorBeCarriedIsPaidBackAsGold) {
    const auto potion = play.RecordAs<DataPotion>(eCardType::Potion);
    // A full inventory and full health together leave a potion no use, which is the case under
    // test.
    while (!play.Hero().Inventory()->IsFull()) {
        ASSERT_TRUE(play.Hero().AddPotion(potion));
    }
    ASSERT_TRUE(play.Hero().HP()->IsMax());
    Open(Offer({"Potion", 5, 30, 0}, {"Potion", 5, 0, 0}, {"Heart", 4, 0, 0}, {"Gold", 25, 0, 1}), 50);
    // Both potions are within the hero's means, at 30 and 0 gold, so availability depends on more
    // than the price. Unlike an item that is too dear, they can still be taken.
    EXPECT_FALSE(Slot(0).IsAvailable());
    EXPECT_FALSE(Slot(1).IsAvailable());

    Slot(0).OnPointerClick({});
    dialog.OnOK();
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(Gold(), 50);  // 30 paid, 30 given back
    EXPECT_EQ(Message()->text, Text("itembuy_gold_get", 30));

    // Shows the same offer again without dealing, so slot 1 still holds the free potion.
    ShowOffer();
    Slot(1).OnPointerClick({});
    dialog.OnOK();
    EXPECT_EQ(Gold(), 51);  // a free potion is worth at least 1
    EXPECT_EQ(Message()->text, Text("itembuy_gold_get", 1));
}

TEST_F(ItemBuyTest, OkWithoutASelectionIsAMiss) {
    Open(Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"Heart", 4, 0, 0}, {"Gold", 25, 0, 1}), 50);
    // Forgets the sounds played while the dialog opened, so that the list below holds only what
    // OnOK plays.
    play.t.platform.Audio().ClearPlays();
    dialog.OnOK();
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(play.t.platform.Audio().ClipNames(), std::vector<std::string>{"Sounds/Miss"});
}

TEST_F(ItemBuyTest, HoldingAFixedSlotShowsItsGoodsAndTheSurpriseStaysSecret) {
    // Added before the offer opens, so the service is registered by the time a slot is held.
    auto& info = play.t.world.CreateObject("CardInfoDialog").AddComponent<FakeInfoDialog>();
    const DataItemBuyRef offer = Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"Heart", 4, 0, 0}, {"Gold", 25, 0, 1});
    Open(offer, 50);
    Slot(3).OnPointerHold();
    EXPECT_FALSE(info.visible);
    Slot(1).OnPointerHold();
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(info.inits, 1);
    EXPECT_EQ(info.shown, offer->Goods2.get());
    // A click after a hold still selects the slot.
    Slot(1).OnPointerClick({});
    EXPECT_EQ(dialog.GetSelected(), &Slot(1));
}

TEST_F(ItemBuyTest, ClosingTakesNothing) {
    Open(Offer({"Weapon", 2, 30, 0}, {"Shield", 3, 60, 0}, {"Heart", 4, 0, 0}, {"Gold", 25, 0, 1}), 50);
    // An affordable item is selected first, to show that closing does not buy the selection.
    Slot(0).OnPointerClick({});
    dialog.RequestClose();
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(Gold(), 50);
}

}  // namespace
