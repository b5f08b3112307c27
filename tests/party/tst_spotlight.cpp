// The finished face in the spotlight after a party's お披露目: when it comes,
// what it counts, how long it holds the sleigh, and what moves it on. The
// game's clock is the test's: nothing here waits for real seconds.

#include "support/partyhelpers.h"

#include "party/facespotlight.h"
#include "party/partybanner.h"
#include "party/partyplay.h"
#include "party/partytexts.h"
#include "party/revealcards.h"
#include "state/datafiles.h"

#include <QDialog>
#include <QImage>

using namespace PartyHelpers;

class TestSpotlight : public QObject
{
    Q_OBJECT
private slots:
    void comesAfterTheUnveilingOnlyInAParty_data();
    void comesAfterTheUnveilingOnlyInAParty();
    void countsToTheScoreAndHoldsTheSleigh_data();
    void countsToTheScoreAndHoldsTheSleigh();
    void clickOrKeyMovesOnOnceTheScoreIsShown_data();
    void clickOrKeyMovesOnOnceTheScoreIsShown();
    void modalDialogHoldsTheCount();
    void fillsTheScaledScene_data();
    void fillsTheScaledScene();
};

namespace {

const QStringList Two { QStringLiteral("あかり"), QStringLiteral("ゆうと") };

// Sample face 1's targets, the right eye `error` pixels to the right.
std::array<QPointF, 4> offBy(int error)
{
    std::array<QPointF, 4> corners = sampleTargets(1);
    corners[0] += QPointF(error, 0);
    return corners;
}

// The game's clock moves on by `ms`, and the spotlight has looked at it.
[[nodiscard]] bool advance(GameHarness &h, uint32_t ms)
{
    h.fake.ticks.now += ms;
    const int looked = h.fake.ticks.reads;
    return QTest::qWaitFor([&]() { return h.fake.ticks.reads >= looked + 2; }, 2000);
}

// A party round on sample face 1 unveiled with `error`, the spotlight up.
[[nodiscard]] FaceSpotlight *spotlightAfter(GameHarness &h, int error)
{
    if (!h.toSelection() || !h.party().start(Two, 0) || !unveilWithoutWaiting(h, offBy(error)))
        return nullptr;
    return h.party().spotlight();
}

bool waitingToFly(GameHarness &h)
{
    return h.game().unveiling().waitingToFly() && !h.game().unveiling().flying();
}

QString bannerText(GameHarness &h)
{
    PartyBanner *banner = h.party().banner();
    return banner && banner->isVisible() ? banner->text() : QString();
}

}

void TestSpotlight::comesAfterTheUnveilingOnlyInAParty_data()
{
    QTest::addColumn<bool>("party");
    QTest::newRow("a party's round") << true;
    QTest::newRow("an ordinary round") << false;
}

void TestSpotlight::comesAfterTheUnveilingOnlyInAParty()
{
    QFETCH(bool, party);
    GameHarness h;
    QVERIFY(h.toSelection());
    const MainControls &c = h.c();
    if (party)
        QVERIFY(h.party().start(Two, 0));
    else
        h.clickControl(c.startButton);
    QVERIFY(unveilWithoutWaiting(h, offBy(0)));
    const QString drumRoll = h.folder.path() + DataFiles::DrumRoll + QStringLiteral("|1");

    if (!party) {
        // The sleigh sets off at once, as it always has, and nothing comes
        // over the scene.
        QVERIFY(h.game().unveiling().flying());
        QVERIFY(!h.party().spotlight());
        for (const FaceSpotlight *s : c.surface->findChildren<FaceSpotlight *>())
            QVERIFY(!s->isVisible());
        QVERIFY(!h.fake.media.sounds.contains(drumRoll));
        return;
    }

    FaceSpotlight *spot = h.party().spotlight();
    QVERIFY(spot);
    QVERIFY(spot->isVisible());
    QCOMPARE(spot->geometry(), c.surface->gameRect());
    QVERIFY(waitingToFly(h));
    QCOMPARE(h.fake.media.sounds, QStringList { drumRoll });
    // Over the face: a click there reaches the spotlight, not the game.
    QCOMPARE(c.surface->childAt(c.surface->mapFrom(h.window.get(), h.centreOf(c.faceImage))), static_cast<QWidget *>(spot));

    // The spotlight shows the face as it was unveiled: exactly what the
    // reveal card, taken at the same moment, has there.
    const std::optional<RevealCard> &card = h.cards().lastCard();
    QVERIFY(card);
    const QRect faceOnCard(QPoint(int(c.faceImage->gameLeft()), int(c.faceImage->gameTop())) - card->sceneOrigin(),
                           spot->face().size());
    QCOMPARE(spot->face().size(), c.faceImage->gameSize());
    QCOMPARE(spot->face().convertToFormat(QImage::Format_RGB32), card->scene().copy(faceOnCard));
}

void TestSpotlight::countsToTheScoreAndHoldsTheSleigh_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("score");
    QTest::newRow("perfect") << 0 << 100;
    QTest::newRow("a little off") << 3 << 99;
    QTest::newRow("well off") << 135 << 73;
}

