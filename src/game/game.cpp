#include "game/game.h"

#include "forms/buttoncontrol.h"
#include "forms/dragmanager.h"
#include "forms/fonts.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "game/gametexts.h"
#include "game/rules.h"
#include "media/mediacommands.h"
#include "platform/appfolder.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/platform.h"
#include "state/catalogue.h"
#include "state/numbers.h"

#include <QAction>
#include <QEventLoop>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace GameTexts;

namespace {

// Sample faces' targets: offsets from the face image's top-left corner.
struct Target
{
    int dx;
    int dy;
};
constexpr std::array<Target, 4> Sample1Targets { { { 102, 105 }, { 148, 109 }, { 123, 107 }, { 116, 156 } } };
constexpr std::array<Target, 4> Sample2Targets { { { 69, 93 }, { 129, 88 }, { 104, 108 }, { 108, 150 } } };

// A pointer with nothing to show, for blind play when the icon file is gone.
QCursor blankCursor()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QCursor(pixmap, 0, 0);
}

}

Game::Game(MainControls &controls, Platform &platform, RunState &run, PartRecords &parts, QObject *parent)
    : QObject(parent)
    , c(controls)
    , m_platform(platform)
    , m_run(run)
    , m_parts(parts)
{
    wire();
}

Game::~Game() = default;

std::array<ImageControl *, 4> Game::partImages() const
{
    return { c.imgRMe, c.imgLMe, c.imgHana, c.imgKuti };
}

std::array<QPoint, 4> Game::homePositions()
{
    return { QPoint(304, 40), QPoint(394, 40), QPoint(352, 128), QPoint(344, 232) };
}

QString Game::slotEntry(const std::array<QString, RunState::EntryCount> &entries, int index) const
{
    if (index < 0 || index >= RunState::EntryCount)
        return QString();
    return entries[static_cast<size_t>(index)];
}

void Game::wire()
{
    connect(c.Timer1, &QTimer::timeout, this, &Game::Timer1_Timer);
    connect(c.Timer2, &QTimer::timeout, this, &Game::Timer2_Timer);

    // The nine ways to leave the title screen.
    const std::array<FormControl *, 9> titleSources { c.surface, c.imgKao, c.imgHana, c.imgKuti, c.imgRMe,
                                                      c.PicRogo, c.imgLMe, c.imgTitle, c.Label1 };
    for (FormControl *source : titleSources)
        connect(source, &FormControl::clicked, this, &Game::leaveTitle);

    connect(c.cmdSentaku, &FormControl::clicked, this, &Game::cmdSentaku_Click);
    connect(c.cmdStart, &FormControl::clicked, this, &Game::cmdStart_Click);
    connect(c.cmdRenshu, &FormControl::clicked, this, &Game::cmdRenshu_Click);
    connect(c.cmdMoitido, &FormControl::clicked, this, &Game::cmdMoitido_Click);

    std::array<FormControl *, 8> parts { c.imgRMe, c.imgLMe, c.imgHana, c.imgKuti,
                                         c.PicParts[0], c.PicParts[1], c.PicParts[2], c.PicParts[3] };
    for (FormControl *part : parts) {
        connect(part, &FormControl::mouseDown, this,
                [this, part](Qt::MouseButton, double x, double y) { partMouseDown(part, x, y); });
        connect(part, &FormControl::mouseMove, this,
                [this, part](Qt::MouseButtons, double, double) { partMouseMove(part); });
        connect(part, &FormControl::dragDrop, this,
                [this, part](FormControl *source, double x, double y) { dropOnControl(part, source, x, y); });
    }
    connect(c.imgKao, &FormControl::dragOver, this,
            [this](FormControl *source, double, double, DragState) { faceDragOver(source); });
    connect(c.PicFace, &FormControl::dragOver, this,
            [this](FormControl *source, double, double, DragState) { faceDragOver(source); });
    connect(c.surface, &FormControl::dragOver, this, &Game::backgroundDragOver);
    connect(c.imgKao, &FormControl::dragDrop, this, &Game::dropOnImageFace);
    connect(c.PicFace, &FormControl::dragDrop, this, &Game::dropOnPicFace);
    connect(c.surface, &FormControl::dragDrop, this,
            [](FormControl *source, double, double) { source->setVisible(true); });
    connect(c.imgKao, &FormControl::mouseMove, this, [this](Qt::MouseButtons, double, double) { imgKaoMouseMove(); });
    connect(c.imgKao, &FormControl::mouseUp, this, [this](Qt::MouseButton, double, double) { imgKaoMouseUp(); });
    connect(c.PicFace, &FormControl::mouseMove, this, [this](Qt::MouseButtons, double, double) { picFaceMouseMove(); });
    connect(c.PicFace, &FormControl::mouseUp, this, [this](Qt::MouseButton, double, double) { picFaceMouseUp(); });

    connect(c.MnuOn, &QAction::triggered, this, &Game::MnuOn_Click);
    connect(c.MnuOff, &QAction::triggered, this, &Game::MnuOff_Click);
    connect(c.IDMHelp, &QAction::triggered, this, &Game::IDMHelp_Click);
    connect(c.IDMExit, &QAction::triggered, this, &Game::shutdown);
}

