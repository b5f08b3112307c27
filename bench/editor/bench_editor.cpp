// The face editor's two costly moments, through its own handlers on real
// controls (offscreen unless a display is asked for):
// - a cut on a 250 × 250 picture with the three other parts already cut
//   over the whole picture: the copy into the part box, the clears, four
//   full-size patches and the canvas's one repaint;
// - a registration (OK) against a catalogue of 32,765 records, which it
//   brings to the limit of 32,766: the name test over every record, five
//   BMP files, the lock, the look at the file, the rewrite and read-back.
// Prints the median and the slowest of several runs of each.
#include "editor/faceeditor.h"
#include "editor/facerecord.h"
#include "forms/buttoncontrol.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picturebox.h"
#include "forms/selectionview.h"
#include "forms/statusline.h"
#include "platform/commondialog.h"
#include "state/session.h"
#include "support/fakeplatform.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The selection screen has nothing to hide here: the editor is timed alone,
// speaking on a status label of its own as the view would.
struct NoSelection : SelectionView, StatusLine
{
    LabelControl *label = nullptr;
    QString lasting;
    void leaveSelection() override { }
    void giveBackSelection() override { }
    void say(const QString &text) override
    {
        lasting = text;
        label->setCaption(text);
    }
    void sayForNow(const QString &text) override { label->setCaption(text); }
    void endSayingForNow() override { label->setCaption(lasting); }
    const QString &said() const override { return lasting; }
};

// The controls the editor works on, laid out as the main window has them.
struct Window
{
    QMainWindow main;
    NoSelection selection;
    EditorControls c;
    // Answers Yes to every question and chooses no file.
    FakePlatform fake;
    CommonDialog dialog { fake.fileChooser, fake.help };

    Window()
    {
        auto *surface = new FormSurface(QStringLiteral("Form1"), &main, QSize(477, 468), QColor(64, 64, 64));
        main.setCentralWidget(surface);
        c.window = &main;
        c.canvas = new PictureBox(QStringLiteral("PicFace"), surface, 2, true);
        c.canvas->setGameGeometry(16, 8, 249, 249);
        c.canvas->setBackColor(QColor(255, 255, 192));
        c.canvas->setForeColor(QColor(128, 128, 255));
        const QRect boxes[4] = { { 296, 32, 65, 33 }, { 392, 32, 65, 33 }, { 336, 120, 65, 73 }, { 344, 224, 65, 33 } };
        for (int i = 0; i < 4; ++i) {
            c.cutParts[size_t(i)] = new PictureBox(QStringLiteral("PicParts"), surface, 0, true);
            c.cutParts[size_t(i)]->setGameGeometry(boxes[i]);
            c.partButtons[size_t(i)] = new ButtonControl(QStringLiteral("Command1"), surface, QStringLiteral("目"), Qt::green);
            c.partButtons[size_t(i)]->setGameGeometry(boxes[i].x(), boxes[i].y() - 24, 33, 20);
        }
        for (int i = 0; i < 3; ++i) {
            c.editorButtons[size_t(i)] = new ButtonControl(QStringLiteral("Command2"), surface, QStringLiteral("OK"), Qt::red);
            c.editorButtons[size_t(i)]->setGameGeometry(32 + 80 * i, 328, 73, 33);
        }
        c.nameBox = new TextBoxControl(QStringLiteral("Text1"), surface);
        c.nameBox->setGameGeometry(32, 440, 217, 25);
        selection.label = new LabelControl(QStringLiteral("Label1"), surface, false);
        selection.label->setGameGeometry(8, 376, 465, 60);
        c.selection = &selection;
        c.status = &selection;
        c.makeFaceAction = new QAction(QStringLiteral("顔の作成"), &main);
        c.commonDialog = &dialog;
        main.show();
    }
};

