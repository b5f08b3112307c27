/*
 * Opens the face album over a running game, chooses faces in it as a player would, and compares
 * the run's slots, the selected index and the picture shown with what the choice should leave
 * behind. GameHarness owns the window, session and run the tests read and change. A test first
 * reaches the selection screen, then puts its faces into the catalogue in memory, and only then
 * opens the album. Opened from the menu or the party set-up the album is modal and blocks, so
 * withAlbum() queues the work to do inside it beforehand; other tests show a FaceAlbum directly.
 * Three countings meet here: album rows from 0, catalogue records from 1, and slot s at index 2 *
 * s of the run's tables.
 */
#include "support/gameharness.h"
#include "support/partyhelpers.h"
#include "support/showntexts.h"

#include "addface/addfacedialog.h"
#include "addface/addfacetexts.h"
#include "album/albumfaces.h"
#include "album/albumtexts.h"
#include "album/facealbum.h"
#include "album/facealbummodel.h"
#include "forms/picture.h"
#include "game/gametexts.h"
#include "party/partysetupdialog.h"
#include "platform/readingscale.h"
#include "rules/addfacerules.h"
#include "state/numbers.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

using AddFaceRules::SixPaths;

// How the player chooses a face in the album.
enum class Way { DoubleClick, Enter, Tap, Button };
// QTest's data tables carry their values as meta types, so addColumn<Way>() and QFETCH(Way, way)
// need the enum declared.
Q_DECLARE_METATYPE(Way)

class TestAlbum : public QObject
{
    Q_OBJECT
private slots:
    void listsTheFacesTheGameKnowsNewestFirst();
    void finishedFaceHasThePartsInPlace_data();
    void finishedFaceHasThePartsInPlace();
    void thumbnailsComeForTheFacesShown();
    void choosingPutsTheFaceOnTheSelectionScreen_data();
    void choosingPutsTheFaceOnTheSelectionScreen();
    void chosenCatalogueFacePlaysToFullMarks();
    void faceInTheRunIsChosenWithoutAnotherSlot();
    void eleventhFaceGetsTheLimitMessage();
    void keysWheelAndFingerMoveThroughTheAlbum();
    void opensOnlyOnTheSelectionScreen();
    void partySetUpChoosesFromTheAlbum();
    void drawnAtTheScenesScale_data();
    void drawnAtTheScenesScale();
};