// ---- start-up, music, help and shutdown ----

void Game::sendMci(const QString &command)
{
    if (m_platform.media)
        m_platform.media->mciSendString(command, MciReply);
    else
        MciReply = QString(MediaCommands::ReplyLength, QChar(0));
}

void Game::Form_Load()
{
    m_run.reset();
    SelIndex = 0;

    AppFolder = AppFolderPaths::withoutTrailingSeparator(m_platform.appFolder);

    const QChar q(34);
    BgmPath = AppFolder + DataFiles::Music;
    sendMci(QStringLiteral("open ") + q + BgmPath + q);
    sendMci(QStringLiteral("set ") + q + BgmPath + q + QStringLiteral(" time format milliseconds"));
    sendMci(QStringLiteral("status ") + q + BgmPath + q + QStringLiteral(" length"));
    BgmLength = QString::number(static_cast<qint64>(leadingNumber(MciReply)));
    sendMci(QStringLiteral("play ") + q + BgmPath + q);

    HelpFile = AppFolder + DataFiles::Help;

    c.MnuSakusei->setEnabled(false);
    c.IDMAdd->setEnabled(false);

    m_catalogue = std::make_unique<Catalogue>(AppFolder);
    m_catalogue->LoadCatalogue();

    BackdropX = Rules::BackdropStart;
    paintBackdrop();

    for (PictureBox *part : c.PicParts) {
        part->setVisible(false);
        part->setDragMode(FormControl::DragModeKind::Manual);
    }
    IntroRunning = true;

    c.imgKao->loadPicture(AppFolder + DataFiles::Sample1Kao2Startup);
    c.imgRMe->loadPicture(AppFolder + DataFiles::Sample1RMe);
    c.imgLMe->loadPicture(AppFolder + DataFiles::Sample1LMe);
    c.imgHana->loadPicture(AppFolder + DataFiles::Sample1Hana);
    c.imgKuti->loadPicture(AppFolder + DataFiles::Sample1Kuti);

    c.imgKao->setVisible(false);
    c.imgTitle->setVisible(false);
    c.Label1->setVisible(false);
}

void Game::paintBackdrop()
{
    const int width = static_cast<int>(std::lround(c.surface->width()));
    c.surface->bitBlt(c.PicHaikei->image(), QRect(BackdropX, 0, width, 370), QPoint(0, 0));
}

void Game::shutdown()
{
    if (m_closing)
        return;
    m_closing = true;
    const QChar q(34);
    sendMci(QStringLiteral("close ") + q + BgmPath + q);
    c.drag->cancel();
    c.Timer1->stop();
    c.Timer2->stop();
    if (m_flightLoop)
        m_flightLoop->exit(0);
    emit quitRequested();
}

