/*
 * Plays a scripted scenario on the rules and reports the state after each step. Run opens a
 * session for the content and the blank log only, starts a rules run, puts the scenario's cards in
 * and then applies the steps in order, handing each report to the caller as it goes. PlaceBoard
 * does the card replacement on a session's stage instead. Both let BoardRecords check the cards
 * before they change a board.
 */
#include "sim/ScenarioRunner.h"

#include "cards/CardHero.h"
#include "cards/ICardView.h"
#include "command/StateHash.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/StateReport.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

namespace {

using json = nlohmann::ordered_json;

std::string CellText(CellIndex cell) { return "[" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + "]"; }

}  // namespace

bool ScenarioRunner::PlaceBoard(PlaySession& session, const std::vector<Scenario::Card>& board, std::string& error) {
    Stage& stage = session.GetStage();
    StageCards& cards = *stage.Cards();
    std::vector<std::pair<CellIndex, const DataCard*>> records;
    // Called for its checks alone; the records go unused. As the whole list is checked before the
    // first card is registered, a refused list leaves the board as it was.
    if (!BoardRecords(board, session.Hero()->Index(), records, error)) {
        return false;
    }
    for (std::size_t i = 0; i < board.size(); ++i) {
        const Scenario::Card& card = board[i];
        cards.RegisterReplace(card.cell, GVar::Data().Cards.Find(card.kind)->GetJson()[static_cast<std::size_t>(card.index)]);
    }
    // The loop above only registers the replacements; this call carries them out, so it has to
    // come before the cards are made visible.
    cards.ReplaceRegisteredCards();
    cards.ForEach([](ICard& card) { card.View().SetVisible(true); });
    stage.RefreshEffectable(session.Hero());
    return true;
}

namespace {

json CommandJson(const Scenario::Step& step) {
    // A wait has no command and is shown as its frames, such as {"frames": 30}. The command's JSON
    // is converted so that both branches have the same type.
    return step.command ? json(step.command->ToJson()) : json{{"frames", step.frames}};
}

json Report(const rules::Run& run, rules::RuleEvents& events, std::size_t number, json command, bool accepted) {
    json report = StateReport::Of(run, {{"step", number}, {"command", std::move(command)}, {"accepted", accepted}});
    // The log lines and cues are whatever `events` holds, so the caller must clear it before each
    // step or a report would repeat those of earlier steps.
    report["log"] = events.TakeLines();
    json cues = json::array();
    for (const rules::RuleEvent& event : events.All()) {
        if (event.type == rules::eRuleEvent::Cue) {
            cues.push_back(std::string(rules::ToString(event.cue)));
        }
    }
    report["cues"] = std::move(cues);
    return report;
}

}  // namespace

bool ScenarioRunner::Run(const Scenario& scenario, const ReportDelegate& report, std::string& error,
                         CommandLog* log) {
    // The session only reads the content; the scenario plays on the rules.
    SessionOptions options = SessionOptions::ForBatch(scenario.content);
    const auto session = PlaySession::Open(options, error);
    if (!session) {
        return false;
    }
    const rules::RuleContent content(GVar::Data());
    rules::Run run(content);
    if (!rules::Rules::Start(run, scenario.seed, scenario.hero)) {
        error = "no hero has the id " + std::to_string(scenario.hero);
        return false;
    }
    std::vector<std::pair<CellIndex, const DataCard*>> cards;
    // The hero's cell is known only after Rules::Start, so the board cards are checked here and
    // not before.
    if (!BoardRecords(scenario.board, run.Hero()->cell, cards, error)) {
        return false;
    }
    rules::RuleEvents events;
    events.SetLogging(true);
    rules::Rules::PlaceCards(run, cards);
    events.Clear();
    // Step 0 has no command, so its command is null and it does not count as accepted.
    report(Report(run, events, 0, nullptr, false));
    // The session's log serves as the template; its seed and hero are replaced by the scenario's,
    // since the session did not play this run.
    CommandLog played = session->Log();
    played.seed = scenario.seed;
    played.hero = scenario.hero;
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Scenario::Step& step = scenario.steps[i];
        events.Clear();
        bool accepted = false;
        if (step.command) {
            const int turn = run.counters.turn;
            const rules::Refusal refusal = rules::Rules::ApplyCommand(run, *step.command, events);
            if (refusal) {
                // The refused step is not reported, and `log` stays untouched because it is
                // written only after the last step.
                error = "steps[" + std::to_string(i) + "] " + CommandJson(step).dump() + ": " + refusal.message;
                return false;
            }
            // A retry starts the count again, so only a higher turn is an advance.
            accepted = run.counters.turn > turn;
            // Both lists grow together, so hashes[i] is the state right after commands[i]. Waits
            // enter neither.
            played.commands.push_back(*step.command);
            played.hashes.push_back(StateHash::Of(run));
        }
        report(Report(run, events, i + 1, CommandJson(step), accepted));
    }
    if (log) {
        played.finalScore = run.counters.score;
        played.finalTurn = run.counters.turn;
        *log = played;
    }
    return true;
}

bool ScenarioRunner::BoardRecords(const std::vector<Scenario::Card>& board, CellIndex heroCell,
                                  std::vector<std::pair<CellIndex, const DataCard*>>& records, std::string& error) {
    // Stops at the first card that does not fit. `records` may then already hold the cards before
    // it, so a caller must not use it after a false return.
    for (std::size_t i = 0; i < board.size(); ++i) {
        const Scenario::Card& card = board[i];
        const std::string where = "board[" + std::to_string(i) + "]: ";
        if (card.cell.row < 0 || card.cell.col < 0 || card.cell.row >= rules::kRows || card.cell.col >= rules::kCols) {
            error = where + "cell " + CellText(card.cell) + " is off the board";
            return false;
        }
        if (card.cell == heroCell) {
            error = where + "cell " + CellText(card.cell) + " is the hero's start cell";
            return false;
        }
        const auto table = GVar::Data().Cards.Find(card.kind);
        // A kind without a table is treated as an empty one, so index 0 is refused with "has 0
        // records".
        const std::vector<DataCardRef> all = table ? table->GetJson() : std::vector<DataCardRef>{};
        if (card.index >= static_cast<int>(all.size())) {
            error = where + "the " + ToString(card.kind) + " table has " + std::to_string(all.size()) +
                    " records; there is no index " + std::to_string(card.index);
            return false;
        }
        // The pointer does not own the record; the content has to outlive the list.
        records.emplace_back(card.cell, all[static_cast<std::size_t>(card.index)].get());
    }
    return true;
}
