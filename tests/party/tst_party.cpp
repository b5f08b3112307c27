// Party rules, without a window.

#include "party/party.h"
#include "party/partytexts.h"
#include "rules/partyrules.h"

#include <QTest>

using PartyRules::Standing;

// Tests the rules of a party as plain values: the table tests feed typed names and scores to
// PartyRules, and the last test walks one Party of two players from the first turn to the final
// ranking. A turn there goes in a fixed order: record the score, then handOver to the next player,
// and a ranking comes only when all have played. Each data function fills the table that its test
// fetches row by row.
class TestParty : public QObject
{
    Q_OBJECT
private slots:
    void checkNames_data();
    void checkNames();
    void rankWithTies_data();
    void rankWithTies();
    void turnsGoInNameOrderOncePerPlayer();
};

void TestParty::checkNames_data()
{
    // The typed column holds the rows as entered, names what is kept of them, and an empty error
    // means that they are accepted. Where an error is expected, names still holds those kept up to
    // then.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("error");
    const QString twelve = QStringLiteral("あいうえおかきくけこさし");
    QTest::newRow("two players") << QStringList { "あかり", "ゆうと", "", "" } << QStringList { "あかり", "ゆうと" }
                                 << QString();
    QTest::newRow("blanks and empty rows dropped")
        << QStringList { "", "  あかり　", "", "\tゆうと\t", "   " } << QStringList { "あかり", "ゆうと" } << QString();
    QTest::newRow("control characters dropped") << QStringList { "あ\x01かり", "ゆう\nと" }
                                                << QStringList { "あかり", "ゆうと" } << QString();
    QTest::newRow("eight players") << QStringList { "1", "2", "3", "4", "5", "6", "7", "8" }
                                   << QStringList { "1", "2", "3", "4", "5", "6", "7", "8" } << QString();
    QTest::newRow("twelve characters") << QStringList { twelve, "b" } << QStringList { twelve, "b" } << QString();
    QTest::newRow("one player") << QStringList { "", "あかり", "" } << QStringList { "あかり" }
                                << QString(PartyTexts::TooFewPlayers);
    QTest::newRow("nobody") << QStringList { "", " ", "" } << QStringList {} << QString(PartyTexts::TooFewPlayers);
    QTest::newRow("nine players") << QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9" }
                                  << QStringList { "1", "2", "3", "4", "5", "6", "7", "8", "9" }
                                  << QString(PartyTexts::TooManyPlayers);
    QTest::newRow("same name twice, blanks aside") << QStringList { "あかり", "ゆうと", " あかり" }
                                                   << QStringList { "あかり", "ゆうと" }
                                                   << PartyTexts::sameName(QStringLiteral("あかり"));
    // Invisible characters show nothing: they make no name of their own.
    QTest::newRow("zero-width space makes no other name")
        << QStringList { "Bob", "Bo\u200Bb" } << QStringList { "Bob" } << PartyTexts::sameName(QStringLiteral("Bo\u200Bb"));
    // Checking stops at the first faulty row: Bob comes after the double and is missing from the
    // names kept.
    QTest::newRow("a direction mark makes no other name")
        << QStringList { "abc", "\u200Fabc\u200E", "Bob" } << QStringList { "abc" } << PartyTexts::sameName(QStringLiteral("abc"));
    QTest::newRow("zero-width space alone is blank")
        << QStringList { "\u200B", "あかり", " \u2060\uFEFF ", "ゆうと" } << QStringList { "あかり", "ゆうと" } << QString();
    QTest::newRow("invisible only is nobody")
        << QStringList { "\u200B", "あかり" } << QStringList { "あかり" } << QString(PartyTexts::TooFewPlayers);
    QTest::newRow("direction override dropped")
        << QStringList { "\u202Eabc", "x\u2067y\u202Az" } << QStringList { "abc", "xyz" } << QString();
    // The zero-width joiner makes one picture of the two signs around it, so dropping it like the
    // other invisible characters would change what the name shows.
    QTest::newRow("joiner inside a name stays")
        << QStringList { "\U0001F385\u200D\U0001F384", "Bob" } << QStringList { "\U0001F385\u200D\U0001F384", "Bob" }
        << QString();
    // One character more than the longest name allowed, which is the twelve of an earlier row.
    QTest::newRow("thirteen characters") << QStringList { "a", twelve + "す" } << QStringList { "a" }
                                         << PartyTexts::nameTooLong(twelve + "す");
}

