#include "media/songclock.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr int Rate = 44100;
constexpr qint64 DeviceBlock = 2048; // the frames SDL asks for at a time

// Renders `ms` of audio the way the device does, block by block.
void render(SongClock &clock, double ms)
{
    for (qint64 left = std::lround(ms * Rate / 1000.0); left > 0; left -= DeviceBlock)
        clock.advance(std::min(left, DeviceBlock));
}

// The game's loop check, every 500 ms: a song at (or past) its end is sought
// to the start and played again.
void loopCheck(SongClock &clock)
{
    if (clock.positionMs() >= clock.lengthMs()) {
        clock.seek(0);
        clock.play();
    }
}

// Runs one step ("play", "stop", "seek 250", "render 300", "loop",
// "load 2000", "unload") and returns what it told the synthesiser.
bool step(SongClock &clock, const QString &text)
{
    const QStringList words = text.split(u' ');
    const QString &verb = words.constFirst();
    const double value = words.size() > 1 ? words.at(1).toDouble() : 0.0;
    if (verb == u"play")
        return clock.play();
    if (verb == u"stop")
        return clock.stop();
    if (verb == u"seek")
        return clock.seek(value);
    if (verb == u"render")
        render(clock, value);
    else if (verb == u"loop")
        loopCheck(clock);
    else if (verb == u"load")
        clock.load(value);
    else if (verb == u"unload")
        clock.unload();
    else
        qFatal("unknown step %s", qPrintable(text));
    return false;
}

} // namespace

class SongClockTest : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
};