namespace {

// The six pictures of a sample face copied under names of their own, so
// that the run does not take them for the sample.
SixPaths copyOfSample(GameHarness &h, int sample, const QString &name)
{
    // The order is the one a record keeps: 0 the finished picture, 1 the blank face, 2 to 5 the
    // four parts. Other code here counts on it: fillCatalogue() removes a blank face by index 1,
    // and the choosing test finds the last part at index 5.
    const FaceFiles files = h.session.sampleFaceFiles(sample);
    const QStringList from { files.preview, files.blank, files.parts[0], files.parts[1], files.parts[2], files.parts[3] };
    SixPaths to;
    for (int i = 0; i < 6; ++i) {
        // The source's suffix is kept, so "photo" gives photo0 to photo5 with the sample's own
        // endings. QFile::copy() never overwrites, so a name may be used once in a harness's
        // folder.
        to[size_t(i)] = h.folder.file(name + QString::number(i) + QLatin1Char('.') + QFileInfo(from[i]).suffix());
        QFile::copy(from[i], to[size_t(i)]);
    }
    return to;
}

// Where sample face `sample`'s parts belong on its blank picture.
std::array<QPoint, 4> sampleTargetsOnPicture(int sample)
{
    // The sample's targets are measured from the corner of the face control, whose border is one
    // pixel wide, while a record counts from the corner of the picture inside it. A target of (40,
    // 52) thus becomes (39, 51). `sample` counts from 0 here, though AlbumTexts::sampleFace()
    // counts from 1.
    std::array<QPoint, 4> at;
    for (size_t i = 0; i < 4; ++i)
        at[i] = SampleFaces::All[size_t(sample)].targets[i].toPoint() - QPoint(1, 1);
    return at;
}

// What setCatalogue() turns into one catalogue row. A face without targets has nowhere to score
// its parts: the album lists it for a single player, but it is left out of the faces a party may
// choose from.
struct Record
{
    QString name;
    SixPaths paths;
    std::optional<std::array<QPoint, 4>> targets;
};

// The catalogue in memory, oldest record first.
void setCatalogue(GameHarness &h, const std::vector<Record> &records)
{
    Catalogue &catalogue = h.session.catalogue;
    // Records are numbered from 1, so record r of the vector goes to row r + 1. Four records make
    // six rows: 1 to 4 are filled, and rows 0 and 5 stay empty at either end.
    catalogue.CatalogTable.assign(records.size() + 2, CatalogueRow {});
    catalogue.RecordCount = int16_t(records.size());
    for (size_t r = 0; r < records.size(); ++r) {
        CatalogueRow &row = catalogue.CatalogTable[r + 1];
        // This replaces the whole row, so the targets have to be written after it. They go in as
        // text, because that is what the fields of a row hold.
        row = AddFaceRules::newRecord(records[r].name, records[r].paths);
        if (records[r].targets) {
            for (int i = 0; i < 4; ++i) {
                row[size_t(CatalogueField::targetLeft(i))] = numberText((*records[r].targets)[size_t(i)].x());
                row[size_t(CatalogueField::targetTop(i))] = numberText((*records[r].targets)[size_t(i)].y());
            }
        }
    }
}

QStringList namesOf(const std::vector<AlbumFace> &faces)
{
    QStringList names;
    for (const AlbumFace &face : faces)
        names << face.name;
    return names;
}

// Runs `act` on the album once it is open over the game (it is modal), then
// closes it if it is still open. False when no album opened.
bool withAlbum(const std::function<void()> &open, const std::function<void(FaceAlbum &)> &act)
{
    bool opened = false;
    // The zero timer has to be queued before open(), which does not return while the album is up.
    // It then fires inside the album's own event loop, where the album is the active modal widget.
    // The lambda refers to locals of this function, so it must have run before the function
    // returns.
    QTimer::singleShot(0, [&]() {
        auto *album = qobject_cast<FaceAlbum *>(QApplication::activeModalWidget());
        if (!album) {
            // Some other modal window came up instead. Left open it would keep open() from ever
            // returning, so it is closed and the caller learns of it from the false result.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        opened = true;
        act(*album);
        // A successful choice has closed the album already. A refused one, or an `act` that chose
        // nothing, leaves it up, and open() would go on waiting.
        if (album->isVisible())
            album->reject();
    });
    open();
    // An album that never opened leaves the timer waiting: let it go by.
    QCoreApplication::processEvents();
    return opened;
}

// The first face of that name wins, counted in the order the album shows them. The result is -1
// when there is none, which is no row to choose, so callers ask for names the catalogue or the
// samples are known to have.
int rowNamed(const FaceAlbum &album, const QString &name)
{
    const auto &faces = album.model()->faces();
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].name == name)
            return int(i);
    }
    return -1;
}

void chooseRow(FaceAlbum &album, int row, Way way)
{
    QListView *list = album.list();
    const QModelIndex index = album.model()->index(row);
    // The face is made current for the ways that act on the current item, Enter and the button,
    // and scrolled into sight for the ways that need a point on the viewport.
    list->setCurrentIndex(index);
    list->scrollTo(index);
    // Asked only after the scrolling, as the rectangle is in viewport coordinates and moves with
    // the list.
    const QPoint at = list->visualRect(index).center();
    switch (way) {
    case Way::DoubleClick: {
        // Through the window, as the pointer's clicks come: the second
        // press becomes the double click.
        const QPoint inWindow = list->viewport()->mapTo(&album, at);
        QTest::mouseClick(album.windowHandle(), Qt::LeftButton, {}, inWindow);
        QTest::mouseDClick(album.windowHandle(), Qt::LeftButton, {}, inWindow);
        break;
    }
    case Way::Enter:
        QTest::keyClick(list, Qt::Key_Return);
        break;
    case Way::Tap: {
        // Static, so that repeated taps share one registered touch device instead of adding
        // another each time.
        static QPointingDevice *finger = QTest::createTouchDevice();
        // The sequence touchEvent() returns is sent when it is destroyed at the end of its
        // statement. Press and release therefore arrive as two events, as from a real finger.
        QTest::touchEvent(list->viewport(), finger).press(0, at);
        QTest::touchEvent(list->viewport(), finger).release(0, at);
        break;
    }
    case Way::Button:
        // click() does nothing on a disabled button, so this way also fails when the album does
        // not enable the button for the current face.
        album.chooseButton()->click();
        break;
    }
}

