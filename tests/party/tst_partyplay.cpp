// Party play through the real window: turns, the banner, the ranking, the
// results file, and the ordinary game afterwards.

#include "support/partyhelpers.h"

#include "editor/faceeditor.h"
#include "party/facecurtain.h"
#include "party/handoverscreen.h"
#include "party/partybanner.h"
#include "party/partyplay.h"
#include "party/partysettings.h"
#include "party/partysetupdialog.h"
#include "party/partytexts.h"
#include "party/rankingwindow.h"
#include "party/revealcards.h"
#include "party/revealcardwindow.h"
#include "state/datafiles.h"
#include "state/resultsfile.h"
#include "party/partyfaces.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

using namespace PartyHelpers;
using namespace PartyTexts;

class TestPartyPlay : public QObject
{
    Q_OBJECT
private slots:
    void twoPlayersTakeTurnsAndAreRanked();
    void bestResultsOfEarlierNightsStay();
    void damagedResultsFileIsSetAside();
    void resultsBelongToOneCatalogueFace_data();
    void resultsBelongToOneCatalogueFace();
    void endingMidRoundLeavesAnOrdinaryRound();
    void endingAtHandOverGoesBackToTheChosenFace();
    void partyBeginsOnlyOnTheSelectionScreen();
    void setupDialogFromTheMenu();
    void everyFlightSetsOffWhereTheFirstDid();
    void endingAtTheHandOverScreenLeavesTheSelection();
    void endingAfterTheLastFlightShowsTheRanking();
    void setupRemembersNamesAndOptions();
    void helpOpensThePartyTopic();
    void shuffledTrayForEachPlayer();
    void curtainHidesTheFaceDuringBlindPlay_data();
    void curtainHidesTheFaceDuringBlindPlay();
    void overlaysFollowTheScaledScene_data();
    void overlaysFollowTheScaledScene();
};

namespace {

const QDateTime PartyNight(QDate(2024, 12, 24), QTime(21, 30, 15));

// The selection screen, sample face 2 on show, the flight without waits,
// and tonight's date for results; false when the window never came.
[[nodiscard]] bool toParty(GameHarness &h)
{
    if (!h.toSelection())
        return false;
    fastClock(h);
    h.clickControl(h.c().pickButton);
    h.party().setClock([]() { return PartyNight; });
    return true;
}

// Sample face 1's targets, one part off by `error` pixels: the score is
// 100 − error / 5.
std::array<QPointF, 4> offBy(int part, int error)
{
    std::array<QPointF, 4> corners = sampleTargets(1);
    corners[size_t(part)] += QPointF(error, 0);
    return corners;
}

QString bannerText(GameHarness &h)
{
    PartyBanner *banner = h.party().banner();
    return banner && banner->isVisible() ? banner->text() : QString();
}

void refreshMenu(GameHarness &h)
{
    emit h.c().gameMenu->aboutToShow();
}

ResultsFile resultsFile(GameHarness &h)
{
    return ResultsFile(h.party().resultsFolder());
}

// 次の人へ, then the next player's own click on the hand-over screen;
// false when the screen did not come.
[[nodiscard]] bool handOver(GameHarness &h)
{
    h.clickControl(h.c().againButton);
    HandOverScreen *screen = h.party().handOverScreen();
    if (!screen)
        return false;
    QTest::mouseClick(screen->startButton(), Qt::LeftButton);
    return h.game().play().round().phase() == Round::Phase::Playing;
}

// A whole party of two on sample face 1, up to 結果発表 and the ranking;
// false when it could not be played.
[[nodiscard]] bool playTwo(GameHarness &h, int firstError, int secondError)
{
    if (!h.party().start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0)
        || !unveilBlind(h, offBy(0, firstError)) || !handOver(h) || !unveilBlind(h, offBy(3, secondError)))
        return false;
    h.clickControl(h.c().againButton);
    return true;
}

}

