// The reveal card: its numbers are the unveiling's, its picture is the face
// as the player left it, and it is saved and copied.

#include "support/partyhelpers.h"

#include "party/groupcard.h"
#include "party/partytexts.h"
#include "party/rankingwindow.h"
#include "party/revealcards.h"
#include "party/revealcardwindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

using namespace PartyHelpers;

// Plays rounds through a GameHarness and checks the card that a scored unveiling leaves behind:
// its numbers, its picture and its window, then the card of a whole group. A round goes in a fixed
// order: reach the selection, call fastClock, let startRound pick a face and press start, hand
// four part positions to unveilBlind, and read h.cards(). Those positions are top-left corners in
// window pixels. The group tests play no round and build their cards from flat coloured scenes.
class TestCard : public QObject
{
    Q_OBJECT
private slots:
    void cardNumbersAreTheUnveilings_data();
    void cardNumbersAreTheUnveilings();
    void cardShowsTheFaceAsLeftWithTruePlacesAndArrows();
    void savesAsPngAndCopies();
    void menuItemFollowsScoredUnveilings();
    void groupCardShowsEveryPlayer_data();
    void groupCardShowsEveryPlayer();
    void rankingOffersReadableCardsAndTheGroupCard();
};

namespace {

// Starts a round on a face of the given kind and returns where its parts
// belong, in window pixels, worked out from the window's geometry.
std::array<QPointF, 4> startRound(GameHarness &h, const QString &face)
{
    // Sample 1 is played without a pick, so the caller must have it selected already. From there
    // one press of the pick button gives sample 2, and two give the face added to the catalogue.
    // The targets come back in part order, the two eyes first and the mouth last.
    const MainControls &c = h.c();
    std::array<QPointF, 4> targets;
    if (face == QLatin1String("sample1")) {
        targets = sampleTargets(1);
    } else if (face == QLatin1String("sample2")) {
        h.clickControl(c.pickButton);
        targets = sampleTargets(2);
    } else if (face == QLatin1String("created")) {
        // Part 0 is recorded at (40, 50) and belongs at (58, 60) in the window, part 1 at (70, 60)
        // and (88, 70). The row with the eyes swapped counts on this step of (30, 10) between
        // them.
        for (size_t i = 0; i < 4; ++i) {
            h.session.parts.RegionLeft[i] = float(40 + 30 * int(i));
            h.session.parts.RegionTop[i] = float(50 + 10 * int(i));
            // canvas at (16, 8) inside its border of 2.
            targets[i] = QPointF(18 + h.session.parts.RegionLeft[i], 10 + h.session.parts.RegionTop[i]);
        }
        h.createFaceSlot(QSize(30, 20));
    } else {
        // Places inside the picture: part 0 at (84, 97) belongs at (101, 106) in the window. The
        // face is added before the picks that have to reach it.
        const std::array<QPoint, 4> record { QPoint(84, 97), QPoint(130, 95), QPoint(104, 112), QPoint(106, 150) };
        addCataloguedFace(h, QStringLiteral("ゆきだるま"), record);
        h.clickControl(c.pickButton);
        h.clickControl(c.pickButton);
        for (size_t i = 0; i < 4; ++i) // faceImage at (16, 8), the picture inside its border of 1
            targets[i] = QPointF(17, 9) + QPointF(record[i]);
    }
    h.clickControl(c.startButton);
    return targets;
}

bool near(QRgb pixel, const QColor &colour)
{
    // Adds up the differences of red, green and blue, leaving alpha out. 29 off in each channel
    // makes 87 and still counts as the colour; 30 off in each makes 90 and does not.
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green())
        + std::abs(qBlue(pixel) - colour.blue())
        < 90;
}

