#include "platform/clock.h"

#include <chrono>

uint32_t SteadyTickSource::tickCount()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ClockRandomSource::ClockRandomSource()
{
    reseedFromClock();
}

void ClockRandomSource::reseedFromClock()
{
    using namespace std::chrono;
    // Two re-seeds in the same millisecond must still differ, so the seed
    // mixes in the nanoseconds and the previous state.
    const uint64_t now = static_cast<uint64_t>(high_resolution_clock::now().time_since_epoch().count());
    m_state ^= now + 0x9E3779B97F4A7C15ull + (m_state << 6) + (m_state >> 2);
}

float ClockRandomSource::next()
{
    // splitmix64: small, fast and good enough for hops and snowflakes.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}
