/*
 * Plays the same bot runs on the play screen and on the rules and stops at the first difference.
 * One session is restarted for every run, next to a new rules run with the same seed and hero. The
 * bot picks each command from the rules' state, both sides get it, and first their acceptance and
 * then their state hashes are compared. A difference is returned as a result, while a run that
 * cannot be played is an error.
 */
#include "sim/SideBySide.h"

#include "cards/CardHero.h"
#include "command/StateDump.h"
#include "command/StateHash.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "sim/BotRun.h"
#include "sim/Bots.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "stage/Stage.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <random>

namespace {

// The fields of the two states that differ, the first few.
std::string Differences(const nlohmann::ordered_json& engine, const nlohmann::ordered_json& rules) {
    // Plain json sorts its keys, so a different key order alone is no difference. The patch lists
    // the steps that turn the engine's state into the rules', so a value shown is the rules' one;
    // a removal has none.
    const nlohmann::json patch = nlohmann::json::diff(nlohmann::json(engine), nlohmann::json(rules));
    std::string text;
    for (std::size_t i = 0; i < patch.size() && i < 8; ++i) {
        text += "\n  " + patch[i].value("op", "") + " " + patch[i].value("path", "") +
                (patch[i].contains("value") ? " -> " + patch[i]["value"].dump() : "");
    }
    return text;
}

}  // namespace

std::optional<SideBySide::Result> SideBySide::Run(const Options& options, std::string& error) {
    SessionOptions sessionOptions = SessionOptions::ForBatch(options.content);
    auto session = PlaySession::Open(sessionOptions, error);
    if (!session) {
        return std::nullopt;
    }
    const rules::RuleContent content(GVar::Data());
    Result result;
    std::random_device device;
    result.seed = options.seed.value_or((static_cast<std::uint64_t>(device()) << 32u) | device());
    rules::RuleEvents events;
    for (int i = 0; i < options.runs; ++i) {
        const std::uint64_t seed = result.seed + static_cast<std::uint64_t>(i);
        // The heroes turn fastest: with heroes 1 and 2 and bots greedy and random, runs 0 to 3 are
        // greedy 1, greedy 2, random 1, random 2, and run 4 starts over.
        const int hero = options.heroes[static_cast<std::size_t>(i) % options.heroes.size()];
        const std::string& botName =
            options.bots[(static_cast<std::size_t>(i) / options.heroes.size()) % options.bots.size()];
        const std::unique_ptr<IBot> bot = Bots::Create(botName);
        if (!bot) {
            error = "no bot is called \"" + botName + "\"";
            return std::nullopt;
        }
        if (!session->Start(seed, hero, error)) {
            return std::nullopt;
        }
        rules::Run run(content);
        rules::Rules::Start(run, seed, hero);
        bot->Begin(seed);
        PlayCommands commands(*session);
        const Stage& stage = session->GetStage();
        const std::string where = "run " + std::to_string(i) + " (" + botName + ", hero " + std::to_string(hero) +
                                  ", seed " + std::to_string(seed) + ")";
        // True when the hashes agree. The full states are dumped only on a mismatch, to name the
        // fields.
        const auto compare = [&](const std::string& at) {
            const StateHash::Value engine = StateHash::Of(stage);
            const StateHash::Value model = StateHash::Of(run);
            if (engine == model) {
                return true;
            }
            result.divergence = where + " " + at + ": the play screen's state hash is " + StateHash::ToText(engine) +
                                ", the rules' " + StateHash::ToText(model) +
                                Differences(StateDump::Of(stage), StateDump::Of(run));
            return false;
        };
        // Without this check a difference in the dealt board would be blamed on the first command.
        if (!compare("at the start")) {
            return result;
        }
        int idle = 0;
        for (int count = 0; count < BotRun::kCommandLimit && idle < BotRun::kIdleLimit; ++count) {
            // A dead hero ends the run only once the revival is used; before that the bot still
            // gets to choose.
            if (!session->Hero()->IsAlive() && stage.IsRevived()) {
                break;
            }
            // The bot chooses on the rules; the play screen must come to the same state.
            const Command command = bot->Choose(run);
            const std::string at = "commands[" + std::to_string(count) + "] " + command.ToJson().dump();
            const rules::Refusal refusal = rules::Rules::ApplyCommand(run, command, events);
            const CommandOutcome outcome = commands.Play(command);
            if (outcome.applied && !outcome.error.empty()) {
                error = where + " " + at + ": " + outcome.error;
                return std::nullopt;
            }
            // `refusal` is true when the rules refuse, so equal values mean that one side took the
            // command and the other did not. When both refuse, the run goes on and the hashes must
            // still agree.
            if (outcome.applied == static_cast<bool>(refusal)) {
                result.divergence = where + " " + at + ": the play screen " +
                                    (outcome.applied ? "takes it, the rules refuse it: " + refusal.message
                                                     : "refuses it (" + outcome.error + "), the rules take it");
                return result;
            }
            ++result.commands;
            if (!compare(at)) {
                return result;
            }
            bot->Observe(command, outcome);
            // Counts the commands in a row that were not accepted, which ends a run that no longer
            // gets anywhere.
            idle = outcome.accepted ? 0 : idle + 1;
        }
        // Only runs played to their end count; one that diverges returns before this.
        ++result.runs;
    }
    return result;
}