// Whether the card has a pixel of this colour, not in the scene below it,
// within a pixel of p.
bool drawnNear(const QImage &card, const RevealCard &rc, QPoint p, const QColor &colour)
{
    const QPoint sceneOffset = rc.sceneRect().topLeft();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            const QPoint s = q - sceneOffset;
            // Outside the scene there is no pixel beneath to compare with, so such a point is
            // passed over and never counts as drawn.
            if (!rc.scene().rect().contains(s))
                continue;
            // The colour alone is not enough, as the face may have it too: the card's pixel must
            // also differ from the scene's at that point, which shows that something was painted
            // over it.
            if (near(card.pixel(q), colour) && card.pixel(q) != rc.scene().pixel(s))
                return true;
        }
    return false;
}

}

void TestCard::cardNumbersAreTheUnveilings_data()
{
    // Offsets are added to the targets from startRound. A part's error is |dx| + |dy|, rounded
    // down after adding: (-2.5, 3.5) gives 6, not 2 + 3. The expected scores fit (500 - total) / 5
    // rounded down, with 0 from 500 on.
    QTest::addColumn<QString>("face");
    QTest::addColumn<QList<QPointF>>("offsets");
    QTest::addColumn<QList<int>>("errors");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("score");
    // Which target each part was measured against.
    QTest::addColumn<QList<int>>("matched");
    const QPointF exact(0, 0);
    const QList<int> straight { 0, 1, 2, 3 }, swapped { 1, 0, 2, 3 };
    QTest::newRow("sample 1, every part on its place")
        << "sample1" << QList<QPointF> { exact, exact, exact, exact } << QList<int> { 0, 0, 0, 0 } << 0 << 100
        << straight;
    // The misses are 5.75, 1.5, 7.75 and 20, which count as 5, 1, 7 and 20. Their total is 33, not
    // the 35 of the unrounded misses, and 467 / 5 rounds down to 93.
    QTest::newRow("sample 1, half pixels round down")
        << "sample1" << QList<QPointF> { { 3.5, 2.25 }, { -1.5, 0 }, { 0, -7.75 }, { 10, 10 } }
        << QList<int> { 5, 1, 7, 20 } << 33 << 93 << straight;
    // The eyes look alike: each on the other's place is a perfect face.
    const QPointF across = sampleTargets(1)[1] - sampleTargets(1)[0];
    QTest::newRow("sample 1, eyes swapped") << "sample1" << QList<QPointF> { across, -across, exact, exact }
                                            << QList<int> { 0, 0, 0, 0 } << 0 << 100 << swapped;
    QTest::newRow("sample 1, eyes swapped and a little off")
        << "sample1" << QList<QPointF> { across + QPointF(2.5, -1), -across + QPointF(0, 3), exact, { 4, 0 } }
        << QList<int> { 3, 3, 0, 4 } << 10 << 98 << swapped;
    QTest::newRow("sample 2, beyond 500")
        << "sample2" << QList<QPointF> { { -60, 70 }, { 100, 100 }, { 0, -90 }, { 150, 0 } }
        << QList<int> { 130, 200, 90, 150 } << 570 << 0 << straight;
    QTest::newRow("the face made in the editor")
        << "created" << QList<QPointF> { exact, { 1, 0 }, { -2.5, 3.5 }, { 12, -4 } } << QList<int> { 0, 1, 6, 16 }
        << 23 << 95 << straight;
    QTest::newRow("the face made in the editor, eyes swapped")
        << "created" << QList<QPointF> { { 30, 10 }, { -30, -10 }, exact, exact } << QList<int> { 0, 0, 0, 0 } << 0
        << 100 << swapped;
    QTest::newRow("a catalogued face with targets")
        << "catalogue" << QList<QPointF> { { 4, 4 }, exact, { -20, 0 }, { 0, 33.5 } } << QList<int> { 8, 0, 20, 33 }
        << 61 << 87 << straight;
}

