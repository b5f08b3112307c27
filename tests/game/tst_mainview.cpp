#include "forms/formsurface.h"
#include "forms/labelcontrol.h"
#include "game/mainview.h"

#include <QTest>

// The status line has one owner: a word for the moment goes, and what was
// said before it comes back, without the speaker keeping that text.
class TestMainView : public QObject
{
    Q_OBJECT
private slots:
    void statusLine_data();
    void statusLine();
};

void TestMainView::statusLine_data()
{
    // Steps: "s:<text>" says, "n:<text>" says for now, "e" ends the moment.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the moment ends on what was said") << QStringList { "s:result", "n:hand over", "e" } << "result";
    QTest::newRow("the moment lasts until ended") << QStringList { "s:result", "n:hand over" } << "hand over";
    QTest::newRow("a later moment replaces the first")
        << QStringList { "s:result", "n:hand over", "n:last player", "e" } << "result";
    QTest::newRow("saying ends the moment") << QStringList { "s:result", "n:hand over", "s:practice", "e" }
                                            << "practice";
    QTest::newRow("ending without a moment changes nothing") << QStringList { "s:result", "e" } << "result";
    QTest::newRow("an ended moment does not come back") << QStringList { "s:result", "n:hand over", "e", "e" }
                                                        << "result";
    QTest::newRow("an empty line is said too") << QStringList { "s:result", "s:", "n:hand over", "e" } << "";
}

void TestMainView::statusLine()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    FormSurface surface(QStringLiteral("Form1"), nullptr, QSize(477, 468), QColor(64, 64, 64));
    MainControls controls;
    controls.statusLabel = new LabelControl(QStringLiteral("Label1"), &surface, false);
    MainView view(controls);
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("s:")))
            view.say(step.mid(2));
        else if (step.startsWith(QLatin1String("n:")))
            view.sayForNow(step.mid(2));
        else
            view.endSayingForNow();
    }
    QCOMPARE(controls.statusLabel->caption(), shown);
}

QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