// Two catalogued copies of the samples, one with targets and one without,
// one record whose blank face is gone, and the face made in this run.
struct Fixture
{
    SixPaths grandma;
    SixPaths photo;
    SixPaths made;
};

Fixture fillCatalogue(GameHarness &h)
{
    Fixture f;
    // "photo" and "made" come from the same sample and look exactly alike. Only their paths
    // differ, so a test that finds them in different slots shows that faces are told apart by path
    // and not by picture.
    f.grandma = copyOfSample(h, 1, QStringLiteral("grandma"));
    f.photo = copyOfSample(h, 0, QStringLiteral("photo"));
    f.made = copyOfSample(h, 0, QStringLiteral("made"));
    SixPaths lost = copyOfSample(h, 1, QStringLiteral("lost"));
    // The record stays in the catalogue while its blank face is gone from the folder. The album is
    // expected to pass over it, so it appears in none of the lists compared below.
    QFile::remove(lost[1]);
    // Oldest first, so these become records 1 to 4. Shown newest first and without the lost one,
    // the album's order is 4, 3, 1, followed by the two samples.
    setCatalogue(h, { { QStringLiteral("おばあちゃん"), f.grandma, sampleTargetsOnPicture(1) },
                      { QStringLiteral("消えた顔"), lost, std::nullopt },
                      { QStringLiteral("写真の顔"), f.photo, std::nullopt },
                      { QStringLiteral("ぼくの顔"), f.made, sampleTargetsOnPicture(0) } });
    // The face made in the editor this run is slot 2, its preview the
    // picture it was cut from.
    h.run.FaceCount = 3;
    // The slot has no blank face and no parts, so the finished picture is the one path it shares
    // with record 4.
    h.run.fillSlot(2, { f.made[0], QString(), {} });
    // This number counts from 1, so 3 means slot 2. FaceCount is 3 as well: the two samples in
    // slots 0 and 1, and this face.
    h.run.createdFaceNumber = 3;
    return f;
}

}

void TestAlbum::listsTheFacesTheGameKnowsNewestFirst()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    fillCatalogue(h);

    const std::vector<AlbumFace> faces = AlbumFaces::collect(h.session);
    QCOMPARE(namesOf(faces), (QStringList { QStringLiteral("ぼくの顔"), QStringLiteral("写真の顔"), QStringLiteral("おばあちゃん"),
                                            AlbumTexts::sampleFace(1), AlbumTexts::sampleFace(2) }));
    // The made face is known twice, from the run and from its catalogue record. It is expected
    // once, at the record's place in the order, and as Created rather than Catalogue.
    QCOMPARE(faces[0].kind, AlbumFace::Kind::Created);
    QCOMPARE(faces[1].kind, AlbumFace::Kind::Catalogue);
    QCOMPARE(faces[3].kind, AlbumFace::Kind::Sample);
    // A party plays only faces that are scored.
    QCOMPARE(namesOf(AlbumFaces::collect(h.session, AlbumFaces::Which::Scorable)),
             (QStringList { QStringLiteral("ぼくの顔"), QStringLiteral("おばあちゃん"), AlbumTexts::sampleFace(1),
                            AlbumTexts::sampleFace(2) }));

    // The window lists them so, each item named for assistive technologies.
    FaceAlbum album(h.fake.platform, h.session, AlbumFaces::Which::All, h.window.get());
    album.show();
    QVERIFY(QTest::qWaitForWindowExposed(&album));
    QCOMPARE(album.windowTitle(), QStringLiteral("顔アルバム"));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(album.list());
    QVERIFY(list);
    QStringList spoken;
    for (int i = 0; i < list->childCount(); ++i) {
        // A list may have accessible children other than its items, so they are sorted out by role
        // before the names are compared.
        if (list->child(i)->role() == QAccessible::ListItem)
            spoken << list->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(spoken, namesOf(faces));
    QCOMPARE(album.list()->currentIndex().row(), 0);
}

void TestAlbum::finishedFaceHasThePartsInPlace_data()
{
    QTest::addColumn<bool>("targets");
    QTest::newRow("a face whose parts have places") << true;
    QTest::newRow("a face from picture files") << false;
}