void TestPartyPlay::twoPlayersTakeTurnsAndAreRanked()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    PartyPlay &party = h.party();
    refreshMenu(h);
    QVERIFY(c.partyAction->isEnabled());

    QVERIFY(party.start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0));
    // あかり's round has begun on sample face 1, in practice.
    QCOMPARE(h.game().play().playEntry(), 1);
    QCOMPARE(int(h.session.SelIndex), 0);
    QVERIFY(h.game().play().round().phase() == Round::Phase::Playing);
    QCOMPARE(bannerText(h), turnBanner(QStringLiteral("あかり"), 1, 2));
    QCOMPARE(c.statusLabel->caption(), GameTexts::practiceText());
    refreshMenu(h);
    QCOMPARE(c.partyAction->text(), MenuEndParty);

    // She practises first: all four parts on the face, apart, then 次へ.
    const std::array<QPoint, 4> spots { QPoint(60, 80), QPoint(160, 80), QPoint(60, 200), QPoint(200, 200) };
    const auto parts = partsInPlay(h);
    for (size_t i = 0; i < 4; ++i)
        h.drag(QPoint(int(parts[i]->gameLeft()) + 5, int(parts[i]->gameTop()) + 5), spots[i]);
    QCOMPARE(c.modeButton->caption(), GameTexts::CaptionNext);
    QCOMPARE(c.againButton->caption(), nextPlayerCaption());
    QVERIFY(unveilBlind(h, offBy(0, 25))); // 95
    QCOMPARE(bannerText(h), handOverBanner(QStringLiteral("あかり"), 95, QStringLiteral("ゆうと")));
    QCOMPARE(c.statusLabel->caption(), handOverText(QStringLiteral("ゆうと")));
    QCOMPARE(c.againButton->caption(), nextPlayerCaption());
    QVERIFY(c.againButton->isEnabled());
    QVERIFY(!party.ranking());

    // 次の人へ: the hand-over screen names ゆうと, over a selection screen
    // whose buttons wait, and his round begins only at his click.
    h.clickControl(c.againButton);
    HandOverScreen *screen = party.handOverScreen();
    QVERIFY(screen);
    // The name set apart from the sentence around it.
    QCOMPARE(screen->heading(), QStringLiteral("次は \u2068ゆうと\u2069 さんの番です"));
    QCOMPARE(screen->geometry(), c.surface->gameRect());
    QVERIFY(h.session.screens.showing(Screen::HandOver));
    QVERIFY(h.game().play().round().phase() == Round::Phase::Waiting);
    QVERIFY(!c.startButton->isEnabled() && !c.pickButton->isEnabled() && !c.makeFaceAction->isEnabled());
    QCOMPARE(party.party()->currentPlayer(), QStringLiteral("ゆうと"));
    QCOMPARE(bannerText(h), turnBanner(QStringLiteral("ゆうと"), 2, 2));
    // A click on the game under the screen starts nothing.
    h.clickControl(c.startButton);
    QVERIFY(h.game().play().round().phase() == Round::Phase::Waiting);
    QTest::mouseClick(screen->startButton(), Qt::LeftButton);
    QVERIFY(!party.handOverScreen());
    QVERIFY(h.session.screens.showing(Screen::Round));
    QVERIFY(h.game().play().round().phase() == Round::Phase::Playing);
    QCOMPARE(h.game().play().playEntry(), 1);
    QCOMPARE(int(h.session.SelIndex), 0);
    QCOMPARE(c.statusLabel->caption(), GameTexts::practiceText());
    // The last player's again button leads to the results.
    QCOMPARE(c.againButton->caption(), resultsCaption());
    QVERIFY(unveilBlind(h, offBy(3, 29))); // 94.2: 94
    QCOMPARE(int(h.game().play().score()), 94);

    // The last flight has ended, and ゆうと's unveiling stays in sight until
    // someone asks for the results.
    QVERIFY(!party.ranking());
    QVERIFY(party.party());
    QCOMPARE(c.statusLabel->caption(), lastPlayerText());
    QCOMPARE(bannerText(h), lastPlayerBanner(QStringLiteral("ゆうと"), 94));
    QCOMPARE(c.againButton->caption(), resultsCaption());
    // The results are kept already: closing the game now loses none.
    QVERIFY(resultsFile(h).load().status == ResultsFile::Loaded::Status::Read);

    // 結果発表: the ranking, and the ordinary game again on the face chosen
    // before the party.
    h.clickControl(c.againButton);
    RankingWindow *ranking = party.ranking();
    QVERIFY(ranking);
    QVERIFY(ranking->isVisible());
    QVERIFY(!party.party());
    QCOMPARE(bannerText(h), QString());
    QCOMPARE(int(h.session.SelIndex), 2);
    refreshMenu(h);
    QCOMPARE(c.partyAction->text(), MenuParty);
    const auto &players = ranking->players();
    QCOMPARE(int(players.size()), 2);
    QCOMPARE(players[0].name, QStringLiteral("あかり"));
    QCOMPARE(players[0].place, 1);
    QCOMPARE(int(players[0].score), 95);
    QCOMPARE(players[1].name, QStringLiteral("ゆうと"));
    QCOMPARE(players[1].place, 2);
    QCOMPARE(int(players[1].score), 94);
    QCOMPARE(players[1].card.player, QStringLiteral("ゆうと"));
    QCOMPARE(int(players[1].card.result().errors[3]), 29);
    QCOMPARE(int(players[0].card.result().errors[0]), 25);

    // A card picture opens that player's card.
    ranking->cardButton(1)->click();
    RevealCardWindow *card = h.cards().window();
    QVERIFY(card && card->isVisible());
    QCOMPARE(card->card().player, QStringLiteral("ゆうと"));

    const ResultsFile::Loaded saved = resultsFile(h).load();
    QVERIFY(saved.status == ResultsFile::Loaded::Status::Read);
    const std::vector<PartyResult> expected { { QStringLiteral("あかり"), 95, PartyNight },
                                              { QStringLiteral("ゆうと"), 94, PartyNight } };
    QVERIFY(saved.table.at(QStringLiteral("sample1")) == expected);
    QCOMPARE(int(ranking->best().size()), 2);
    QVERIFY(ranking->best()[0].tonight && ranking->best()[1].tonight);

    QVERIFY(h.game().play().round().phase() == Round::Phase::Waiting);
    QVERIFY(h.session.screens.showing(Screen::Selection));
    QCOMPARE(c.againButton->caption(), GameTexts::CaptionAgain);
    QVERIFY(!c.againButton->isEnabled());
    QVERIFY(c.startButton->isEnabled());
    QCOMPARE(c.statusLabel->caption(), GameTexts::Selection);
    QImage preview(h.folder.file(QStringLiteral("sample2-kao.bmp")));
    QCOMPARE(c.faceImage->picture().convertToFormat(QImage::Format_RGB32), preview.convertToFormat(QImage::Format_RGB32));
    QVERIFY(h.fake.messageBox.shown.empty());
}

