/*
 * Turns a stage into one ordered stream of named values that a sink takes in as it comes. Walk
 * starts with the random stream and the counters, then goes through stage, factory, cards and
 * offer, handing the larger parts to the helper templates above it. The order of the calls is part
 * of the result, so moving, adding or dropping one changes what the state is taken to be. Whatever
 * opens an Object or a List must close it with End on each path, and the code only reads the
 * stage.
 */
#include "command/RuleState.h"

#include "cards/BuffPoison.h"
#include "cards/CardMonster.h"
#include "cards/IInventory.h"
#include "command/StateDump.h"
#include "command/StateHash.h"
#include "data/DataCard.h"
#include "data/DataItemBuy.h"
#include "data/eCardType.h"
#include "data/eSkillType.h"
#include "engine/Random.h"
#include "skills/ISkill.h"
#include "skills/SelectMode.h"
#include "stage/CardFactory.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <array>
#include <string>

namespace {

std::string StateName(eCardState state) {
    switch (state) {
        case eCardState::Normal: return "Normal";
        case eCardState::Loot: return "Loot";
        case eCardState::Destroy: return "Destroy";
    }
    // A value outside the three enumerators comes out as its number, so 7 gives "7". With no
    // default case, compilers that check enum switches can point out a newly added enumerator.
    return std::to_string(static_cast<int>(state));
}

std::string SelectModeName(eSelectMode mode) {
    switch (mode) {
        case eSelectMode::None: return "None";
        case eSelectMode::Normal: return "Normal";
        case eSelectMode::Skill: return "Skill";
    }
    return std::to_string(static_cast<int>(mode));
}

// A statistic as its base then its bonus layers, each [value, min, max].
template <typename Sink>
void Stat(Sink& sink, std::string_view name, const CardStatRef& stat) {
    // A missing statistic is written as Null, which keeps it apart from one that exists without
    // bonus layers, a list of one entry.
    if (!stat) {
        sink.Null(name);
        return;
    }
    const auto& options = stat->Options();
    // The size is announced before the entries, so it has to match the Bounded calls below: a base
    // with two layers gives 3.
    sink.List(name, 1 + options.size());
    const ClampedInt& base = stat->Base();
    sink.Bounded("", base.value, base.min, base.max);
    for (const ClampedIntRef& option : options) {
        sink.Bounded("", option->value, option->min, option->max);
    }
    sink.End();
}

// A record by its picture path, which names it within its kind's table.
template <typename Sink>
void Record(Sink& sink, const DataCard* record) {
    if (record) {
        sink.Text("record", record->path);
    } else {
        sink.Null("record");
    }
}

template <typename Sink>
void Equipment(Sink& sink, std::string_view name, const IEquip* equip) {
    if (!equip) {
        sink.Null(name);
        return;
    }
    // The wrapping object keeps two cases apart: no equipment is Null, while equipment without a
    // record is an object whose record is Null.
    sink.Object(name);
    Record(sink, equip->Data().get());
    sink.End();
}

template <typename Sink>
void Poison(Sink& sink, const ICard& card) {
    const IBuff* buff = card.GetBuff(eBuffType::Poison);
    if (!buff) {
        sink.Null("poison");
        return;
    }
    sink.Object("poison");
    sink.Number("total", buff->TotalDuration());
    sink.Number("remain", buff->RemainDuration());
    sink.Flag("started", buff->IsStarted());
    // Poison is the only buff there is.
    sink.Number("tick", static_cast<const BuffPoison*>(buff)->TickDamage());
    sink.End();
}

template <typename Sink>
void Skills(Sink& sink, const ICard& card) {
    const auto& skills = card.Skills();
    sink.List("skills", skills.size());
    for (const ISkill* skill : skills) {
        sink.Object("");
        const eSkillType type = skill->Type();
        // The name is passed as a function, so a sink that needs only the number never has to
        // build the string.
        sink.Named("type", static_cast<int>(type), [type] { return ToString(type); });
        sink.Number("index", skill->Index());
        sink.Number("cool", skill->RemainCool());
        sink.Number("max_cool", skill->MaxCool());
        sink.Number("last_used", skill->LastUsedTurn());
        sink.End();
    }
    sink.End();
    // The skill in hand is noted by its own Index(), the same number written in the list above,
    // and -1 stands for none.
    const ISkill* inHand = card.CurrentSkill();
    sink.Number("skill", inHand ? inHand->Index() : -1);
}

template <typename Sink>
void Inventory(Sink& sink, const IInventory& inventory) {
    const int slots = inventory.MaxCount();
    // The list covers every slot, not just the filled ones, so an item's position counts: an item
    // in the last of three slots gives null, null, object.
    sink.List("inventory", static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        const IConsume* item = inventory.GetSlot(i);
        if (!item) {
            sink.Null("");
            continue;
        }
        sink.Object("");
        Record(sink, item->Data().get());
        sink.Number("number", item->Number());
        sink.End();
    }
    sink.End();
}

template <typename Sink>
void Card(Sink& sink, const ICard& card) {
    sink.Object("");
    const eCardType type = card.Type();
    sink.Named("kind", static_cast<int>(type), [type] { return ToString(type); });
    sink.Number("row", card.Row());
    sink.Number("col", card.Col());
    const eCardState state = card.State();
    sink.Named("state", static_cast<int>(state), [state] { return StateName(state); });
    sink.Number("spawn_turn", card.SpawnTurn());
    Record(sink, card.Data().get());
    const std::array<const CardStatRef*, 6> stats = {&card.HP(),       &card.Damage(), &card.Armor(),
                                                     &card.LifeTime(), &card.Score(),  &card.Gold()};
    // The names pair with the pointers above by position, and the position is also the bit in
    // keep_base. Both arrays must be changed together.
    static constexpr std::array<std::string_view, 6> kStatNames = {"hp", "damage", "armor", "life", "score", "gold"};
    // Bit i: statistic i never loses its base to damage.
    int keepBase = 0;
    for (std::size_t i = 0; i < stats.size(); ++i) {
        Stat(sink, kStatNames[i], *stats[i]);
        // The null test comes first because a card may lack a statistic, whose bit then stays 0.
        // If only hp and armor keep their base, the result is 1 + 4 = 5.
        if (*stats[i] && (*stats[i])->KeepsBase()) {
            keepBase |= 1 << i;
        }
    }
    sink.Number("keep_base", keepBase);
    Equipment(sink, "weapon", card.GetEquip(eEquipType::Weapon));
    Equipment(sink, "shield", card.GetEquip(eEquipType::Shield));
    Poison(sink, card);
    Skills(sink, card);
    // The kind has to be tested before the cast, since a static_cast checks nothing at run time.
    // Other kinds get no auto_attack entry at all.
    if (type == eCardType::Monster || type == eCardType::Boss) {
        // The factory makes every monster and boss card a CardMonster.
        sink.Flag("auto_attack", static_cast<const CardMonster&>(card).HasAutoAttack());
    }
    // A card without an inventory writes nothing here, not even a Null, so card objects differ in
    // which entries they hold.
    if (const IInventory* inventory = card.Inventory()) {
        Inventory(sink, *inventory);
    }
    sink.End();
}

template <typename Sink>
void Counts(Sink& sink, std::string_view name, const KindWaiting& counts) {
    // The kind is not written, so a tally is known only by its place in the list. The iteration
    // order of the container therefore decides what each number means.
    sink.List(name, counts.size());
    for (const auto& [kind, count] : counts) {
        sink.Number("", count);
    }
    sink.End();
}

template <typename Sink>
void Offer(Sink& sink, const Stage& stage) {
    if (!stage.IsOfferOpen()) {
        sink.Null("offer");
        return;
    }
    const ItemOffer& offer = stage.Offer();
    sink.Object("offer");
    // -1 marks an offer without a data row, just as it marks an empty slot in the goods below.
    sink.Number("group", offer.data ? offer.data->group : -1);
    sink.List("slots", offer.goods.size());
    for (std::size_t i = 0; i < offer.goods.size(); ++i) {
        sink.Object("");
        sink.Number("goods", offer.goods[i] ? offer.goods[i]->id : -1);
        sink.Flag("random", i == ItemOffer::kSurpriseSlot);
        sink.End();
    }
    sink.End();
    sink.End();
}

}  // namespace

