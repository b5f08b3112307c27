/*
 * Runs the platform layer under Qt Test: locating data files, probing for a display, choosing
 * pictures, remembering folders, and showing help and messages. A slot ending in _data fills a
 * table, and the slot of the same name fetches one row per run. Where a call blocks in a modal
 * window, the test first queues a zero timer; its lambda then runs inside that window's event
 * loop, drives it, closes it and leaves what it saw in captured locals for the checks afterwards.
 * The widgets need the QApplication that QTEST_MAIN creates.
 */
#include "support/fakeplatform.h"

#include "platform/appfolder.h"
#include "platform/display.h"
#include "platform/gamemessagebox.h"
#include "platform/helpfile.h"
#include "platform/helpviewer.h"
#include "platform/recentfolders.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTextBrowser>
#include <QDialog>
#include <QFileDialog>
#include <QListView>
#include <QPointer>
#include <QTimer>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void dataFilesFoundIgnoringCase_data();
    void dataFilesFoundIgnoringCase();
    void folderLosesTrailingSeparator_data();
    void folderLosesTrailingSeparator();
    void programFolderHoldsTheProgram();
    void displayProbeFollowsQtsChoice_data();
    void displayProbeFollowsQtsChoice();
    void displayProbeSeesLiveXServer();
    void fileOpenFiltersAreExact();
    void fileOpenCancelKeepsLastChoice();
    void fileDialogListsUpperCaseExtensions();
    void helpFileHasBothTopics();
    void lastFolderIsRememberedPerKind();
    void helpWindowOutlivesItsFirstCaller();
    void helpWindowUsableOverModalDialog_data();
    void helpWindowUsableOverModalDialog();
    void messageLinesBreakAtCarriageReturn();
    void messageIsReadAndCopiedAsWritten();
    void helpIsCopiedAsWritten();
    void randomValuesStayBelowOne();
};

void TestPlatform::dataFilesFoundIgnoringCase_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    // The file on disk and the request differ in the case of the extension, so an exact lookup on
    // a case-sensitive file system would miss it.
    QTest::newRow("extension case") << "sample1-kao2.BMP" << "sample1-kao2.bmp" << true;
    QTest::newRow("same case") << "sample1-kao2.BMP" << "sample1-kao2.BMP" << true;
    QTest::newRow("name case") << "Zorurava.mid" << "ZORURAVA.MID" << true;
    // The near miss guards against a lookup that is too generous: the folder holds only
    // sample1-kao.BMP, so the resolved path for sample1-kao2.BMP must not exist.
    QTest::newRow("other name") << "sample1-kao.BMP" << "sample1-kao2.BMP" << false;
}

void TestPlatform::dataFilesFoundIgnoringCase()
{
    QFETCH(QString, onDisk);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    QTemporaryDir dir;
    QFile f(dir.filePath(onDisk));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QString resolved = AppFolderPaths::resolveIgnoringCase(dir.path() + u'/' + asked);
    QCOMPARE(QFile::exists(resolved), found);
    // Where the file system itself ignores case, existence would hold even for the asked spelling.
    // Comparing names demands the spelling on disk: asking for ZORURAVA.MID has to give
    // Zorurava.mid.
    if (found)
        QCOMPARE(QFileInfo(resolved).fileName(), onDisk);
}

// Every data file is named as the folder followed by "/name": a root folder
// must not leave two separators in a row.
void TestPlatform::folderLosesTrailingSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("plain") << "/opt/voduz" << "/opt/voduz" << "/opt/voduz/kao.text";
    QTest::newRow("slash") << "/opt/voduz/" << "/opt/voduz" << "/opt/voduz/kao.text";
    // The root shrinks to an empty string, which is a valid folder here and not a failure: ""
    // followed by "/kao.text" is "/kao.text", while "/" would have given "//kao.text".
    QTest::newRow("root") << "/" << "" << "/kao.text";
    QTest::newRow("drive root") << "C:\\" << "C:" << "C:/kao.text";
    // A backslash counts as a trailing separator too, but the ones inside the path stay as they
    // are, so the result mixes both kinds.
    QTest::newRow("backslash") << "C:\\Game\\" << "C:\\Game" << "C:\\Game/kao.text";
}