void TestPartyPlay::bestResultsOfEarlierNightsStay()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const QDateTime lastYear(QDate(2023, 12, 24), QTime(20, 0, 0));
    ResultsFile::Table table;
    table[QStringLiteral("sample1")] = { { QStringLiteral("さくら"), 99, lastYear },
                                         { QStringLiteral("けんじ"), 80, lastYear } };
    table[QStringLiteral("sample2")] = { { QStringLiteral("だれか"), 100, lastYear } };
    QVERIFY(resultsFile(h).save(table));

    QVERIFY(playTwo(h, 100, 100)); // 80 each: tied with けんじ, who was there first
    RankingWindow *ranking = h.party().ranking();
    QVERIFY(ranking);
    QCOMPARE(ranking->players()[0].place, 1);
    QCOMPARE(ranking->players()[1].place, 1);
    QStringList best;
    QList<int> places;
    for (const RankingWindow::Best &b : ranking->best()) {
        best << b.result.player + (b.tonight ? QStringLiteral("*") : QString());
        places << b.place;
    }
    QCOMPARE(best, (QStringList { "さくら", "けんじ", "あかり*", "ゆうと*" }));
    QCOMPARE(places, (QList<int> { 1, 2, 2, 2 }));
    // Each best result says when it was set: a date, or 今夜 alone.
    QCOMPARE(ranking->bestWhen(1), QStringLiteral("2023/12/24"));
    QCOMPARE(ranking->bestWhen(2), Tonight);

    const ResultsFile::Table after = resultsFile(h).load().table;
    QCOMPARE(int(after.at(QStringLiteral("sample1")).size()), 4);
    QVERIFY(after.at(QStringLiteral("sample2")) == table.at(QStringLiteral("sample2")));
}

void TestPartyPlay::damagedResultsFileIsSetAside()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const QByteArray damaged("{\"format\":\"voduz-party-results\",\"version\":1,\"faces\":{\"sample1\":[{\"na");
    QFile file(resultsFile(h).path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    QVERIFY(playTwo(h, 10, 50));
    QCOMPARE(int(h.fake.messageBox.shown.size()), 1);
    const QString told = h.fake.messageBox.shown.front().text;
    const QString asidePath = told.section(QChar(13), 1);
    QCOMPARE(told, resultsSetAside(asidePath));
    QFile aside(asidePath);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), damaged);

    // Tonight's results start the new file; the ranking is shown as ever.
    const ResultsFile::Loaded loaded = resultsFile(h).load();
    QVERIFY(loaded.status == ResultsFile::Loaded::Status::Read);
    QCOMPARE(int(loaded.table.at(QStringLiteral("sample1")).size()), 2);
    QVERIFY(h.party().ranking());
    QCOMPARE(h.party().ranking()->players()[0].name, QStringLiteral("あかり"));
}

void TestPartyPlay::resultsBelongToOneCatalogueFace_data()
{
    QTest::addColumn<bool>("twin");
    // Files written before faces were told apart keep results by name: they
    // go to the face when the catalogue gives it that name alone, and stay
    // as they are when two rows share it.
    QTest::newRow("name of one row") << false;
    QTest::newRow("name of two rows") << true;
}

void TestPartyPlay::resultsBelongToOneCatalogueFace()
{
    QFETCH(bool, twin);
    GameHarness h;
    QVERIFY(toParty(h));
    const QString name = QStringLiteral("ゆきだるま");
    const std::array<QPoint, 4> record { QPoint(84, 97), QPoint(130, 95), QPoint(104, 112), QPoint(106, 150) };
    addCataloguedFace(h, name, record);
    Catalogue &catalogue = h.session.catalogue;
    if (twin) {
        // Row 2: another face of the same name, slot 3.
        const QString otherPicture = h.folder.file(QStringLiteral("sample1-kao.BMP"));
        catalogue.CatalogTable.insert(catalogue.CatalogTable.begin() + 2, catalogue.CatalogTable[1]);
        catalogue.CatalogTable[2][2] = otherPicture;
        catalogue.RecordCount = 2;
        h.run.FacePicPaths[6] = otherPicture;
        h.run.FacePicPaths[7] = h.run.FacePicPaths[5];
        h.run.RightEyePaths[7] = h.run.RightEyePaths[5];
        h.run.LeftEyePaths[7] = h.run.LeftEyePaths[5];
        h.run.NosePaths[7] = h.run.NosePaths[5];
        h.run.MouthPaths[7] = h.run.MouthPaths[5];
        h.run.FaceRecordNo[6] = 2;
        h.run.FaceCount = 4;
    }
    const PartyFace face = PartyFaces::at(h.session, 2);
    QCOMPARE(face.name, name);
    QCOMPARE(face.key, PartyFaces::catalogueKey(name, h.run.FacePicPaths[4]));
    if (twin) {
        const PartyFace other = PartyFaces::at(h.session, 3);
        QCOMPARE(other.name, name);
        QVERIFY(other.key != face.key);
    }

    const QDateTime lastYear(QDate(2023, 12, 24), QTime(20, 0, 0));
    const QString formerKey = QStringLiteral("face:") + name;
    ResultsFile::Table table;
    table[formerKey] = { { QStringLiteral("さくら"), 100, lastYear } };
    table[QStringLiteral("sample1")] = { { QStringLiteral("けんじ"), 80, lastYear } };
    QVERIFY(resultsFile(h).save(table));

    QVERIFY(h.party().start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 2));
    std::array<QPointF, 4> corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = QPointF(16, 8) + record[i];
    QVERIFY(unveilBlind(h, corners));
    QVERIFY(handOver(h));
    corners[0] += QPointF(50, 0);
    QVERIFY(unveilBlind(h, corners));
    h.clickControl(h.c().againButton);
    RankingWindow *ranking = h.party().ranking();
    QVERIFY(ranking);
    QCOMPARE(ranking->players()[0].name, QStringLiteral("あかり"));
    QVERIFY(ranking->players()[0].score > ranking->players()[1].score);

    QStringList best;
    for (const RankingWindow::Best &b : ranking->best())
        best << b.result.player;
    const ResultsFile::Loaded after = resultsFile(h).load();
    QVERIFY(after.status == ResultsFile::Loaded::Status::Read);
    QVERIFY(after.table.at(QStringLiteral("sample1")) == table.at(QStringLiteral("sample1")));
    QStringList saved;
    for (const PartyResult &r : after.table.at(face.key))
        saved << r.player;
    if (twin) {
        // Not this face's for certain: left for nobody, and kept.
        QCOMPARE(best, (QStringList { "あかり", "ゆうと" }));
        QVERIFY(after.table.at(formerKey) == table.at(formerKey));
        QCOMPARE(int(after.table.size()), 3);
    } else {
        // さくら's 100 of last year is this face's.
        QCOMPARE(best, (QStringList { "さくら", "あかり", "ゆうと" }));
        QVERIFY(!after.table.count(formerKey));
        QCOMPARE(int(after.table.size()), 2);
    }
    QCOMPARE(saved, best);
}

