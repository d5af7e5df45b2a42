#pragma once

#include "command/Command.h"

#include <string>

class PlaySession;

// What became of one command.
struct CommandOutcome {
    // The command applied to the play screen and entered the run's log.
    bool applied = false;
    // It advanced the run's turn.
    bool accepted = false;
    // Why it did not apply.
    std::string error;
};

// Carries out the player's commands on a session's play screen the way the
// screen's controls would: a tap on a card, a skill slot, an inventory slot,
// a slot of the item offer, closing the offer, and the result dialog's revive
// and retry. A command that cannot be given in the present state (a cell off
// the board, an offer while none is open) is refused and not logged.
class PlayCommands {
public:
    explicit PlayCommands(PlaySession& session) : m_session(session) {}

    // Why `command` cannot be given now; empty when it can.
    std::string Check(const Command& command) const;
    // Checks, carries out and logs `command`, then runs the stage until it is at rest.
    CommandOutcome Play(const Command& command);

private:
    void Execute(const Command& command);

    PlaySession& m_session;
};
