#pragma once

#include "board/CellIndex.h"
#include "cards/CardDelegates.h"
#include "stage/CardMoveInfo.h"

#include <map>
#include <unordered_set>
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
    // A card's view reports the end of its slide.
    void OnMoveFinished(ICard& card);
    // Forgets every running slide without calling back: the board is being rebuilt.
    void Clear();

    static CardMoveInfo CreateCardMove(ICard& card, CellIndex diff, float duration);
    // One record per card, in order, each with the same direction and duration.
    static std::vector<CardMoveInfo> Zip(const std::vector<ICard*>& cards, CellIndex direction, float duration);

private:
    Stage& m_stage;
    std::unordered_set<CellIndex> m_moving;
    // The moved-listener registered on each sliding card's view.
    std::map<ICard*, DelegateHandle> m_onMoved;
    CardMoveFinishedDelegate m_onMoveFinished;
};