void TestPartyPlay::endingMidRoundLeavesAnOrdinaryRound()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    PartyPlay &party = h.party();
    QVERIFY(party.start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0));

    // Asked first; No keeps the party.
    h.fake.messageBox.answers = { MsgResult::No };
    refreshMenu(h);
    c.partyAction->trigger();
    QVERIFY(party.party());
    QCOMPARE(h.fake.messageBox.shown.back().text, EndPartyQuestion);
    QVERIFY(h.fake.messageBox.shown.back().buttons == MsgButtons::YesNo);

    c.partyAction->trigger();
    QVERIFY(!party.party());
    QCOMPARE(bannerText(h), QString());
    // The round under way goes on, and ends as any round does.
    QVERIFY(h.game().play().round().phase() == Round::Phase::Playing);
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    QCOMPARE(int(h.game().play().score()), 100);
    QCOMPARE(c.statusLabel->caption(), QString(QChar(13)) + GameTexts::TryAgain);
    QVERIFY(!party.ranking());
    QVERIFY(!QFile::exists(resultsFile(h).path()));
    QVERIFY(h.cards().lastCard()->player.isEmpty());
    h.clickControl(c.againButton);
    QVERIFY(h.game().play().round().phase() == Round::Phase::Waiting);
    QCOMPARE(int(h.session.SelIndex), 0);
}

void TestPartyPlay::endingAtHandOverGoesBackToTheChosenFace()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    PartyPlay &party = h.party();
    QVERIFY(party.start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0));
    QVERIFY(unveilBlind(h, offBy(1, 400))); // 20: the sleigh stays in the sky
    QCOMPARE(c.statusLabel->caption(), handOverText(QStringLiteral("ゆうと")));

    refreshMenu(h);
    c.partyAction->trigger();
    QVERIFY(!party.party());
    QCOMPARE(c.statusLabel->caption(), GameTexts::wentWellText());
    QCOMPARE(int(h.session.SelIndex), 2);
    h.clickControl(c.againButton);
    // No next round: the selection screen, on the face chosen before.
    QVERIFY(h.game().play().round().phase() == Round::Phase::Waiting);
    QVERIFY(c.pickButton->isEnabled());
    QCOMPARE(c.statusLabel->caption(), GameTexts::Selection);
    QVERIFY(!QFile::exists(resultsFile(h).path()));
    h.clickControl(c.startButton);
    QCOMPARE(h.game().play().playEntry(), 3);
    QCOMPARE(int(h.session.SelIndex), 2);
}

void TestPartyPlay::partyBeginsOnlyOnTheSelectionScreen()
{
    GameHarness h;
    QVERIFY(h.start());
    const MainControls &c = h.c();
    PartyPlay &party = h.party();
    const QStringList two { QStringLiteral("あかり"), QStringLiteral("ゆうと") };
    refreshMenu(h);
    QVERIFY(!c.partyAction->isEnabled());
    QVERIFY(!party.start(two, 0)); // the title

    h.runTitle();
    h.game().leaveTitle();
    fastClock(h);
    addFaceWithoutTargets(h);
    QVERIFY(!party.start(two, 2)); // no targets, no scores
    QVERIFY(!party.start({ QStringLiteral("あかり") }, 0));
    QVERIFY(!party.start(two, 7));

    c.makeFaceAction->trigger();
    QVERIFY(h.window->editor().isOpen());
    refreshMenu(h);
    QVERIFY(!c.partyAction->isEnabled());
    QVERIFY(!party.start(two, 0)); // the editor
    h.clickControl(c.editorButtons[2]);
    refreshMenu(h);
    QVERIFY(c.partyAction->isEnabled());

    h.clickControl(c.startButton);
    refreshMenu(h);
    QVERIFY(!c.partyAction->isEnabled());
    QVERIFY(!party.start(two, 0)); // a round in play
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    QVERIFY(!party.start(two, 0)); // the result
    QVERIFY(!party.party());
    QCOMPARE(bannerText(h), QString());
}

