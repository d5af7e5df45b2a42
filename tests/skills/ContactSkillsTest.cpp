/*
 * Pins down what happens when the hero and a card meet: the hero's strike, a monster's strike, and
 * the effect of an item used on the hero. Tests set the figures of a card's record, place it
 * beside the hero, act through Strike or Touch, and compare totals, sounds and log lines. Those
 * that go through p.Play check a whole tap, including who acts first and where the hero ends. A
 * strike answers Continue, so the other side may still act, while an item answers Stop.
 */
#include "cards/RulesFixture.h"

#include "cards/BuffPoison.h"
#include "cards/CardRandom.h"
#include "cards/IInventory.h"
#include "data/DataAntidote.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataPoison.h"
#include "data/DataPotion.h"
#include "data/DataRandom.h"
#include "data/DataShield.h"
#include "data/DataWeapon.h"
#include "skills/ISkill.h"

namespace {

class ContactSkillsTest : public RulesFixture {
protected:
    // The hero's plain strike on `target`, ready again for the next case.
    SkillResult Strike(ICard& target) {
        // Several strikes fall within one turn here, and a cool-down left from the one before
        // could refuse the next.
        Hero().CurrentSkill()->ResetCool();
        return Hero().UseSkill(target);
    }
    // What an item card does to the hero when touched.
    SkillResult Touch(ICard& item) {
        // Cues then holds the sounds of this touch alone. The item is the user and the hero the
        // target, the reverse of Strike.
        ClearCues();
        return item.UseSkill(Hero());
    }
    // Null when the hero carries no poison, since a dynamic_cast of a null pointer gives null.
    const BuffPoison* Poison() const { return dynamic_cast<const BuffPoison*>(Hero().GetBuff(eBuffType::Poison)); }
};

TEST_F(ContactSkillsTest, ArmourAbsorbsTheHerosStrikePointForPoint) {
    struct Case {
        int damage, armor, hp;
        int armorAfter, hpAfter;
        std::string floater, log;
    };
    // Armour is used up first: of 5 damage, armour 2 takes 2 and the other 3 bring the hit points
    // from 10 to 7. Damage 3 against armour 5 leaves the hit points alone. The floater adds up
    // what armour and hit points really lost.
    const std::vector<Case> cases{
        {5, 2, 10, 0, 7, "-5", "HP 10->7, Armor 2->0"},
        {3, 5, 6, 2, 6, "-3", "HP 6->6, Armor 5->2"},
        {4, 0, 2, 0, 0, "-2", "HP 2->0, Armor 0->0"},  // the excess is not shown
    };
    for (const Case& c : cases) {
        Hero().Damage()->SetBase(c.damage);
        // MonsterRecord takes hit points, damage and armour, in that order.
        ICard& monster = Place(kRight, MonsterRecord(c.hp, 1, c.armor));
        p.log.Clear();
        ClearCues();
        EXPECT_EQ(Strike(monster).type, eSkillContinue::Continue);
        EXPECT_EQ(Total(monster.Armor()), c.armorAfter) << c.log;
        EXPECT_EQ(Total(monster.HP()), c.hpAfter) << c.log;
        ASSERT_FALSE(DamageFloaters().empty());
        EXPECT_EQ(DamageFloaters().back(), c.floater);
        EXPECT_TRUE(p.log.Contains(c.log)) << c.log;
        EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Attack"});
        EXPECT_TRUE(monster.View().IsPlayAnimation());
    }
}

TEST_F(ContactSkillsTest, ATappedMonsterStrikesFirstAndTheHeroAnswers) {
    CardHero& hero = Hero();
    hero.Damage()->SetBase(5);
    // Base armour would swallow the monster's strike whole, so it is removed to make the loss
    // visible.
    hero.Armor()->SetBase(0);
    ICard& monster = Place(kRight, MonsterRecord(10, 3, 2));
    // The hit points are read once the board has settled, so that only the tap can change them.
    ASSERT_TRUE(p.RunUntilRest());
    const int hp = Total(hero.HP());
    p.log.Clear();
    ASSERT_TRUE(p.Play(kRight));
    // One tap brings both strikes. The monster deals 3; the hero's 5 lose 2 to armour and take 3
    // of the 10 hit points. The monster survives and keeps its cell, so the hero stays where he
    // was.
    EXPECT_EQ(Total(hero.HP()), hp - 3);
    EXPECT_EQ(Total(monster.HP()), 7);
    EXPECT_TRUE(p.log.Contains("HP 10->7, Armor 2->0"));
    EXPECT_EQ(hero.Index(), kHeroCell);
}

TEST_F(ContactSkillsTest, ATappedItemActsOnTheHeroWhoStepsOntoItsCell) {
    auto record = Record<DataWeapon>(eCardType::Weapon);
    record->damage = 2;
    Place(kRight, record);
    ASSERT_TRUE(p.RunUntilRest());
    const int damage = Total(Hero().Damage());
    ASSERT_TRUE(p.Play(kRight));
    EXPECT_EQ(Total(Hero().Damage()), damage + 2);
    // The touched weapon is spent and no longer holds the cell, so the hero moves in, unlike after
    // a strike on a living monster.
    EXPECT_EQ(Hero().Index(), kRight);
}

TEST_F(ContactSkillsTest, OnePointOfShieldAbsorbsAWholeMonsterStrike) {
    CardHero& hero = Hero();
    hero.Armor()->SetBase(0);
    // A shield is kept apart from base armour. Its one point takes the whole strike of 6 and is
    // used up by it.
    hero.AddShield(1);
    const int hp = Total(hero.HP());
    ICard& monster = Place(kRight, MonsterRecord(20, 6, 0));
    EXPECT_EQ(monster.UseSkill(hero).type, eSkillContinue::Continue);
    EXPECT_EQ(Total(hero.Armor()), 0);
    EXPECT_EQ(Total(hero.HP()), hp);
    // The armour total is 0 already; the worn-out shield is looked up in the equipment only after
    // this notification.
    hero.NotifyDataChange();
    EXPECT_EQ(hero.GetEquip(eEquipType::Shield), nullptr);
    // The monster has to strike again in the same turn. With no armour left, all 6 points reach
    // the hero.
    monster.CurrentSkill()->ResetCool();
    monster.UseSkill(hero);
    EXPECT_EQ(Total(hero.HP()), hp - 6);
}

TEST_F(ContactSkillsTest, TheHerosOwnArmourTakesEveryMonsterStrike) {
    CardHero& hero = Hero();
    // Base armour is not worn down the way a shield is: three strikes of 6 leave both its 2 points
    // and the hit points unchanged.
    hero.Armor()->SetBase(2);
    const int hp = Total(hero.HP());
    ICard& monster = Place(kRight, MonsterRecord(20, 6, 0));
    for (int i = 0; i < 3; ++i) {
        monster.CurrentSkill()->ResetCool();
        monster.UseSkill(hero);
    }
    EXPECT_EQ(Total(hero.HP()), hp);
    EXPECT_EQ(Total(hero.Armor()), 2);
}

TEST_F(ContactSkillsTest, AWeaponAddsItsDamageToTheRemainingBonus) {
    // A weapon adds to the bonus where a shield replaces it: 2 plus 3 gives a bonus of 5, and the
    // total rises by the new 3 alone.
    Hero().AddWeapon(2);
    const int damage = Total(Hero().Damage());
    auto record = Record<DataWeapon>(eCardType::Weapon);
    record->damage = 3;
    ICard& weapon = Place(kRight, record);
    p.log.Clear();
    EXPECT_EQ(Touch(weapon).type, eSkillContinue::Stop);
    EXPECT_EQ(Hero().Damage()->GetOption()->value, 5);
    EXPECT_EQ(Total(Hero().Damage()), damage + 3);
    EXPECT_TRUE(p.log.Contains("Damage Up 3"));
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Equip"});
    // The card's own figure drops to 0 once it has been used, which marks it as spent.
    EXPECT_EQ(Total(weapon.Damage()), 0);
}

TEST_F(ContactSkillsTest, AShieldNoStrongerThanTheWornOneIsRefused) {
    Hero().AddShield(3);
    const int armor = Total(Hero().Armor());
    auto record = Record<DataShield>(eCardType::Shield);
    // Equal strength is already refused: 3 against a worn 3 plays the miss sound, changes no
    // armour and logs nothing.
    record->armor = 3;
    ICard& shield = Place(kRight, record);
    p.log.Clear();
    EXPECT_EQ(Touch(shield).type, eSkillContinue::Stop);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Miss"});
    EXPECT_EQ(Total(Hero().Armor()), armor);
    EXPECT_TRUE(p.log.Lines().empty());
}

TEST_F(ContactSkillsTest, AStrongerShieldReplacesTheWornOne) {
    Hero().AddShield(1);
    const int armor = Total(Hero().Armor());
    auto record = Record<DataShield>(eCardType::Shield);
    // The new 3 takes the place of the worn 1 instead of adding to it, so the total and the log
    // line both show a gain of 2, not 3.
    record->armor = 3;
    ICard& shield = Place(kRight, record);
    p.log.Clear();
    Touch(shield);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Equip"});
    EXPECT_EQ(Hero().Armor()->GetOption()->value, 3);
    EXPECT_EQ(Total(Hero().Armor()), armor + 2);
    EXPECT_TRUE(p.log.Contains("Armor Up 2"));
    EXPECT_EQ(Total(shield.Armor()), 0);
}

TEST_F(ContactSkillsTest, APotionHealsAHurtHeroAndTheExcessIsLost) {
    Hero().HP()->SetBase(10);
    // The hero stands at 8 of 10. The potion's 5 would make 13, so 3 points are lost; the maximum
    // does not grow and nothing is stored.
    Hero().HP()->Remove(2);
    auto record = Record<DataPotion>(eCardType::Potion);
    record->hp = 5;
    ICard& potion = Place(kRight, record);
    EXPECT_EQ(Touch(potion).type, eSkillContinue::Stop);
    EXPECT_EQ(Total(Hero().HP()), 10);
    EXPECT_EQ(Max(Hero().HP()), 10);
    EXPECT_EQ(Hero().Inventory()->ItemCount(), 0);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Eat"});
    EXPECT_EQ(Total(potion.HP()), 0);
    EXPECT_FALSE(potion.IsAlive());
}

TEST_F(ContactSkillsTest, APotionAtFullHealthGoesToTheInventoryOrIsLost) {
    // The hero is at full health, so a potion is stored instead of drunk. The third one fills the
    // inventory, and the fourth below finds no room.
    for (int i = 0; i < 3; ++i) {
        Touch(Place(kRight, eCardType::Potion));
        EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Inventory"});
    }
    EXPECT_EQ(Hero().Inventory()->ItemCount(), 3);
    ICard& lost = Place(kRight, eCardType::Potion);
    Touch(lost);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Miss"});
    EXPECT_EQ(Hero().Inventory()->ItemCount(), 3);
    // The potion is spent although it neither healed nor was stored.
    EXPECT_EQ(Total(lost.HP()), 0);
}

TEST_F(ContactSkillsTest, AHeartRaisesTheMaximum) {
    Hero().HP()->SetBase(10);
    // The hero goes from 5 of 10 to 6 of 12. The maximum gains the heart's full 2 points and the
    // current value only 1, so he stays at half health.
    Hero().HP()->Remove(5);
    auto record = Record<DataHeart>(eCardType::Heart);
    record->hp = 2;
    ICard& heart = Place(kRight, record);
    EXPECT_EQ(Touch(heart).type, eSkillContinue::Stop);
    EXPECT_EQ(Total(Hero().HP()), 6);
    EXPECT_EQ(Max(Hero().HP()), 12);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Up1"});
    EXPECT_EQ(Total(heart.HP()), 0);
}

TEST_F(ContactSkillsTest, AnAntidoteCuresOrGoesToTheInventory) {
    // The arguments are the turns left, the target, the damage per tick and whether it has begun
    // to tick.
    Hero().AddBuff(std::make_shared<BuffPoison>(3, &Hero(), 1, false));
    Touch(Place(kRight, Record<DataAntidote>(eCardType::Antidote)));
    EXPECT_FALSE(Hero().HasBuff(eBuffType::Poison));
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Heal"});
    EXPECT_EQ(Hero().Inventory()->ItemCount(), 0);

    // The first antidote removed the poison, so this one has nothing to cure and is stored.
    EXPECT_EQ(Touch(Place(kRight, Record<DataAntidote>(eCardType::Antidote))).type, eSkillContinue::Stop);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Inventory"});
    EXPECT_EQ(Hero().Inventory()->ItemCount(), 1);
}

TEST_F(ContactSkillsTest, APoisonCardPoisonsAHeroWithoutPoison) {
    auto record = Record<DataPoison>(eCardType::Poison);
    record->duration = 3;
    record->tick_damage = 2;
    ICard& poison = Place(kRight, record);
    EXPECT_EQ(Touch(poison).type, eSkillContinue::Stop);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Poison"});
    ASSERT_NE(Poison(), nullptr);
    EXPECT_EQ(Poison()->RemainDuration(), 3);
    EXPECT_EQ(Poison()->TickDamage(), 2);
    // A poison caught by a hero without one has not begun to tick; the flag is set only where it
    // takes over from a ticking one.
    EXPECT_FALSE(Poison()->IsStarted());
    EXPECT_EQ(Poison()->Target(), &Hero());
    EXPECT_EQ(Total(poison.Damage()), 0);
}

TEST_F(ContactSkillsTest, AStrongerPoisonReplacesATickingOneWithATurnAdded) {
    // The worn poison has 1 turn of 2 damage left, 2 in all, and the new one brings 3 times 2, or
    // 6, so it wins. As the old one was already ticking, the new one gets a turn more, 3 + 1 = 4,
    // and counts as started.
    Hero().AddBuff(std::make_shared<BuffPoison>(1, &Hero(), 2, true));
    auto record = Record<DataPoison>(eCardType::Poison);
    record->duration = 3;
    record->tick_damage = 2;
    Touch(Place(kRight, record));
    ASSERT_NE(Poison(), nullptr);
    EXPECT_EQ(Poison()->RemainDuration(), 4);
    EXPECT_EQ(Poison()->TickDamage(), 2);
    EXPECT_TRUE(Poison()->IsStarted());
}

TEST_F(ContactSkillsTest, APoisonNoWorseThanTheWornOneChangesNothing) {
    auto worn = std::make_shared<BuffPoison>(3, &Hero(), 2, true);  // 6 left
    Hero().AddBuff(worn);
    auto record = Record<DataPoison>(eCardType::Poison);
    record->duration = 2;
    record->tick_damage = 3;  // 6 in all: not more harm
    Touch(Place(kRight, record));
    // Comparing pointers shows that the worn buff itself is still there, not a new one with the
    // same figures.
    EXPECT_EQ(Hero().GetBuff(eBuffType::Poison), worn.get());
    EXPECT_EQ(worn->RemainDuration(), 3);
}

TEST_F(ContactSkillsTest, GoldGoesIntoThePurseAndScoresOnePointAPiece) {
    Hero().AddGold(10);
    auto record = Record<DataGold>(eCardType::Gold);
    // Equal bounds leave 7 as the only possible amount.
    record->min = record->max = 7;
    ICard& gold = Place(kRight, record);
    // Both figures are read after the first 10 gold were added, so the differences below hold the
    // card's 7 alone.
    const int score = Props().Score;
    const int total = Props().TotalGold;
    EXPECT_EQ(Touch(gold).type, eSkillContinue::Stop);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Coin"});
    EXPECT_EQ(Total(Hero().Gold()), 17);
    EXPECT_EQ(Props().Gold, 17);
    EXPECT_EQ(Props().TotalGold, total + 7);
    EXPECT_EQ(Props().Score, score + 7);
    EXPECT_EQ(Total(gold.Gold()), 0);
}

TEST_F(ContactSkillsTest, AFreeBoxOpensWithTheDoorAndBecomesItsContent) {
    auto record = Record<DataRandom>(eCardType::Random);
    // With no price the door sound is played; a paid box plays the coin sound instead.
    record->gold = 0;
    record->SpawnType = eCardType::Potion;
    ICard& box = Place(kRight, record);
    EXPECT_EQ(Touch(box).type, eSkillContinue::Stop);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Door"});
    // The content is a new card in the same cell, so the cell is read again; box still refers to
    // the old card, which is now hidden.
    ICard* content = p.At(kRight);
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content, &box);
    EXPECT_EQ(content->Type(), eCardType::Potion);
    EXPECT_TRUE(content->View().IsVisible());
    EXPECT_FALSE(box.View().IsVisible());
}

