#include "sim/PlayCommands.h"

#include "cards/CardHero.h"
#include "cards/IInventory.h"
#include "command/StateHash.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/PlayerAsset.h"
#include "core/Sound.h"
#include "sim/PlaySession.h"
#include "sim/SimSkillPanel.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

namespace {

std::string CellText(CellIndex cell) { return "[" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + "]"; }

}  // namespace

std::string PlayCommands::Check(const Command& command) const {
    Stage& stage = m_session.GetStage();
    const bool offerOpen = IsOfferOpen();
    // The offer covers the board, the skill and the inventory slots.
    const char* const covered = "the item offer is open: take a slot or close it";
    switch (command.type) {
        case Command::eType::Tap: {
            const StageCards& cards = *stage.Cards();
            const CellIndex cell = command.cell;
            if (cell.row < 0 || cell.col < 0 || cell.row >= cards.Count.row || cell.col >= cards.Count.col) {
                return "cell " + CellText(cell) + " is off the " + std::to_string(cards.Count.row) + " by " +
                       std::to_string(cards.Count.col) + " board";
            }
            if (offerOpen) {
                return covered;
            }
            return cards.GetCard(cell) ? "" : "no card lies on cell " + CellText(cell);
        }
        case Command::eType::Skill: {
            const int count = m_session.SkillPanel().SlotCount();
            if (command.slot < 1 || command.slot > count) {
                return "no skill slot " + std::to_string(command.slot) + " (the hero's slots are 1 to " +
                       std::to_string(count) + ")";
            }
            return offerOpen ? covered : "";
        }
        case Command::eType::Item:
            if (command.slot < 0 || command.slot >= GameInstance::InventorySlotCount) {
                return "no inventory slot " + std::to_string(command.slot) + " (the slots are 0 to " +
                       std::to_string(GameInstance::InventorySlotCount - 1) + ")";
            }
            return offerOpen ? covered : "";
        case Command::eType::Offer: {
            if (!offerOpen) {
                return "no item offer is open";
            }
            const auto count = static_cast<int>(stage.GetItemBuyDialog()->Slots().size());
            if (command.slot < 0 || command.slot >= count) {
                return "no offer slot " + std::to_string(command.slot) + " (the slots are 0 to " +
                       std::to_string(count - 1) + ")";
            }
            return "";
        }
        case Command::eType::OfferClose: return offerOpen ? "" : "no item offer is open";
        case Command::eType::Revive: {
            const CardHero* hero = stage.Hero();
            if (!hero || hero->IsAlive()) {
                return "revive applies only while the hero is dead";
            }
            return stage.IsRevived() ? "the hero has been revived once in this run already" : "";
        }
        case Command::eType::Retry: return "";
    }
    return "unknown command";
}

CommandOutcome PlayCommands::Play(const Command& command) {
    CommandOutcome outcome;
    outcome.error = Check(command);
    if (!outcome.error.empty()) {
        return outcome;
    }
    const int turn = m_session.GetStage().Turn();
    Execute(command);
    outcome.applied = true;
    // A retry starts the count again, so only a higher turn is an advance.
    outcome.accepted = m_session.GetStage().Turn() > turn;
    const bool atRest = m_session.RunUntilRest();
    const bool hashed = atRest && m_session.HashesCommands();
    m_session.Record(command, hashed ? std::optional(StateHash::Of(m_session.GetStage())) : std::nullopt);
    if (!atRest) {
        outcome.error = "the stage did not come to rest within " +
                        std::to_string(static_cast<int>(PlaySession::kRestLimitSeconds)) + " seconds";
    }
    return outcome;
}

void PlayCommands::Execute(const Command& command) {
    switch (command.type) {
        case Command::eType::Tap: Tap(command.cell); return;
        case Command::eType::Skill: m_session.SkillPanel().Tap(command.slot); return;
        case Command::eType::Item: UseItem(command.slot); return;
        case Command::eType::Offer: TakeOffer(command.slot); return;
        case Command::eType::OfferClose: CloseOffer(); return;
        case Command::eType::Revive: Revive(); return;
        case Command::eType::Retry: Retry(); return;
    }
}

void PlayCommands::Tap(CellIndex cell) {
    Stage& stage = m_session.GetStage();
    stage.OnCellClicked(*stage.Cards()->GetCard(cell));
}

// The inventory slot: the item is used and takes a turn, or the slot misses.
// A dead hero's slots are not interactive (the result dialog is up).
void PlayCommands::UseItem(int index) {
    Stage& stage = m_session.GetStage();
    CardHero* hero = stage.Hero();
    IInventory* inventory = hero ? hero->Inventory() : nullptr;
    if (inventory && hero->IsAlive() && inventory->GetSlot(index) && inventory->Use(index)) {
        stage.AddTurn();
        return;
    }
    GVar::Sound().PlayMiss();
}

void PlayCommands::TakeOffer(int index) {
    ItemBuyDialog& dialog = *m_session.GetStage().GetItemBuyDialog();
    dialog.OnSlotClick(*dialog.Slots()[static_cast<std::size_t>(index)]);
    dialog.OnOK();
}

void PlayCommands::CloseOffer() {
    ItemBuyDialog& dialog = *m_session.GetStage().GetItemBuyDialog();
    dialog.RequestClose();
    // Leaving is confirmed with "yes" when the screen asks.
    if (dialog.IsVisible()) {
        dialog.Hide();
    }
}

// The result dialog's revive: granted at once.
void PlayCommands::Revive() {
    GVar::Sound().PlayClick(false);
    m_session.GetStage().Revive();
}

// The result dialog's retry: the gold the hero holds is banked before the restart resets the counters.
void PlayCommands::Retry() {
    Stage& stage = m_session.GetStage();
    GVar::Sound().PlayClick(false);
    PlayerAsset& asset = GVar::PlayerAsset();
    asset.AddGold(stage.Props().Gold);
    asset.SaveLocal();
    m_session.NoteLeftWith(stage.Props().Score, stage.Props().Turn);
    stage.Restart(true);
}

bool PlayCommands::IsOfferOpen() const {
    const ItemBuyDialog* dialog = m_session.GetStage().GetItemBuyDialog();
    return dialog && dialog->IsVisible();
}
