/*
 * Plays one run to its end and reports what the hero died of. Each pass of the loop asks the bot
 * for a command, plays it through PlayCommands and hands the outcome back to the bot. A listener
 * on the hero names the cause of death at the moment it happens, by comparing the stage's turn
 * with the one noted before the command. Loop and listener share the pending action, that turn and
 * the result.
 */
#include "sim/BotRun.h"

#include "cards/CardHero.h"
#include "sim/IBot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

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
        // Whatever is neither a skill nor a tap ends here, offers and revives included.
        return "item";
    }
};

}  // namespace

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
    // The first death noted is kept: later notices find the cause filled in until a revive empties
    // it.
    const DelegateHandle watch = heroCard->AddListener([&](ICard& card) {
        if (!result.cause.empty() || card.IsAlive()) {
            return;
        }
        if (stage.Turn() == turnBefore) {
            result.cause = action.Cause();
        } else {
            result.cause = stage.IsSequenceRunning() ? "counter-attack" : "poison";
        }
    });

    int idle = 0;
    // A failure leaves the loop through this flag rather than by returning, because the listener
    // refers to locals here and must come off first.
    bool failed = false;
    for (int count = 0;; ++count) {
        // A first death does not end the run, since the bot still gets to choose a revive.
        if (!session.Hero()->IsAlive() && stage.IsRevived()) {
            break;
        }
        // Fifty commands in a row without a turn advance end the run as stuck; when both limits
        // are reached, the command limit is named.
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
        // An error without applied is only a refused command: it goes to the bot and counts as
        // idle.
        if (outcome.applied && !outcome.error.empty()) {
            error = "seed " + std::to_string(seed) + ", command " + std::to_string(count) + ": " + outcome.error;
            failed = true;
            break;
        }
        bot.Observe(command, outcome);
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
