/*
 * Turns the four placed parts into a score, and the score into a sleigh flight and a backdrop
 * scroll. partErrors gives the summed error that scoreFor maps to points. fly then repeats stepTop
 * through SleighFlight until flightOver, and endFlight names the outcome. Nothing is kept between
 * calls, so results depend on the arguments alone.
 */
#include "rules/rules.h"

#include <cmath>

namespace Rules {

namespace {
constexpr int16_t MaxCount = 32767;

int16_t saturate(double v)
{
    // The negated test also sends NaN to MaxCount; casting NaN or an oversized double to int16_t
    // would be undefined.
    if (!(v < static_cast<double>(MaxCount)))
        return MaxCount;
    return static_cast<int16_t>(std::floor(v));
}
}

int16_t distance(double targetX, double targetY, double left, double top)
{
    return saturate(std::fabs(targetX - left) + std::fabs(targetY - top));
}

int16_t sumDistances(const int16_t (&d)[4])
{
    // Summed as int because four saturated distances reach 131068, far beyond int16_t.
    int total = 0;
    for (int16_t v : d)
        total += v;
    return total > MaxCount ? MaxCount : static_cast<int16_t>(total);
}

PartErrors partErrors(const std::array<QPointF, 4> &targets, const std::array<QPointF, 4> &placed)
{
    const auto d = [&](size_t part, size_t target) {
        return distance(targets[target].x(), targets[target].y(), placed[part].x(), placed[part].y());
    };
    PartErrors out;
    for (size_t i = 0; i < 4; ++i)
        out.errors[i] = d(i, i);
    // Parts 0 and 1 are the right and the left eye.
    const int16_t crossed[2] = { d(0, 1), d(1, 0) };
    // Straight errors 30 + 30 against crossed 10 + 20 take the swap, since 30 < 60. The total
    // below must come after this choice.
    if (int(crossed[0]) + crossed[1] < int(out.errors[0]) + out.errors[1]) {
        out.errors[0] = crossed[0];
        out.errors[1] = crossed[1];
        out.matched[0] = 1;
        out.matched[1] = 0;
    }
    const int16_t each[4] = { out.errors[0], out.errors[1], out.errors[2], out.errors[3] };
    out.total = sumDistances(each);
    return out;
}

int16_t clampError(int16_t totalError)
{
    return totalError > MaxCountedError ? MaxCountedError : totalError;
}

int16_t scoreFor(int16_t totalError)
{
    const int16_t e = clampError(totalError);
    // Five units of error cost one point, rounded down: 0 gives 100, 123 gives 75 (75.4 floored),
    // 500 gives 0.
    return static_cast<int16_t>(std::floor((double(MaxCountedError) - e) / 5.0));
}

double stepTop(double top, int16_t score)
{
    if (score >= 50)
        return top - (score - 50) * 0.3;
    return top + (50 - score) * 0.3;
}

bool flightOver(int steps, double top)
{
    return steps >= MaxSteps || top > SplashBelow || top < SuccessAbove;
}

FlightEnd endFlight(int steps, double top, int16_t previousScroll)
{
    FlightEnd end { steps, previousScroll, Ending::Stopped };
    // The step count is cleared before the border checks reuse it. From top 120, score 100 climbs
    // 15 a step and ends at -15 after nine steps: Success, scroll 90. Score 50 stays level for
    // ten: Stopped, scroll 100.
    if (end.steps >= MaxSteps) {
        end.scrollStep = 100;
        end.steps = 0;
    }
    if (top > SplashBelow) {
        end.ending = Ending::Splash;
        end.scrollStep = static_cast<int16_t>(end.steps * 10);
    }
    if (top < SuccessAbove) {
        end.ending = Ending::Success;
        end.scrollStep = static_cast<int16_t>(end.steps * 10);
    }
    return end;
}

Flight fly(double top, int16_t score, int16_t previousScroll)
{
    SleighFlight flight(0, top, score);
    // At least one step is flown, even from a top already past a border.
    do
        flight.step();
    while (!flight.over());
    const FlightEnd end = endFlight(flight.steps, flight.top, previousScroll);
    Flight f;
    f.steps = flight.steps;
    f.top = flight.top;
    f.ending = end.ending;
    f.scrollStep = end.scrollStep;
    return f;
}

int16_t nextBackdropX(int16_t backdropX, int16_t scrollStep)
{
    // An overshoot is dropped, not carried over: 50 - 90 restarts at 523, while exactly 0 stays.
    const int next = backdropX - scrollStep;
    return next < 0 ? BackdropStart : static_cast<int16_t>(next);
}

bool visibleOverBackground(double xTwips, double yTwips)
{
    return xTwips < 1 || xTwips > 7244 || yTwips < 1 || yTwips > 7679;
}

}
