/*
 * Builds one JSON report from either of two sources: a PlaySession, read through its stage, card
 * objects and dialog, or a rules::Run, read from its plain data. Each overload of Of writes the
 * counters itself and leaves the hero, the cells and the offer to helpers, one set per source.
 * Both write the same keys in the same order, and ordered_json keeps that order in the text. A key
 * added, renamed or moved on one side therefore needs the same change on the other for the reports
 * to stay comparable.
 */
#include "sim/StateReport.h"

#include "cards/BuffPoison.h"
#include "cards/CardHero.h"
#include "cards/ICardView.h"
#include "cards/IInventory.h"
#include "core/GameInstance.h"
#include "data/DataCard.h"
#include "data/DataItemGoods.h"
#include "rules/RuleQueries.h"
#include "rules/Run.h"
#include "rules/RunWalk.h"
#include "sim/PlaySession.h"
#include "skills/ISkill.h"
#include "skills/SelectMode.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

namespace {

using json = nlohmann::ordered_json;

json Cell(CellIndex cell) { return json::array({cell.row, cell.col}); }

// A card without this stat reports 0, so the report does not tell a missing stat from an empty
// one.
int Total(const CardStatRef& stat) { return stat ? static_cast<int>(*stat) : 0; }

// A missing stat gives [0, 0], so a reader finds two numbers in either case.
json ValueAndMax(const CardStatRef& stat) {
    if (!stat) {
        return json::array({0, 0});
    }
    const ClampedIntRef total = stat->GetTotal();
    return json::array({total->value, total->max});
}

// The switch has no default; a value outside the three cases falls through to "Unknown". The rules
// report takes its state names from rules::ToString, so the spellings have to agree with that.
const char* StateName(eCardState state) {
    switch (state) {
        case eCardState::Normal: return "Normal";
        case eCardState::Loot: return "Loot";
        case eCardState::Destroy: return "Destroy";
    }
    return "Unknown";
}

// The last part of the card's picture path: the record's name for a reader.
std::string RecordName(const ICard& card) {
    // The conditional yields a temporary string, which the const reference keeps alive until the
    // function returns.
    const std::string& path = card.Data() ? card.Data()->path : std::string();
    // "a/b/knight" gives "knight". Without a slash find_last_of returns npos, and npos + 1 wraps
    // to 0, so the whole path is kept; an empty path stays empty.
    return path.substr(path.find_last_of('/') + 1);
}

json Poison(const ICard& card) {
    // A dynamic_cast of a null pointer is null, so a card without the buff and a buff of another
    // class both end as a JSON null.
    const auto* poison = dynamic_cast<const BuffPoison*>(card.GetBuff(eBuffType::Poison));
    if (!poison) {
        return nullptr;
    }
    return json::array({poison->RemainDuration(), poison->TickDamage(), poison->IsStarted()});
}

// Writes the full number of slots, with null for an empty one, so an item's place in the array is
// its slot index. A card without an inventory gives nulls only.
json Inventory(const ICard& card) {
    json slots = json::array();
    const IInventory* inventory = card.Inventory();
    for (int i = 0; i < GameInstance::InventorySlotCount; ++i) {
        const IConsume* item = inventory ? inventory->GetSlot(i) : nullptr;
        slots.push_back(item && item->Data() ? json(ToString(item->Data()->Type)) : json(nullptr));
    }
    return slots;
}

// Slots count from 1. An empty slot still gets its entry, with type "None" and zero cool-downs, so
// the array has an entry for every slot of the panel.
json Skills(const HeroSkillSlots& panel) {
    json slots = json::array();
    for (int number = 1; number <= panel.Count(); ++number) {
        const ISkill* skill = panel.SkillAt(number);
        slots.push_back({{"slot", number},
                         {"type", skill ? ToString(skill->Type()) : "None"},
                         {"cool", skill ? skill->RemainCool() : 0},
                         {"max_cool", skill ? skill->MaxCool() : 0},
                         {"enabled", panel.IsEnabled(number)}});
    }
    return slots;
}

// Null when the session has no hero; the caller then still writes the "hero" key.
json Hero(const PlaySession& session) {
    const CardHero* hero = session.Hero();
    if (!hero) {
        return nullptr;
    }
    const SelectMode* selectMode = session.GetStage().GetSelectMode();
    return {{"cell", Cell(hero->Index())},
            {"hp", ValueAndMax(hero->HP())},
            {"damage", ValueAndMax(hero->Damage())},
            {"armor", ValueAndMax(hero->Armor())},
            {"gold", Total(hero->Gold())},
            {"poison", Poison(*hero)},
            {"inventory", Inventory(*hero)},
            {"skills", Skills(session.GetStage().SkillSlots())},
            {"select_mode", selectMode && selectMode->IsSkillSelectMode()}};
}

// Goes row by row, so the cell at row r and column c is entry r * Count.col + c: with 3 columns,
// row 1, column 2 is entry 5.
json Cells(const StageCards& cards) {
    json cells = json::array();
    for (int row = 0; row < cards.Count.row; ++row) {
        for (int col = 0; col < cards.Count.col; ++col) {
            const ICard* card = cards.GetCard({row, col});
            if (!card) {
                // An empty cell carries only its position and a null kind, so readers must test
                // the kind before asking for other keys.
                cells.push_back({{"cell", Cell({row, col})}, {"kind", nullptr}});
                continue;
            }
            cells.push_back({{"cell", Cell({row, col})},
                             {"kind", ToString(card->Type())},
                             {"name", RecordName(*card)},
                             {"state", StateName(card->State())},
                             {"hp", Total(card->HP())},
                             {"damage", Total(card->Damage())},
                             {"armor", Total(card->Armor())},
                             {"life", Total(card->LifeTime())},
                             {"gold", Total(card->Gold())},
                             {"visible", card->View().IsVisible()},
                             {"enabled", card->View().IsEnable()}});
        }
    }
    return cells;
}

json Offer(const Stage& stage) {
    const ItemBuyDialog* dialog = stage.GetItemBuyDialog();
    // A dialog that exists but is hidden counts as no offer.
    if (!dialog || !dialog->IsVisible()) {
        return nullptr;
    }
    json goods = json::array();
    for (const ItemBuySlot* slot : dialog->Slots()) {
        const DataItemGoodsRef& data = slot->Data();
        json entry = {{"slot", slot->Index}, {"random", slot->IsRandom()}, {"available", slot->IsAvailable()}};
        // Goods without data leave out type, value and price altogether instead of writing nulls.
        if (data) {
            entry["type"] = ToString(data->Type);
            entry["value"] = data->value;
            // The random slot is reported as free whatever price its data holds. RunOffer does the
            // same.
            entry["price"] = slot->IsRandom() ? 0 : data->price;
        }
        goods.push_back(std::move(entry));
    }
    return {{"goods", std::move(goods)}};
}

}  // namespace