void Game::Timer1_Timer()
{
    if (m_closing)
        return;
    // The music's loop check comes first on every tick.
    const QChar q(34);
    sendMci(QStringLiteral("status ") + q + BgmPath + q + QStringLiteral(" position"));
    if (leadingNumber(MciReply) >= leadingNumber(BgmLength)) {
        sendMci(QStringLiteral("seek ") + q + BgmPath + q + QStringLiteral(" to 0"));
        sendMci(QStringLiteral("play ") + q + BgmPath + q);
    }
    titleStep();
}

void Game::MnuOn_Click()
{
    const QChar q(34);
    sendMci(QStringLiteral("play ") + q + BgmPath + q);
    c.MnuOn->setChecked(true);
    c.MnuOff->setChecked(false);
}

void Game::MnuOff_Click()
{
    const QChar q(34);
    sendMci(QStringLiteral("stop ") + q + BgmPath + q);
    c.MnuOn->setChecked(false);
    c.MnuOff->setChecked(true);
}

void Game::IDMHelp_Click()
{
    c.CommonDialog1->HelpFile = HelpFile;
    c.CommonDialog1->HelpContext = 1;
    c.CommonDialog1->HelpCommand = 1;
    c.CommonDialog1->ShowHelp(c.Form1);
}

// ---- title and selection ----

void Game::titleStep()
{
    if (!IntroRunning)
        return;
    auto hop = [this](ImageControl *part) {
        PickRandomSpot();
        part->Move(RandX, RandY);
    };
    switch (IntroTick) {
    case 2: hop(c.imgRMe); break;
    case 3: hop(c.imgLMe); break;
    case 4: hop(c.imgHana); break;
    case 5: hop(c.imgKuti); break;
    case 7:
        c.PicRogo->setVisible(true);
        c.imgKao->setVisible(true);
        c.imgTitle->setVisible(true);
        c.Label1->setGameFont(Fonts::gameFont(14, true));
        c.Label1->setCaption(lines(HighColor, ClickToStart));
        c.Label1->setVisible(true);
        AwaitingClick = true;
        IntroRunning = false;
        IntroTick = 0;
        break;
    default: break;
    }
    ++IntroTick;
}

void Game::PickRandomSpot()
{
    RandomSource &random = *m_platform.random;
    random.reseedFromClock();
    do {
        RandX = random.next() * 180.0f;
    } while (!(RandX > 60.0f));
    random.reseedFromClock();
    do {
        RandY = random.next() * 230.0f;
    } while (!(RandY > 30.0f));
}

void Game::leaveTitle()
{
    if (!AwaitingClick)
        return;
    ShowSelectionScreen();
    AwaitingClick = false;
}

void Game::ShowSelectionScreen()
{
    c.MnuSakusei->setEnabled(true);
    c.IDMAdd->setEnabled(true);

    c.imgTitle->setVisible(false);
    c.ImgSori->Move(376, 120);
    c.ImgSori->setVisible(true);
    c.PicRogo->setVisible(false);

    m_run.FacePicPaths[0] = AppFolder + DataFiles::Sample1Kao;
    c.imgKao->loadPicture(m_run.FacePicPaths[0]);

    c.imgKao->setDragMode(FormControl::DragModeKind::Manual);
    c.PicFace->setDragMode(FormControl::DragModeKind::Manual);

    for (ImageControl *part : partImages()) {
        part->setVisible(false);
        part->setDragMode(FormControl::DragModeKind::Manual);
    }

    c.cmdRenshu->setVisible(true);
    c.cmdSentaku->setVisible(true);
    c.cmdStart->setVisible(true);
    c.cmdMoitido->setVisible(true);
    c.cmdMoitido->setEnabled(false);
    c.cmdRenshu->setCaption(CaptionPractice);
    c.cmdSentaku->setCaption(CaptionSentaku);
    c.cmdStart->setCaption(CaptionStart);
    c.cmdMoitido->setCaption(CaptionAgain);

    c.Label1->setGameFont(Fonts::gameFont(12, true));
    c.Label1->setCaption(Selection);

    for (int i = 1; i <= 4; ++i)
        Placed[static_cast<size_t>(i)] = 0;
    IntroRunning = false;
}

// ---- face selection and round start ----

