// A party of three in the real game under a virtual X server: the set-up
// dialog from the menu, a round each with the banner, 次の人へ and the
// hand-over screen, the ranking only once the last player asks for it, and
// the results file it leaves.

#include "support/gamedriver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace GameScreen;

class TestEndToEndParty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void threePlayersHandOverAndAskForTheRanking();

private:
    [[nodiscard]] bool playBlind(const QList<QPoint> &pointers);
    [[nodiscard]] bool openGameMenuItemFromBottom(int ups);

    QTemporaryDir m_folder;
    GameDriver m_game;
};

namespace {

// Inside the party banner's left end, clear of its text.
const QList<QPoint> BannerSpots { { 8, 359 }, { 9, 366 }, { 8, 372 } };

bool bannerShown(const QImage &img)
{
    for (const QPoint &p : BannerSpots)
        if (QColor(img.pixel(p)) != QColor(178, 20, 34))
            return false;
    return true;
}

// The hand-over screen covers the whole game in its red frame, the game's
// buttons under it.
bool handOverShown(const QImage &img)
{
    for (const QPoint &p : { QPoint(4, 4), QPoint(472, 4), QPoint(4, 463), QPoint(472, 463), QPoint(238, 3) })
        if (QColor(img.pixel(p)) != QColor(178, 20, 34))
            return false;
    return !buttonShown(img, StartButton) && !buttonShown(img, AgainButton);
}

// A round under way: the banner up, スタート greyed, the mode button live.
bool roundBegun(const QImage &img)
{
    return bannerShown(img) && !handOverShown(img) && buttonShown(img, StartButton) && !buttonEnabled(img, StartButton)
        && buttonEnabled(img, ModeButton);
}

void saveShot(const QImage &img, const char *name)
{
    // Kept for a person to look at when the test is run by hand.
    if (!qEnvironmentVariableIsEmpty("VODUZ_E2E_SHOTS"))
        img.save(QDir(qEnvironmentVariable("VODUZ_E2E_SHOTS")).filePath(QLatin1String(name)));
}

}

void TestEndToEndParty::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
    // A folder of the game's own, so that the results file it writes is
    // this test's.
    QVERIFY(GameDriver::copyGameFolder(m_folder.path(),
                                       { QStringLiteral("party-results.json"), QStringLiteral("kao.text") }));
    QVERIFY(m_game.start(m_folder.filePath(QStringLiteral("voduz"))));
}

void TestEndToEndParty::cleanupTestCase()
{
    m_game.stop();
}

// False when the menu did not open.
bool TestEndToEndParty::openGameMenuItemFromBottom(int ups)
{
    if (!m_game.openGameMenu())
        return false;
    for (int i = 0; i < ups; ++i)
        m_game.key(QStringLiteral("Up"));
    m_game.key(QStringLiteral("Return"));
    return true;
}

// False when the unveiling was not offered.
bool TestEndToEndParty::playBlind(const QList<QPoint> &pointers)
{
    m_game.click(ModeButton);
    for (int i = 0; i < 4; ++i)
        m_game.drag(HomeCentres[i], pointers[i]);
    if (!m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }))
        return false;
    m_game.click(StartButton);
    return true;
}

