#pragma once

#include "support/TestWorld.h"

#include "board/CellIndex.h"
#include "data/DataCard.h"
#include "data/eCardType.h"
#include "engine/Log.h"

#include <cstdint>
#include <memory>

class CardHero;
class ICard;
class Stage;
class StageCards;

// How the headless play screen starts.
struct PlayOptions {
    // Seed of the rule generator, so that the first board and every draw repeat.
    std::uint64_t seed = 1;
    // The hero the player chose (an id of the hero table).
    int heroId = 1;
};

// A headless play screen: a world with the root services and the shipped
// content, the card template and the play-screen object (stage, board panel,
// floaters, messages, item offer and target selection), started so that the
// first board is dealt. Tests and the simulator drive it by tapping cells and
// running frames until the stage is at rest.
class PlayFixture {
public:
    explicit PlayFixture(PlayOptions options = {});
    ~PlayFixture();
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    Stage& GetStage() const { return *m_stage; }
    StageCards& Cards() const;
    CardHero& Hero() const;
    // The card at `cell`, or none.
    ICard* At(CellIndex cell) const;

    // A copy of the first shipped record of `type` for level 1, free for a test to change.
    DataCardRef Record(eCardType type) const;
    template <typename T>
    std::shared_ptr<T> RecordAs(eCardType type) const {
        return std::dynamic_pointer_cast<T>(Record(type));
    }
    // Puts a visible card made from `data` at `cell`, replacing the card there.
    ICard& Place(CellIndex cell, const DataCardRef& data);
    ICard& Place(CellIndex cell, eCardType type) { return Place(cell, Record(type)); }
    // Puts a visible card made from `data` on every cell but the hero's.
    void FillBoard(const DataCardRef& data);
    // Moves the hero to `cell`; the card there takes the hero's old cell.
    void MoveHero(CellIndex cell);

    // Taps the card at `cell` as the player would (no card there: nothing).
    void Tap(CellIndex cell);
    // No slide runs, no card animates and no step sequence of the stage runs.
    bool AtRest() const;
    // Runs frames until the stage is at rest; false when it is not within `maxSeconds`.
    bool RunUntilRest(float maxSeconds = 10.0f);
    // Taps, then runs until rest.
    bool Play(CellIndex cell, float maxSeconds = 10.0f);

    LogCapture log;
    TestWorld t;

private:
    Stage* m_stage = nullptr;
};
