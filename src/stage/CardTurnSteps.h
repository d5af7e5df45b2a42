#pragma once

#include "engine/Delegate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CardBase;

// The cards' turn steps on a run's turn-change delegate. Each card is heard
// where a listener of its own would be: in subscription order among the
// delegate's other listeners. Cards that join one after another, with no
// other listener added in between, share one listener that calls them
// directly, instead of one std::function call per card at every turn. As for
// a listener of its own, a card that joins during a turn change is first
// stepped at the next one, and one that leaves during it is still stepped in it.
class CardTurnSteps {
public:
    // Which shared listener a card joined; 0 for none.
    using Token = std::uint64_t;

    explicit CardTurnSteps(MulticastDelegate<int>& turnChanged) : m_turnChanged(turnChanged) {}
    CardTurnSteps(const CardTurnSteps&) = delete;
    CardTurnSteps& operator=(const CardTurnSteps&) = delete;

    // Adds the card's step after every listener the delegate holds now.
    Token Join(CardBase& card);
    void Leave(CardBase& card, Token token);
    // The delegate was cleared: the steps went with it.
    void Clear();
    // The cards stepped at a turn change now.
    std::size_t Size() const;

    // Counts a turn change as under way, so that joins and leaves made
    // meanwhile wait for its end, as the delegate's own changes do.
    class Broadcast {
    public:
        explicit Broadcast(CardTurnSteps& steps) : m_steps(steps) { ++m_steps.m_broadcasts; }
        ~Broadcast();
        Broadcast(const Broadcast&) = delete;
        Broadcast& operator=(const Broadcast&) = delete;

    private:
        CardTurnSteps& m_steps;
    };

private:
    struct Group {
        Token token = 0;
        DelegateHandle handle = 0;
        std::vector<CardBase*> cards;
    };
    struct Pending {
        std::shared_ptr<Group> group;
        CardBase* card;
        bool join;
    };

    const std::shared_ptr<Group>* Find(Token token) const;
    static void Apply(Group& group, CardBase& card, bool join);
    void ApplyPending();

    MulticastDelegate<int>& m_turnChanged;
    // The shared listeners whose delegate entries are there, in subscription
    // order. Each entry holds its group too, so a turn change that outlives a
    // Clear still steps what it started with.
    std::vector<std::shared_ptr<Group>> m_groups;
    std::vector<Pending> m_pending;
    Token m_lastToken = 0;
    int m_broadcasts = 0;
};