void Game::cmdSentaku_Click()
{
    SelIndex = static_cast<int16_t>(SelIndex + 2);
    if (SelIndex == 2 * m_run.FaceCount)
        SelIndex = 0;
    m_run.FacePicPaths[0] = AppFolder + DataFiles::Sample1Kao;
    m_run.FacePicPaths[2] = AppFolder + DataFiles::Sample2Kao;
    c.imgKao->loadPicture(slotEntry(m_run.FacePicPaths, SelIndex));
}

void Game::cmdStart_Click()
{
    if (c.cmdStart->Caption() == CaptionStart)
        roundStart();
    else
        unveil();
}

void Game::roundStart()
{
    const bool scorable = SelIndex <= 2
        || (m_run.CreatedFaceNo != 0 && SelIndex == 2 * (m_run.CreatedFaceNo - 1))
        || (SelIndex < RunState::EntryCount && m_run.FaceRecordNo[static_cast<size_t>(SelIndex)] >= 1);
    if (scorable) {
        c.LblScore[0]->setVisible(true);
        c.LblScore[1]->setVisible(true);
        c.LblScore[1]->setCaption(QStringLiteral("0 "));
    } else {
        c.LblScore[0]->setVisible(false);
        c.LblScore[1]->setVisible(false);
    }

    c.MnuSakusei->setEnabled(false);

    const auto homes = homePositions();
    const auto images = partImages();
    for (size_t i = 0; i < 4; ++i)
        images[i]->Move(homes[i].x(), homes[i].y());

    SelIndex = static_cast<int16_t>(SelIndex + 1);

    m_run.FacePicPaths[0] = AppFolder + DataFiles::Sample1Kao;
    m_run.FacePicPaths[1] = AppFolder + DataFiles::Sample1Kao2;
    m_run.RightEyePaths[1] = AppFolder + DataFiles::Sample1RMe;
    m_run.LeftEyePaths[1] = AppFolder + DataFiles::Sample1LMe;
    m_run.NosePaths[1] = AppFolder + DataFiles::Sample1Hana;
    m_run.MouthPaths[1] = AppFolder + DataFiles::Sample1Kuti;
    m_run.FacePicPaths[2] = AppFolder + DataFiles::Sample2Kao;
    m_run.FacePicPaths[3] = AppFolder + DataFiles::Sample2Kao2;
    m_run.RightEyePaths[3] = AppFolder + DataFiles::Sample2RMe;
    m_run.LeftEyePaths[3] = AppFolder + DataFiles::Sample2LMe;
    m_run.NosePaths[3] = AppFolder + DataFiles::Sample2Hana;
    m_run.MouthPaths[3] = AppFolder + DataFiles::Sample2Kuti;

    if (SelIndex == 2 * m_run.CreatedFaceNo - 1) {
        c.imgKao->setVisible(false);
        c.PicFace->setVisible(true);
        for (PictureBox *part : c.PicParts)
            part->setVisible(true);
    } else {
        c.imgKao->loadPicture(slotEntry(m_run.FacePicPaths, SelIndex));
        c.imgRMe->loadPicture(slotEntry(m_run.RightEyePaths, SelIndex));
        c.imgRMe->setVisible(true);
        c.imgLMe->loadPicture(slotEntry(m_run.LeftEyePaths, SelIndex));
        c.imgLMe->setVisible(true);
        c.imgHana->loadPicture(slotEntry(m_run.NosePaths, SelIndex));
        c.imgHana->setVisible(true);
        c.imgKuti->loadPicture(slotEntry(m_run.MouthPaths, SelIndex));
        c.imgKuti->setVisible(true);
    }

    c.cmdStart->setEnabled(false);
    c.cmdSentaku->setEnabled(false);

    const QString mode = c.cmdRenshu->Caption();
    c.Label1->setCaption(mode == CaptionBlind ? blindText() : practiceText());

    c.surface->setScaleMode(ScaleMode::Twips);
    c.PicFace->setScaleMode(ScaleMode::Twips);
    for (PictureBox *part : c.PicParts)
        part->setScaleMode(ScaleMode::Twips);
}

// ---- dragging ----

bool Game::blindPlaying() const
{
    return c.cmdStart->Caption() != CaptionUnveil && c.cmdRenshu->Caption() == CaptionBlind;
}

