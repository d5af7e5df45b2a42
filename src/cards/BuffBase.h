#pragma once

#include "cards/IBuff.h"

// A buff counted in turns. It starts at the first turn change after it was
// applied and acts at each later one until its turns are used up.
class BuffBase : public IBuff {
public:
    BuffBase(int turns, ICard* target);

    int TotalDuration() const override { return m_totalDuration; }
    int RemainDuration() const override { return m_remainDuration; }
    ICard* Target() const override { return m_target; }
    bool IsStarted() const override { return m_started; }
    bool IsExpired() const override { return m_remainDuration <= 0; }
    void OnTurnChanged() override;

    void SetStarted(bool on) { m_started = on; }

protected:
    // The effect of one tick.
    virtual void BuffImpl() = 0;

private:
    int m_totalDuration;
    int m_remainDuration;
    ICard* m_target;
    bool m_started = false;
};