void TestParty::checkNames()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, names);
    QFETCH(QString, error);
    const PartyRules::Names checked = PartyRules::checkNames(typed);
    QCOMPARE(checked.error, error);
    QCOMPARE(checked.ok(), error.isEmpty());
    QCOMPARE(checked.names, names);
}

void TestParty::rankWithTies_data()
{
    // Players are numbered by their position in the scores. For 80, 50, 80 the order is 0, 2, 1
    // with places 1, 1, 3: equal scores keep turn order and share a place, and the place after
    // them is skipped.
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QList<int>>("players"); // in ranking order
    QTest::addColumn<QList<int>>("places");
    QTest::newRow("all different") << QList<int> { 40, 90, 70 } << QList<int> { 1, 2, 0 } << QList<int> { 1, 2, 3 };
    QTest::newRow("tie for first, turn order kept") << QList<int> { 80, 50, 80 } << QList<int> { 0, 2, 1 }
                                                    << QList<int> { 1, 1, 3 };
    QTest::newRow("tie in the middle") << QList<int> { 10, 60, 60, 95 } << QList<int> { 3, 1, 2, 0 }
                                       << QList<int> { 1, 2, 2, 4 };
    QTest::newRow("everyone equal") << QList<int> { 0, 0 } << QList<int> { 0, 1 } << QList<int> { 1, 1 };
    QTest::newRow("two ties") << QList<int> { 100, 100, 30, 30, 5 } << QList<int> { 0, 1, 2, 3, 4 }
                              << QList<int> { 1, 1, 3, 3, 5 };
    QTest::newRow("nobody") << QList<int> {} << QList<int> {} << QList<int> {};
}

void TestParty::rankWithTies()
{
    QFETCH(QList<int>, scores);
    QFETCH(QList<int>, players);
    QFETCH(QList<int>, places);
    std::vector<int16_t> s;
    for (int v : scores)
        s.push_back(int16_t(v));
    const std::vector<Standing> standings = PartyRules::rank(s);
    // Checked before the loop, which runs over the standings only and would not notice a player
    // left out.
    QCOMPARE(int(standings.size()), scores.size());
    for (size_t i = 0; i < standings.size(); ++i) {
        QCOMPARE(standings[i].player, players.at(int(i)));
        QCOMPARE(standings[i].place, places.at(int(i)));
        // Looked up by player number, so a score has to stay with its player when the order
        // changes.
        QCOMPARE(int(standings[i].score), scores.at(standings[i].player));
    }
}

void TestParty::turnsGoInNameOrderOncePerPlayer()
{
    Party party({ QStringLiteral("あかり"), QStringLiteral("ゆうと") }, 1);
    QCOMPARE(party.slot(), 1);
    QCOMPARE(party.currentPlayer(), QStringLiteral("あかり"));
    QCOMPARE(party.nextPlayer(), std::optional<QString>(QStringLiteral("ゆうと")));
    // No hand-over before the turn was played.
    QVERIFY(!party.handOver());
    QVERIFY(party.record(70));
    QVERIFY(!party.record(100)); // a turn counts once
    // One player is still to come, and until then there is no ranking.
    QVERIFY(party.ranking().empty());
    QVERIFY(!party.finished());
    QVERIFY(party.handOver());
    QCOMPARE(party.turn(), 1);
    QCOMPARE(party.currentPlayer(), QStringLiteral("ゆうと"));
    QVERIFY(!party.nextPlayer());
    // The hand-over opens a new turn, so the mark of a played turn is off again.
    QVERIFY(!party.turnDone());
    QVERIFY(party.record(70));
    QVERIFY(party.finished());
    // The last turn has no one to hand over to.
    QVERIFY(!party.handOver());
    // Still 70: the refused 100 left no trace.
    QCOMPARE(party.scores()[0], std::optional<int16_t>(70));
    const auto ranking = party.ranking();
    QCOMPARE(int(ranking.size()), 2);
    // Both have 70 and share first place; the one who played first is listed first.
    QCOMPARE(ranking[0].place, 1);
    QCOMPARE(ranking[1].place, 1);
    QCOMPARE(ranking[0].player, 0);
}

QTEST_GUILESS_MAIN(TestParty)
#include "tst_party.moc"