void Game::partMouseDown(FormControl *part, double x, double y)
{
    if (c.cmdStart->isEnabled() || c.cmdStart->Caption() == CaptionUnveil)
        return;
    c.drag->beginDrag(part, QPointF(x, y));
    if (c.cmdRenshu->Caption() != CaptionNext)
        c.cmdRenshu->setEnabled(false);
    if (c.cmdRenshu->Caption() == CaptionBlind)
        part->setVisible(false);
}

void Game::faceDragOver(FormControl *source)
{
    if (c.cmdRenshu->Caption() == CaptionBlind)
        source->setVisible(false);
}

void Game::backgroundDragOver(FormControl *source, double x, double y, DragState state)
{
    if (c.cmdRenshu->Caption() == CaptionBlind) {
        // The bounds are the window's own units, twips during play.
        source->setVisible(Rules::visibleOverBackground(c.surface->toUnit(x), c.surface->toUnit(y)));
    }
    if (state == DragState::Leave)
        source->setVisible(true);
}

void Game::centreOnPointer(FormControl *target, FormControl *source, double x, double y)
{
    source->Move(target->Left() + x - source->Width() / 2.0, target->Top() + y - source->Height() / 2.0);
}

void Game::dropOnControl(FormControl *target, FormControl *source, double x, double y)
{
    centreOnPointer(target, source, x, y);
}

void Game::facePointerAfterDrop(FormControl *source)
{
    source->setMousePointer(blindPlaying() ? 99 : 0);
}

void Game::dropOnFace(FormControl *face, const std::vector<FormControl *> &parts, FormControl *source, double x,
                      double y)
{
    centreOnPointer(face, source, x, y);
    facePointerAfterDrop(source);
    // With every part dropped out of sight, the unveiling is offered.
    const bool anyVisible = std::any_of(parts.begin(), parts.end(), [](FormControl *p) { return p->Visible(); });
    if (!anyVisible) {
        c.cmdStart->setEnabled(true);
        c.cmdStart->setCaption(CaptionUnveil);
        c.Label1->setCaption(PressUnveil);
    }
}

void Game::dropOnImageFace(FormControl *source, double x, double y)
{
    const auto images = partImages();
    dropOnFace(c.imgKao, std::vector<FormControl *>(images.begin(), images.end()), source, x, y);

    if (c.cmdRenshu->Caption() != CaptionPractice)
        return;
    // The dragged part is known by its picture: the four part images always
    // hold four separately loaded pictures.
    if (auto *image = qobject_cast<ImageControl *>(source)) {
        for (size_t i = 0; i < 4; ++i) {
            if (image->pictureId() == images[i]->pictureId()) {
                Placed[i + 1] = -1;
                break;
            }
        }
    }
    practiceCompletion();
}

void Game::dropOnPicFace(FormControl *source, double x, double y)
{
    dropOnFace(c.PicFace, std::vector<FormControl *>(c.PicParts.begin(), c.PicParts.end()), source, x, y);

    if (c.cmdRenshu->Caption() != CaptionPractice)
        return;
    const PictureBox *face = c.PicFace;
    for (size_t i = 0; i < 4; ++i) {
        const PictureBox *part = c.PicParts[i];
        if (part->Left() >= face->Left() && face->Left() + face->Width() >= part->Left() + part->Width()
            && part->Top() >= face->Top() && face->Top() + face->Height() >= part->Top() + part->Height())
            Placed[i + 1] = -1;
    }
    practiceCompletion();
}

void Game::practiceCompletion()
{
    if (Placed[1] && Placed[2] && Placed[3] && Placed[4]) {
        c.cmdRenshu->setEnabled(true);
        c.cmdRenshu->setCaption(CaptionNext);
        c.Label1->setCaption(PressNext);
    }
}

void Game::partMouseMove(FormControl *part)
{
    if (part->Visible())
        part->setMousePointer(0);
}

void Game::imgKaoMouseMove()
{
    c.imgKao->setMousePointer(blindPlaying() ? 99 : 0);
}