void TestCard::cardNumbersAreTheUnveilings()
{
    QFETCH(QString, face);
    QFETCH(QList<QPointF>, offsets);
    QFETCH(QList<int>, errors);
    QFETCH(int, total);
    QFETCH(int, score);
    QFETCH(QList<int>, matched);
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    const std::array<QPointF, 4> targets = startRound(h, face);
    std::array<QPointF, 4> corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = targets[i] + offsets.at(int(i));
    QVERIFY(unveilBlind(h, corners));

    const std::optional<RevealCard> &card = h.cards().lastCard();
    QVERIFY(card);
    const UnveilResult &r = card->result();
    QStringList lines;
    for (size_t i = 0; i < 4; ++i) {
        // The targets stay in part order even when the eyes are matched crosswise; only matched
        // tells which of them a part was measured against.
        QCOMPARE(r.targets[i], targets[i]);
        QCOMPARE(r.placed[i], corners[i]);
        QCOMPARE(int(r.errors[i]), errors.at(int(i)));
        QCOMPARE(r.matched[i], matched.at(int(i)));
        lines << PartyTexts::PartNames[i] + QStringLiteral("　%1 px").arg(errors.at(int(i)));
        // The card's outline is the target the part was measured against:
        // its arrow spans exactly the part's own miss.
        const QPointF miss = corners[i] - targets[size_t(matched.at(int(i)))];
        // Both rectangles lie in card pixels, so their difference drops the scene's place on the
        // card and compares with a miss in window pixels. With the eyes swapped exactly, part 0
        // sits on target 1 and the difference is (0, 0).
        QCOMPARE(card->placedRect(int(i)).topLeft() - card->targetRect(int(i)).topLeft(), miss);
    }
    QCOMPARE(int(r.totalError), total);
    QCOMPARE(int(r.score), score);
    lines << QStringLiteral("合計　%1 px").arg(total) << QStringLiteral("得点　%1 点").arg(score);
    QCOMPARE(card->numberLines(), lines);

    // The very numbers the unveiling went on with.
    const UnveilResult &unveiled = *h.game().unveiling().lastResult();
    QCOMPARE(r.errors, unveiled.errors);
    // The running game stops its total at 500, so the row with 570 expects 500 here although the
    // card says 570.
    QCOMPARE(int(h.game().play().totalError()), std::min(total, 500));
    QCOMPARE(int(h.game().play().score()), score);
    QCOMPARE(h.c().scoreLabels[1]->caption(), QStringLiteral(" %1 ").arg(score));

    const QString faceName = face == QLatin1String("sample1")   ? QStringLiteral("サンプルの顔1")
        : face == QLatin1String("sample2")                      ? QStringLiteral("サンプルの顔2")
        : face == QLatin1String("created")                      ? QStringLiteral("作った顔")
                                                                : QStringLiteral("ゆきだるま");
    QCOMPARE(card->faceName, faceName);
    QVERIFY(card->player.isEmpty());
    QVERIFY(!card->render().isNull());
}