void TestPartyPlay::setupDialogFromTheMenu()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    const std::array<QPoint, 4> record { QPoint(84, 97), QPoint(130, 95), QPoint(104, 112), QPoint(106, 150) };
    // Slot 2 without targets, slot 3 a catalogued face with targets.
    addCataloguedFace(h, QStringLiteral("ゆきだるま"), record);
    for (int e = 6; e <= 7; ++e) {
        h.run.FacePicPaths[size_t(e)] = h.run.FacePicPaths[size_t(e - 2)];
        h.run.RightEyePaths[size_t(e)] = h.run.RightEyePaths[size_t(e - 2)];
        h.run.LeftEyePaths[size_t(e)] = h.run.LeftEyePaths[size_t(e - 2)];
        h.run.NosePaths[size_t(e)] = h.run.NosePaths[size_t(e - 2)];
        h.run.MouthPaths[size_t(e)] = h.run.MouthPaths[size_t(e - 2)];
    }
    h.run.FaceRecordNo[6] = 1;
    h.run.FaceRecordNo[4] = 0;
    h.run.FaceCount = 4;

    QStringList offered;
    int preferred = -1;
    bool refusedOne = false;
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<PartySetupDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        for (int i = 0; i < dialog->faceBox()->count(); ++i)
            offered << dialog->faceBox()->itemText(i);
        preferred = dialog->faceBox()->currentIndex();
        dialog->nameBox(2)->setText(QStringLiteral("あかり"));
        dialog->tryAccept();
        refusedOne = dialog->isVisible() && h.fake.messageBox.shown.size() == 1
            && h.fake.messageBox.shown.back().text == TooFewPlayers;
        dialog->nameBox(5)->setText(QStringLiteral("ゆうと"));
        dialog->faceBox()->setCurrentIndex(2);
        dialog->tryAccept();
        if (dialog->isVisible())
            dialog->reject();
    });
    refreshMenu(h);
    c.partyAction->trigger();

    // Only faces that are scored, the one on show chosen to begin with.
    QCOMPARE(offered, (QStringList { sampleFaceName(1), sampleFaceName(2), QStringLiteral("ゆきだるま") }));
    QCOMPARE(preferred, 1);
    QVERIFY(refusedOne);
    const std::optional<Party> &party = h.party().party();
    QVERIFY(party);
    QCOMPARE(party->players(), (QStringList { "あかり", "ゆうと" }));
    QCOMPARE(party->slot(), 3);
    QCOMPARE(h.game().play().playEntry(), 7);
    QCOMPARE(int(h.session.SelIndex), 6);
    QCOMPARE(bannerText(h), turnBanner(QStringLiteral("あかり"), 1, 2));
}

void TestPartyPlay::everyFlightSetsOffWhereTheFirstDid()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    const PlayModel &state = h.game().play();
    // An ordinary round first leaves the sleigh low and the backdrop moved
    // on: the party's flights set off from there.
    h.clickControl(c.pickButton); // sample face 1
    h.clickControl(c.startButton);
    QVERIFY(unveilBlind(h, offBy(1, 400))); // 20
    h.clickControl(c.againButton);
    const QPointF start = state.sleigh();
    const int16_t backdrop = state.backdropX();
    QCOMPARE(start, QPointF(376, 210));
    QCOMPARE(int(backdrop), 423);
    const QImage backdropShown = c.surface->drawing().copy(0, 0, 477, 370);

    QVERIFY(h.party().start({ QStringLiteral("あかり"), QStringLiteral("ゆうと"), QStringLiteral("はなこ") }, 0));
    QVERIFY(unveilBlind(h, offBy(1, 300))); // 40: the sleigh sinks 30 px
    const QPointF firstLanding = state.sleigh();
    QCOMPARE(firstLanding, QPointF(276, 240));

    // Each next player's flight sets off where あかり's did, before the same
    // strip of backdrop, and the same score lands it on the same spot.
    for (const QString &next : { QStringLiteral("ゆうと"), QStringLiteral("はなこ") }) {
        QVERIFY(handOver(h));
        QCOMPARE(h.party().party()->currentPlayer(), next);
        QCOMPARE(state.sleigh(), start);
        QCOMPARE(QPointF(c.sleigh->gameLeft(), c.sleigh->gameTop()), start);
        QVERIFY(c.sleigh->isShown());
        QCOMPARE(state.backdropX(), backdrop);
        QCOMPARE(c.surface->drawing().copy(0, 0, 477, 370), backdropShown);
        QVERIFY(unveilBlind(h, offBy(1, 300)));
        QCOMPARE(state.sleigh(), firstLanding);
    }

    // After the party the ordinary game carries on from the last flight.
    h.clickControl(c.againButton);
    QVERIFY(h.party().ranking());
    QCOMPARE(state.sleigh(), QPointF(376, 240));
    QCOMPARE(int(state.backdropX()), 323);
}

void TestPartyPlay::endingAtTheHandOverScreenLeavesTheSelection()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    PartyPlay &party = h.party();
    QVERIFY(party.start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0));
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    h.clickControl(c.againButton);
    QVERIFY(party.handOverScreen());

    h.fake.messageBox.answers = { MsgResult::Yes };
    refreshMenu(h);
    c.partyAction->trigger();
    QVERIFY(!party.party());
    QVERIFY(!party.handOverScreen());
    QCOMPARE(bannerText(h), QString());
    QVERIFY(h.session.screens.showing(Screen::Selection));
    QCOMPARE(c.againButton->caption(), GameTexts::CaptionAgain);
    QVERIFY(c.pickButton->isEnabled() && c.startButton->isEnabled() && c.makeFaceAction->isEnabled());
    QCOMPARE(int(h.session.SelIndex), 2);
    // The game is the ordinary one: スタート plays the face on show.
    h.clickControl(c.startButton);
    QVERIFY(h.game().play().round().phase() == Round::Phase::Playing);
    QCOMPARE(h.game().play().playEntry(), 3);
    QCOMPARE(int(h.session.SelIndex), 2);
    QVERIFY(!party.ranking());
}

