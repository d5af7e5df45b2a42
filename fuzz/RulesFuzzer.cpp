// Fuzzes the plain rules with command streams on the shipped content. The
// first eight bytes are the run's seed, the ninth picks the hero; every
// further byte is a command: its low three bits the kind (three in eight a tap
// beside the hero, so that runs go somewhere), the high five its cell or slot,
// some of them off the board or past the slots. After every command: there is
// one hero, every cell of the board holds one card, every statistic lies
// within its bounds, and a command the rules refuse (Check) leaves the state as
// it was, as does one answered with the miss cue without a turn, but for the
// touch counter of a refused tap. At the end the commands played again on a
// fresh run come to the same state hash after every command, and the play
// screen, replaying the same log, comes to every one of those hashes too.

#include "command/StateHash.h"
#include "core/GVar.h"
#include "data/DataLoader.h"
#include "rules/RuleContent.h"
#include "rules/Rules.h"
#include "sim/PlaySession.h"
#include "sim/Replay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxCommands = 200;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

Command CommandOf(std::uint8_t byte, CellIndex hero) {
    const int kind = byte & 7;
    const int param = byte >> 3;
    switch (kind) {
        case 0:
        case 1:
        case 2: {
            static constexpr std::array<CellIndex, 4> kSteps = {CellIndex{1, 0}, CellIndex{0, 1}, CellIndex{-1, 0},
                                                                CellIndex{0, -1}};
            return Command::Tap(hero + kSteps[static_cast<std::size_t>(param % 4)]);
        }
        case 3: return Command::Tap({param / 5 - 1, param % 5});
        case 4: return Command::Skill(param % 5);
        case 5: return Command::Item(param % 4);
        case 6: return param >= 28 ? Command::OfferClose() : Command::Offer(param % 5);
        default: return param >= 28 ? Command::Retry() : Command::Revive();
    }
}

bool InBounds(const rules::Bounded& value) { return value.min <= value.value && value.value <= value.max; }

void CheckBoard(const rules::Run& run) {
    int heroes = 0;
    for (int i = 0; i < run.CardCount(); ++i) {
        const rules::CardBase& card = run.CardAt(i);
        heroes += card.type == eCardType::Hero ? 1 : 0;
        for (const rules::CardStat* stat : {&card.hp, &card.damage, &card.armor, &card.life, &card.score, &card.gold}) {
            Require(InBounds(stat->base));
        }
    }
    for (const rules::Equip* equip : {&run.hero.weapon, &run.hero.shield}) {
        Require(!equip->worn || InBounds(equip->bonus));
    }
    Require(heroes == 1 && run.Hero() && run.Hero()->type == eCardType::Hero);
    Require(run.CardCount() == rules::kRows * rules::kCols);
    for (int row = 0; row < rules::kRows; ++row) {
        for (int col = 0; col < rules::kCols; ++col) {
            Require(run.Find({row, col}) != nullptr);
        }
    }
}

bool Missed(const rules::RuleEvents& events) {
    return std::any_of(events.All().begin(), events.All().end(), [](const rules::RuleEvent& event) {
        return event.type == rules::eRuleEvent::Cue && event.cue == rules::eCue::Miss;
    });
}

// The state hash as if the touch counter had not moved.
StateHash::Value HashWithTouch(rules::Run& run, int touch) {
    const int actual = run.counters.touch;
    run.counters.touch = touch;
    const StateHash::Value hash = StateHash::Of(run);
    run.counters.touch = actual;
    return hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return 0;
    }
    // The tables are read once and shared by every run of the process.
    static std::string error;
    static const std::unique_ptr<PlaySession> session =
        PlaySession::Open(SessionOptions::ForBatch(ResourceStore::DefaultRoot()), error);
    Require(session != nullptr);
    static const rules::RuleContent content(GVar::Data());
    std::uint64_t seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    const int hero = 1 + data[8] % 5;

    rules::Run run(content);
    Require(rules::Rules::Start(run, seed, hero));
    CheckBoard(run);
    CommandLog log = session->Log();
    log.seed = seed;
    log.hero = hero;
    rules::RuleEvents events;
    for (std::size_t at = 9; at < size && at - 9 < kMaxCommands; ++at) {
        const Command command = CommandOf(data[at], run.Hero()->cell);
        const StateHash::Value before = StateHash::Of(run);
        const int touch = run.counters.touch;
        const int turn = run.counters.turn;
        if (rules::Rules::ApplyCommand(run, command, events)) {
            // Refused: nothing happened.
            Require(StateHash::Of(run) == before);
            continue;
        }
        CheckBoard(run);
        if (Missed(events) && run.counters.turn == turn && command.type != Command::eType::Retry) {
            Require(HashWithTouch(run, touch) == before);
        }
        log.commands.push_back(command);
        log.hashes.push_back(StateHash::Of(run));
    }
    log.finalScore = run.counters.score;
    log.finalTurn = run.counters.turn;

    rules::Run again(content);
    Require(rules::Rules::Start(again, seed, hero));
    for (std::size_t i = 0; i < log.commands.size(); ++i) {
        Require(!rules::Rules::ApplyCommand(again, log.commands[i], events));
        Require(StateHash::Of(again) == *log.hashes[i]);
    }
    const auto replayed = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    Require(replayed && !replayed->divergence && replayed->hashesChecked == log.commands.size());
    return 0;
}