void TestAlbum::finishedFaceHasThePartsInPlace()
{
    QFETCH(bool, targets);
    QTemporaryDir dir;
    // A plain blank face, a finished picture unlike it, and four parts of
    // their own colours.
    auto save = [&](const QString &name, const QSize &size, const QColor &colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        // BMP keeps the pixels exactly, so the colours can be compared for equality after the
        // round trip through the file.
        image.save(path, "BMP");
        return path;
    };
    AlbumFace face;
    face.complete = save(QStringLiteral("complete.bmp"), QSize(60, 50), Qt::darkGreen);
    face.blank = save(QStringLiteral("blank.bmp"), QSize(60, 50), Qt::white);
    const std::array<QColor, 4> colours { Qt::red, Qt::blue, Qt::yellow, Qt::magenta };
    // The four places lie far enough apart that no part of 8 x 6 pixels reaches another or the
    // picture's edge. Each pixel tested below thus belongs either to one part or to the blank
    // face.
    const std::array<QPoint, 4> at { QPoint(5, 8), QPoint(35, 8), QPoint(22, 20), QPoint(18, 35) };
    for (size_t i = 0; i < 4; ++i)
        face.parts[i] = save(QStringLiteral("part%1.bmp").arg(i), QSize(8, 6), colours[i]);
    if (targets)
        face.targets = std::array<QPointF, 4> { QPointF(at[0]), QPointF(at[1]), QPointF(at[2]), QPointF(at[3]) };

    const QImage finished = AlbumFaces::finishedFace(face);
    QCOMPARE(finished.size(), QSize(60, 50));
    // Without targets the parts cannot be placed, and the finished picture from the file is the
    // answer. Its dark green tells it from the white blank face, so one pixel in the middle shows
    // which source was used.
    if (!targets) {
        QCOMPARE(QColor(finished.pixel(30, 25)), QColor(Qt::darkGreen));
        return;
    }
    for (size_t i = 0; i < 4; ++i) {
        QCOMPARE(QColor(finished.pixel(at[i])), colours[i]);
        // Checks size as well as place. The first part, put at (5, 8), covers x 5 to 12 and y 8 to
        // 13: (12, 13) is its last pixel, and (13, 14) must be the white of the blank face again.
        // A part drawn one pixel off or scaled would fail one of the three checks.
        QCOMPARE(QColor(finished.pixel(at[i] + QPoint(7, 5))), colours[i]);
        QCOMPARE(QColor(finished.pixel(at[i] + QPoint(8, 6))), QColor(Qt::white));
    }
    QCOMPARE(QColor(finished.pixel(0, 0)), QColor(Qt::white));
}

void TestAlbum::thumbnailsComeForTheFacesShown()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    FaceAlbum album(h.fake.platform, h.session, AlbumFaces::Which::All, h.window.get());
    album.show();
    QVERIFY(QTest::qWaitForWindowExposed(&album));
    const int sample2 = rowNamed(album, AlbumTexts::sampleFace(2));
    // Thumbnails are not promised at the moment the window appears, so the test waits for this one
    // before reading it.
    QTRY_VERIFY(album.model()->hasThumbnail(sample2));
    const QPixmap shown = album.model()->data(album.model()->index(sample2), Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(std::max(shown.width(), shown.height()), FaceAlbumModel::ThumbnailSide);
    // A sample's finished face is its blank face with its parts where they
    // belong: the very picture the selection screen shows for it.
    const QImage finished = AlbumFaces::finishedFace(album.model()->faces()[size_t(sample2)]).convertToFormat(QImage::Format_RGB32);
    // The file index counts from 0 and the sample's name from 1, so index 1 belongs to
    // sampleFace(2). Both images are brought to RGB32, because pixels are compared as raw values.
    const QImage preview = Picture::load(h.session.sampleFaceFiles(1).preview)->convertToFormat(QImage::Format_RGB32);
    QCOMPARE(finished.size(), preview.size());
    int differing = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            differing += finished.pixel(x, y) != preview.pixel(x, y) ? 1 : 0;
    // Fewer than one pixel in a hundred may differ. For a picture of 200 x 250 that is 50000
    // pixels, so 499 differences pass and 500 fail.
    QVERIFY2(differing < preview.width() * preview.height() / 100, qPrintable(QString::number(differing)));
}

