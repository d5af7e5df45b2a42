// Fuzzes the rules with command streams on the shipped content. The first
// eight bytes are the run's seed, the ninth picks the hero; every further
// byte is a command: its low three bits the kind (three in eight a tap beside
// the hero, so that runs go somewhere), the high five its cell or slot, some
// of them off the board or past the slots. After every command, at rest:
// there is one hero, every cell of the board holds one card, every statistic
// lies within its bounds, and a command the game refuses (one the screen
// could not give, or one answered with the miss cue without a turn) leaves
// the state as it was, but for the touch counter of a refused tap. At the
// end the run's log replays to the same state hash after every command.
#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "command/StateHash.h"
#include "data/DataTableShare.h"
#include "sim/PlayCommands.h"
#include "sim/PlaySession.h"
#include "sim/Replay.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

bool InBounds(const ClampedInt& value) { return value.min <= value.value && value.value <= value.max; }

void CheckBoard(const Stage& stage) {
    const StageCards& cards = *stage.Cards();
    int heroes = 0;
    for (const ICard* card : cards.Cards()) {
        heroes += card->Type() == eCardType::Hero ? 1 : 0;
        for (const CardStatRef* stat : {&card->HP(), &card->Damage(), &card->Armor(), &card->LifeTime(), &card->Score(),
                                        &card->Gold()}) {
            Require(*stat != nullptr);
            Require(InBounds((*stat)->Base()));
            for (const ClampedIntRef& option : (*stat)->Options()) {
                Require(InBounds(*option));
            }
        }
    }
    Require(heroes == 1);
    Require(static_cast<int>(cards.Cards().size()) == cards.Count.row * cards.Count.col);
    for (int row = 0; row < cards.Count.row; ++row) {
        for (int col = 0; col < cards.Count.col; ++col) {
            Require(cards.GetCard({row, col}) != nullptr);
        }
    }
}

// The state hash as if the touch counter had not moved.
StateHash::Value HashWithTouch(Stage& stage, int touch) {
    StageProps& props = stage.Props();
    const int actual = props.Touch;
    props.Touch = touch;
    const StateHash::Value hash = StateHash::Of(stage);
    props.Touch = actual;
    return hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return 0;
    }
    // The tables are read once and shared by every session of the process.
    static const DataTableShare tables;
    static const SessionOptions options = [] {
        SessionOptions batch = SessionOptions::ForBatch(ResourceStore::DefaultRoot());
        batch.capture = true;
        return batch;
    }();
    std::uint64_t seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    const int hero = 1 + data[8] % 5;

    CommandLog log;
    {
        std::string error;
        auto session = PlaySession::Open(options, error);
        Require(session && session->Start(seed, hero, error));
        Stage& stage = session->GetStage();
        PlayCommands commands(*session);
        CheckBoard(stage);
        for (std::size_t at = 9; at < size && at - 9 < kMaxCommands; ++at) {
            const Command command = CommandOf(data[at], stage.Hero()->Index());
            const StateHash::Value before = StateHash::Of(stage);
            const int touch = stage.Props().Touch;
            session->TakeCues();
            session->TakeLogLines();
            const CommandOutcome outcome = commands.Play(command);
            if (!outcome.applied) {
                // The screen could not have given it: nothing happened.
                Require(StateHash::Of(stage) == before);
                continue;
            }
            Require(outcome.error.empty());
            CheckBoard(stage);
            const std::vector<std::string> cues = session->TakeCues();
            const bool missed = std::find(cues.begin(), cues.end(), "Miss") != cues.end();
            if (missed && !outcome.accepted) {
                Require(HashWithTouch(stage, touch) == before);
            }
        }
        log = session->Log();
    }
    std::string error;
    const auto replayed = Replay::Run(log, ResourceStore::DefaultRoot(), error);
    Require(replayed && !replayed->divergence && replayed->hashesChecked == log.commands.size());
    return 0;
}
