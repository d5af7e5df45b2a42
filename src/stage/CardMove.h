#pragma once

#include "board/CellIndex.h"
#include "cards/CardDelegates.h"
#include "stage/CardMoveInfo.h"

#include <utility>
#include <vector>

class Stage;

// Starts a batch of slides, moves the cards' cells at once (the board logic
// sees the new cells while the slides still show) and calls back once when
// the last slide of the batch has ended.
class CardMove {
public:
    explicit CardMove(Stage& stage);

    bool Moving() const { return !m_moving.empty(); }

    void MoveCells(const std::vector<CardMoveInfo>& moveInfos, CardMoveFinishedDelegate onMoveFinished);
    // Listens for the ends of the card's slides, for the card's whole life:
    // one listener per card instead of one per slide.
    void Watch(ICard& card);
    // A card's view reports the end of its slide.
    void OnMoveFinished(ICard& card);
    // Forgets every running slide without calling back: the board is being rebuilt.
    void Clear();

    static CardMoveInfo CreateCardMove(ICard& card, CellIndex diff, float duration);
    // One record per card, in order, each with the same direction and duration.
    static std::vector<CardMoveInfo> Zip(const std::vector<ICard*>& cards, CellIndex direction, float duration);

private:
    std::vector<ICard*>::iterator FindMoving(const ICard& card);

    Stage& m_stage;
    // The cards whose slide still runs. Kept per card, not per destination
    // cell: a card sent on again before its slide ended reports only once, and
    // must not leave a cell behind as moving. A short list (a slide moves a
    // line of the board at most), searched in place.
    std::vector<ICard*> m_moving;
    CardMoveFinishedDelegate m_onMoveFinished;
    // The cells of the batch being started, kept for their capacity.
    std::vector<std::pair<CellIndex, CellIndex>> m_fromTo;
};