void TestPartyPlay::endingAfterTheLastFlightShowsTheRanking()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    PartyPlay &party = h.party();
    QVERIFY(party.start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0));
    QVERIFY(unveilBlind(h, offBy(1, 400))); // 20
    QVERIFY(handOver(h));
    QVERIFY(unveilBlind(h, offBy(1, 400)));

    // Nothing is lost by ending now: no question, and the ranking comes.
    refreshMenu(h);
    c.partyAction->trigger();
    QVERIFY(h.fake.messageBox.shown.empty());
    QVERIFY(!party.party());
    QVERIFY(party.ranking() && party.ranking()->isVisible());
    QCOMPARE(int(party.ranking()->players().size()), 2);
    QCOMPARE(c.againButton->caption(), GameTexts::CaptionAgain);
    QCOMPARE(c.statusLabel->caption(), GameTexts::wentWellText());
    QCOMPARE(bannerText(h), QString());
    h.clickControl(c.againButton);
    QVERIFY(h.session.screens.showing(Screen::Selection));
    QCOMPARE(int(h.session.SelIndex), 2);
}

void TestPartyPlay::setupRemembersNamesAndOptions()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const std::vector<PartyFace> faces = PartyFaces::available(h.session);

    // The first party ever: empty rows, and the plain blind.
    {
        PartySetupDialog dialog(h.fake.platform, faces, 0, QString());
        for (int i = 0; i < PartyRules::MaxPlayers; ++i)
            QCOMPARE(dialog.nameBox(i)->text(), QString());
        QVERIFY(!dialog.shuffledTrayBox()->isChecked());
        QVERIFY(!dialog.curtainBox()->isChecked());
        QVERIFY(dialog.options() == PartyOptions());
        dialog.nameBox(0)->setText(QStringLiteral("はなこ"));
        dialog.nameBox(2)->setText(QStringLiteral(" たろう "));
        dialog.curtainBox()->setChecked(true);
        dialog.tryAccept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // The next one starts from the last: the names in turn order, the
    // options as they were left.
    {
        PartySetupDialog dialog(h.fake.platform, faces, 0, QString());
        QCOMPARE(dialog.nameBox(0)->text(), QStringLiteral("はなこ"));
        QCOMPARE(dialog.nameBox(1)->text(), QStringLiteral("たろう"));
        QCOMPARE(dialog.nameBox(2)->text(), QString());
        QVERIFY(!dialog.shuffledTrayBox()->isChecked());
        QVERIFY(dialog.curtainBox()->isChecked());
        // Names that are refused are not remembered.
        dialog.nameBox(1)->clear();
        dialog.shuffledTrayBox()->setChecked(true);
        dialog.tryAccept();
        QVERIFY(dialog.result() != int(QDialog::Accepted));
    }
    QCOMPARE(PartySettings::lastNames(), (QStringList { "はなこ", "たろう" }));
    QVERIFY(PartySettings::options() == (PartyOptions { false, true }));

    // A settings file edited by hand gives no more names than there are rows.
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("p%1").arg(i);
    PartySettings::setLastNames(many);
    PartySetupDialog dialog(h.fake.platform, faces, 0, QString());
    QCOMPARE(dialog.nameBox(PartyRules::MaxPlayers - 1)->text(), QStringLiteral("p7"));
}

void TestPartyPlay::helpOpensThePartyTopic()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    const std::pair<QString, int> partyTopic { h.session.dataPath(DataFiles::Help), HelpTopic };

    // ヘルプ in the set-up dialog: the party's topic, and the dialog stays
    // open with the names typed so far.
    bool stayedOpen = false;
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<PartySetupDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        dialog->nameBox(0)->setText(QStringLiteral("あかり"));
        QTest::mouseClick(dialog->helpButton(), Qt::LeftButton);
        stayedOpen = dialog->isVisible() && dialog->nameBox(0)->text() == QStringLiteral("あかり");
        dialog->reject();
    });
    refreshMenu(h);
    c.partyAction->trigger();
    QVERIFY(stayedOpen);
    QCOMPARE(h.fake.help.shown, (std::vector { partyTopic }));
    QVERIFY(!h.party().party());

    // ヘルプ in the ranking: the same topic, which tells of the results.
    QVERIFY(playTwo(h, 10, 20));
    RankingWindow *ranking = h.party().ranking();
    QVERIFY(ranking);
    QTest::mouseClick(ranking->helpButton(), Qt::LeftButton);
    QCOMPARE(h.fake.help.shown, (std::vector { partyTopic, partyTopic }));
    QVERIFY(ranking->isVisible());
}