TEST_F(ContactSkillsTest, APaidBoxTakesItsPriceFromThePurse) {
    // 8 gold cover the price of 5 and leave 3, both in the hero's purse and in the stage's
    // figures.
    Hero().AddGold(8);
    auto record = Record<DataRandom>(eCardType::Random);
    record->gold = 5;
    record->SpawnType = eCardType::Weapon;
    ICard& box = Place(kRight, record);
    EXPECT_EQ(Touch(box).type, eSkillContinue::Stop);
    EXPECT_EQ(Cues(), std::vector<std::string>{"Sounds/Coin"});
    EXPECT_EQ(Total(Hero().Gold()), 3);
    EXPECT_EQ(Props().Gold, 3);
    ASSERT_NE(p.At(kRight), nullptr);
    EXPECT_EQ(p.At(kRight)->Type(), eCardType::Weapon);
}

TEST_F(ContactSkillsTest, BlockersAndTrashEndTheContactBeforeTheHeroStrikes) {
    const int hp = Total(Hero().HP());
    for (eCardType type : {eCardType::Blocker, eCardType::Trash}) {
        ICard& card = Place(kRight, type);
        // In a contact the skill of higher priority goes first, so the Stop of these cards comes
        // before the hero could strike them.
        EXPECT_GT(card.CurrentSkill()->Priority(), Hero().CurrentSkill()->Priority());
        EXPECT_EQ(Touch(card).type, eSkillContinue::Stop) << ToString(type);
        EXPECT_TRUE(Cues().empty());
    }
    EXPECT_EQ(Total(Hero().HP()), hp);
}

}  // namespace
