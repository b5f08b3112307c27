#pragma once

#include <cstdint>

// Milliseconds since some fixed start; never goes backwards.
class TickSource
{
public:
    virtual ~TickSource() = default;
    virtual uint32_t tickCount() = 0;
};

class SteadyTickSource : public TickSource
{
public:
    uint32_t tickCount() override;
};

// A generator that can be re-seeded from the clock and yields values in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    virtual float next() = 0;
};

class ClockRandomSource : public RandomSource
{
public:
    ClockRandomSource();
    void reseedFromClock() override;
    float next() override;

private:
    uint64_t m_state = 0;
};
