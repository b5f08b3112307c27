#include "editor/photosearch.h"

#include "support/slowsearch.h"
#include "vision/facesearch.h"
#include "vision/photofit.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <vector>

// The photo search on its own: only the latest search is heard from.
class TestPhotoSearch : public QObject
{
    Q_OBJECT
private slots:
    void aFitNamesThePhotoByItsBytes_data();
    void aFitNamesThePhotoByItsBytes();
    void aNewerSearchOvertakesTheOneInFlight_data();
    void aNewerSearchOvertakesTheOneInFlight();
};

namespace {


QImage filled(int w, int h, const QColor &colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Writes `bytes` to `path`; false when it could not.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What a search says, in order.
struct Heard
{
    explicit Heard(PhotoSearch &search)
    {
        QObject::connect(&search, &PhotoSearch::finished, &search,
                         [this](const PhotoSearch::Outcome &outcome) { outcomes.push_back(outcome); });
    }
    std::vector<PhotoSearch::Outcome> outcomes;
};

QByteArray bmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}

void TestPhotoSearch::aFitNamesThePhotoByItsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QSize>("photo");      // empty: nothing to show

    QTest::newRow("a large photo") << bmp(filled(500, 400, Qt::blue)) << QSize(250, 200);
    QTest::newRow("no such file") << QByteArray() << QSize(0, 0);
    QTest::newRow("not a picture") << QByteArray("not a picture at all") << QSize(0, 0);
}

void TestPhotoSearch::aFitNamesThePhotoByItsBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, photo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.bmp"));
    if (!bytes.isEmpty())
        QVERIFY(write(path, bytes));

    PhotoSearch search;
    auto unheld = std::make_shared<SlowSearch::State>();
    unheld->hold = false;
    search.setFinder(std::make_unique<FaceFinder>(std::make_unique<SlowSearch>(unheld)));
    Heard heard(search);
    if (photo.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("photo\\.bmp")));
    search.fit(path);
    QVERIFY(search.running());
    QVERIFY(search.fitting());
    QTRY_VERIFY_WITH_TIMEOUT(!heard.outcomes.empty(), 20000);

    QCOMPARE(heard.outcomes.size(), size_t(1));
    QVERIFY(!search.running());
    QVERIFY(!search.fitting());
    const PhotoSearch::Outcome &outcome = heard.outcomes[0];
    // A photo that could not be fitted is still the outcome of a fit.
    QVERIFY(outcome.fitted);
    // Fitted, the photo lies in the middle of the whole canvas.
    QCOMPARE(outcome.canvas.size(), photo.isEmpty() ? QSize(0, 0) : QSize(250, 250));
    QCOMPARE(outcome.photoArea.size(), photo);
    // Named after the bytes read, whatever they turn out to be.
    QCOMPARE(outcome.key, bytes.isEmpty() ? QString() : PhotoFit::contentKey(bytes));
    QVERIFY(outcome.faces.empty());
}

void TestPhotoSearch::aNewerSearchOvertakesTheOneInFlight_data()
{
    QTest::addColumn<bool>("newer"); // a newer search, or only a stop
    QTest::newRow("a newer search") << true;
    QTest::newRow("a stop") << false;
}

void TestPhotoSearch::aNewerSearchOvertakesTheOneInFlight()
{
    QFETCH(bool, newer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.bmp"));
    QVERIFY(write(path, bmp(filled(400, 300, Qt::red))));
    auto state = std::make_shared<SlowSearch::State>();
    state->hold = true;
    // Whatever fails, the slow search ends with the test.
    const auto release = qScopeGuard([&]() { state->released = true; });

    PhotoSearch search;
    search.setFinder(std::make_unique<FaceFinder>(std::make_unique<SlowSearch>(state)));
    Heard heard(search);
    search.fit(path);
    QVERIFY2(state->started.tryAcquire(1, 20000), "the first search never began");

    const QImage small = filled(120, 100, Qt::green);
    if (newer) {
        // It neither waits for the stale search nor queues behind it.
        QVERIFY(search.search(small));
        QVERIFY(search.running());
        QVERIFY(!search.fitting());
        QTRY_VERIFY_WITH_TIMEOUT(!heard.outcomes.empty(), 20000);
        const PhotoSearch::Outcome &outcome = heard.outcomes[0];
        QVERIFY(!outcome.fitted);
        QCOMPARE(outcome.canvas, small);
    } else {
        search.stop();
        QVERIFY(!search.running());
    }
    QVERIFY2(state->ended.tryAcquire(1, 20000), "the stale search went on");
    QVERIFY(state->sawStop);
    // Its outcome, when it comes, is never heard of.
    QTest::qWait(100);
    QCOMPARE(heard.outcomes.size(), size_t(newer ? 1 : 0));
    QVERIFY(!search.running());
}

QTEST_GUILESS_MAIN(TestPhotoSearch)
#include "tst_photosearch.moc"