void TestAlbum::choosingPutsTheFaceOnTheSelectionScreen_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("double click") << Way::DoubleClick;
    QTest::newRow("Enter") << Way::Enter;
    QTest::newRow("tap") << Way::Tap;
    QTest::newRow("この顔で遊ぶ") << Way::Button;
}

void TestAlbum::choosingPutsTheFaceOnTheSelectionScreen()
{
    QFETCH(Way, way);
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    const Fixture f = fillCatalogue(h);
    const MainControls &c = h.c();
    QVERIFY(h.window->canChooseFace());

    QVERIFY(withAlbum([&]() { c.albumAction->trigger(); },
                      [&](FaceAlbum &album) { chooseRow(album, rowNamed(album, QStringLiteral("写真の顔")), way); }));
    QVERIFY(!QApplication::activeModalWidget());
    // A new slot, previewed and waiting for スタート.
    QCOMPARE(int(h.run.FaceCount), 4);
    // The run held three faces, so the new one gets slot 3 and its entries are 6 and 7. The
    // finished picture is at the even index, the blank face and the part's path at the odd one.
    QCOMPARE(h.run.FacePicPaths[6], f.photo[0]);
    QCOMPARE(h.run.FacePicPaths[7], f.photo[1]);
    QCOMPARE(h.run.MouthPaths[7], f.photo[5]);
    // This record has no targets, so the slot is tied to no record number; 0 is free for that
    // because records count from 1. The face can be played all the same.
    QCOMPARE(int(h.run.FaceRecordNo[6]), 0);
    QCOMPARE(int(h.session.SelIndex), 6);
    QCOMPARE(c.faceImage->picture(), *Picture::load(f.photo[0]));
    QVERIFY(c.startButton->isEnabled());
    QCOMPARE(c.startButton->caption(), GameTexts::CaptionStart);
    QVERIFY(h.fake.messageBox.shown.empty());
}

void TestAlbum::chosenCatalogueFacePlaysToFullMarks()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    PartyHelpers::fastClock(h);
    const Fixture f = fillCatalogue(h);
    const MainControls &c = h.c();
    QVERIFY(withAlbum([&]() { c.albumAction->trigger(); },
                      [&](FaceAlbum &album) { chooseRow(album, rowNamed(album, QStringLiteral("おばあちゃん")), Way::Enter); }));
    QCOMPARE(int(h.session.SelIndex), 6);
    // This face has targets, so its slot remembers record 1, the oldest in the catalogue. The
    // score below depends on the targets of that record.
    QCOMPARE(int(h.run.FaceRecordNo[6]), 1);

    h.clickControl(c.startButton);
    QVERIFY(c.scoreLabels[1]->isShown());
    // Each part put back where the record says it belongs on the picture,
    // which the face control shows inside its border.
    const std::array<QPoint, 4> targets = sampleTargetsOnPicture(1);
    // Turns places on the picture into places in the scene: the control's corner, one pixel of
    // border, then the target. With the control at x = 100 and a target at x = 39 the part goes to
    // 140. The added 1 undoes the one sampleTargetsOnPicture() took off.
    std::array<QPointF, 4> corners;
    for (size_t i = 0; i < 4; ++i)
        corners[i] = QPointF(c.faceImage->gameLeft() + 1 + targets[i].x(), c.faceImage->gameTop() + 1 + targets[i].y());
    QVERIFY(PartyHelpers::unveilBlind(h, corners));
    QCOMPARE(c.scoreLabels[1]->caption(), QStringLiteral(" 100 "));
}

void TestAlbum::faceInTheRunIsChosenWithoutAnotherSlot()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    fillCatalogue(h);
    const MainControls &c = h.c();
    // The order of the cases matters. The first choice adds the photo face as slot 3 and brings
    // the count to 4; the next two are in the run already; the last asks for the photo face again
    // and must find slot 3. The count is therefore 4 after each of them.
    struct Case
    {
        QString name;
        int slot;
    };
    // The made face, and the photo face added by an earlier choice.
    for (const Case &expected : { Case { QStringLiteral("写真の顔"), 3 }, Case { AlbumTexts::sampleFace(2), 1 },
                                  Case { QStringLiteral("ぼくの顔"), 2 }, Case { QStringLiteral("写真の顔"), 3 } }) {
        QVERIFY(withAlbum([&]() { c.albumAction->trigger(); },
                          [&](FaceAlbum &album) { chooseRow(album, rowNamed(album, expected.name), Way::DoubleClick); }));
        QCOMPARE(int(h.session.SelIndex), 2 * expected.slot);
        QCOMPARE(int(h.run.FaceCount), 4);
        QCOMPARE(c.faceImage->picture(), *Picture::load(h.run.FacePicPaths[size_t(2 * expected.slot)]));
    }
    // 顔選択 goes on from the face chosen.
    h.clickControl(c.pickButton);
    // The last choice left index 6, the end of four faces at 0, 2, 4 and 6, so the next face is
    // the first one again.
    QCOMPARE(int(h.session.SelIndex), 0);
}

