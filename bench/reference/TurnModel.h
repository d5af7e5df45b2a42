#pragma once

// The reference's bare 4x4 array model of a turn (reference/TurnModel.cpp, a
// copy built at -O2 as the reference is), behind a small face so that the
// benchmarks can time its turns beside the rules'.
class ReferenceTurnModel {
public:
    ReferenceTurnModel();
    ~ReferenceTurnModel();
    ReferenceTurnModel(const ReferenceTurnModel&) = delete;
    ReferenceTurnModel& operator=(const ReferenceTurnModel&) = delete;

    // One turn; a new run starts when the hero died in it.
    void Turn();
    long Turns() const;
    int Score() const;

private:
    struct Impl;
    Impl* m_impl;
};