void TestCard::cardShowsTheFaceAsLeftWithTruePlacesAndArrows()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    const std::array<QPointF, 4> targets = startRound(h, QStringLiteral("sample2"));
    // The offsets are those of the row beyond 500: each part lands at least 90 pixels from its
    // place, so that every arrow is long enough to be probed away from its ends.
    const std::array<QPointF, 4> corners { targets[0] + QPointF(-60, 70), targets[1] + QPointF(100, 100),
                                           targets[2] + QPointF(0, -90), targets[3] + QPointF(150, 0) };
    QVERIFY(unveilBlind(h, corners));
    const RevealCard card = *h.cards().lastCard();
    const QImage image = card.render();
    QVERIFY(image.width() > card.scene().width() && image.height() > card.scene().height());
    QVERIFY(image.rect().contains(card.sceneRect()));

    // The scene is the window as the unveiling left it: the mouth where it
    // was dropped, over the face.
    const QImage mouth = h.c().mouthImage->picture().convertToFormat(QImage::Format_ARGB32);
    // The corners are window pixels and sceneOrigin is the window point where the scene begins;
    // the difference is a place in the scene.
    const QPoint mouthAt = corners[3].toPoint() - card.sceneOrigin();
    int opaque = 0;
    for (int y = 0; y < mouth.height(); ++y)
        for (int x = 0; x < mouth.width(); ++x) {
            // Only fully opaque pixels are compared: a half-transparent one would be blended with
            // the face beneath and need not match the picture.
            if (qAlpha(mouth.pixel(x, y)) != 255)
                continue;
            ++opaque;
            QCOMPARE(card.scene().pixel(mouthAt + QPoint(x, y)) & 0xffffff, mouth.pixel(x, y) & 0xffffff);
        }
    // Without this, a picture with no opaque pixel would pass the loop with nothing compared.
    QVERIFY(opaque > 20);

    for (int i = 0; i < 4; ++i) {
        const QColor colour = RevealCard::partColours()[size_t(i)];
        // A dashed outline on most of the true place's edge.
        const QRect target = card.targetRect(i).toRect();
        int edge = 0;
        int drawn = 0;
        for (int x = target.left(); x <= target.right(); x += 2) {
            for (int y : { target.top(), target.bottom() }) {
                ++edge;
                drawn += drawnNear(image, card, QPoint(x, y), colour);
            }
        }
        for (int y = target.top(); y <= target.bottom(); y += 2) {
            for (int x : { target.left(), target.right() }) {
                ++edge;
                drawn += drawnNear(image, card, QPoint(x, y), colour);
            }
        }
        // The outline is dashed, so its gaps must be allowed for: four probes in ten are enough.
        // Of 50 probes, 20 hits pass and 19 fail.
        QVERIFY2(drawn * 10 >= edge * 4, qPrintable(QStringLiteral("part %1: %2 of %3").arg(i).arg(drawn).arg(edge)));
        // And an arrow from there to where the part landed.
        const QPointF from = card.targetRect(i).center();
        const QPointF to = card.placedRect(i).center();
        // The probes keep clear of both ends of the arrow. toPoint rounds them, and drawnNear's
        // one pixel of room takes up the rounding.
        for (double t : { 0.3, 0.5, 0.7 })
            QVERIFY(drawnNear(image, card, (from + (to - from) * t).toPoint(), colour));
    }
}

void TestCard::savesAsPngAndCopies()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    fastClock(h);
    startRound(h, QStringLiteral("sample1"));
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    h.c().cardAction->trigger();
    RevealCardWindow *window = h.cards().window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->image(), h.cards().lastCard()->render());

    QTemporaryDir out;
    FakeSaveFileChooser &chooser = h.fake.saveFileChooser;
    chooser.answers = { out.filePath(QStringLiteral("いちばん")) };
    window->saveButton()->click();
    QCOMPARE(int(chooser.asked.size()), 1);
    // This refers into the chooser's own record, so everything about the request is checked before
    // the next click can add to it.
    const FakeSaveFileChooser::Asked &asked = chooser.asked.front();
    // The folder depends on the machine, so it is worked out here as well: the pictures folder, or
    // the home folder where there is none.
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty() || !QDir(pictures).exists())
        pictures = QDir::homePath();
    const QFileInfo suggested(asked.suggestedPath);
    QCOMPARE(suggested.absolutePath(), QFileInfo(pictures).absoluteFilePath());
    QVERIFY2(suggested.fileName().startsWith(QStringLiteral("採点の内訳_サンプルの顔1_")), qPrintable(asked.suggestedPath));
    QVERIFY(suggested.fileName().endsWith(QStringLiteral(".png")));
    QCOMPARE(asked.nameFilters, QStringList { PartyTexts::PngFilter });
    QCOMPARE(asked.defaultSuffix, QStringLiteral("png"));

    // A name typed without an ending gets .png.
    const QString file = out.filePath(QStringLiteral("いちばん.png"));
    const QImage saved(file, "PNG");
    QVERIFY(!saved.isNull());
    // Qt compares images of different formats as unequal, and the file may come back in another
    // one, so both sides are brought to RGB32 first.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), window->image().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(window->status(), PartyTexts::saved(file));
    QVERIFY(h.fake.messageBox.shown.empty());

    // Cancelled: nothing written.
    chooser.answers = { std::nullopt };
    window->saveButton()->click();
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList { QStringLiteral("いちばん.png") });

    // A folder that is not there: said plainly, nothing written.
    const QString nowhere = out.filePath(QStringLiteral("no/such/folder/card.png"));
    chooser.answers = { nowhere };
    window->saveButton()->click();
    QCOMPARE(int(h.fake.messageBox.shown.size()), 1);
    QVERIFY(h.fake.messageBox.shown.front().text.startsWith(PartyTexts::SaveFailed));
    QVERIFY(h.fake.messageBox.shown.front().text.contains(nowhere));
    QVERIFY(h.fake.messageBox.shown.front().icon == MsgIcon::Error);
    QVERIFY(!QFile::exists(nowhere));

    window->copyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             window->image().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(window->status(), PartyTexts::Copied);
}