void TestAlbum::eleventhFaceGetsTheLimitMessage()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    fillCatalogue(h);
    // Fills the remaining slots with the first sample. The run is then full without holding
    // おばあちゃん, which would need a slot of its own.
    for (int k = 3; k < RunState::MaxFaces; ++k)
        h.run.fillSlot(k, h.session.sampleFaceFiles(0));
    h.run.FaceCount = RunState::MaxFaces;
    const MainControls &c = h.c();

    // 顔の追加 says it so.
    QVERIFY(!AddFaceDialog::load(h.fake.platform, h.session, h.window.get()));
    // The message of 顔の追加 is kept as the measure: the album has to refuse in the same words.
    QCOMPARE(h.fake.messageBox.shown.size(), size_t(1));
    const QString limit = h.fake.messageBox.shown.back().text;
    QCOMPARE(limit, QStringLiteral("これ以上は追加できません。"));

    bool stayedOpen = false;
    QVERIFY(withAlbum([&]() { c.albumAction->trigger(); },
                      [&](FaceAlbum &album) {
                          chooseRow(album, rowNamed(album, QStringLiteral("おばあちゃん")), Way::Enter);
                          // Noted at once, because the next choice closes the album and
                          // withAlbum() would close it in any case.
                          stayedOpen = album.isVisible();
                          // A face the run holds can still be chosen.
                          chooseRow(album, rowNamed(album, AlbumTexts::sampleFace(2)), Way::Enter);
                      }));
    QVERIFY(stayedOpen);
    // One message from 顔の追加 and one from the album. The second choice in the album needs no new
    // slot and so adds none.
    QCOMPARE(h.fake.messageBox.shown.size(), size_t(2));
    QCOMPARE(h.fake.messageBox.shown.back().text, limit);
    QCOMPARE(h.fake.messageBox.shown.back().buttons, MsgButtons::Ok);
    QCOMPARE(h.fake.messageBox.shown.back().icon, MsgIcon::None);
    QCOMPARE(int(h.run.FaceCount), RunState::MaxFaces);
    // The second sample sits in slot 1, hence index 2. The refused face left neither a slot nor a
    // selection behind.
    QCOMPARE(int(h.session.SelIndex), 2);
}

void TestAlbum::keysWheelAndFingerMoveThroughTheAlbum()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    // The 40 records share one set of files and differ in name alone. They still count as 40
    // faces, which with the two samples makes the 42 rows expected below.
    const SixPaths paths = copyOfSample(h, 1, QStringLiteral("many"));
    std::vector<Record> records;
    for (int i = 1; i <= 40; ++i)
        records.push_back({ QStringLiteral("顔%1").arg(i), paths, std::nullopt });
    setCatalogue(h, records);

    FaceAlbum album(h.fake.platform, h.session, AlbumFaces::Which::All, h.window.get());
    album.resize(760, 520);
    album.show();
    QVERIFY(QTest::qWaitForWindowExposed(&album));
    QListView *list = album.list();
    QScrollBar *scroll = list->verticalScrollBar();
    QCOMPARE(album.model()->rowCount(), 42);
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(scroll->value(), 0);
    QVERIFY(scroll->maximum() > 0);

    // The number of columns depends on the viewport, so it is worked out and not assumed. With 4
    // across, Right goes to row 1, Down to 5, Left to 4 and End to 41. At least two columns are
    // needed, or Right would have no neighbour to go to.
    const int across = list->viewport()->width() / list->gridSize().width();
    QVERIFY(across >= 2);
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 1 + across);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->currentIndex().row(), across);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentIndex().row(), 41);
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    QVERIFY(scroll->value() > 0);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(scroll->value(), 0);

    // The wheel scrolls down ...
    const QPointF middle = QRectF(list->viewport()->rect()).center();
    // An angle of -120 is one notch of a wheel turned towards the user. The list stands at 0 after
    // Home, so a value above 0 can only come from this event.
    QWheelEvent wheel(middle, list->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    QVERIFY(scroll->value() > 0);

    // ... and a finger pushes the list back up.
    const int before = scroll->value();
    QPointingDevice *finger = QTest::createTouchDevice();
    const QPoint from = middle.toPoint();
    QTest::touchEvent(list->viewport(), finger).press(0, from);
    // Ten moves of 12 pixels, 20 ms apart, make a push of 120 pixels spread over time. Sent at
    // once, they would lack the pace by which a drag is recognised.
    for (int step = 1; step <= 10; ++step) {
        QTest::qWait(20);
        QTest::touchEvent(list->viewport(), finger).move(0, from + QPoint(0, 12 * step));
    }
    QTest::touchEvent(list->viewport(), finger).release(0, from + QPoint(0, 120));
    // Scrolling may still be going on after the release, so the new position is waited for.
    QTRY_VERIFY(scroll->value() < before);
    // A push is no tap: nothing was chosen.
    QVERIFY(album.isVisible());
    QCOMPARE(album.chosenSlot(), -1);
}

