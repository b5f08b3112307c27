// The real game under an English locale, in a virtual X server: a whole
// round is played with real pointer events and the face editor's file
// dialog is opened; Qt's own dialog speaks the game's language. The same
// dialog under no locale at all speaks Japanese, as the game does.

#include "support/gamedriver.h"

#include <QRegularExpression>
#include <QTest>

using namespace GameScreen;

class TestEndToEndEnglish : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void englishRoundAndFileDialog();
    void noLocaleGivesJapaneseDialog();

private:
    [[nodiscard]] bool openEditorFromMenu();
    QString openFileDialog();
    void saveShot(const QString &name);

    GameDriver m_game;
};

namespace {

const QPoint LoadButton(64, 344);

bool hasJapanese(const QString &text)
{
    static const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF01}-\\x{FF9F}]"));
    return japanese.match(text).hasMatch();
}

void setLocale(const char *locale)
{
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    if (locale)
        qputenv("LANG", locale);
    else
        qunsetenv("LANG");
}

}

void TestEndToEndEnglish::init()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under xvfb-run");
}

void TestEndToEndEnglish::cleanup()
{
    m_game.stop();
}

// With VODUZ_SHOTS set to a folder, the screens are kept there to be looked at.
void TestEndToEndEnglish::saveShot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VODUZ_SHOTS");
    if (!folder.isEmpty())
        m_game.screenShot().save(folder + u'/' + name + QStringLiteral(".png"));
}

bool TestEndToEndEnglish::openEditorFromMenu()
{
    // Making a face is the first item of the game menu.
    if (!m_game.openGameMenu())
        return false;
    saveShot(QStringLiteral("menu"));
    m_game.key(QStringLiteral("Down"), 150);
    m_game.key(QStringLiteral("Return"), 0);
    return m_game.waitFor([](const QImage &img) { return !buttonShown(img, StartButton); });
}

// The name of the file dialog the editor's load button opens.
QString TestEndToEndEnglish::openFileDialog()
{
    if (!openEditorFromMenu())
        return QString();
    saveShot(QStringLiteral("editor"));
    const QStringList before = m_game.windows();
    m_game.click(LoadButton);
    const QString chooser = m_game.waitForNewWindow(before);
    if (chooser.isEmpty())
        return QString();
    QThread::msleep(500);
    saveShot(QStringLiteral("filedialog"));
    return GameDriver::run(QStringLiteral("xdotool"), { QStringLiteral("getwindowname"), chooser }).trimmed();
}

void TestEndToEndEnglish::englishRoundAndFileDialog()
{
    setLocale("en_US.UTF-8");
    QVERIFY(m_game.start());
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    saveShot(QStringLiteral("selection"));
    m_game.click(StartButton);
    m_game.click(ModeButton);
    for (int i = 0; i < 4; ++i)
        m_game.drag(HomeCentres[i], perfectDrop(QPoint(16, 8), i, dataPicture(Sample1Parts[i])));
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }), "unveil not offered");
    saveShot(QStringLiteral("blind"));
    m_game.click(StartButton);
    QVERIFY2(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, AgainButton); }), "the flight did not end");
    saveShot(QStringLiteral("result"));
    m_game.click(AgainButton);
    QVERIFY(m_game.waitFor([](const QImage &img) { return buttonEnabled(img, StartButton); }));

    const QString title = openFileDialog();
    QVERIFY2(!title.isEmpty(), "no file dialog");
    QVERIFY2(!hasJapanese(title), qPrintable(title));
    m_game.key(QStringLiteral("Escape"));
    QVERIFY(m_game.quitByMenu());
    QCOMPARE(m_game.process().exitCode(), 0);
}

void TestEndToEndEnglish::noLocaleGivesJapaneseDialog()
{
    setLocale(nullptr);
    QVERIFY(m_game.start());
    QVERIFY2(m_game.leaveTitle(), "the selection screen did not appear");
    const QString title = openFileDialog();
    QVERIFY2(!title.isEmpty(), "no file dialog");
    QVERIFY2(hasJapanese(title), qPrintable(title));
    m_game.key(QStringLiteral("Escape"));
}

QTEST_GUILESS_MAIN(TestEndToEndEnglish)
#include "tst_e2e_english.moc"
