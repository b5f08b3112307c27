#include "replay/keepsake.h"
#include "replay/replayrenderer.h"
#include "support/replayround.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTest>

// The replay drawn from a recording, and the animated keepsake read back
// by Qt's own GIF reader, which shares no code with the writer.
class TestReplay : public QObject
{
    Q_OBJECT
private slots:
    void replayEndsOnTheFinalPlacement();
    void dragShowsThePartOnThePointerOverItsTrail();
    void keepsakeReadsBackFrameByFrame();
    void typicalRoundStaysUnderThreeMegabytes();
    void encodingStopsWhenAsked();
};

namespace {

// How far two pictures of one size are apart: the largest difference of
// any channel, and the mean over all channels.
struct Difference
{
    int largest = 0;
    double mean = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    if (a.size() != b.size())
        return { 255, 255 };
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(r));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            for (int k : { qAbs(qRed(p[c]) - qRed(q[c])), qAbs(qGreen(p[c]) - qGreen(q[c])), qAbs(qBlue(p[c]) - qBlue(q[c])) }) {
                d.largest = std::max(d.largest, k);
                sum += k;
            }
        }
    }
    d.mean = sum / (3.0 * x.width() * x.height());
    return d;
}

ReplayRenderer::Reveal revealOf(const PlayModel &model)
{
    ReplayRenderer::Reveal reveal;
    const UnveilResult &result = *model.result();
    reveal.targets = result.targets;
    reveal.matched = result.matched;
    reveal.colours = { Qt::white, Qt::cyan, Qt::magenta, Qt::green };
    reveal.score = QStringLiteral("%1 点").arg(result.score);
    reveal.caption = QStringLiteral("たろうさん");
    return reveal;
}

// A palette of 255 colours over a grained photo: each channel of a pixel
// lands within this of its true value, and on average far closer.
constexpr int PaletteLargest = 32;
constexpr double PaletteMean = 3.0;

}

void TestReplay::replayEndsOnTheFinalPlacement()
{
    PlayModel model;
    const PlayModel::Face face = ReplayRound::face();
    ReplayRound::play(model, face, 8);
    const RoundRecording &recording = model.recording();
    QVERIFY(recording.finished());
    QVERIFY(recording.events().size() > 100);

    // The placement alone, with nothing recorded: the parts where the model
    // left them, the start of nothing.
    RoundRecording still;
    std::array<QPointF, 4> places;
    for (int i = 0; i < 4; ++i)
        places[size_t(i)] = model.place(i);
    still.begin(0, places, recording.bounds());
    still.finish(0, places);
    const ReplayRenderer whole(recording, face);
    QImage expected(whole.frameSize(), QImage::Format_RGB32);
    {
        // Laid where the replay's own frames show that part of the window.
        const ReplayRenderer placement(still, face);
        expected.fill(ReplayRenderer::Background);
        QPainter p(&expected);
        p.drawImage(placement.area().topLeft() - whole.area().topLeft(), placement.frame(0));
    }
    const QImage last = frameAt(recording, face, recording.durationMs());
    QCOMPARE(last.size(), expected.size());
    QVERIFY(last == expected);
    // And the first frame is the parts in the tray, not the end.
    QVERIFY(frameAt(recording, face, 0) != last);
    // The still placement shows every part where the model has it: a part's
    // own colour in its middle.
    for (int i = 0; i < 4; ++i) {
        const QPoint middle = model.rectOf(i).center().toPoint() - whole.area().topLeft();
        QCOMPARE(QColor(last.pixel(middle)), ReplayRound::PartColours[size_t(i)]);
    }
}

void TestReplay::dragShowsThePartOnThePointerOverItsTrail()
{
    PlayModel model;
    const PlayModel::Face face = ReplayRound::face();
    ReplayRound::play(model, face, 8);
    const RoundRecording &recording = model.recording();
    const ReplayRenderer renderer(recording, face);

    // Halfway through the nose's drag, between two recorded moves.
    std::vector<RoundRecording::Event> moves;
    for (const RoundRecording::Event &e : recording.events()) {
        if (e.part == 2 && e.kind == RoundRecording::Kind::Move)
            moves.push_back(e);
    }
    QVERIFY(moves.size() > 20);
    const RoundRecording::Event &a = moves[moves.size() / 2];
    const RoundRecording::Event &b = moves[moves.size() / 2 + 1];
    const int t = (a.ms + b.ms) / 2;
    const ReplayRenderer::Moment moment = renderer.momentAt(t);
    QCOMPARE(moment.dragged, 2);
    const QPointF pointer = (a.pointer + b.pointer) / 2;
    QVERIFY(QLineF(moment.trail.back(), pointer).length() < 0.6);
    const QPointF centre = moment.places[2] + QPointF(12.5, 19.5);
    QVERIFY(QLineF(centre, pointer).length() < 0.6);
    // The eyes already lie where they were dropped.
    QCOMPARE(moment.places[0], recording.finalPlaces()[0]);

    const QImage frame = renderer.frame(t);
    const QPoint origin = renderer.area().topLeft();
    QCOMPARE(QColor(frame.pixel(pointer.toPoint() - origin)), ReplayRound::PartColours[2]);
    // Somewhere along the path already travelled, well behind the part, the
    // trail lightens what lies under it; the same spot after the drop is clean.
    const QPointF behind = moves[moves.size() / 4].pointer;
    QVERIFY(QLineF(behind, pointer).length() > 40);
    const QPoint at = behind.toPoint() - origin;
    const QImage after = renderer.frame(recording.durationMs());
    QVERIFY(qGray(frame.pixel(at)) > qGray(after.pixel(at)) + 10);
}