void Game::imgKaoMouseUp()
{
    if (blindPlaying())
        c.imgKao->setMousePointer(99);
}

void Game::picFaceMouseMove()
{
    const bool editorOpen = c.Command2[0]->Visible();
    c.PicFace->setMousePointer(!editorOpen && blindPlaying() ? 99 : 0);
}

void Game::picFaceMouseUp()
{
    const bool editorOpen = c.Command2[0]->Visible();
    if (!editorOpen && blindPlaying())
        c.PicFace->setMousePointer(99);
}

// ---- modes ----

void Game::UseHiddenCursors()
{
    const QString path = AppFolder + DataFiles::Tomei;
    auto hidden = [&path]() {
        std::optional<QCursor> icon = Picture::loadCursor(path);
        // Without its icon file, blind play still has to hide the pointer.
        return icon ? icon : std::optional<QCursor>(blankCursor());
    };
    c.imgKao->setMouseIcon(hidden());
    c.PicFace->setMouseIcon(hidden());
    for (ImageControl *part : partImages()) {
        part->setDragIcon(hidden());
        part->setMouseIcon(hidden());
    }
    for (PictureBox *part : c.PicParts) {
        part->setDragIcon(hidden());
        part->setMouseIcon(hidden());
    }
}

void Game::UsePlainCursors()
{
    c.imgKao->setMouseIcon(std::nullopt);
    c.PicFace->setMouseIcon(std::nullopt);
    for (ImageControl *part : partImages()) {
        part->setDragIcon(std::nullopt);
        part->setMouseIcon(std::nullopt);
    }
    for (PictureBox *part : c.PicParts) {
        part->setDragIcon(std::nullopt);
        part->setMouseIcon(std::nullopt);
    }
}

void Game::sendPartsHome(bool alsoCutParts)
{
    const auto homes = homePositions();
    const auto images = partImages();
    for (size_t i = 0; i < 4; ++i) {
        images[i]->Move(homes[i].x(), homes[i].y());
        if (alsoCutParts)
            c.PicParts[i]->Move(homes[i].x(), homes[i].y());
    }
}

void Game::cmdRenshu_Click()
{
    if (c.cmdStart->isEnabled())
        return;
    c.surface->setScaleMode(ScaleMode::Pixels);
    const QString caption = c.cmdRenshu->Caption();
    if (caption == CaptionPractice) {
        UseHiddenCursors();
        c.Label1->setCaption(blindText());
        c.cmdRenshu->setCaption(CaptionBlind);
    } else if (caption == CaptionBlind) {
        UsePlainCursors();
        c.Label1->setCaption(practiceText());
        c.cmdRenshu->setCaption(CaptionPractice);
    } else if (caption == CaptionNext) {
        UseHiddenCursors();
        sendPartsHome(true);
        for (int i = 1; i <= 4; ++i)
            Placed[static_cast<size_t>(i)] = 0;
        c.cmdRenshu->setCaption(CaptionBlind);
        c.Label1->setCaption(blindText());
    }
    c.surface->setScaleMode(ScaleMode::Twips);
}

// ---- unveiling and scoring ----