QImage face()
{
    QImage image(250, 250, QImage::Format_RGB32);
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 255));
    return image;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double slowest(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

// A fresh editor with a 250 × 250 picture, loaded as the player loads one:
// the picture being cut is the editor's own, not whatever the canvas shows.
void openWithPicture(Window &w, FaceEditor &editor, const QString &source)
{
    editor.onMakeFace();
    w.fake.fileChooser.answers.push_back(source);
    editor.onEditorButtonClicked(0);
}

void cut(FaceEditor &editor, int part, double x1, double y1, double x2, double y2)
{
    editor.onPartButtonClicked(part);
    editor.onCanvasMouseDown(Qt::LeftButton, x1, y1);
    editor.onCanvasMouseMove(Qt::LeftButton, (x1 + x2) / 2, (y1 + y2) / 2);
    editor.onCanvasMouseMove(Qt::LeftButton, x2, y2);
    editor.onCanvasMouseUp(Qt::LeftButton, x2, y2);
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path();

    Window w;
    Session session(folder);
    FaceEditor editor(w.c, w.fake.platform, session);
    // The window's screen follows the editor, as the main window wires it.
    QObject::connect(&editor, &FaceEditor::opened, [&session]() { session.screens.show(Screen::Editor); });
    QObject::connect(&editor, &FaceEditor::closed, [&session]() { session.screens.show(Screen::Selection); });
    auto &shown = w.fake.messageBox.shown;
    const QString source = folder + QStringLiteral("/face.bmp");
    if (!face().save(source, "BMP")) {
        std::fprintf(stderr, "the picture could not be written\n");
        return 1;
    }

    // Cuts: part 3 again and again, the other three over the whole picture.
    openWithPicture(w, editor, source);
    for (int part = 0; part < 3; ++part)
        cut(editor, part, 0, 0, 250, 250);
    constexpr int CutRuns = 60;
    std::vector<double> cuts;
    for (int run = 0; run < CutRuns; ++run) {
        editor.onPartButtonClicked(3);
        QApplication::processEvents();
        editor.onCanvasMouseDown(Qt::LeftButton, 250, 250);
        editor.onCanvasMouseMove(Qt::LeftButton, 0, 0);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        editor.onCanvasMouseUp(Qt::LeftButton, 0, 0);
        QApplication::processEvents(); // the canvas's repaint
        cuts.push_back(t.nsecsElapsed() / 1e6);
    }
    if (!session.parts.PartDone[3] || w.c.cutParts[3]->gameSize() != QSize(250, 250)) {
        std::fprintf(stderr, "the cut did not happen\n");
        return 1;
    }

    // The catalogue: 32,765 records as the editor writes them, in code page 932.
    QByteArray base;
    {
        QStringEncoder cp932("windows-31j");
        PartRecords parts;
        for (int n = 1; n < Catalogue::MaxRecords; ++n) {
            parts.RegionLeft = { float(n % 200), 10, 20, 30 };
            const CatalogueRow row = FaceRecord::build(QStringLiteral("クリスマスの顔%1").arg(n),
                                                       QStringLiteral("C:\\Users\\サンタ\\Pictures\\写真%1.bmp").arg(n),
                                                       folder, n, parts);
            base += cp932.encode(catalogueLineText(row));
            base += "\r\n";
        }
    }
    constexpr int RegistrationRuns = 7;
    std::vector<double> registrations;
    for (int run = 0; run < RegistrationRuns; ++run) {
        {
            QFile f(folder + QStringLiteral("/kao.text"));
            f.open(QIODevice::WriteOnly);
            f.write(base);
        }
        session.catalogue.LoadCatalogue();
        openWithPicture(w, editor, source);
        for (int part = 0; part < 4; ++part)
            cut(editor, part, 20 + 50 * part, 40, 60 + 50 * part, 90);
        w.c.nameBox->setText(QStringLiteral("新しい顔"));
        shown.clear();
        QElapsedTimer t;
        t.start();
        editor.onEditorButtonClicked(1);
        registrations.push_back(t.nsecsElapsed() / 1e6);
        if (!shown.empty() || session.catalogue.RecordCount != Catalogue::MaxRecords) {
            std::fprintf(stderr, "registration failed: %s\n", qPrintable(shown.empty() ? QString() : shown.front().text));
            return 1;
        }
    }

    std::printf("cut, 250 x 250, four full-size patches, one repaint: median %.2f ms, slowest %.2f ms (%d runs; target < 16 ms)\n",
                median(cuts), slowest(cuts), CutRuns);
    std::printf("registration (OK) to 32,766 records, kao.text %lld bytes: median %.1f ms, slowest %.1f ms (%d runs; target < 300 ms)\n",
                qint64(base.size()), median(registrations), slowest(registrations), RegistrationRuns);
    return 0;
}
