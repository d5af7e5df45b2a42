#pragma once

class Stage;

// The run's whole rule state, walked field by field in a fixed order, for a
// sink that hashes it (StateHash) or writes it out for a reader (StateDump):
// one walk, so the two can never disagree on what the state is.
//
// The walk covers what decides the rest of the run and nothing that only
// shows it: the rule random stream's state; the counters (level, turn, stage
// turn, score, gold, total gold, kills, moves, touches); the stage's own
// flags (revived, a boss kill waiting for a revive, the cleared boss, the
// target selection); the factory's boss turns and per-kind tallies; every
// card in board-list order (kind, cell, state, spawn turn, record, its six
// statistics with their bonus layers, equipment, buffs, skills with their
// cool-downs and the skill in hand, a monster's pending strike, the hero's
// inventory); and the item offer while it is open. Clocks, views, clips,
// floating numbers and the rank the run started at stay out.
//
// A sink has: Number(name, integer), Flag(name, bool), Hex(name, 64 bits),
// Named(name, enum value as int, function giving its name), Bounded(name,
// value, min, max) for a bounded value, Text(name, text),
// Object(name) ... End(), List(name, size) ... End(), Null(name). Names are
// empty for list entries.
class RuleState {
public:
    RuleState() = delete;

    // Walks the state of `stage`, whose board has been dealt.
    template <typename Sink>
    static void Walk(const Stage& stage, Sink& sink);
};