void TestAlbum::opensOnlyOnTheSelectionScreen()
{
    GameHarness h;
    QVERIFY(h.start());
    const MainControls &c = h.c();
    QCOMPARE(c.albumAction->objectName(), QStringLiteral("MnuAlbum"));
    QVERIFY(c.gameMenu->actions().contains(c.albumAction));
    // The title, then a round under way: nothing waits for スタート.
    QVERIFY(!h.window->canChooseFace());
    QVERIFY(!c.albumAction->isEnabled());
    // A disabled action ignores trigger(), so nothing blocks here. The queued timer then runs in
    // withAlbum()'s processEvents(), finds no modal widget, and the result is false.
    QVERIFY(!withAlbum([&]() { c.albumAction->trigger(); }, [](FaceAlbum &) {}));
    h.runTitle();
    h.game().leaveTitle();
    QCoreApplication::processEvents();
    QVERIFY(h.window->canChooseFace());
    QVERIFY(c.albumAction->isEnabled());
    h.clickControl(c.startButton);
    QVERIFY(h.game().play().round().underWay());
    QCoreApplication::processEvents();
    QVERIFY(!h.window->canChooseFace());
    QVERIFY(!c.albumAction->isEnabled());
    QVERIFY(!withAlbum([&]() { c.albumAction->trigger(); }, [](FaceAlbum &) {}));
    QVERIFY(h.game().play().round().underWay());
}

void TestAlbum::partySetUpChoosesFromTheAlbum()
{
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();
    fillCatalogue(h);
    QStringList offered;
    QString chosenInSetUp;
    int slotInSetUp = -1;
    QTimer::singleShot(0, [&]() {
        auto *setUp = qobject_cast<PartySetupDialog *>(QApplication::activeModalWidget());
        if (!setUp)
            return;
        QVERIFY(setUp->albumButton()->isVisible());
        // Two modal windows are nested here. This code already runs inside the set-up dialog's
        // event loop, and withAlbum() queues a second timer that fires in the album's loop above
        // it.
        withAlbum([&]() { setUp->albumButton()->click(); },
                  [&](FaceAlbum &album) {
                      offered = namesOf(album.model()->faces());
                      chooseRow(album, rowNamed(album, QStringLiteral("おばあちゃん")), Way::DoubleClick);
                  });
        chosenInSetUp = setUp->faceBox()->currentText();
        slotInSetUp = setUp->slot();
        // The results are read before this, while the dialog still exists. The set-up is given up,
        // yet the face chosen stays in the run as slot 3, as the record number at index 6 shows
        // afterwards.
        setUp->reject();
    });
    h.party().onParty();
    QCOMPARE(offered, (QStringList { QStringLiteral("ぼくの顔"), QStringLiteral("おばあちゃん"), AlbumTexts::sampleFace(1),
                                     AlbumTexts::sampleFace(2) }));
    QCOMPARE(chosenInSetUp, QStringLiteral("おばあちゃん"));
    QCOMPARE(slotInSetUp, 3);
    QCOMPARE(int(h.run.FaceRecordNo[6]), 1);
}