namespace {

// An overload for the rules' cards, which hold a pointer to their record. Unnamed namespaces in
// one source file are the same namespace, so the parameter type alone tells it from the one for
// ICard.
std::string RecordName(const DataCard* record) {
    const std::string& path = record ? record->path : std::string();
    return path.substr(path.find_last_of('/') + 1);
}

json RunHero(const rules::Run& run) {
    const rules::CardBase* hero = run.Hero();
    if (!hero) {
        return nullptr;
    }
    // The bonus is turned into an extra part of the stat and passed to both Total and TotalMax
    // below, so the value and its maximum count the same bonus.
    const rules::Bounded* damage = rules::CardStat::Worn(rules::RuleQueries::DamageBonus(run, *hero));
    const rules::Bounded* armor = rules::CardStat::Worn(rules::RuleQueries::ArmorBonus(run, *hero));
    json inventory = json::array();
    for (const rules::InventorySlot& item : run.hero.inventory) {
        inventory.push_back(item.kind != eCardType::None ? json(ToString(item.kind)) : json(nullptr));
    }
    json skills = json::array();
    for (int number = 1; number <= run.slotCount; ++number) {
        // The two arrays are offset by one: the hero's skills are indexed by slot number, the
        // run's slots from 0. Slot 1 reads skills[1] and slots[0].
        const rules::SkillBase& skill = hero->skills[static_cast<std::size_t>(number)];
        skills.push_back({{"slot", number},
                          {"type", ToString(skill.type)},
                          {"cool", skill.remain},
                          {"max_cool", skill.cool},
                          {"enabled", run.slots[static_cast<std::size_t>(number - 1)].enabled}});
    }
    const rules::BuffPoison& poison = hero->poison;
    return {{"cell", Cell(hero->cell)},
            {"hp", json::array({hero->hp.Total(), hero->hp.TotalMax()})},
            {"damage", json::array({hero->damage.Total(damage), hero->damage.TotalMax(damage)})},
            {"armor", json::array({hero->armor.Total(armor), hero->armor.TotalMax(armor)})},
            {"gold", hero->gold.Total()},
            {"poison", poison.on ? json::array({poison.remain, poison.tick, poison.started}) : json(nullptr)},
            {"inventory", std::move(inventory)},
            {"skills", std::move(skills)},
            {"select_mode", run.selectMode == rules::eSelectMode::Skill}};
}

// Keeps the row-by-row order and the short entry for empty cells that Cells uses.
json RunCells(const rules::Run& run) {
    json cells = json::array();
    for (int row = 0; row < rules::kRows; ++row) {
        for (int col = 0; col < rules::kCols; ++col) {
            const rules::CardBase* card = run.Find({row, col});
            if (!card) {
                cells.push_back({{"cell", Cell({row, col})}, {"kind", nullptr}});
                continue;
            }
            // Worked out here, since plain cards have no view to ask. A dead hero disables every
            // card; otherwise a card's `selectable` counts only in skill mode and is ignored in
            // the others.
            const bool enabled = run.HeroAlive() && (run.selectMode != rules::eSelectMode::Skill || card->selectable);
            cells.push_back({{"cell", Cell({row, col})},
                             {"kind", ToString(card->type)},
                             {"name", RecordName(card->record)},
                             {"state", rules::ToString(card->state)},
                             {"hp", card->hp.Total()},
                             {"damage", rules::RuleQueries::DamageOf(run, *card)},
                             {"armor", rules::RuleQueries::ArmorOf(run, *card)},
                             {"life", card->life.Total()},
                             {"gold", card->gold.Total()},
                             {"visible", true},
                             {"enabled", enabled}});
        }
    }
    return cells;
}

// Null while the offer is closed. The slot numbers here count from 0, unlike the skill slots.
json RunOffer(const rules::Run& run) {
    if (!run.offer.open) {
        return nullptr;
    }
    const rules::CardBase* hero = run.Hero();
    json goods = json::array();
    for (std::size_t i = 0; i < run.offer.goods.size(); ++i) {
        const DataItemGoods* data = run.offer.goods[i];
        // The random slot counts as such only once the offer has been dealt; before that it is
        // treated like the other goods, with its price.
        const bool random = run.offer.dealt && i == rules::Offer::kRandomSlot;
        // A potion that can neither heal nor be carried is of no use.
        const bool useless = data && hero && data->Type == eCardType::Potion && hero->hp.IsMax() &&
                             rules::RuleQueries::InventoryFull(run);
        // An empty slot is never available, and a random one with data is whatever the hero's
        // gold. Other goods need a hero, a use and enough gold: with 5 gold a price of 5 passes
        // and 6 does not.
        const bool available = data && (random || (hero && !useless && hero->gold.Total() >= data->price));
        json entry = {{"slot", static_cast<int>(i)}, {"random", random}, {"available", available}};
        if (data) {
            entry["type"] = ToString(data->Type);
            entry["value"] = data->value;
            entry["price"] = random ? 0 : data->price;
        }
        goods.push_back(std::move(entry));
    }
    return {{"goods", std::move(goods)}};
}

}  // namespace

