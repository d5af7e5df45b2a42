/*
 * Keeps the sliding cards in one list: MoveCells adds them, the view's moved event takes them off,
 * and the callback runs when the list becomes empty. Watch connects that event, so a card has to
 * be watched before it is moved, or it would stay in the list.
 */
#include "stage/CardMove.h"

#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"

#include <algorithm>
#include <utility>

CardMove::CardMove(Stage& stage) : m_stage(stage) {}

void CardMove::MoveCells(const std::vector<CardMoveInfo>& moveInfos, CardMoveFinishedDelegate onMoveFinished) {
    std::vector<std::pair<CellIndex, CellIndex>>& fromTo = m_fromTo;
    fromTo.clear();
    for (const CardMoveInfo& info : moveInfos) {
        ICard& card = *info.card;
        const CellIndex from = card.Index();
        const CellIndex to = from + info.direction;
        fromTo.emplace_back(from, to);
        // The board logic sees the new cell at once, while the slide still shows.
        card.SetIndex(to);
        card.View().Move(to, info.duration);
        if (FindMoving(card) == m_moving.end()) {
            m_moving.push_back(&card);
        }
    }
    // The register gets all pairs together, since one card may enter the cell another is leaving,
    // as in (0,0) to (0,1) along with (0,1) to (0,2).
    m_stage.Cards()->ChangeRegisterdCardIndex(fromTo);
    // There is one callback slot: a batch started while another still slides replaces the earlier
    // callback, and the new one waits for the cards of both.
    m_onMoveFinished = std::move(onMoveFinished);
}

void CardMove::Watch(ICard& card) {
    card.View().AddMovedListener([this](ICard& moved) { OnMoveFinished(moved); });
}

void CardMove::OnMoveFinished(ICard& card) {
    const auto it = FindMoving(card);
    if (it == m_moving.end()) {
        return;  // a slide of no batch of ours
    }
    m_moving.erase(it);
    if (m_moving.empty() && m_onMoveFinished) {
        // Cleared before the call: the callback may start the next batch.
        CardMoveFinishedDelegate finished = std::move(m_onMoveFinished);
        // A moved-from delegate is not guaranteed to be empty, so it is emptied explicitly.
        m_onMoveFinished = nullptr;
        finished();
    }
}

std::vector<ICard*>::iterator CardMove::FindMoving(const ICard& card) {
    return std::find(m_moving.begin(), m_moving.end(), &card);
}

void CardMove::Clear() {
    m_moving.clear();
    m_onMoveFinished = nullptr;
}

CardMoveInfo CardMove::CreateCardMove(ICard& card, CellIndex diff, float duration) { return {&card, diff, duration}; }

std::vector<CardMoveInfo> CardMove::Zip(const std::vector<ICard*>& cards, CellIndex direction, float duration) {
    std::vector<CardMoveInfo> infos;
    infos.reserve(cards.size());
    for (ICard* card : cards) {
        infos.push_back(CreateCardMove(*card, direction, duration));
    }
    return infos;
}
