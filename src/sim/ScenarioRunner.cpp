#include "sim/ScenarioRunner.h"

#include "cards/CardHero.h"
#include "cards/ICardView.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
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
    const CellIndex heroCell = session.Hero()->Index();
    for (std::size_t i = 0; i < board.size(); ++i) {
        const Scenario::Card& card = board[i];
        const std::string where = "board[" + std::to_string(i) + "]: ";
        if (card.cell.row < 0 || card.cell.col < 0 || card.cell.row >= cards.Count.row || card.cell.col >= cards.Count.col) {
            error = where + "cell " + CellText(card.cell) + " is off the board";
            return false;
        }
        if (card.cell == heroCell) {
            error = where + "cell " + CellText(card.cell) + " is the hero's start cell";
            return false;
        }
        const auto table = GVar::Data().Cards.Find(card.kind);
        const std::vector<DataCardRef> records = table ? table->GetJson() : std::vector<DataCardRef>{};
        if (card.index >= static_cast<int>(records.size())) {
            error = where + "the " + ToString(card.kind) + " table has " + std::to_string(records.size()) +
                    " records; there is no index " + std::to_string(card.index);
            return false;
        }
        cards.RegisterReplace(card.cell, records[static_cast<std::size_t>(card.index)]);
    }
    cards.ReplaceRegisteredCards();
    cards.ForEach([](ICard& card) { card.View().SetVisible(true); });
    stage.RefreshEffectable(session.Hero());
    return true;
}

namespace {

json CommandJson(const Scenario::Step& step) {
    return step.command ? json(step.command->ToJson()) : json{{"frames", step.frames}};
}

json Report(PlaySession& session, std::size_t number, json command, bool accepted) {
    json report = StateReport::Of(session, {{"step", number}, {"command", std::move(command)}, {"accepted", accepted}});
    report["log"] = session.TakeLogLines();
    report["cues"] = session.TakeCues();
    return report;
}

}  // namespace

bool ScenarioRunner::Run(const Scenario& scenario, const ReportDelegate& report, std::string& error,
                         CommandLog* log) {
    SessionOptions options;
    options.content = scenario.content;
    auto session = PlaySession::Open(options, error);
    if (!session) {
        return false;
    }
    // The start-up's lines and the music are not part of any step.
    session->TakeLogLines();
    session->TakeCues();
    if (!session->Start(scenario.seed, scenario.hero, error) || !PlaceBoard(*session, scenario.board, error)) {
        return false;
    }
    report(Report(*session, 0, nullptr, false));
    PlayCommands commands(*session);
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Scenario::Step& step = scenario.steps[i];
        const std::string where = "steps[" + std::to_string(i) + "] " + CommandJson(step).dump() + ": ";
        bool accepted = false;
        if (step.command) {
            const CommandOutcome outcome = commands.Play(*step.command);
            if (!outcome.error.empty()) {
                error = where + outcome.error;
                return false;
            }
            accepted = outcome.accepted;
        } else {
            session->StepFrames(step.frames);
            if (!session->RunUntilRest()) {
                error = where + "the stage did not come to rest";
                return false;
            }
        }
        report(Report(*session, i + 1, CommandJson(step), accepted));
    }
    if (log) {
        *log = session->Log();
    }
    return true;
}
