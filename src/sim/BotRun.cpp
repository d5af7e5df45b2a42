#include "sim/BotRun.h"

#include "cards/CardHero.h"
#include "data/DataItemGoods.h"
#include "data/DataMonster.h"
#include "sim/IBot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "stage/CardFactory.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <algorithm>
#include <optional>

namespace {

// What the bot is about to do, kept as it stands before the command is
// played: it is named only when the hero dies of it.
struct Action {
    Command command;
    // The kind of the card tapped, when a card lies on the tapped cell.
    std::optional<eCardType> target;

    Action() = default;
    Action(PlaySession& session, const Command& played) : command(played) {
        if (command.type == Command::eType::Tap) {
            if (const ICard* card = session.GetStage().Cards()->GetCard(command.cell)) {
                target = card->Type();
            }
        }
    }

    std::string Cause() const {
        if (command.type == Command::eType::Skill) {
            return command.slot == 1 ? "skip turn" : "skill";
        }
        if (command.type == Command::eType::Tap) {
            return target ? "fight " + ToString(*target) : "tap";
        }
        return "item";
    }
};

// The open offer's priced slots against the hero's gold.
FirstOffer ReadOffer(const ItemBuyDialog& dialog, const CardHero& hero) {
    FirstOffer offer;
    offer.gold = static_cast<int>(*hero.Gold());
    std::optional<int> cheapest;
    for (const ItemBuySlot* slot : dialog.Slots()) {
        if (slot->IsRandom() || !slot->Data()) {
            continue;
        }
        const int price = slot->Data()->price;
        cheapest = std::min(cheapest.value_or(price), price);
        offer.affordable = offer.affordable || price <= offer.gold;
    }
    offer.cheapest = cheapest.value_or(0);
    return offer;
}

}  // namespace

std::string BotRun::CounterAttacker(const Stage& stage, const CardHero& hero) {
    const bool boss = stage.Cards()->Any([&](const ICard& card) {
        if (card.Type() != eCardType::Boss || !hero.IsNeighbor(&card) || stage.Turn() - card.SpawnTurn() <= 0) {
            return false;
        }
        const auto* data = dynamic_cast<const DataMonster*>(card.Data().get());
        return data && data->AutoAttackType() != eAutoAttackType::None;
    });
    return ToString(boss ? eCardType::Boss : eCardType::Monster);
}

std::optional<RunResult> BotRun::Play(PlaySession& session, IBot& bot, std::uint64_t seed, int hero,
                                      std::string& error, CommandLog* log) {
    if (!session.Start(seed, hero, error)) {
        return std::nullopt;
    }
    bot.Begin(seed);
    Stage& stage = session.GetStage();
    PlayCommands commands(session);
    RunResult result;
    result.seed = seed;

    Action action;
    int turnBefore = 0;
    CardHero* heroCard = session.Hero();
    const DelegateHandle watch = heroCard->AddListener([&](ICard& card) {
        if (!result.cause.empty() || card.IsAlive()) {
            return;
        }
        if (stage.Turn() == turnBefore) {
            result.cause = action.Cause();
        } else {
            result.cause = stage.IsSequenceRunning() ? "counter-attack " + CounterAttacker(stage, *heroCard) : "poison";
        }
    });

    // The factory counts the cards of the current level (from naught at every
    // level change), and a level changes at the end of a turn, before the
    // turn's new cards are dealt: so the counts taken at rest after each
    // command under the level then current are each level's whole counts.
    const auto countCards = [&] { result.cards[stage.Level()] = stage.Factory()->Spawned(); };
    countCards();
    int idle = 0;
    bool failed = false;
    for (int count = 0;; ++count) {
        if (!session.Hero()->IsAlive() && stage.IsRevived()) {
            break;
        }
        const ItemBuyDialog* offer = stage.GetItemBuyDialog();
        if (!result.firstOffer && offer && offer->IsVisible()) {
            result.firstOffer = ReadOffer(*offer, *heroCard);
        }
        if (count >= kCommandLimit || idle >= kIdleLimit) {
            result.cause = count >= kCommandLimit ? "command limit" : "stuck";
            break;
        }
        const Command command = bot.Choose(session);
        if (command.type == Command::eType::Revive) {
            // Only the death that ends the run is told.
            result.cause.clear();
        }
        action = Action(session, command);
        turnBefore = stage.Turn();
        const CommandOutcome outcome = commands.Play(command);
        if (outcome.applied && !outcome.error.empty()) {
            error = "seed " + std::to_string(seed) + ", command " + std::to_string(count) + ": " + outcome.error;
            failed = true;
            break;
        }
        bot.Observe(command, outcome);
        countCards();
        idle = outcome.accepted ? 0 : idle + 1;
    }
    // The bots never retry, so the hero watched is still the run's.
    heroCard->RemoveListener(watch);
    if (failed) {
        return std::nullopt;
    }

    const StageProps& props = stage.Props();
    result.level = props.Level;
    result.turn = props.Turn;
    result.score = props.Score;
    result.kill = props.Kill;
    result.totalGold = props.TotalGold;
    result.commands = static_cast<int>(session.Commands().size());
    result.revived = stage.IsRevived();
    if (log) {
        *log = session.Log();
    }
    return result;
}