void TestCard::menuItemFollowsScoredUnveilings()
{
    // start() is used here, not toSelection(), so that the menu item can be seen disabled before
    // the title has run.
    GameHarness h;
    QVERIFY(h.start());
    const MainControls &c = h.c();
    QVERIFY(!c.cardAction->isEnabled());
    h.runTitle();
    h.game().leaveTitle();
    fastClock(h);
    addFaceWithoutTargets(h);
    QVERIFY(!c.cardAction->isEnabled());

    startRound(h, QStringLiteral("sample1"));
    QVERIFY(!c.cardAction->isEnabled());
    std::array<QPointF, 4> off = sampleTargets(1);
    // A miss of 7 gives this first card a total other than 0, so that the last check can tell it
    // from the newer card.
    off[0] += QPointF(7, 0);
    QVERIFY(unveilBlind(h, off));
    QVERIFY(c.cardAction->isEnabled());
    h.clickControl(c.againButton);
    QVERIFY(c.cardAction->isEnabled());

    // A face without targets has nothing to explain.
    h.clickControl(c.pickButton);
    h.clickControl(c.pickButton);
    h.clickControl(c.startButton);
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    // Two picks from sample 1 pass sample 2 and reach the added face; the index proves that this
    // was the face played.
    QCOMPARE(int(h.session.SelIndex), 4);
    QVERIFY(!c.cardAction->isEnabled());
    c.cardAction->trigger();
    QVERIFY(!h.cards().window());

    h.clickControl(c.againButton);
    // One more pick goes from the last face round to sample 1, which startRound expects to find
    // selected.
    h.clickControl(c.pickButton);
    startRound(h, QStringLiteral("sample1"));
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    QVERIFY(c.cardAction->isEnabled());
    c.cardAction->trigger();
    QVERIFY(h.cards().window());
    QCOMPARE(int(h.cards().window()->card().result().totalError), 0);
}

namespace {

// A card whose face is one flat colour, so that a test can find it again.
RevealCard flatCard(const QColor &colour, int score)
{
    QImage scene(240, 200, QImage::Format_RGB32);
    scene.fill(colour);
    // Only the score is set; the rest of the result, the parts' places among it, stays as
    // UnveilResult makes it.
    UnveilResult result;
    result.score = int16_t(score);
    RevealCard card(scene, QPoint(10, 10), { QSizeF(20, 20), QSizeF(20, 20), QSizeF(20, 20), QSizeF(30, 20) }, result);
    return card;
}

std::vector<GroupCard::Player> flatPlayers(int count)
{
    std::vector<GroupCard::Player> players;
    for (int i = 0; i < count; ++i) {
        // Hues go up by 45 degrees, so eight players get eight different colours; a ninth would
        // have the first hue again. Scores fall by one each, so there are no ties.
        const QColor colour = QColor::fromHsv((i * 45) % 360, 200, 200);
        players.push_back({ i + 1, QStringLiteral("p%1").arg(i), int16_t(90 - i), flatCard(colour, 90 - i) });
    }
    return players;
}

}

void TestCard::groupCardShowsEveryPlayer_data()
{
    QTest::addColumn<int>("players");
    // Four tiles fit side by side: 4 players still make one row, while 5 begin a second one, which
    // also holds the rest of 8.
    QTest::addColumn<int>("rows");
    QTest::newRow("two") << 2 << 1;
    QTest::newRow("four abreast") << 4 << 1;
    QTest::newRow("five") << 5 << 2;
    QTest::newRow("eight") << 8 << 2;
}