void TestSpotlight::countsToTheScoreAndHoldsTheSleigh()
{
    QFETCH(int, error);
    QFETCH(int, score);
    GameHarness h;
    FaceSpotlight *spot = spotlightAfter(h, error);
    QVERIFY(spot);
    const MainControls &c = h.c();
    QCOMPARE(int(h.party().party()->scores()[0].value_or(-1)), score);
    const QPointF sleigh = h.game().play().sleigh();
    // The banner keeps the score to itself until the count has told it.
    QCOMPARE(bannerText(h), PartyTexts::turnBanner(Two[0], 1, 2));

    // Half way through the count: under way, not yet there.
    QVERIFY(advance(h, 750));
    QVERIFY(spot->phase() == FaceSpotlight::Phase::Counting);
    QVERIFY2(spot->shownScore() > 0 && spot->shownScore() < score, qPrintable(QString::number(spot->shownScore())));
    QVERIFY(advance(h, 749));
    QVERIFY(spot->phase() == FaceSpotlight::Phase::Counting);

    // The count ends exactly on the model's score.
    QVERIFY(advance(h, 1));
    QVERIFY(spot->phase() == FaceSpotlight::Phase::Holding);
    QCOMPARE(spot->shownScore(), int(h.game().play().score()));
    QCOMPARE(spot->accessibleName(), PartyTexts::points(score));
    QCOMPARE(bannerText(h), PartyTexts::scoredBanner(Two[0], score));

    // Three seconds on the face before the sleigh may go.
    QVERIFY(advance(h, 2999));
    QVERIFY(spot->isVisible());
    QVERIFY(waitingToFly(h));
    QCOMPARE(h.game().play().sleigh(), sleigh);
    QVERIFY(!c.againButton->isEnabled());
    QVERIFY(advance(h, 1));
    QVERIFY(!h.party().spotlight());
    QVERIFY(!spot->isVisible());
    QVERIFY(h.game().unveiling().flying());

    // The flight follows; its scene comes after the face, not in its place.
    h.fake.ticks.autoStep = 101;
    QVERIFY(h.finishFlight());
    QVERIFY(h.game().play().sleigh() != sleigh);
    QVERIFY(c.againButton->isEnabled());
    QCOMPARE(c.scoreLabels[1]->caption(), QLatin1Char(' ') + QString::number(score) + QLatin1Char(' '));
}

void TestSpotlight::clickOrKeyMovesOnOnceTheScoreIsShown_data()
{
    QTest::addColumn<int>("key"); // 0: a click
    QTest::newRow("click") << 0;
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
}

void TestSpotlight::clickOrKeyMovesOnOnceTheScoreIsShown()
{
    QFETCH(int, key);
    GameHarness h;
    FaceSpotlight *spot = spotlightAfter(h, 25);
    QVERIFY(spot);
    const auto moveOn = [&]() {
        if (key)
            QTest::keyClick(h.handle(), Qt::Key(key));
        else
            h.clickControl(h.c().faceImage);
    };

    // Not while the score is still counting up.
    QVERIFY(advance(h, 500));
    moveOn();
    QVERIFY(advance(h, 10));
    QVERIFY(spot->phase() == FaceSpotlight::Phase::Counting);
    QVERIFY(waitingToFly(h));

    // Once it is shown whole, at once.
    QVERIFY(advance(h, 1000));
    QVERIFY(spot->phase() == FaceSpotlight::Phase::Holding);
    moveOn();
    QVERIFY(!spot->isVisible());
    QVERIFY(h.game().unveiling().flying());
}

void TestSpotlight::modalDialogHoldsTheCount()
{
    GameHarness h;
    FaceSpotlight *spot = spotlightAfter(h, 0);
    QVERIFY(spot);

    // A dialog opened over the game (顔の追加 stays on the menu): however
    // long it stays, the count waits for the players to see it.
    QDialog dialog(h.window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitFor([]() { return QApplication::activeModalWidget() != nullptr; }, 2000));
    QVERIFY(advance(h, 10000));
    QVERIFY(spot->phase() == FaceSpotlight::Phase::Counting);
    QCOMPARE(spot->shownScore(), 0);
    QVERIFY(waitingToFly(h));

    dialog.close();
    QVERIFY(advance(h, 1500));
    QVERIFY(spot->phase() == FaceSpotlight::Phase::Holding);
    QCOMPARE(spot->shownScore(), 100);
    QVERIFY(advance(h, 3000));
    QVERIFY(h.game().unveiling().flying());
}

void TestSpotlight::fillsTheScaledScene_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("own size") << QSize(477, 468);
    QTest::newRow("full HD below the menu") << QSize(1920, 1050);
}

void TestSpotlight::fillsTheScaledScene()
{
    QFETCH(QSize, client);
    GameHarness h;
    QVERIFY(h.toSelection());
    QVERIFY(h.resizeClient(client));
    const MainControls &c = h.c();
    QVERIFY(h.party().start(Two, 0));
    QVERIFY(unveilWithoutWaiting(h, offBy(0)));
    FaceSpotlight *spot = h.party().spotlight();
    QVERIFY(spot);
    const SceneFit fit = c.surface->fit();
    QCOMPARE(spot->geometry(), fit.windowRect(c.surface->gameRect()));

    // Larger than the face on the scene, at every size.
    const QRectF face = spot->faceArea();
    QVERIFY2(face.height() > c.faceImage->gameHeight() * 1.2, qPrintable(QString::number(face.height())));
    QVERIFY(QRectF(c.surface->gameRect()).contains(face));

    // Painted at the scene's scale: the gold frame hugs the face, and the
    // scene's far corner is dimmed.
    const QImage shown = c.surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor frame(shown.pixel(fit.toWindow(QPointF(face.left() - 3, face.center().y())).toPoint()));
    QVERIFY2(frame.red() > 200 && frame.green() > 170 && frame.blue() < 80, qPrintable(frame.name()));
    const QColor corner(shown.pixel(fit.toWindow(QPointF(c.surface->gameWidth() - 2, c.surface->gameHeight() - 2)).toPoint()));
    QVERIFY2(corner.lightness() < 60, qPrintable(corner.name()));
}

QTEST_MAIN(TestSpotlight)
#include "tst_spotlight.moc"
