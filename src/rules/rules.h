#pragma once

#include <QPointF>
#include <array>
#include <cstdint>

// The game's arithmetic, free of widgets: distances and score, the sleigh's
// flight, the backdrop scroll and the twinkle.
namespace Rules {

// Int(|dx| + |dy|) of a part against its target, as a 16-bit count. Numbers
// too large for it (only a hand-edited catalogue row can hold them) saturate
// at the largest count, which still scores 0, instead of wrapping round.
int16_t distance(double targetX, double targetY, double left, double top);
int16_t sumDistances(const int16_t (&d)[4]);

// Each part's distance from its target, in the game's part order. The two
// eyes look alike and a shuffled tray mixes them up, so they are scored as
// a pair: against the straight or the swapped pair of eye targets,
// whichever sums less (the straight one on a tie). The nose and the mouth
// each have their own target.
struct PartErrors
{
    std::array<int16_t, 4> errors {};
    // The target each part was measured against: the eyes may have traded.
    std::array<int, 4> matched { 0, 1, 2, 3 };
    int16_t total = 0; // the sum, as sumDistances counts it
};
PartErrors partErrors(const std::array<QPointF, 4> &targets, const std::array<QPointF, 4> &placed);

// The score 0..100 of a summed error; errors above MaxCountedError count as
// MaxCountedError.
constexpr int16_t MaxCountedError = 500;
int16_t clampError(int16_t totalError);
int16_t scoreFor(int16_t totalError);

// The sleigh's top after one step at this score: 0.3 px per point away from
// 50, up for higher scores.
double stepTop(double top, int16_t score);
constexpr double StepLeft = 10.0;
constexpr int MaxSteps = 10;
constexpr double SplashBelow = 300.0;
constexpr double SuccessAbove = -10.0;
// Where a successful flight leaves the sleigh; the replay knows a success
// by this top and sends the sleigh home.
constexpr double SuccessTop = -10.0;
// The game moves the sleigh once this many milliseconds have passed since
// its last step, and not before.
constexpr int StepMs = 100;
// The sleigh's place at the right of the window, where every game begins
// and where the replay sends it back after a success or a splash.
constexpr QPointF SleighHome { 376, 120 };
// Where the face being played stands in the scene, and the frame around a
// sample or catalogued face's picture.
constexpr QPointF FaceCorner { 16, 8 };
constexpr int FaceFrame = 1;

bool flightOver(int steps, double top);

enum class Ending { Stopped, Splash, Success };

struct Flight
{
    int steps = 0;       // steps flown
    double top = 0;      // the sleigh's top at the end
    Ending ending = Ending::Stopped;
    int16_t scrollStep = 0;
};

// The sleigh in flight: the game moves it one step each StepMs, and the
// whole flight below runs the very same steps without waiting.
class SleighFlight
{
public:
    SleighFlight(double left, double top, int16_t score)
        : left(left), top(top), m_score(score)
    {
    }
    void step()
    {
        left -= StepLeft;
        top = stepTop(top, m_score);
        ++steps;
    }
    bool over() const { return flightOver(steps, top); }

    double left;
    double top;
    int steps = 0;

private:
    int16_t m_score;
};

// The whole flight from a starting top. previousScroll is kept when the
// flight sets none.
Flight fly(double top, int16_t score, int16_t previousScroll);

// How the flight's end sets the backdrop scroll: a full ten-step flight sets
// 100 and clears the step count first, so a tenth step that also leaves the
// play area scrolls by 0.
struct FlightEnd
{
    int steps;
    int16_t scrollStep;
    Ending ending;
};
FlightEnd endFlight(int steps, double top, int16_t previousScroll);

// The backdrop strip's next left edge; below 0 it wraps to the right end.
int16_t nextBackdropX(int16_t backdropX, int16_t scrollStep);
constexpr int16_t BackdropStart = 523;
// The backdrop strip's height, all of it drawn behind the play area.
constexpr int BackdropHeight = 370;

// In blind play the dragged part shows over the window background only at
// its left-most column and top row (bounds in twips).
bool visibleOverBackground(double xTwips, double yTwips);

}
