/*
 * Takes one command through a fixed order: test it against the present state, hand it to the
 * stage, step frames until the stage rests, then log it. A refused command returns before anything
 * is touched and leaves no trace in the log. One that passes is logged even if the stage does not
 * settle, so an outcome can be applied and still carry an error. The session owns the stage, the
 * clock and the log, and it must have been started, because the stage is reached through its
 * pointer.
 */
#include "sim/PlayCommands.h"

#include "cards/CardHero.h"
#include "command/StateHash.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/PlayerAsset.h"
#include "sim/PlaySession.h"
#include "stage/ItemOffer.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

namespace {

std::string CellText(CellIndex cell) { return "[" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + "]"; }

}  // namespace

// The slot or cell range is tested before the open offer, so a number out of range is reported as
// such even while the offer covers the board. Skill slots count from 1, inventory and offer slots
// from 0.
std::string PlayCommands::Check(const Command& command) const {
    Stage& stage = m_session.GetStage();
    const bool offerOpen = stage.IsOfferOpen();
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
            const int count = stage.SkillSlots().Count();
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
            const auto count = static_cast<int>(ItemOffer::kSlots);
            if (command.slot < 0 || command.slot >= count) {
                return "no offer slot " + std::to_string(command.slot) + " (the slots are 0 to " +
                       std::to_string(count - 1) + ")";
            }
            return "";
        }
        case Command::eType::OfferClose: return offerOpen ? "" : "no item offer is open";
        case Command::eType::Revive: {
            const CardHero* hero = stage.Hero();
            // A missing hero is refused like a living one, which also keeps the null pointer from
            // being read.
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
    // The turn is compared before any frame is stepped, so only an advance made within the command
    // itself counts. A command that leaves turn 7 at 7 is applied but not accepted.
    outcome.applied = true;
    // A retry starts the count again, so only a higher turn is an advance.
    outcome.accepted = m_session.GetStage().Turn() > turn;
    const bool atRest = m_session.RunUntilRest();
    const bool hashed = atRest && m_session.HashesCommands();
    // An entry is recorded with or without a hash, which keeps the log's commands and hashes the
    // same length and matched by index.
    m_session.Record(command, hashed ? std::optional(StateHash::Of(m_session.GetStage())) : std::nullopt);
    if (!atRest) {
        outcome.error = "the stage did not come to rest within " +
                        std::to_string(static_cast<int>(PlaySession::kRestLimitSeconds)) + " seconds";
    }
    return outcome;
}

// The command goes to the stage as a control gives it; a retry first banks
// the gold the hero holds, as the result dialog does before the restart.
void PlayCommands::Execute(const Command& command) {
    Stage& stage = m_session.GetStage();
    // Gold, score and turn are read here because the restart below begins the counts again.
    if (command.type == Command::eType::Retry) {
        PlayerAsset& asset = GVar::PlayerAsset();
        asset.AddGold(stage.Props().Gold);
        asset.SaveLocal();
        m_session.NoteLeftWith(stage.Props().Score, stage.Props().Turn);
    }
    stage.ApplyCommand(command);
}
