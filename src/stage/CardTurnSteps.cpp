/*
 * Join puts a card into a group and returns the group's token, Leave finds the group again by that
 * token, and the group's listener steps its cards in joining order. While a Broadcast exists, both
 * only queue their change in m_pending, so the list being walked never changes under the loop.
 */
#include "stage/CardTurnSteps.h"

#include "cards/CardBase.h"

#include <algorithm>
#include <utility>

CardTurnSteps::Broadcast::~Broadcast() {
    // Broadcasts may nest; only the end of the outermost one applies the queue.
    if (--m_steps.m_broadcasts == 0 && !m_steps.m_pending.empty()) {
        m_steps.ApplyPending();
    }
}

CardTurnSteps::Token CardTurnSteps::Join(CardBase& card) {
    // The last group takes the card only when its listener is still the
    // last one added; otherwise the card starts a group at the end.
    std::shared_ptr<Group> group =
        !m_groups.empty() && m_groups.back()->handle == m_turnChanged.LastHandle() ? m_groups.back() : nullptr;
    // If A and B join, another listener is added and then C joins, A and B share token 1 and C
    // gets token 2.
    if (!group) {
        group = std::make_shared<Group>();
        // Incremented before use, so no group gets 0, the value for no listener.
        group->token = ++m_lastToken;
        group->handle = m_turnChanged.Add([group](int turn) {
            // The cards as they were when the turn change began: changes wait for its end.
            const std::vector<CardBase*>& cards = group->cards;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                cards[i]->StepTurnIfDue(turn);
            }
        });
        m_groups.push_back(group);
    }
    if (m_broadcasts > 0) {
        m_pending.push_back({group, &card, true});
    } else {
        Apply(*group, card, true);
    }
    return group->token;
}

void CardTurnSteps::Leave(CardBase& card, Token token) {
    const std::shared_ptr<Group>* const group = Find(token);
    if (!group) {
        return;  // cleared with the delegate
    }
    if (m_broadcasts > 0) {
        m_pending.push_back({*group, &card, false});
        return;
    }
    Apply(**group, card, false);
}

void CardTurnSteps::Apply(Group& group, CardBase& card, bool join) {
    if (join) {
        group.cards.push_back(&card);
        return;
    }
    const auto found = std::find(group.cards.begin(), group.cards.end(), &card);
    // A card no longer in the group is ignored; erasing keeps the others in order.
    if (found != group.cards.end()) {
        group.cards.erase(found);
    }
}

void CardTurnSteps::ApplyPending() {
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    for (Pending& change : pending) {
        Apply(*change.group, *change.card, change.join);
    }
}

const std::shared_ptr<CardTurnSteps::Group>* CardTurnSteps::Find(Token token) const {
    for (const std::shared_ptr<Group>& group : m_groups) {
        if (group->token == token) {
            return &group;
        }
    }
    return nullptr;
}

void CardTurnSteps::Clear() {
    // m_lastToken is kept, so a token from before the clear cannot match a later group and its
    // Leave does nothing.
    m_groups.clear();
    m_pending.clear();
}

std::size_t CardTurnSteps::Size() const {
    std::size_t size = 0;
    for (const std::shared_ptr<Group>& group : m_groups) {
        size += group->cards.size();
    }
    return size;
}