void Game::unveil()
{
    c.Label1->setCaption(QString());
    c.surface->setScaleMode(ScaleMode::Pixels);
    c.PicFace->setScaleMode(ScaleMode::Pixels);
    for (PictureBox *part : c.PicParts)
        part->setScaleMode(ScaleMode::Pixels);
    c.cmdStart->setEnabled(false);

    int16_t distances[4] = { 0, 0, 0, 0 };
    if (m_run.CreatedFaceNo * 2 == SelIndex + 1) {
        for (size_t i = 0; i < 4; ++i) {
            c.PicParts[i]->setVisible(true);
            distances[i] = Rules::distance(m_parts.RegionLeft[i], m_parts.RegionTop[i], c.PicParts[i]->Left(),
                                           c.PicParts[i]->Top());
        }
    } else {
        c.imgKao->setVisible(true);
        for (ImageControl *part : partImages())
            part->setVisible(true);
        const int index = SelIndex - 1;
        const int16_t r = (index >= 0 && index < RunState::EntryCount) ? m_run.FaceRecordNo[static_cast<size_t>(index)] : 0;
        const auto images = partImages();
        if (r < 1 && (SelIndex == 1 || SelIndex == 3)) {
            const auto &targets = SelIndex == 1 ? Sample1Targets : Sample2Targets;
            for (size_t i = 0; i < 4; ++i)
                distances[i] = Rules::distance(c.imgKao->Left() + targets[i].dx, c.imgKao->Top() + targets[i].dy,
                                               images[i]->Left(), images[i]->Top());
        } else if (r < 1) {
            c.Label1->setCaption(wentWellText());
            c.cmdMoitido->setEnabled(true);
            SelIndex = static_cast<int16_t>(SelIndex - 1);
            return;
        } else {
            auto field = [this, r](int column) {
                const auto &table = m_catalogue->CatalogTable;
                return static_cast<size_t>(r) < table.size() ? table[static_cast<size_t>(r)][static_cast<size_t>(column)]
                                                             : QString();
            };
            for (size_t i = 0; i < 4; ++i) {
                const double x = leadingNumber(field(8 + 2 * static_cast<int>(i)));
                const double y = leadingNumber(field(9 + 2 * static_cast<int>(i)));
                distances[i] = Rules::distance(x, y, images[i]->Left(), images[i]->Top());
            }
        }
    }
    TotalError = Rules::sumDistances(distances);
    RunResultFlight();
    if (m_closing)
        return;
    SelIndex = static_cast<int16_t>(SelIndex - 1);
}

// ---- the flight and its scenes ----

void Game::RunResultFlight()
{
    TotalError = Rules::clampError(TotalError);
    Score = Rules::scoreFor(TotalError);
    c.LblScore[1]->setCaption(numberText(Score) + QLatin1Char(' '));

    LastStepTick = m_platform.ticks->tickCount();
    FlightSteps = 0;
    for (;;) {
        StepSleigh();
        if (Rules::flightOver(FlightSteps, c.ImgSori->Top()))
            break;
        // Wait for the next step with the events running, not in a busy loop.
        waitForNextStep();
        if (m_closing)
            return;
    }

    const Rules::FlightEnd end = Rules::endFlight(FlightSteps, c.ImgSori->Top(), ScrollStep);
    FlightSteps = static_cast<int16_t>(end.steps);
    if (end.ending == Rules::Ending::Splash) {
        m_platform.media->sndPlaySound(AppFolder + DataFiles::Bubble, MediaCommands::SndAsync);
        ScrollStep = end.scrollStep;
        showSplash();
    } else if (end.ending == Rules::Ending::Success) {
        m_platform.media->sndPlaySound(AppFolder + DataFiles::Bell, MediaCommands::SndAsync);
        ScrollStep = end.scrollStep;
        showSuccess();
    } else {
        ScrollStep = end.scrollStep;
    }
    if (c.ImgSori->Top() != -10)
        c.Label1->setCaption(wentWellText());
    c.cmdMoitido->setEnabled(true);
}

void Game::waitForNextStep()
{
    const uint32_t now = m_platform.ticks->tickCount();
    const int32_t elapsed = static_cast<int32_t>(now - LastStepTick);
    const int wait = elapsed > 100 ? 0 : 101 - elapsed;
    QEventLoop loop;
    m_flightLoop = &loop;
    QTimer::singleShot(wait, &loop, [&loop]() { loop.exit(0); });
    loop.exec();
    m_flightLoop = nullptr;
}

void Game::StepSleigh()
{
    const uint32_t tick = m_platform.ticks->tickCount();
    // Compared as a signed difference, so the step survives the tick
    // count's wrap after 49.7 days.
    if (!(static_cast<int32_t>(tick - LastStepTick) > 100))
        return;
    LastStepTick = m_platform.ticks->tickCount();
    c.ImgSori->Move(c.ImgSori->Left() - Rules::StepLeft, Rules::stepTop(c.ImgSori->Top(), Score));
    FlightSteps = static_cast<int16_t>(FlightSteps + 1);
}