void TestAlbum::drawnAtTheScenesScale_data()
{
    // `least` is the smallest text height in pixels allowed at that scale. At the game's own size
    // it is not used, as the texts must then match the unscaled album exactly.
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("least");
    // The scene's scale full screen below the menu bar.
    QTest::newRow("own size") << 1.0 << 0;
    // The scene is 468 pixels high and the menu bar leaves 1058 of 1080, which gives a scale of
    // about 2.26. For the larger screen 2138 / 468 is about 4.57.
    QTest::newRow("1920 x 1080") << 1058.0 / 468 << 24;
    QTest::newRow("3840 x 2160") << 2138.0 / 468 << 48;
}

void TestAlbum::drawnAtTheScenesScale()
{
    QFETCH(double, scale);
    QFETCH(int, least);
    GameHarness h;
    QVERIFY(h.toSelection());
    QCoreApplication::processEvents();

    // The texts an album shows, the faces' names among them (drawn in the
    // list's font), and the side of a thumbnail as it comes.
    struct Seen
    {
        QList<ShownTexts::Text> texts;
        int thumbnail = 0;
        QSize cell;
    };
    // Opens an album, measures it and destroys it again, so the two measured do not influence each
    // other. If the window never appears, or the thumbnail does not come in time, the fields keep
    // their empty values and the comparisons below fail.
    const auto look = [&](QWidget *over) {
        Seen seen;
        FaceAlbum album(h.fake.platform, h.session, AlbumFaces::Which::All, over);
        album.show();
        if (!QTest::qWaitForWindowExposed(&album))
            return seen;
        seen.texts = ShownTexts::of(&album);
        const QModelIndex first = album.model()->index(0);
        // Pushed last on purpose: the check of the cell's height takes the face name's height from
        // texts.last().
        seen.texts.push_back({ QStringLiteral("face name"), first.data().toString(), QFontMetrics(album.list()->font()).height() });
        if (QTest::qWaitFor([&]() { return album.model()->hasThumbnail(0); })) {
            const QPixmap shown = first.data(Qt::DecorationRole).value<QPixmap>();
            seen.thumbnail = std::max(shown.width(), shown.height());
        }
        seen.cell = album.list()->visualRect(first).size();
        return seen;
    };

    // The album over a window that knows no scale, as it always opened.
    QWidget plainParent;
    const Seen before = look(&plainParent);
    QCOMPARE(before.thumbnail, FaceAlbumModel::ThumbnailSide);
    QVERIFY(before.texts.size() >= 4);

    QWidget game;
    // The scale belongs to the parent and has to be set before the album is built over it.
    ReadingScale::set(&game, scale);
    const Seen after = look(&game);
    QCOMPARE(after.texts.size(), before.texts.size());
    if (scale == 1.0) {
        for (qsizetype i = 0; i < after.texts.size(); ++i)
            QCOMPARE(after.texts[i].height, before.texts[i].height);
        QCOMPARE(after.thumbnail, before.thumbnail);
        QCOMPARE(after.cell, before.cell);
        return;
    }
    const QString small = ShownTexts::under(after.texts, least);
    QVERIFY2(small.isEmpty(), qPrintable(small));
    // Texts are compared pair by pair, which holds because both albums gave the same number in the
    // same order. A tenth is allowed for fonts rounding to whole pixels: 12 px at scale 2.26 would
    // be about 27, and 25 still passes.
    for (qsizetype i = 0; i < after.texts.size(); ++i)
        QVERIFY2(after.texts[i].height >= before.texts[i].height * scale * 0.9,
                 qPrintable(QStringLiteral("%1: %2 px, %3 px before")
                                .arg(after.texts[i].where)
                                .arg(after.texts[i].height)
                                .arg(before.texts[i].height)));
    // The faces grow with their names, and each cell holds its thumbnail.
    QCOMPARE(after.thumbnail, int(std::lround(FaceAlbumModel::ThumbnailSide * scale)));
    // The name stands below the picture, so the height has to take both, while the width is
    // checked against the picture alone.
    QVERIFY(after.cell.width() >= after.thumbnail);
    QVERIFY(after.cell.height() >= after.thumbnail + after.texts.last().height);
}

QTEST_MAIN(TestAlbum)
#include "tst_album.moc"