void TestPartyPlay::shuffledTrayForEachPlayer()
{
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    PlayModel &play = h.game().play();
    auto centres = [&]() {
        std::array<QPointF, 4> out;
        for (size_t i = 0; i < 4; ++i)
            out[i] = play.rectOf(int(i)).center();
        return out;
    };
    // Where each part of sample face 1 waits in the game's own tray.
    h.clickControl(c.pickButton);
    h.clickControl(c.startButton);
    const std::array<QPointF, 4> tray = centres();
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    h.clickControl(c.againButton);

    // Each player's parts wait at the spots their draw gives them, centred
    // where the part of that spot would sit, and the window shows them there.
    const auto images = h.view().partImages();
    auto inShuffledSpots = [&]() {
        const std::array<int, 4> &order = h.game().round().homeOrder();
        const std::array<QPointF, 4> now = centres();
        for (size_t i = 0; i < 4; ++i) {
            if (now[i] != tray[size_t(order[i])]
                || QPointF(images[i]->gameLeft(), images[i]->gameTop()) != play.place(int(i)))
                return false;
        }
        return true;
    };
    // あかり's draw turns the tray round.
    h.fake.random.values = { 0.0f, 0.0f, 0.0f };
    QVERIFY(h.party().start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0, PartyOptions { true, false }));
    QCOMPARE(h.game().round().homeOrder(), (std::array<int, 4> { 1, 2, 3, 0 }));
    QVERIFY(inShuffledSpots());
    // The scoring is the game's own: a perfect face is still 100.
    QVERIFY(unveilBlind(h, sampleTargets(1)));
    QCOMPARE(int(play.score()), 100);

    // ゆうと draws his own: the two ends swapped.
    h.fake.random.values = { 0.0f, 0.99f, 0.99f };
    QVERIFY(handOver(h));
    QCOMPARE(h.game().round().homeOrder(), (std::array<int, 4> { 3, 1, 2, 0 }));
    QVERIFY(inShuffledSpots());
    // Practice done on the model, 次へ sends the parts back to his shuffled
    // spots.
    const std::array<QPointF, 4> spots { QPointF(60, 80), QPointF(160, 80), QPointF(60, 200), QPointF(200, 200) };
    for (int i = 0; i < 4; ++i) {
        QVERIFY(play.pickUp(i));
        play.drop(i, spots[size_t(i)]);
    }
    QCOMPARE(c.modeButton->caption(), GameTexts::CaptionNext);
    QVERIFY(!inShuffledSpots());
    h.clickControl(c.modeButton);
    QVERIFY(inShuffledSpots());

    // Blind from there, as ever.
    const std::array<QPointF, 4> perfect = sampleTargets(1);
    for (int i = 0; i < 4; ++i)
        QVERIFY(h.dropExactly(i, perfect[size_t(i)]));
    QCOMPARE(c.startButton->caption(), GameTexts::CaptionUnveil);
    h.clickControl(c.startButton);
    QVERIFY(h.finishFlight());
    QCOMPARE(int(play.score()), 100);
    h.clickControl(c.againButton);
    QVERIFY(h.party().ranking());

    // The ordinary game keeps its own tray.
    h.clickControl(c.startButton);
    QCOMPARE(centres(), tray);
}

void TestPartyPlay::curtainHidesTheFaceDuringBlindPlay_data()
{
    QTest::addColumn<bool>("curtain");
    QTest::addColumn<int>("slot");
    QTest::newRow("sample face") << true << 0;
    QTest::newRow("catalogued face") << true << 2;
    QTest::newRow("option off") << false << 0;
}

void TestPartyPlay::curtainHidesTheFaceDuringBlindPlay()
{
    QFETCH(bool, curtain);
    QFETCH(int, slot);
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    const std::array<QPoint, 4> record { QPoint(84, 97), QPoint(130, 95), QPoint(104, 112), QPoint(106, 150) };
    addCataloguedFace(h, QStringLiteral("ゆきだるま"), record);
    std::array<QPointF, 4> perfect = sampleTargets(1);
    if (slot == 2) {
        for (size_t i = 0; i < 4; ++i) // the picture inside faceImage's border of 1
            perfect[i] = QPointF(17, 9) + record[i];
    }
    PartyPlay &party = h.party();
    QVERIFY(party.start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, slot, PartyOptions { false, curtain }));
    // Practice shows the face.
    QVERIFY(!party.curtain());

    h.clickControl(c.modeButton);
    if (!curtain) {
        QVERIFY(!party.curtain());
        return;
    }
    FaceCurtain *cover = party.curtain();
    QVERIFY(cover);
    const int frame = FaceCurtain::Frame;
    QCOMPARE(cover->geometry(), c.faceImage->geometry().adjusted(frame, frame, -frame, -frame));
    // Back to practice, the curtain opens; blind again, it closes.
    h.clickControl(c.modeButton);
    QVERIFY(!party.curtain());
    h.clickControl(c.modeButton);
    QVERIFY(party.curtain());
    // unveilBlind switches the mode itself: start it from practice. The
    // drops go through the curtain onto the face, and score as ever.
    h.clickControl(c.modeButton);
    QVERIFY(!party.curtain());
    QVERIFY(unveilBlind(h, perfect));
    QVERIFY(!party.curtain());
    QCOMPARE(int(h.game().play().score()), 100);
    QCOMPARE(int(party.party()->scores()[0].value_or(-1)), 100);

    // The card, and the ranking and group card made from it, show the face
    // as everyone saw it after お披露目: the very picture of the same round
    // played without the curtain.
    const std::optional<RevealCard> &card = h.cards().lastCard();
    QVERIFY(card);
    GameHarness plain;
    QVERIFY(toParty(plain));
    addCataloguedFace(plain, QStringLiteral("ゆきだるま"), record);
    QVERIFY(plain.party().start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, slot, PartyOptions {}));
    QVERIFY(unveilBlind(plain, perfect));
    const std::optional<RevealCard> &uncovered = plain.cards().lastCard();
    QVERIFY(uncovered);
    QCOMPARE(card->sceneOrigin(), uncovered->sceneOrigin());
    QCOMPARE(card->scene(), uncovered->scene());
}

void TestPartyPlay::overlaysFollowTheScaledScene_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("own size") << QSize(477, 468);
    QTest::newRow("twice, bars at the sides") << QSize(1154, 936);
    QTest::newRow("full HD below the menu") << QSize(1920, 1050);
    QTest::newRow("an odd scale, bars above and below") << QSize(1001, 1100);
}