void TestPlatform::folderLosesTrailingSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QFETCH(QString, catalogue);
    const QString appFolder = AppFolderPaths::withoutTrailingSeparator(folder);
    QCOMPARE(appFolder, expected);
    QCOMPARE(appFolder + QStringLiteral("/kao.text"), catalogue);
    // The game applies the rule again to the folder it is given: no change.
    QCOMPARE(AppFolderPaths::withoutTrailingSeparator(appFolder), appFolder);
}

void TestPlatform::programFolderHoldsTheProgram()
{
    const QString own = AppFolderPaths::applicationFolder();
    QVERIFY(!own.endsWith(u'/') && !own.endsWith(u'\\'));
    // Finding the running executable under the returned folder ties the result to the program's
    // location; the working directory would pass only if it happened to be the same.
    QVERIFY(QFileInfo::exists(own + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

void TestPlatform::displayProbeFollowsQtsChoice_data()
{
    // Environment entries; %R is a folder holding a Wayland socket named "wayland-test".
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("reason");
    // Display :987 has no server, so a positive answer here means that QT_QPA_PLATFORM settles the
    // matter before DISPLAY counts.
    QTest::newRow("platform named") << QStringList{"QT_QPA_PLATFORM=offscreen", "DISPLAY=:987"} << true << "";
    QTest::newRow("nothing set") << QStringList{} << false << "neither DISPLAY nor WAYLAND_DISPLAY is set";
    QTest::newRow("no X server") << QStringList{"DISPLAY=:987"} << false
                                 << "no X server accepts a connection at DISPLAY=:987";
    QTest::newRow("not a display name") << QStringList{"DISPLAY=nonsense"} << false
                                        << "DISPLAY=nonsense is not a display name";
    // The dead DISPLAY is given as well: a Wayland socket that is found is enough, and the X
    // server's absence must not spoil the result.
    QTest::newRow("Wayland socket") << QStringList{"XDG_RUNTIME_DIR=%R", "WAYLAND_DISPLAY=wayland-test", "DISPLAY=:987"}
                                    << true << "";
    // WAYLAND_DISPLAY may hold an absolute path, which then has to work with no XDG_RUNTIME_DIR
    // set.
    QTest::newRow("Wayland socket by path") << QStringList{"WAYLAND_DISPLAY=%R/wayland-test"} << true << "";
    // When both routes fail, the reason names both, Wayland first, joined into one sentence.
    QTest::newRow("no Wayland socket, no X server")
        << QStringList{"XDG_RUNTIME_DIR=%R", "WAYLAND_DISPLAY=wayland-9", "DISPLAY=:987"} << false
        << "no Wayland compositor listens at WAYLAND_DISPLAY=wayland-9, and no X server accepts a connection at DISPLAY=:987";
}

void TestPlatform::displayProbeFollowsQtsChoice()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, available);
    QFETCH(QString, reason);
    QTemporaryDir runtime;
    // An ordinary file takes the place of the socket. Nothing listens on it, so the Wayland rows
    // pass only if the probe is content with the name being there.
    QFile socket(runtime.filePath(QStringLiteral("wayland-test")));
    QVERIFY(socket.open(QIODevice::WriteOnly));
    socket.close();
    // A local X server for display 987 would keep its socket at this path. The rows that expect no
    // server depend on that number being free, so this is checked before probing.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X987")));

    // The environment starts empty rather than as a copy of the process's own, so the DISPLAY of
    // the session running the tests cannot leak into a row.
    QProcessEnvironment env;
    for (QString entry : environment) {
        entry.replace(QStringLiteral("%R"), runtime.path());
        // The split is at the first equals sign, so "DISPLAY=:987" becomes the name DISPLAY and
        // the value ":987". A later equals sign would stay in the value.
        const qsizetype eq = entry.indexOf(u'=');
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    const DisplayProbe::Result result = DisplayProbe::probe(env);
    QCOMPARE(result.available, available);
    QCOMPARE(result.reason, reason);
}

void TestPlatform::displayProbeSeesLiveXServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("no Xvfb on this system");
    // The server picks a free display and writes its number once it takes clients.
    QProcess server;
    // The display number arrives on standard output, which must stay readable here; the server's
    // error messages go straight to the test's own error stream.
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    QVERIFY(server.waitForStarted());
    // A failing QVERIFY returns from the function at once, so the guard is what stops the server
    // on those paths. After the normal stop further down it finds no running process and does
    // nothing.
    const auto stop = qScopeGuard([&]() {
        server.terminate();
        server.waitForFinished(5000);
    });
    QByteArray number;
    // The number may come in pieces, and the newline marks its end: stopping after "1" when "12\n"
    // is on its way would probe the wrong display. The loop also ends when 30 seconds bring no
    // output.
    while (!number.endsWith('\n') && server.waitForReadyRead(30000))
        number += server.readAllStandardOutput();
    QVERIFY2(!number.trimmed().isEmpty(), "Xvfb did not start");
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    QVERIFY(DisplayProbe::probe(env).available);

    // The same environment is probed again once the server has gone. The answer must change
    // although DISPLAY has not, so the probe has to try the connection each time and not keep an
    // earlier result.
    server.terminate();
    QVERIFY(server.waitForFinished(5000));
    const DisplayProbe::Result gone = DisplayProbe::probe(env);
    QVERIFY(!gone.available);
    QVERIFY(gone.reason.contains(env.value(QStringLiteral("DISPLAY"))));
}

void TestPlatform::fileOpenFiltersAreExact()
{
    // The four entries players know come first, in their order; the kinds
    // the game reads besides follow, and "all" gathers every one of them.
    const QString filter = CommonDialog::pictureFilter();
    QCOMPARE(filter, QStringLiteral("全てのピクチャファイル|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.png;*.webp|"
                                    "ビットマップ(*.bmp;*.dib)|*.bmp;*.dib|GIFイメージ(*.gif)|*.gif|"
                                    "JPEGイメージ(*.jpg)|*.jpg;*.jpeg|PNGイメージ(*.png)|*.png|WebPイメージ(*.webp)|*.webp"));
    const QStringList classic = QStringLiteral("全てのピクチャファイル|*.bmp;*.dib;*.gif;*.jpg|ビットマップ(*.bmp;*.dib)|"
                                               "*.bmp;*.dib|GIFイメージ(*.gif)|*.gif|JPEGイメージ(*.jpg)|*.jpg")
                                    .split(u'|');
    const QStringList entries = filter.split(u'|');
    // The split list alternates labels and patterns, hence the step of two: i is a label and i + 1
    // its patterns. A prefix is compared because a kind may have grown, as "*.jpg" did to
    // "*.jpg;*.jpeg".
    for (qsizetype i = 0; i < classic.size(); i += 2) {
        QCOMPARE(entries.at(i), classic.at(i));
        // Every classic pattern is still there, first.
        QVERIFY2(entries.at(i + 1).startsWith(classic.at(i + 1)), qPrintable(entries.at(i + 1)));
    }
    // The conversion puts the real patterns in place of the ones written in the label:
    // "JPEGイメージ(*.jpg)|*.jpg;*.jpeg" turns into "JPEGイメージ (*.jpg *.jpeg)", with spaces between
    // patterns as Qt's dialog expects.
    QCOMPARE(CommonDialog::nameFilters(filter),
             QStringList({ QStringLiteral("全てのピクチャファイル (*.bmp *.dib *.gif *.jpg *.jpeg *.png *.webp)"),
                           QStringLiteral("ビットマップ (*.bmp *.dib)"), QStringLiteral("GIFイメージ (*.gif)"),
                           QStringLiteral("JPEGイメージ (*.jpg *.jpeg)"), QStringLiteral("PNGイメージ (*.png)"),
                           QStringLiteral("WebPイメージ (*.webp)") }));
}

void TestPlatform::fileOpenCancelKeepsLastChoice()
{
    FakeFileChooser chooser;
    FakeHelp help;
    CommonDialog dialog(chooser, help);
    dialog.Filter = CommonDialog::pictureFilter();
    // The answers pair by position with the expected names, and nullopt is a cancel. The first
    // cancel leaves the name empty, while the third and fifth calls must still show the choice
    // made just before them.
    chooser.answers = { std::nullopt, QStringLiteral("/pics/face.bmp"), std::nullopt,
                        QStringLiteral("/pics/missing file.gif"), std::nullopt };
    const QStringList expected { QString(), QStringLiteral("/pics/face.bmp"), QStringLiteral("/pics/face.bmp"),
                                 QStringLiteral("/pics/missing file.gif"), QStringLiteral("/pics/missing file.gif") };
    for (const QString &want : expected) {
        dialog.ShowOpen(nullptr);
        QCOMPARE(dialog.FileName, want);
    }
    QCOMPARE(chooser.filtersSeen.front().first(),
             QStringLiteral("全てのピクチャファイル (*.bmp *.dib *.gif *.jpg *.jpeg *.png *.webp)"));

    // A second instance remembers nothing of the first.
    CommonDialog other(chooser, help);
    other.ShowOpen(nullptr);
    QCOMPARE(other.FileName, QString());
}

// Cameras name their photos PHOTO.JPG; the real dialog, under the game's
// filters, lists them as it lists face.png.
void TestPlatform::fileDialogListsUpperCaseExtensions()
{
    // Test mode moves the writable standard locations away from the user's own, so folders
    // remembered under them do not disturb real settings.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    // TXT.JPG.txt has an image extension in the middle of its name; with notes.txt it checks that
    // the patterns match the end of a name only.
    for (const char *name : { "PHOTO.JPG", "FACE.BMP", "Shot.Jpeg", "face.png", "ANIM.GIF", "SNOW.WEBP", "notes.txt",
                              "TXT.JPG.txt" }) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // chooseFile is given no folder, so the dialog has to find this one through the remembered
    // picture folder. The name of any file inside would do, since the folder is what is kept.
    RecentFolders::remember(RecentFolders::Pictures, dir.filePath(QStringLiteral("face.png")));

    const QStringList filters = CommonDialog::nameFilters(CommonDialog::pictureFilter());
    QMap<QString, QStringList> listed;
    QTimer::singleShot(0, [&]() {
        QFileDialog *dialog = nullptr;
        (void)QTest::qWaitFor([&]() {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && qobject_cast<QFileDialog *>(w))
                    dialog = static_cast<QFileDialog *>(w);
            return dialog != nullptr;
        });
        if (!dialog)
            return;
        // "listView" is the object name inside Qt's own file dialog. If it is not found, rejecting
        // lets chooseFile return, and the empty listing then fails the comparisons instead of
        // hanging the test.
        auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
        if (!view)
            return dialog->reject();
        const auto shown = [&]() {
            QStringList names;
            // The model is a tree of the file system, so rows are counted under the view's root
            // index, which is the folder on show. Sorting without regard to case makes the order
            // independent of the dialog's own.
            const QAbstractItemModel *model = view->model();
            for (int i = 0; i < model->rowCount(view->rootIndex()); ++i)
                names << model->index(i, 0, view->rootIndex()).data().toString();
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        for (const QString &filter : filters) {
            dialog->selectNameFilter(filter);
            // The folder is read in the background; a filter that lists
            // nothing of it (wrongly) is seen once the wait runs out.
            if (!QTest::qWaitFor([&]() { return !shown().isEmpty(); }, 3000))
                continue;
            // The rest of the folder follows in batches, and nothing says
            // when the last has come: the model's directoryLoaded is sent
            // once, often before the dialog can be reached. So the listing
            // is given a moment to settle.
            QTest::qWait(100);
            // A filter that timed out has no entry in the map. Looking it up later yields an empty
            // list, so it shows as a plain mismatch.
            listed[filter] = shown();
        }
        // Rejecting ends the blocking chooseFile call, which then has to return no value.
        dialog->reject();
    });
    QtFileChooser chooser;
    const std::optional<QString> chosen = chooser.chooseFile(nullptr, filters);
    // Switched off before the comparisons, because a failing QCOMPARE leaves the function
    // immediately and would carry test mode into later tests.
    QStandardPaths::setTestModeEnabled(false);

    QCOMPARE(listed.value(filters.first()),
             (QStringList { "ANIM.GIF", "FACE.BMP", "face.png", "PHOTO.JPG", "Shot.Jpeg", "SNOW.WEBP" }));
    // The pattern appears in two filters, the one for all pictures and then its own. Taking the
    // last match picks the JPEG entry; the bitmap lookup below relies on the same order.
    const QString jpeg = filters.filter(QStringLiteral("*.jpeg")).last();
    QCOMPARE(listed.value(jpeg), (QStringList { "PHOTO.JPG", "Shot.Jpeg" }));
    const QString bitmap = filters.filter(QStringLiteral("*.bmp")).last();
    QCOMPARE(listed.value(bitmap), (QStringList { "FACE.BMP" }));
    QVERIFY(!chosen);
}

void TestPlatform::helpFileHasBothTopics()
{
    QFile f(QStringLiteral(VODUZ_DATA_DIR "/RARORUZAD.HLP"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QMap<int, HelpTopic> topics = HelpFile::parse(f.readAll());
    // QMap returns its keys in ascending order, so this comparison also rules out any topic
    // besides these four.
    QCOMPARE(topics.keys(), (QList<int> { 1, 2, 3, 4 }));
    QVERIFY(topics.value(1).lines.join(u'\n').contains(QStringLiteral("お披露目")));
    QVERIFY(topics.value(2).lines.join(u'\n').contains(QStringLiteral("新規")));
    QVERIFY(HelpFile::toHtml(topics.value(1)).contains(QStringLiteral("<h3>")));
    // A line that looks like a topic heading is not enough: text that does not begin as a help
    // file gives an empty map, not a partial one.
    QVERIFY(HelpFile::parse("not a help file\n[1] x\n").isEmpty());
}

void TestPlatform::lastFolderIsRememberedPerKind()
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir pictures;
    QTemporaryDir cards;
    QTemporaryDir gone;
    // A file path goes in and its folder comes out, so callers can pass the chosen file directly.
    // The two kinds must not overwrite each other.
    RecentFolders::remember(RecentFolders::Pictures, pictures.filePath(QStringLiteral("face.bmp")));
    RecentFolders::remember(RecentFolders::Cards, cards.filePath(QStringLiteral("card.png")));
    QCOMPARE(RecentFolders::last(RecentFolders::Pictures), pictures.path());
    QCOMPARE(RecentFolders::last(RecentFolders::Cards), cards.path());
    // A cancelled dialog changes nothing; a folder that is gone is forgotten.
    RecentFolders::remember(RecentFolders::Pictures, QString());
    QCOMPARE(RecentFolders::last(RecentFolders::Pictures), pictures.path());
    RecentFolders::remember(RecentFolders::Cards, gone.filePath(QStringLiteral("card.png")));
    // The folder is deleted after being remembered, so last() has to check for it when asked. The
    // result is empty: the cards folder remembered earlier does not come back as a fallback.
    gone.remove();
    QCOMPARE(RecentFolders::last(RecentFolders::Cards), QString());
    QStandardPaths::setTestModeEnabled(false);
}

namespace {

// VODUZ_DATA_DIR must be a string literal, as it is joined to the file name at compile time.
const QString helpFile = QStringLiteral(VODUZ_DATA_DIR "/RARORUZAD.HLP");

// Escape closes the help window, unless a modal dialog blocks it (then the
// key never arrives). Pending events may still be settling which window is
// blocked, so the key is offered for a while.
bool closesOnEscape(QWidget *window)
{
    // Forty tries of up to 25 ms give the window about a second. The key is sent to the QWindow so
    // that it takes the route where modality can block it; sent to the widget, it would be
    // delivered directly and prove nothing about blocking.
    for (int attempt = 0; attempt < 40 && window->isVisible(); ++attempt) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        (void)QTest::qWaitFor([window]() { return !window->isVisible(); }, 25);
    }
    return !window->isVisible();
}

}

void TestPlatform::helpWindowOutlivesItsFirstCaller()
{
    QtHelpViewer viewer;
    // Created on the heap so that it can be destroyed while the help is showing.
    auto *first = new QWidget;
    first->show();
    viewer.showTopic(first, helpFile, 1);
    // The QPointer turns null if the help window is destroyed. Were the help a child of the first
    // caller, deleting that caller would destroy it too, and the checks after the delete would
    // catch it.
    QPointer<QWidget> help = viewer.window();
    QVERIFY(help && help->isVisible() && help->isWindow());
    delete first;
    QVERIFY(help);
    QVERIFY(help->isVisible());

    // Asked again from another window: the same window shows the new topic.
    QWidget second;
    second.show();
    viewer.showTopic(&second, helpFile, 2);
    QCOMPARE(viewer.window(), help.data());
    QVERIFY(help->windowTitle().endsWith(viewer.shownTitle()));
    QVERIFY(closesOnEscape(help));
}

void TestPlatform::helpWindowUsableOverModalDialog_data()
{
    // Whether the game's window showed the help before the dialog opened,
    // and whether the help was still open then.
    QTest::addColumn<bool>("shownFromGame");
    QTest::addColumn<bool>("stillOpen");
    QTest::newRow("first asked for from the dialog") << false << false;
    QTest::newRow("asked for from the dialog after the game") << true << false;
    QTest::newRow("open when the dialog comes") << true << true;
}

void TestPlatform::helpWindowUsableOverModalDialog()
{
    QFETCH(bool, shownFromGame);
    QFETCH(bool, stillOpen);
    QWidget game;
    game.show();
    QtHelpViewer viewer;
    if (shownFromGame) {
        viewer.showTopic(&game, helpFile, 1);
        if (!stillOpen)
            QVERIFY(closesOnEscape(viewer.window()));
    }
    // An application-modal dialog blocks the other windows of the program unless they belong to
    // it, which is why help opened earlier from the game's window is the hard case.
    QDialog dialog(&game);
    dialog.setWindowModality(Qt::ApplicationModal);
    // A QCOMPARE or QVERIFY that fails inside the lambda leaves only the lambda. This flag is set
    // on its last line, so the test can tell that all the checks were reached.
    bool checked = false;
    QTimer::singleShot(0, &dialog, [&]() {
        // Accepting on every way out of the lambda ends exec(); otherwise a failed check would
        // leave the dialog open and the test waiting.
        const auto finish = qScopeGuard([&]() { dialog.accept(); });
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        // Help that was already open is not asked for again here: it must accept keys merely
        // because the dialog has appeared.
        if (!stillOpen)
            viewer.showTopic(&dialog, helpFile, 2);
        QWidget *help = viewer.window();
        QVERIFY(help->isVisible());
        QVERIFY(closesOnEscape(help));
        QVERIFY(dialog.isVisible()); // the key closed the help, not the dialog
        // And it opens again, still over the dialog.
        viewer.showTopic(&dialog, helpFile, 2);
        // The pointer was taken before the first close and is used again, so closing has to hide
        // the window and keep the object for the next topic.
        QVERIFY(closesOnEscape(help));
        checked = true;
    });
    dialog.exec();
    QVERIFY(checked);
}

void TestPlatform::messageLinesBreakAtCarriageReturn()
{
    QCOMPARE(MessageBoxService::title(), QStringLiteral("voduz"));
    // The messages use a lone carriage return, character 13, as their line break, and it has to
    // become a newline before display.
    QCOMPARE(MessageBoxService::displayText(QStringLiteral("a") + QChar(13) + QStringLiteral("b")), QStringLiteral("a\nb"));
}

// The box draws its phrases held together by word joiners; a screen
// reader, a braille display and Ctrl+C get the message as written.
void TestPlatform::messageIsReadAndCopiedAsWritten()
{
    const QString message = QStringLiteral("大きな画像は読み込めません。") + QChar(13) + QStringLiteral("別の画像を選んで下さい。");
    const QString plain = QStringLiteral("大きな画像は読み込めません。\n別の画像を選んで下さい。");
    QString drawn, value, labelName, copied;
    // Emptied first so that text left by another test or program cannot pass for the copy made
    // below.
    QGuiApplication::clipboard()->clear();
    QTimer::singleShot(0, [&]() {
        auto *box = qobject_cast<GameMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        drawn = box->text();
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box))
            value = iface->text(QAccessible::Value);
        // Qt gives this object name to the text label inside a message box. A screen reader can
        // reach the label separately from the box, so both are asked for their text.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            labelName = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        // Clicked last, since it closes the box: the text, the accessible strings and the
        // clipboard must be collected before that. It also supplies the Ok that show() returns.
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBoxService service;
    QCOMPARE(service.show(nullptr, message, MsgButtons::Ok, MsgIcon::Error), MsgResult::Ok);
    // Without a joiner in the drawn text the three comparisons that follow would hold even if
    // nothing were ever stripped.
    QVERIFY2(drawn.contains(QChar(0x2060)), "the phrases are not held together where drawn");
    QCOMPARE(value, plain);
    QCOMPARE(labelName, plain);
    QCOMPARE(copied, plain);
}

void TestPlatform::helpIsCopiedAsWritten()
{
    QtHelpViewer viewer;
    viewer.showTopic(nullptr, helpFile, 1);
    auto *browser = viewer.window()->findChild<QTextBrowser *>();
    QVERIFY(browser);
    // Shows that the displayed text does contain joiners, so their absence from the clipboard
    // further down means that copying removed them.
    QVERIFY(browser->toPlainText().contains(QChar(0x2060)));
    QFile f(helpFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = HelpFile::parse(f.readAll()).value(1).lines;
    QVERIFY(!lines.isEmpty());
    browser->selectAll();
    browser->copy();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(!copied.contains(QChar(0x2060)));
    for (const QString &line : lines) {
        // Blank lines prove nothing, and lines starting with "## " are left out, so the copy need
        // not contain those marks. Each remaining line must appear unbroken, exactly as parsed
        // from the file.
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("## ")))
            QVERIFY2(copied.contains(line), qPrintable(line));
    }
    viewer.window()->close();
}

void TestPlatform::randomValuesStayBelowOne()
{
    ClockRandomSource random;
    // The starting values are the wrong way round on purpose, so that the first draw replaces
    // both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        // Reseeding happens 200 times in the 20000 draws, so the first value after a reseed is
        // held to the range as well.
        if (i % 100 == 0)
            random.reseedFromClock();
        const float v = random.next();
        QVERIFY(v >= 0.0f && v < 1.0f);
        lowest = qMin(lowest, v);
        highest = qMax(highest, v);
    }
    // Evenly spread values would put about 200 of the 20000 below 0.01 and as many above 0.99.
    // Missing either end means that the range is too narrow or the generator keeps repeating
    // itself.
    QVERIFY(lowest < 0.01f);
    QVERIFY(highest > 0.99f);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