void SongClockTest::steps_data()
{
    // A song of `length` ms (negative: none loaded) goes through `steps`;
    // then the clock stands at `position`, playing or not, and the last step
    // told the synthesiser to follow (start or let go its player) or not.
    QTest::addColumn<double>("length");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("synthFollows");
    QTest::addColumn<double>("lengthAfter");

    using L = QStringList;
    QTest::newRow("no song: nothing moves") << -1.0 << L{"play", "render 500", "seek 300"} << 0.0 << false << false << 0.0;
    QTest::newRow("loaded: stopped at the start") << 1000.0 << L{} << 0.0 << false << false << 1000.0;
    QTest::newRow("play waits for audio to move") << 1000.0 << L{"play"} << 0.0 << true << true << 1000.0;
    QTest::newRow("rendering a stopped song") << 1000.0 << L{"render 500"} << 0.0 << false << false << 1000.0;
    QTest::newRow("rendering a playing song") << 1000.0 << L{"play", "render 250"} << 250.0 << true << false << 1000.0;
    QTest::newRow("a second play changes nothing")
        << 1000.0 << L{"play", "render 100", "play"} << 100.0 << true << false << 1000.0;
    QTest::newRow("stop keeps the position") << 1000.0 << L{"play", "render 300", "stop"} << 300.0 << false << true << 1000.0;
    QTest::newRow("a stopped song holds")
        << 1000.0 << L{"play", "render 300", "stop", "render 500", "stop"} << 300.0 << false << false << 1000.0;
    QTest::newRow("play resumes where it stopped")
        << 1000.0 << L{"play", "render 300", "stop", "render 500", "play", "render 200"} << 500.0 << true << false << 1000.0;
    QTest::newRow("seek stops and moves") << 1000.0 << L{"play", "render 300", "seek 800"} << 800.0 << false << true << 1000.0;
    QTest::newRow("seek past the end") << 1000.0 << L{"seek 5000"} << 1000.0 << false << true << 1000.0;
    QTest::newRow("seek before the start") << 1000.0 << L{"seek -20"} << 0.0 << false << true << 1000.0;
    QTest::newRow("seek to the end, then play") << 1000.0 << L{"seek 1000", "play"} << 1000.0 << false << false << 1000.0;

    // At its end the song stops by itself and waits there.
    QTest::newRow("runs out past its end") << 1000.0 << L{"play", "render 1200"} << 1000.0 << false << false << 1000.0;
    QTest::newRow("runs out exactly at its end") << 1000.0 << L{"play", "render 1000"} << 1000.0 << false << false << 1000.0;
    QTest::newRow("one frame short of the end")
        << 1000.0 << L{"play", "render 999.977"} << 999.977324 << true << false << 1000.0;
    QTest::newRow("play after running out") << 1000.0 << L{"play", "render 1200", "play"} << 1000.0 << false << false << 1000.0;
    // Stopped after running out, it stops just below its end, so that the
    // loop check does not start it over.
    QTest::newRow("stop after running out") << 1000.0 << L{"play", "render 1200", "stop"} << 999.0 << false << true << 1000.0;
    QTest::newRow("stop after running out, fractional length")
        << 1500.7 << L{"play", "render 2000", "stop"} << 1499.0 << false << true << 1500.7;
    QTest::newRow("stop after running out, song under 1 ms")
        << 0.5 << L{"play", "render 10", "stop"} << 0.0 << false << true << 0.5;
    QTest::newRow("only the first stop steps back")
        << 1000.0 << L{"play", "render 1200", "stop", "stop"} << 999.0 << false << false << 1000.0;
    QTest::newRow("a seek clears the mark")
        << 1000.0 << L{"play", "render 1200", "seek 1000", "stop"} << 1000.0 << false << false << 1000.0;
    QTest::newRow("played on from below the end, it runs out again")
        << 1000.0 << L{"play", "render 1200", "stop", "play", "render 10"} << 1000.0 << false << false << 1000.0;
    QTest::newRow("a stop before the end is a plain stop")
        << 1000.0 << L{"play", "render 1200", "seek 0", "play", "render 900", "stop"} << 900.0 << false << true << 1000.0;

    QTest::newRow("reloading stops at the start")
        << 1000.0 << L{"play", "render 300", "load 2000"} << 0.0 << false << false << 2000.0;
    QTest::newRow("unloading") << 1000.0 << L{"play", "render 300", "unload", "play"} << 0.0 << false << false << 0.0;

    // The game's loop: a check every 500 ms restarts a song that has ended.
    QTest::newRow("loop restarts at each end")
        << 1000.0 << L{"play", "render 500", "loop", "render 500", "loop", "render 500", "loop", "render 500", "loop", "render 200"}
        << 200.0 << true << false << 1000.0;
    QTest::newRow("music off between two checks stays off")
        << 1000.0 << L{"play", "render 600", "loop", "render 450", "stop", "render 50", "loop", "render 500", "loop"}
        << 999.0 << false << false << 1000.0;
    QTest::newRow("music on again plays out and loops")
        << 1000.0 << L{"play", "render 600", "loop", "render 450", "stop", "render 50", "loop", "play", "render 500", "loop", "render 300"}
        << 300.0 << true << false << 1000.0;
}

void SongClockTest::steps()
{
    QFETCH(double, length);
    QFETCH(QStringList, steps);
    QFETCH(double, position);
    QFETCH(bool, playing);
    QFETCH(bool, synthFollows);
    QFETCH(double, lengthAfter);

    SongClock clock(Rate);
    if (length >= 0)
        clock.load(length);
    bool followed = false;
    for (const QString &s : steps)
        followed = step(clock, s);

    QVERIFY2(std::abs(clock.positionMs() - position) < 1e-3,
             qPrintable(QStringLiteral("at %1 ms").arg(clock.positionMs(), 0, 'f', 6)));
    QCOMPARE(clock.isPlaying(), playing);
    QCOMPARE(followed, synthFollows);
    QCOMPARE(clock.lengthMs(), lengthAfter);
    QCOMPARE(clock.hasSong(), lengthAfter > 0);
}

QTEST_GUILESS_MAIN(SongClockTest)
#include "tst_songclock.moc"