void TestPartyPlay::overlaysFollowTheScaledScene()
{
    QFETCH(QSize, client);
    GameHarness h;
    QVERIFY(toParty(h));
    const MainControls &c = h.c();
    PartyPlay &party = h.party();
    QVERIFY(h.resizeClient(client));
    const SceneFit fit = c.surface->fit();
    const auto shown = [&](const QPointF &game) {
        const QImage img = c.surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return QColor(img.pixel(fit.toWindow(game).toPoint()));
    };
    const QColor partyRed(178, 20, 34);

    QVERIFY(party.start({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 0, PartyOptions { false, true }));
    PartyBanner *banner = party.banner();
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->geometry(), fit.windowRect(PartyBanner::Place));
    // Painted at the scene's scale: its far corner is the banner's red too.
    QCOMPARE(shown(QPointF(PartyBanner::Place.right() - 2, PartyBanner::Place.bottom() - 2)), partyRed);

    // Blind, under the curtain: real drags in window pixels, released over
    // the curtain, still land where the pointer says and score 100.
    h.clickControl(c.modeButton);
    QCOMPARE(c.modeButton->caption(), GameTexts::CaptionBlind);
    FaceCurtain *cover = party.curtain();
    QVERIFY(cover);
    const int frame = FaceCurtain::Frame;
    const QRectF face(c.faceImage->gameLeft(), c.faceImage->gameTop(), c.faceImage->gameWidth(), c.faceImage->gameHeight());
    QCOMPARE(cover->geometry(), fit.windowRect(face.adjusted(frame, frame, -frame, -frame)));
    const QColor fold = shown(face.bottomRight() - QPointF(frame + 2, frame + 2));
    QVERIFY2(fold.red() > 100 && fold.green() < 60, qPrintable(fold.name()));
    const std::array<QPointF, 4> corners = sampleTargets(1);
    const auto parts = partsInPlay(h);
    for (size_t i = 0; i < 4; ++i) {
        const QPoint from(int(parts[i]->gameLeft()) + int(parts[i]->gameWidth()) / 2, int(parts[i]->gameTop()) + 10);
        const QPoint to(int(corners[i].x()) + int(parts[i]->gameWidth()) / 2, int(corners[i].y()) + int(parts[i]->gameHeight()) / 2);
        h.drag(from, to);
    }
    QCOMPARE(c.startButton->caption(), GameTexts::CaptionUnveil);
    h.clickControl(c.startButton);
    QVERIFY(h.finishFlight());
    QCOMPARE(int(h.game().play().score()), 100);

    // The hand-over screen covers the scene, and only the scene.
    h.clickControl(c.againButton);
    HandOverScreen *screen = party.handOverScreen();
    QVERIFY(screen);
    const QRect scene(QPoint(0, 0), c.surface->gameSize());
    QCOMPARE(screen->geometry(), fit.windowRect(scene));
    QCOMPARE(shown(QPointF(4, 4)), partyRed);
    QCOMPARE(shown(QPointF(scene.right() - 4, scene.bottom() - 4)), partyRed);
    if (fit.offset.x() > 0 || fit.offset.y() > 0) {
        const QImage img = c.surface->grab().toImage();
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(Qt::black));
    }
    // Its button and text keep their places in the scene, at its scale: as
    // at the game's own size, the window's pixels divided by the scale (to a
    // few pixels: a font's line height does not grow exactly with its size).
    QPushButton *start = screen->startButton();
    const QLabel *heading = screen->findChild<QLabel *>(QStringLiteral("heading"));
    QVERIFY(heading);
    const auto onSurface = [&](const QWidget *w) { return QRect(w->mapTo(c.surface, QPoint(0, 0)), w->size()); };
    const QRect scaledButton = onSurface(start);
    const QRect scaledHeading = onSurface(heading);
    QVERIFY(h.resizeClient(c.surface->gameSize()));
    QCOMPARE(screen->geometry(), scene);
    QCOMPARE(banner->geometry(), PartyBanner::Place);
    const QRect ownButton = onSurface(start);
    const QRect ownHeading = onSurface(heading);
    const auto near = [&](const QRect &atScale, const QRect &own) {
        const QRectF back((QPointF(atScale.topLeft()) - fit.offset) / fit.scale, QSizeF(atScale.size()) / fit.scale);
        const bool near = qAbs(back.left() - own.left()) <= 5 && qAbs(back.top() - own.top()) <= 5
            && qAbs(back.width() - own.width()) <= 5 && qAbs(back.height() - own.height()) <= 5;
        return near ? QString() : QStringLiteral("%1, %2 %3 × %4 against %5, %6 %7 × %8")
                                      .arg(back.left()).arg(back.top()).arg(back.width()).arg(back.height())
                                      .arg(own.left()).arg(own.top()).arg(own.width()).arg(own.height());
    };
    QCOMPARE(near(scaledButton, ownButton), QString());
    QCOMPARE(near(scaledHeading, ownHeading), QString());

    // Back at the row's size, the screen follows, and its start button
    // takes a click where the window shows it.
    QVERIFY(h.resizeClient(client));
    QCOMPARE(screen->geometry(), fit.windowRect(scene));
    QCOMPARE(banner->geometry(), fit.windowRect(PartyBanner::Place));
    QTest::mouseClick(h.handle(), Qt::LeftButton, {}, start->mapTo(h.window.get(), QPoint(start->width() / 2, start->height() / 2)));
    QVERIFY(!party.handOverScreen());
    QVERIFY(h.game().play().round().phase() == Round::Phase::Playing);
}

QTEST_MAIN(TestPartyPlay)
#include "tst_partyplay.moc"
