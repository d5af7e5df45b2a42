#include "sim/BotRun.h"

#include "command/StateHash.h"
#include "core/GVar.h"
#include "data/DataItemBuy.h"
#include "data/DataItemGoods.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "sim/IBot.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"

#include <algorithm>

namespace {

// What the bot is about to do, kept as it stands before the command is
// played: it is named only when the hero dies of it.
struct Action {
    Command command;
    // The kind of the card tapped, when a card lies on the tapped cell.
    std::optional<eCardType> target;

    Action() = default;
    Action(const rules::Run& run, const Command& played) : command(played) {
        if (command.type == Command::eType::Tap) {
            if (const rules::CardBase* card = run.Find(command.cell)) {
                target = card->type;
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

// The open offer's priced slots against the hero's gold.
FirstOffer ReadOffer(const rules::Run& run) {
    FirstOffer offer;
    offer.gold = run.Hero()->gold.Total();
    std::optional<int> cheapest;
    for (std::size_t i = 0; i < run.offer.goods.size(); ++i) {
        const DataItemGoods* goods = run.offer.goods[i];
        if ((run.offer.dealt && i == rules::Offer::kRandomSlot) || !goods) {
            continue;
        }
        cheapest = std::min(cheapest.value_or(goods->price), goods->price);
        offer.affordable = offer.affordable || goods->price <= offer.gold;
    }
    offer.cheapest = cheapest.value_or(0);
    return offer;
}

// The phase the hero died in during the step, when it died.
std::optional<rules::eDeath> DeathIn(const rules::RuleEvents& events) {
    for (const rules::RuleEvent& event : events.All()) {
        if (event.type == rules::eRuleEvent::Died) {
            return static_cast<rules::eDeath>(event.value);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string BotRun::CounterAttacker(const rules::Run& run) {
    const rules::CardBase& hero = *run.Hero();
    for (int i = 0; i < run.CardCount(); ++i) {
        const rules::CardBase& card = run.CardAt(i);
        if (card.type == eCardType::Boss && (card.cell - hero.cell).IsUnit() &&
            run.counters.turn - card.spawnTurn > 0 && card.autoAttack != eAutoAttackType::None) {
            return ToString(eCardType::Boss);
        }
    }
    return ToString(eCardType::Monster);
}

std::optional<RunResult> BotRun::Play(const rules::RuleContent& content, IBot& bot, std::uint64_t seed, int hero,
                                      std::string& error, CommandLog* log) {
    rules::Run run(content);
    if (!rules::Rules::Start(run, seed, hero)) {
        error = "no hero has the id " + std::to_string(hero);
        return std::nullopt;
    }
    if (log) {
        log->seed = seed;
        log->hero = hero;
        log->commands.clear();
        log->hashes.clear();
    }
    bot.Begin(seed);
    RunResult result;
    result.seed = seed;
    rules::RuleEvents events;
    // The factory counts the cards of the current level (from naught at every
    // level change), and a level changes at the end of a turn, before the
    // turn's new cards are dealt: so the counts taken after each command
    // under the level then current are each level's whole counts.
    const auto countCards = [&] { result.cards[run.counters.level] = run.factory.spawned; };
    countCards();
    int idle = 0;
    for (int count = 0;; ++count) {
        if (!run.HeroAlive() && run.revived) {
            break;
        }
        if (!result.firstOffer && run.offer.open) {
            result.firstOffer = ReadOffer(run);
        }
        if (count >= kCommandLimit || idle >= kIdleLimit) {
            result.cause = count >= kCommandLimit ? "command limit" : "stuck";
            break;
        }
        const Command command = bot.Choose(run);
        if (command.type == Command::eType::Revive) {
            // Only the death that ends the run is told.
            result.cause.clear();
        }
        const Action action(run, command);
        const int turnBefore = run.counters.turn;
        CommandOutcome outcome;
        const rules::Refusal refusal = rules::Rules::ApplyCommand(run, command, events);
        outcome.applied = !refusal;
        outcome.error = refusal.message;
        // A retry starts the count again, so only a higher turn is an advance.
        outcome.accepted = outcome.applied && run.counters.turn > turnBefore;
        if (outcome.applied) {
            ++result.commands;
            if (log) {
                log->commands.push_back(command);
                log->hashes.push_back(StateHash::Of(run));
            }
            if (const auto death = DeathIn(events); death && result.cause.empty()) {
                result.cause = *death == rules::eDeath::Action     ? action.Cause()
                               : *death == rules::eDeath::StrikeBack ? "counter-attack " + CounterAttacker(run)
                                                                     : "poison";
            }
        }
        bot.Observe(command, outcome);
        countCards();
        idle = outcome.accepted ? 0 : idle + 1;
    }
    result.level = run.counters.level;
    result.turn = run.counters.turn;
    result.score = run.counters.score;
    result.kill = run.counters.kill;
    result.totalGold = run.counters.totalGold;
    result.revived = run.revived;
    if (log) {
        log->finalScore = run.counters.score;
        log->finalTurn = run.counters.turn;
    }
    return result;
}

std::optional<RunResult> BotRun::Play(PlaySession& session, IBot& bot, std::uint64_t seed, int hero,
                                      std::string& error, CommandLog* log) {
    const rules::RuleContent content(GVar::Data());
    CommandLog played;
    auto result = Play(content, bot, seed, hero, error, &played);
    if (!result || !session.Start(seed, hero, error)) {
        return std::nullopt;
    }
    PlayCommands commands(session);
    for (std::size_t i = 0; i < played.commands.size(); ++i) {
        const CommandOutcome outcome = commands.Play(played.commands[i]);
        if (!outcome.applied || !outcome.error.empty()) {
            error = "seed " + std::to_string(seed) + ", command " + std::to_string(i) + ": " +
                    (outcome.error.empty() ? "the play screen refuses it" : outcome.error);
            return std::nullopt;
        }
    }
    if (log) {
        *log = session.Log();
    }
    return result;
}