// Cards() and Factory() are dereferenced unchecked, so both must exist. RunRecorder tests Cards()
// before it asks for a hash.
template <typename Sink>
void RuleState::Walk(const Stage& stage, Sink& sink) {
    // Two boards that look alike but have a different random state would go on to differ, so the
    // state belongs to the comparison.
    sink.Hex("random", Random::Rules().State());

    const StageProps& props = stage.Props();
    sink.Object("counters");
    sink.Number("level", props.Level);
    sink.Number("turn", props.Turn);
    sink.Number("stage_turn", props.StageTurn);
    sink.Number("score", props.Score);
    sink.Number("gold", props.Gold);
    sink.Number("total_gold", props.TotalGold);
    sink.Number("kill", props.Kill);
    sink.Number("move", props.Move);
    sink.Number("touch", props.Touch);
    sink.End();

    const StageCards& cards = *stage.Cards();
    sink.Object("stage");
    sink.Flag("revived", stage.IsRevived());
    sink.Flag("boss_kill_pending", stage.IsBossKillPending());
    // The cleared boss by its place in the board list.
    int clearedBoss = -1;
    // A pointer would differ between two runs of the same game, so the boss is turned into its
    // index: the third card gives 2. It stays -1 when there is no cleared boss or it is not on the
    // board list.
    if (const SceneObject* boss = stage.ClearedBoss()) {
        const auto& list = cards.Cards();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (&list[i]->GetSceneObject() == boss) {
                clearedBoss = static_cast<int>(i);
            }
        }
    }
    sink.Number("cleared_boss", clearedBoss);
    const SelectMode* selectMode = stage.GetSelectMode();
    // No selection object and a selection in mode None are written alike.
    const eSelectMode mode = selectMode ? selectMode->Mode : eSelectMode::None;
    sink.Named("select_mode", static_cast<int>(mode), [mode] { return SelectModeName(mode); });
    sink.End();

    const CardFactory& factory = *stage.Factory();
    sink.Object("factory");
    sink.Number("boss_spawn_turn", factory.PrevBossSpawnTurn());
    sink.Number("boss_dead_turn", factory.PrevBossDeadTurn());
    Counts(sink, "spawned", factory.Spawned());
    Counts(sink, "waiting", factory.Waiting());
    sink.End();

    // This is the same list, in the same order, that cleared_boss indexes.
    sink.List("cards", cards.Cards().size());
    for (const ICard* card : cards.Cards()) {
        Card(sink, *card);
    }
    sink.End();

    Offer(sink, stage);
}

// The body of Walk is visible only in this source file, so each sink type needs its own
// instantiation here. Using another sink without adding one fails at link time.
template void RuleState::Walk<StateHash>(const Stage&, StateHash&);
template void RuleState::Walk<StateDump>(const Stage&, StateDump&);