// `head` is a copy that is filled and returned, so its own keys lead the report. A key below that
// it already holds keeps its place and gets the new value.
nlohmann::ordered_json StateReport::Of(const rules::Run& run, nlohmann::ordered_json head) {
    const rules::Counters& counters = run.counters;
    head["level"] = counters.level;
    head["turn"] = counters.turn;
    head["stage_turn"] = counters.stageTurn;
    head["score"] = counters.score;
    head["gold"] = counters.gold;
    head["total_gold"] = counters.totalGold;
    head["kill"] = counters.kill;
    head["move"] = counters.move;
    head["touch"] = counters.touch;
    head["hero"] = RunHero(run);
    head["cells"] = RunCells(run);
    head["offer"] = RunOffer(run);
    // False when there is no hero at all, so a reader tells that case by the null "hero".
    head["dead"] = run.Hero() && !run.HeroAlive();
    head["revived"] = run.revived;
    return head;
}

// Follows the rules overload key by key, with the counters read from the stage's props.
nlohmann::ordered_json StateReport::Of(const PlaySession& session, nlohmann::ordered_json head) {
    Stage& stage = session.GetStage();
    const StageProps& props = stage.Props();
    const CardHero* hero = session.Hero();
    head["level"] = props.Level;
    head["turn"] = props.Turn;
    head["stage_turn"] = props.StageTurn;
    head["score"] = props.Score;
    head["gold"] = props.Gold;
    head["total_gold"] = props.TotalGold;
    head["kill"] = props.Kill;
    head["move"] = props.Move;
    head["touch"] = props.Touch;
    head["hero"] = Hero(session);
    head["cells"] = Cells(*stage.Cards());
    head["offer"] = Offer(stage);
    head["dead"] = hero && !hero->IsAlive();
    head["revived"] = stage.IsRevived();
    return head;
}