void TestEndToEndParty::threePlayersHandOverAndAskForTheRanking()
{
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    const QImage selection = m_game.shot();
    QVERIFY(!bannerShown(selection));

    // ゲーム → パーティ…, the item just above 終了.
    QVERIFY2(openGameMenuItemFromBottom(2), "the game menu did not open");
    QString setup;
    QVERIFY2(m_game.waitUntil([&]() { return !(setup = m_game.findWindow(QStringLiteral("^パーティ$"))).isEmpty(); }),
             "the party dialog did not open");
    m_game.focusWindow(setup);
    m_game.typeText(QStringLiteral("Aki"), 30);
    m_game.key(QStringLiteral("Tab"));
    m_game.typeText(QStringLiteral("Yu"), 30);
    m_game.key(QStringLiteral("Tab"));
    m_game.typeText(QStringLiteral("Hana"), 30);
    m_game.key(QStringLiteral("Return"));

    // Aki's round begins on its own, with the banner up.
    QVERIFY2(m_game.waitFor(roundBegun), "the first round did not begin with the banner");
    QVERIFY(m_game.findWindow(QStringLiteral("^パーティ$")).isEmpty());
    QVERIFY(showsPicture(m_game.shot(), dataPicture("sample1-rme.bmp"), QPoint(304, 40)));

    QList<QPoint> perfect;
    for (int i = 0; i < 4; ++i)
        perfect << perfectDrop(QPoint(16, 8), i, dataPicture(Sample1Parts[i]));
    QVERIFY2(playBlind(perfect), "unveil not offered");
    const QImage xmas = dataPicture("xmas3.gif");
    QVERIFY2(m_game.waitFor([&](const QImage &img) { return showsPicture(img, xmas, QPoint(296, 104))
                                                   && buttonEnabled(img, AgainButton); }),
             "Aki's perfect round did not reach the success scene");
    QVERIFY2(bannerShown(m_game.shot()), "the banner went away before the hand-over");

    // 次の人へ: the hand-over screen, and Yu's round only once he starts it
    // (はじめる has the keyboard).
    const QList<QPoint> far { { 270, 262 }, { 268, 262 }, { 266, 262 }, { 264, 262 } };
    for (const char *player : { "Yu", "Hana" }) {
        m_game.click(AgainButton);
        const QImage handOver = m_game.shotWhen(handOverShown);
        QVERIFY2(handOverShown(handOver), player);
        saveShot(handOver, qstrcmp(player, "Yu") == 0 ? "handover-yu.png" : "handover-hana.png");
        // Nothing under it moves until the start.
        QThread::msleep(600);
        QVERIFY2(handOverShown(m_game.shot()), "the hand-over screen did not wait");
        m_game.key(QStringLiteral("Return"));
        QVERIFY2(m_game.waitFor(roundBegun), player);
        QVERIFY(showsPicture(m_game.shot(), dataPicture("sample1-kuti.bmp"), QPoint(344, 232)));
        QVERIFY(m_game.findWindow(QStringLiteral("^結果発表$")).isEmpty());
        QVERIFY2(playBlind(far), "unveil not offered");
        QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }),
                 "the flight did not end");
    }

    // Hana's flight has ended: her unveiling stays on show, and the ranking
    // waits for 結果発表.
    QThread::msleep(3500);
    const QImage last = m_game.shot();
    saveShot(last, "last-player.png");
    QVERIFY2(m_game.findWindow(QStringLiteral("^結果発表$")).isEmpty(), "the ranking came unasked");
    QVERIFY(bannerShown(last));
    QVERIFY(buttonEnabled(last, AgainButton));

    m_game.click(AgainButton);
    QString ranking;
    QVERIFY2(m_game.waitUntil([&]() { return !(ranking = m_game.findWindow(QStringLiteral("^結果発表$"))).isEmpty(); }),
             "no ranking window after 結果発表");
    QThread::msleep(500);
    saveShot(m_game.screenShot(), "ranking.png");
    // The ordinary game waits behind it, on the selection screen.
    m_game.focusWindow(ranking, 500);
    m_game.key(QStringLiteral("Escape"));
    QVERIFY2(m_game.waitUntil([this]() { return m_game.findWindow(QStringLiteral("^結果発表$")).isEmpty(); }),
             "the ranking window did not close");
    QVERIFY2(m_game.waitFor([](const QImage &img) { return !bannerShown(img) && buttonEnabled(img, StartButton)
                                                  && !buttonEnabled(img, AgainButton); }),
             "the selection screen did not come back after the party");

    QFile results(m_folder.filePath(QStringLiteral("party-results.json")));
    QVERIFY2(results.open(QIODevice::ReadOnly), "no results file");
    const QJsonArray best = QJsonDocument::fromJson(results.readAll())
                                .object()
                                .value(QLatin1String("faces"))
                                .toObject()
                                .value(QLatin1String("sample1"))
                                .toArray();
    QCOMPARE(best.size(), 3);
    QCOMPARE(best[0].toObject().value(QLatin1String("name")).toString(), QStringLiteral("Aki"));
    QCOMPARE(best[0].toObject().value(QLatin1String("score")).toInt(), 100);
    QStringList others { best[1].toObject().value(QLatin1String("name")).toString(),
                         best[2].toObject().value(QLatin1String("name")).toString() };
    others.sort();
    QCOMPARE(others, (QStringList { "Hana", "Yu" }));
    QVERIFY(best[1].toObject().value(QLatin1String("score")).toInt() < 100);

    // The names are kept for the next party.
    QFile settings(QDir(m_game.configFolder()).filePath(QStringLiteral("voduz/voduz.conf")));
    QVERIFY2(settings.open(QIODevice::ReadOnly), "no settings file");
    const QByteArray kept = settings.readAll();
    QVERIFY2(kept.contains("Aki") && kept.contains("Yu") && kept.contains("Hana"), kept.constData());

    QVERIFY2(openGameMenuItemFromBottom(1), "the game menu did not open");
    QVERIFY(m_game.process().waitForFinished(GameDriver::Patience));
    QCOMPARE(m_game.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEndParty)
#include "tst_e2e_party.moc"
