/*
 * Writes a run to a sink as a nested sequence of named values: the random state, the counters, the
 * stage, the factory's tallies, the cards and last the item offer. Walk is the entry and calls
 * Card for each card on the board, which in turn uses the small Stat, Record and Equipment
 * helpers. The run is taken as const and read only, and the sink type decides what becomes of the
 * values. Each Object or List that is opened needs its own End, and the order of the calls is part
 * of the result.
 */
#pragma once

#include "data/DataCard.h"
#include "data/DataItemBuy.h"
#include "data/DataItemGoods.h"
#include "rules/RuleQueries.h"
#include "rules/Run.h"

#include <array>
#include <string>
#include <string_view>

namespace rules {

std::string ToString(eCardState state);
std::string ToString(eSelectMode mode);

// The run's whole rule state walked field by field for a sink, in the order
// and with the values of the play screen's rule-state walk: a hash of the
// walk is the same number for the same run on either.
class RunWalk {
public:
    RunWalk() = delete;

    template <typename Sink>
    static void Walk(const Run& run, Sink& sink);

private:
    // Writes a statistic as a list: the base first, then the bonus when CardStat::Worn gives one
    // back. The length passed to List has to match the entries that follow, so both depend on the
    // same `worn` pointer.
    template <typename Sink>
    static void Stat(Sink& sink, std::string_view name, const CardStat& stat, const Bounded* bonus) {
        const Bounded* worn = CardStat::Worn(bonus);
        sink.List(name, worn ? 2 : 1);
        sink.Bounded("", stat.base.value, stat.base.min, stat.base.max);
        if (worn) {
            sink.Bounded("", worn->value, worn->min, worn->max);
        }
        sink.End();
    }
    // A card without a record still writes the field, as a null, so the walk keeps its shape.
    template <typename Sink>
    static void Record(Sink& sink, const DataCard* record) {
        if (record) {
            sink.Text("record", record->path);
        } else {
            sink.Null("record");
        }
    }
    // Null stands both for a card that has no equipment, where the caller passes a null pointer,
    // and for the hero's piece when it is not worn.
    template <typename Sink>
    static void Equipment(Sink& sink, std::string_view name, const Equip* equip) {
        if (!equip || !equip->worn) {
            sink.Null(name);
            return;
        }
        sink.Object(name);
        // A piece bought in the item offer has a record of its own, made without a picture.
        sink.Text("record", equip->record ? std::string_view(equip->record->path) : std::string_view());
        sink.End();
    }
    template <typename Sink>
    static void Card(Sink& sink, const Run& run, const CardBase& card);
};

template <typename Sink>
void RunWalk::Card(Sink& sink, const Run& run, const CardBase& card) {
    // The hero is recognised by address. The equipment and the inventory live in the run's
    // HeroParts and not on the card, so `parts` is null for the other cards and the fields below
    // depend on it.
    const bool isHero = &card == run.Hero();
    const HeroParts* parts = isHero ? &run.hero : nullptr;
    sink.Object("");
    const eCardType type = card.type;
    // The name is handed over as a function beside the number, so no string is built here unless
    // the sink calls it.
    sink.Named("kind", static_cast<int>(type), [type] { return ::ToString(type); });
    sink.Number("row", card.cell.row);
    sink.Number("col", card.cell.col);
    const eCardState state = card.state;
    sink.Named("state", static_cast<int>(state), [state] { return ToString(state); });
    sink.Number("spawn_turn", card.spawnTurn);
    Record(sink, card.record);
    // A bonus is passed on only for a piece the hero wears; other cards get a one-entry list for
    // damage and armour.
    const Bounded* damageBonus = parts && parts->weapon.worn ? &parts->weapon.bonus : nullptr;
    const Bounded* armorBonus = parts && parts->shield.worn ? &parts->shield.bonus : nullptr;
    Stat(sink, "hp", card.hp, nullptr);
    Stat(sink, "damage", card.damage, damageBonus);
    Stat(sink, "armor", card.armor, armorBonus);
    Stat(sink, "life", card.life, nullptr);
    Stat(sink, "score", card.score, nullptr);
    Stat(sink, "gold", card.gold, nullptr);
    // The position in this array is the bit number in `keep_base`, so reordering it changes the
    // value written. With the flag set on hp (bit 0) and armor (bit 2), the result is 1 + 4 = 5.
    const std::array<const CardStat*, 6> stats = {&card.hp, &card.damage, &card.armor,
                                                  &card.life, &card.score, &card.gold};
    int keepBase = 0;
    for (std::size_t i = 0; i < stats.size(); ++i) {
        if (stats[i]->keepBase) {
            keepBase |= 1 << i;
        }
    }
    sink.Number("keep_base", keepBase);
    Equipment(sink, "weapon", parts ? &parts->weapon : nullptr);
    Equipment(sink, "shield", parts ? &parts->shield : nullptr);
    if (!card.poison.on) {
        sink.Null("poison");
    } else {
        sink.Object("poison");
        sink.Number("total", card.poison.total);
        sink.Number("remain", card.poison.remain);
        sink.Flag("started", card.poison.started);
        sink.Number("tick", card.poison.tick);
        sink.End();
    }
    sink.List("skills", static_cast<std::size_t>(card.skillCount));
    for (int i = 0; i < card.skillCount; ++i) {
        const SkillBase& skill = card.skills[static_cast<std::size_t>(i)];
        sink.Object("");
        const eSkillType skillType = skill.type;
        sink.Named("type", static_cast<int>(skillType), [skillType] { return ::ToString(skillType); });
        sink.Number("index", skill.index);
        sink.Number("cool", skill.remain);
        sink.Number("max_cool", skill.cool);
        sink.Number("last_used", skill.lastUsed);
        sink.End();
    }
    sink.End();
    const SkillBase* inHand = card.CurrentSkill();
    // -1 means that no skill is in hand.
    sink.Number("skill", inHand ? inHand->index : -1);
    // Fields from here on depend on the card: `auto_attack` is written for fighters and
    // `inventory` for the hero.
    if (card.IsFighter()) {
        sink.Flag("auto_attack", RuleQueries::HasAutoAttack(card));
    }
    if (parts) {
        sink.List("inventory", parts->inventory.size());
        for (const InventorySlot& item : parts->inventory) {
            // An empty slot is written as a null instead of being left out, so the items behind it
            // keep their positions.
            if (item.kind == eCardType::None) {
                sink.Null("");
                continue;
            }
            sink.Object("");
            Record(sink, item.record);
            sink.Number("number", item.number);
            sink.End();
        }
        sink.End();
    }
    sink.End();
}

template <typename Sink>
void RunWalk::Walk(const Run& run, Sink& sink) {
    sink.Hex("random", run.random.State());

    const Counters& counters = run.counters;
    sink.Object("counters");
    sink.Number("level", counters.level);
    sink.Number("turn", counters.turn);
    sink.Number("stage_turn", counters.stageTurn);
    sink.Number("score", counters.score);
    sink.Number("gold", counters.gold);
    sink.Number("total_gold", counters.totalGold);
    sink.Number("kill", counters.kill);
    sink.Number("move", counters.move);
    sink.Number("touch", counters.touch);
    sink.End();

    sink.Object("stage");
    sink.Flag("revived", run.revived);
    sink.Flag("boss_kill_pending", run.bossKillPending);
    // The boss is written as the number PlaceOf gives for it, not as a pointer, since an address
    // would differ from one process to the next.
    sink.Number("cleared_boss", run.PlaceOf(run.clearedBoss));
    const eSelectMode mode = run.selectMode;
    sink.Named("select_mode", static_cast<int>(mode), [mode] { return ToString(mode); });
    sink.End();

    const FactoryTallies& factory = run.factory;
    sink.Object("factory");
    sink.Number("boss_spawn_turn", factory.bossSpawnTurn);
    sink.Number("boss_dead_turn", factory.bossDeadTurn);
    // Both tallies go through the same loop, and the address of the current one picks its name.
    // The kind is not written beside the count, so an entry is told apart by its place in the
    // container's order alone.
    for (const auto* counts : {&factory.spawned, &factory.waiting}) {
        sink.List(counts == &factory.spawned ? "spawned" : "waiting", counts->size());
        for (const auto& [kind, count] : *counts) {
            sink.Number("", count);
        }
        sink.End();
    }
    sink.End();

    // Cards follow the run's own index order, so the same cards held in another order give another
    // walk.
    sink.List("cards", static_cast<std::size_t>(run.CardCount()));
    for (int i = 0; i < run.CardCount(); ++i) {
        Card(sink, run, run.CardAt(i));
    }
    sink.End();

    const Offer& offer = run.offer;
    // A closed offer is a single null and ends the walk. Nothing is open at this point, so the
    // early return leaves no End owing.
    if (!offer.open) {
        sink.Null("offer");
        return;
    }
    sink.Object("offer");
    sink.Number("group", offer.data ? offer.data->group : -1);
    sink.List("slots", offer.goods.size());
    for (std::size_t i = 0; i < offer.goods.size(); ++i) {
        sink.Object("");
        // -1 marks a slot without goods, as it does above for an offer without data.
        sink.Number("goods", offer.goods[i] ? offer.goods[i]->id : -1);
        // The random slot is flagged only once the offer has been dealt; before that the flag is
        // false for every slot.
        sink.Flag("random", offer.dealt && i == Offer::kRandomSlot);
        sink.End();
    }
    // Closes the slot list, then the offer itself.
    sink.End();
    sink.End();
}

}  // namespace rules
