#include "sim/StateReport.h"

#include "cards/BuffPoison.h"
#include "cards/CardHero.h"
#include "cards/ICardView.h"
#include "cards/IInventory.h"
#include "core/GameInstance.h"
#include "data/DataCard.h"
#include "data/DataItemGoods.h"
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

int Total(const CardStatRef& stat) { return stat ? static_cast<int>(*stat) : 0; }

json ValueAndMax(const CardStatRef& stat) {
    if (!stat) {
        return json::array({0, 0});
    }
    const ClampedIntRef total = stat->GetTotal();
    return json::array({total->value, total->max});
}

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
    const std::string& path = card.Data() ? card.Data()->path : std::string();
    return path.substr(path.find_last_of('/') + 1);
}

json Poison(const ICard& card) {
    const auto* poison = dynamic_cast<const BuffPoison*>(card.GetBuff(eBuffType::Poison));
    if (!poison) {
        return nullptr;
    }
    return json::array({poison->RemainDuration(), poison->TickDamage(), poison->IsStarted()});
}

json Inventory(const ICard& card) {
    json slots = json::array();
    const IInventory* inventory = card.Inventory();
    for (int i = 0; i < GameInstance::InventorySlotCount; ++i) {
        const IConsume* item = inventory ? inventory->GetSlot(i) : nullptr;
        slots.push_back(item && item->Data() ? json(ToString(item->Data()->Type)) : json(nullptr));
    }
    return slots;
}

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

json Cells(const StageCards& cards) {
    json cells = json::array();
    for (int row = 0; row < cards.Count.row; ++row) {
        for (int col = 0; col < cards.Count.col; ++col) {
            const ICard* card = cards.GetCard({row, col});
            if (!card) {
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
    if (!dialog || !dialog->IsVisible()) {
        return nullptr;
    }
    json goods = json::array();
    for (const ItemBuySlot* slot : dialog->Slots()) {
        const DataItemGoodsRef& data = slot->Data();
        json entry = {{"slot", slot->Index}, {"random", slot->IsRandom()}, {"available", slot->IsAvailable()}};
        if (data) {
            entry["type"] = ToString(data->Type);
            entry["value"] = data->value;
            entry["price"] = slot->IsRandom() ? 0 : data->price;
        }
        goods.push_back(std::move(entry));
    }
    return {{"goods", std::move(goods)}};
}

}  // namespace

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