void TestReplay::keepsakeReadsBackFrameByFrame()
{
    PlayModel model;
    const PlayModel::Face face = ReplayRound::face();
    ReplayRound::play(model, face, 6);
    const ReplayRenderer::Reveal reveal = revealOf(model);
    Keepsake keepsake(model.recording(), face, reveal);
    const std::optional<QByteArray> gif = keepsake.encode();
    QVERIFY(gif);

    QBuffer buffer(const_cast<QByteArray *>(&*gif));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "gif");
    QVERIFY(reader.canRead());
    QCOMPARE(reader.size(), keepsake.size());
    QCOMPARE(reader.loopCount(), -1); // for ever
    const ReplayRenderer &renderer = keepsake.renderer();
    const int replayMs = renderer.durationMs();

    // Every frame decoded is the replay at the moment it comes on, and the
    // delays add up to the replay, the hold and the reveal.
    int at = 0;
    int frames = 0;
    QImage image;
    QImage first;
    QList<int> delays;
    int worst = 0;
    while (reader.read(&image)) {
        if (frames == 0)
            first = image;
        const int delay = reader.nextImageDelay();
        QVERIFY2(delay % 10 == 0 && delay >= 20, qPrintable(QString::number(delay)));
        delays << delay;
        if (at <= replayMs) {
            const Difference d = compare(image, renderer.frame(at));
            QVERIFY2(d.largest <= PaletteLargest && d.mean <= PaletteMean,
                     qPrintable(QStringLiteral("frame %1 at %2 ms: %3 / %4").arg(frames).arg(at).arg(d.largest).arg(d.mean)));
            worst = std::max(worst, d.largest);
        }
        at += delay;
        ++frames;
    }
    QVERIFY(frames > 20);
    QCOMPARE(frames, reader.imageCount());
    // The replay at its own speed, a frame every 50 ms while anything
    // moves; the final placement held; the unveiling last.
    QVERIFY(delays.count(Keepsake::FrameMs) > frames * 3 / 4);
    QVERIFY(delays[frames - 2] >= Keepsake::HoldMs);
    QCOMPARE(delays.last(), Keepsake::RevealMs);
    QVERIFY(qAbs(at - (replayMs + Keepsake::HoldMs + Keepsake::RevealMs)) <= 10);

    const Difference start = compare(first, frameAt(model.recording().compacted(Keepsake::MaxPauseMs), face, 0));
    QVERIFY2(start.largest <= PaletteLargest && start.mean <= PaletteMean, qPrintable(QString::number(start.mean)));
    const Difference end = compare(image, renderer.revealFrame(reveal));
    QVERIFY2(end.largest <= PaletteLargest && end.mean <= PaletteMean, qPrintable(QString::number(end.mean)));
    qInfo("%d frames, %lld bytes, worst channel difference %d", frames, qlonglong(gif->size()), worst);
}

void TestReplay::typicalRoundStaysUnderThreeMegabytes()
{
    PlayModel model;
    const PlayModel::Face face = ReplayRound::face();
    ReplayRound::play(model, face, 20);
    QVERIFY(model.recording().durationMs() >= 20000);
    Keepsake keepsake(model.recording(), face, revealOf(model));
    const std::optional<QByteArray> gif = keepsake.encode();
    QVERIFY(gif);
    qInfo("20 s round: %lld bytes", qlonglong(gif->size()));
    QVERIFY(gif->size() < 3 * 1024 * 1024);
}

void TestReplay::encodingStopsWhenAsked()
{
    PlayModel model;
    const PlayModel::Face face = ReplayRound::face();
    ReplayRound::play(model, face, 4);
    Keepsake keepsake(model.recording(), face, std::nullopt);
    int seen = 0;
    int total = 0;
    const std::optional<QByteArray> gif = keepsake.encode([&](int done, int all) {
        seen = done;
        total = all;
        return done < 3;
    });
    QVERIFY(!gif);
    QVERIFY(keepsake.cancelled());
    QCOMPARE(seen, 3);
    QVERIFY(total > 3);
    // Asked again, it goes through.
    QVERIFY(keepsake.encode());
    QVERIFY(!keepsake.cancelled());
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