void TestCard::groupCardShowsEveryPlayer()
{
    QFETCH(int, players);
    QFETCH(int, rows);
    const GroupCard group(QStringLiteral("サンプルの顔1"), QDateTime(QDate(2024, 12, 24), QTime(21, 0)),
                          flatPlayers(players));
    const QImage card = group.render();
    QVERIFY(!card.isNull());
    QSet<int> tops;
    for (int i = 0; i < players; ++i) {
        const QRect tile = group.tileRect(i);
        QVERIFY(card.rect().contains(tile));
        // Tiles in one row share their top edge, so the number of different tops is the number of
        // rows.
        tops << tile.top();
        for (int j = 0; j < i; ++j)
            QVERIFY(!tile.intersects(group.tileRect(j)));
        // The player's own face fills the middle of the tile, fitted whole.
        const QColor face = group.players()[size_t(i)].card.scene().pixelColor(0, 0);
        QCOMPARE(card.pixelColor(tile.center()), face);
        // An eighth down from the top, 20 pixels in a tile 160 high, shows that the face is not
        // just a small patch at the centre.
        QCOMPARE(card.pixelColor(tile.center().x(), tile.top() + tile.height() / 8), face);
    }
    QCOMPARE(int(tops.size()), rows);
}

void TestCard::rankingOffersReadableCardsAndTheGroupCard()
{
    GameHarness h;
    QVERIFY(h.start());
    const QDateTime date(QDate(2024, 12, 24), QTime(21, 30, 15));
    std::vector<RankingWindow::Player> players;
    for (const GroupCard::Player &p : flatPlayers(3))
        players.push_back({ p.place, p.name, p.score, p.card });
    RankingWindow ranking(h.fake.platform, QStringLiteral("サンプルの顔1"), date, players, {}, QString());

    // Each card's picture is big enough to read, and says it opens.
    for (int i = 0; i < 3; ++i) {
        QToolButton *button = ranking.cardButton(i);
        QCOMPARE(button->iconSize().width(), 300);
        QCOMPARE(button->text(), PartyTexts::clickToEnlarge());
        QVERIFY(button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
    }
    std::vector<GroupCard::Player> group;
    for (const RankingWindow::Player &p : players)
        group.push_back({ p.place, p.name, p.score, p.card });
    QCOMPARE(ranking.groupCard(), GroupCard(QStringLiteral("サンプルの顔1"), date, group).render());

    QTemporaryDir out;
    FakeSaveFileChooser &chooser = h.fake.saveFileChooser;
    chooser.answers = { out.filePath(QStringLiteral("みんな")) };
    ranking.saveButton()->click();
    QCOMPARE(int(chooser.asked.size()), 1);
    // The date is fixed, so the whole name can be checked: 24 December 2024, 21:30:15 gives
    // 20241224-213015.
    QCOMPARE(QFileInfo(chooser.asked.front().suggestedPath).fileName(),
             QStringLiteral("みんなのカード_サンプルの顔1_20241224-213015.png"));
    const QString file = out.filePath(QStringLiteral("みんな.png"));
    const QImage saved(file, "PNG");
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), ranking.groupCard().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(ranking.status(), PartyTexts::saved(file));

    // A folder that is not there: said plainly, nothing written.
    const QString nowhere = out.filePath(QStringLiteral("no/such/みんな.png"));
    chooser.answers = { nowhere };
    ranking.saveButton()->click();
    QCOMPARE(int(h.fake.messageBox.shown.size()), 1);
    QVERIFY(h.fake.messageBox.shown.front().text.startsWith(PartyTexts::SaveFailed));
    QVERIFY(!QFile::exists(nowhere));

    ranking.copyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             ranking.groupCard().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(ranking.status(), PartyTexts::Copied);
}

QTEST_MAIN(TestCard)
#include "tst_card.moc"