void Game::showSplash()
{
    c.ImgSori->setVisible(false);
    c.ImgSuiteki->Move(c.ImgSori->Left(), c.ImgSuiteki->Top());
    c.ImgSuiteki->setVisible(true);
    c.ImgXmas->loadPicture(AppFolder + DataFiles::No);
    c.ImgXmas->setVisible(true);
}

void Game::showSuccess()
{
    c.ImgSori->Move(c.ImgSori->Left(), -10);
    c.surface->Cls();
    RandomSource &random = *m_platform.random;
    random.reseedFromClock();
    for (int i = 0; i <= 150; ++i) {
        const float u = random.next();
        const float v = random.next();
        const float w = random.next();
        const int x = static_cast<int>(std::floor(u * 474.0f + 3.0f));
        const int y = static_cast<int>(std::floor(v * 373.0f + 3.0f));
        const int radius = static_cast<int>(std::floor(w * 5.0f + 3.0f));
        c.surface->filledCircle(x, y, radius, QColor(255, 255, 255));
    }
    c.ImgXmas->loadPicture(AppFolder + DataFiles::Xmas);
    c.ImgXmas->setVisible(true);
    c.imgKao->setVisible(false);
    c.PicFace->setVisible(false);
    for (ImageControl *part : partImages())
        part->setVisible(false);
    for (PictureBox *part : c.PicParts)
        part->setVisible(false);
    c.ImgTree->setVisible(true);
    static constexpr std::array<QPoint, 5> starOffsets { QPoint(85, 90), QPoint(80, 150), QPoint(125, 170),
                                                         QPoint(50, 195), QPoint(82, 16) };
    for (size_t i = 0; i < 5; ++i)
        c.ImgStar[i]->Move(c.ImgTree->Left() + starOffsets[i].x(), c.ImgTree->Top() + starOffsets[i].y());
    c.ImgStar[0]->setVisible(true);
    c.ImgStar[2]->setVisible(true);
    c.Timer2->start();
    c.Label1->setCaption(QString(QChar(13)) + TryAgain);
}

void Game::Timer2_Timer()
{
    const bool a = c.ImgStar[0]->Visible();
    c.ImgStar[1]->setVisible(a);
    c.ImgStar[0]->setVisible(!a);
    const bool b = c.ImgStar[2]->Visible();
    c.ImgStar[3]->setVisible(b);
    c.ImgStar[4]->setVisible(b);
    c.ImgStar[2]->setVisible(!b);
}

void Game::cmdMoitido_Click()
{
    c.ImgXmas->setVisible(false);
    c.ImgSuiteki->setVisible(false);
    c.ImgTree->setVisible(false);
    c.Timer2->stop();
    for (ImageControl *star : c.ImgStar)
        star->setVisible(false);

    BackdropX = Rules::nextBackdropX(BackdropX, ScrollStep);

    c.surface->Cls();
    paintBackdrop();

    c.PicFace->setVisible(false);
    c.LblScore[0]->setVisible(false);
    c.LblScore[1]->setVisible(false);

    c.imgKao->loadPicture(slotEntry(m_run.FacePicPaths, SelIndex));
    c.imgKao->setVisible(true);

    for (ImageControl *part : partImages())
        part->setVisible(false);
    for (PictureBox *part : c.PicParts)
        part->setVisible(false);

    sendPartsHome(true);
    UsePlainCursors();

    c.cmdSentaku->setEnabled(true);
    c.cmdStart->setEnabled(true);
    c.cmdStart->setCaption(CaptionStart);
    c.cmdMoitido->setEnabled(false);
    c.cmdRenshu->setEnabled(true);
    c.cmdRenshu->setCaption(CaptionPractice);
    c.Label1->setCaption(Selection);
    c.MnuSakusei->setEnabled(true);

    c.ImgSori->Move(376, c.ImgSori->Top());
    if (!c.ImgSori->Visible()) {
        c.ImgSori->Move(c.ImgSori->Left(), 120);
        c.ImgSori->setVisible(true);
    }
    if (c.ImgSori->Top() == -10)
        c.ImgSori->Move(c.ImgSori->Left(), 120);
}
