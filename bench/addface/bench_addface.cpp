// The add-face dialog with kao.text at its limit of 32,766 records: the time
// from the menu command to the dialog shown and painted with its full list,
// the first opening of that list, and the time a keystroke in the name box
// takes with its duplicate-name test, its reset and the repaint. Prints the
// median of several openings and the spread of the keystrokes.
#include "addface/addfacedialog.h"
#include "addface/namecombobox.h"
#include "forms/fonts.h"
#include "state/session.h"
#include "support/cataloguerecords.h"
#include "support/fakeplatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Openings = 7;
constexpr int Keystrokes = 300;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void type(QLineEdit *edit, QChar ch)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &release);
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

    std::vector<CatalogueRow> table(size_t(Catalogue::MaxRecords) + 2);
    for (int r = 1; r <= Catalogue::MaxRecords; ++r)
        table[size_t(r)] = editorRecord(r);
    {
        QFile f(dir.filePath(QStringLiteral("kao.text")));
        f.open(QIODevice::WriteOnly);
        f.write(catalogueFileBytes(table, {}, Catalogue::MaxRecords, CatalogueEncoding::Cp932));
    }

    FakePlatform fake;
    Platform &platform = fake.platform;
    const auto &messages = fake.messageBox.shown;
    Session session(dir.path());
    session.begin();
    session.catalogue.LoadCatalogue();
    if (session.catalogue.RecordCount != Catalogue::MaxRecords) {
        std::fprintf(stderr, "the catalogue read %d records\n", int(session.catalogue.RecordCount));
        return 1;
    }

    // The game's window is on screen before its menu can open the dialog:
    // the platform's first-window work and the game font are already done.
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("どこかをクリックするとゲームが始まります。"), &window);
        label->setFont(Fonts::gameFont(12, true));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        window.repaint();
    }

    // From the menu command to the dialog on screen, painted, list filled.
    std::vector<double> opening, firstDrop;
    std::unique_ptr<AddFaceDialog> dialog;
    for (int run = 0; run < Openings; ++run) {
        dialog.reset();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        dialog = AddFaceDialog::load(platform, session, nullptr);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            return 1;
        dialog->repaint();
        opening.push_back(ms(t));
        if (dialog->controls().nameCombo->listCount() != Catalogue::MaxRecords)
            return 1;

        t.restart();
        dialog->controls().nameCombo->dropDown();
        QApplication::processEvents();
        firstDrop.push_back(ms(t));
        QTest::keyClick(dialog->controls().nameCombo->listView(), Qt::Key_Escape);
        QApplication::processEvents();
    }

    // Keystrokes: a name that no record has, then the repaint they cause.
    QLineEdit *edit = dialog->controls().nameCombo->editor();
    std::vector<double> keys;
    const QString text = QStringLiteral("雪だるまのフロスティ、Frosty the snowman ");
    for (int i = 0; i < Keystrokes; ++i) {
        QElapsedTimer t;
        t.start();
        type(edit, text.at(i % text.size()));
        dialog->repaint();
        keys.push_back(ms(t));
    }
    // Keystrokes that complete a listed name, the oldest records (the end of
    // the list): refused, the box emptied.
    std::vector<double> refused;
    for (int n : { 1, 5, 9 }) {
        dialog->controls().nameCombo->setText(QStringLiteral("クリスマスの顔"));
        const size_t refusedBefore = messages.size();
        QElapsedTimer t;
        t.start();
        type(edit, QString::number(n).back());
        if (messages.size() != refusedBefore + 1 || !edit->text().isEmpty()) {
            std::fprintf(stderr, "a listed name was not refused\n");
            return 1;
        }
        dialog->repaint();
        refused.push_back(ms(t));
    }

    std::sort(keys.begin(), keys.end());
    std::printf("add-face dialog, kao.text with %d records (%s)\n", int(Catalogue::MaxRecords),
                qPrintable(QGuiApplication::platformName()));
    std::printf("  open with full list, shown and painted: median %.1f ms, slowest %.1f ms (%d runs; target < 200 ms)\n",
                median(opening), *std::max_element(opening.begin(), opening.end()), Openings);
    std::printf("  first opening of the run:               %.1f ms\n", opening.front());
    std::printf("  first drop-down of the list:            median %.1f ms\n", median(firstDrop));
    std::printf("  keystroke in the name box with repaint: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms (%d keys)\n",
                keys[keys.size() / 2], keys[keys.size() * 99 / 100], keys.back(), Keystrokes);
    std::printf("  keystroke completing a listed name:     slowest %.3f ms (refused, box emptied)\n",
                *std::max_element(refused.begin(), refused.end()));
    return 0;
}
