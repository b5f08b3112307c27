// The windows a party meets, opened over a game drawn larger (full screen
// on a television): their texts grow with it, and at the game's own size
// they are exactly as they always were.

#include "support/fakeplatform.h"
#include "support/showntexts.h"

#include "party/partyfaces.h"
#include "party/partysetupdialog.h"
#include "party/rankingwindow.h"
#include "party/revealcardwindow.h"
#include "platform/gamemessagebox.h"
#include "platform/readingscale.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

RevealCard sampleCard()
{
    QImage scene(300, 280, QImage::Format_RGB32);
    scene.fill(QColor(64, 64, 64));
    UnveilResult result;
    result.kind = Targets::Kind::Sample;
    for (size_t i = 0; i < 4; ++i) {
        result.targets[i] = QPointF(40 + 50 * double(i), 60);
        result.placed[i] = result.targets[i] + QPointF(6, 3);
        result.errors[i] = 9;
    }
    result.totalError = 36;
    result.score = 88;
    RevealCard card(scene, QPoint(0, 0), { QSizeF(55, 33), QSizeF(55, 33), QSizeF(55, 33), QSizeF(55, 33) }, result);
    card.player = QStringLiteral("あかり");
    card.faceName = QStringLiteral("サンプルの顔1");
    card.date = QDateTime(QDate(2024, 12, 24), QTime(20, 15));
    return card;
}

}

class TestPartyScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsGrowWithTheScene_data();
    void windowsGrowWithTheScene();

private:
    // Each party window as the game opens it over `parent`.
    std::unique_ptr<QWidget> open(const QString &kind, QWidget *parent);

    FakePlatform m_fake;
    QTemporaryDir m_settings;
};

void TestPartyScale::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

std::unique_ptr<QWidget> TestPartyScale::open(const QString &kind, QWidget *parent)
{
    std::unique_ptr<QWidget> window;
    if (kind == QLatin1String("set-up")) {
        const std::vector<PartyFace> faces { { 0, QStringLiteral("サンプルの顔1"), QString(), QString(), QString() } };
        window = std::make_unique<PartySetupDialog>(m_fake.platform, faces, 0, QString(), parent);
    } else if (kind == QLatin1String("ranking")) {
        const QDateTime night(QDate(2024, 12, 24), QTime(20, 15));
        const std::vector<RankingWindow::Player> players { { 1, QStringLiteral("あかり"), 88, sampleCard() },
                                                           { 2, QStringLiteral("Yu"), 40, RevealCard() } };
        const std::vector<RankingWindow::Best> best { { 1, { QStringLiteral("あかり"), 88, night }, true },
                                                      { 2, { QStringLiteral("ばあば"), 61, night.addYears(-1) }, false } };
        window = std::make_unique<RankingWindow>(m_fake.platform, QStringLiteral("サンプルの顔1"), night, players, best,
                                                 QString(), parent);
    } else if (kind == QLatin1String("card")) {
        window = std::make_unique<RevealCardWindow>(m_fake.platform, sampleCard(), parent);
    } else {
        auto box = std::make_unique<GameMessageBox>(parent, QStringLiteral("パーティを終えますか？\r今夜の順位は残りません。"));
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        window = std::move(box);
    }
    window->show();
    return window;
}

void TestPartyScale::windowsGrowWithTheScene_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("least");
    // The scene's scale full screen below the menu bar.
    const std::pair<const char *, double> screens[] { { "own size", 1.0 }, { "1920 x 1080", 1058.0 / 468 },
                                                      { "3840 x 2160", 2138.0 / 468 } };
    for (const char *kind : { "set-up", "ranking", "card", "question" }) {
        for (const auto &[screen, scale] : screens) {
            const int least = scale > 4 ? 48 : scale > 2 ? 24 : 0;
            QTest::addRow("%s, %s", kind, screen) << QString::fromLatin1(kind) << scale << least;
        }
    }
}

void TestPartyScale::windowsGrowWithTheScene()
{
    QFETCH(QString, kind);
    QFETCH(double, scale);
    QFETCH(int, least);

    // The same window over a plain parent, as the game opened it before
    // it knew of any scale.
    QWidget plainParent;
    const std::unique_ptr<QWidget> plain = open(kind, &plainParent);
    const QList<ShownTexts::Text> before = ShownTexts::of(plain.get());
    QVERIFY(before.size() >= 2);

    QWidget game;
    ReadingScale::set(&game, scale);
    const std::unique_ptr<QWidget> scaled = open(kind, &game);
    QVERIFY(QTest::qWaitForWindowExposed(scaled.get()));
    const QList<ShownTexts::Text> after = ShownTexts::of(scaled.get());
    QCOMPARE(after.size(), before.size());
    if (scale == 1.0) {
        // Nothing at all changes at the game's own size.
        for (qsizetype i = 0; i < after.size(); ++i)
            QCOMPARE(after[i].height, before[i].height);
        QCOMPARE(scaled->sizeHint(), plain->sizeHint());
        return;
    }
    const QString small = ShownTexts::under(after, least);
    QVERIFY2(small.isEmpty(), qPrintable(small));
    // Every text grows, not only the ones that were large already.
    for (qsizetype i = 0; i < after.size(); ++i)
        QVERIFY2(after[i].height >= before[i].height * scale * 0.9,
                 qPrintable(QStringLiteral("%1: %2 px, %3 px before").arg(after[i].where).arg(after[i].height).arg(before[i].height)));
    // A message or dialog opened over it in turn is drawn at its scale too.
    QCOMPARE(ReadingScale::of(scaled.get()), scale);
}

QTEST_MAIN(TestPartyScale)
#include "tst_partyscale.moc"
