#include "app/mainwindow.h"

#include "addface/addfacedialog.h"
#include "album/albumtexts.h"
#include "album/facealbum.h"
#include "app/accessiblenames.h"
#include "app/firstframe.h"
#include "app/paneltexts.h"
#include "app/partypanel.h"
#include "app/windowsizing.h"
#include "editor/faceeditor.h"
#include "editor/editortexts.h"
#include "forms/buttoncontrol.h"
#include "forms/dragmanager.h"
#include "forms/fonts.h"
#include "forms/formsurface.h"
#include "forms/imagecontrol.h"
#include "forms/labelcontrol.h"
#include "forms/picture.h"
#include "forms/picturebox.h"
#include "forms/taborder.h"
#include "game/game.h"
#include "game/gametexts.h"
#include "game/mainview.h"
#include "party/partyplay.h"
#include "party/partytexts.h"
#include "party/revealcards.h"
#include "platform/language.h"
#include "platform/commondialog.h"
#include "platform/platform.h"
#include "platform/readingscale.h"
#include "rules/parts.h"
#include "rules/rules.h"
#include "state/session.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {

const QColor Yellow(255, 255, 0);
const QColor Green(0, 255, 0);
const QColor Pink(255, 128, 128);
const QColor LabelGreen(128, 255, 128);

QString builtinPath(const char *name)
{
    return QStringLiteral(":/builtin/") + QLatin1String(name);
}

QImage builtin(const char *name)
{
    return Picture::load(builtinPath(name)).value_or(QImage());
}

}

MainWindow::MainWindow(Platform &platform, Session &session)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_platform(platform)
    , m_session(session)
{
    Fonts::installSubstitutions();
    setWindowTitle(QStringLiteral("voduz"));
    m_commonDialog = std::make_unique<CommonDialog>(platform.fileChooser, platform.help);
    m_commonDialog->Filter = CommonDialog::pictureFilter();
    MainControls controls;
    buildLayout(controls);
    AccessibleNames::describe(controls);
    TabOrder::followLayout(controls.surface);
    buildMenus(controls);
    m_view = std::make_unique<MainView>(controls);
    // Any size from the game's own up: the scene scales to the window.
    resize(sizeHint());
    setMinimumSize(sizeHint());
    m_game = std::make_unique<Game>(*m_view, platform, session, this);
    // The reveal card and party play go by the game's unveilings and rounds,
    // through the unveiling's signals (uncovered, scored, unveiled,
    // replayed), which it sends once its own work is done.
    m_cards = std::make_unique<RevealCards>(m_game->context(), m_game->unveiling(), this);
    m_party = std::make_unique<PartyPlay>(m_game->context(), m_game->round(), m_game->unveiling(), *m_cards, this);
    m_cards->wire();
    m_party->wire();
    // The editor's own controls, the canvas and part boxes it cuts into,
    // and the selection screen it opens over and the status line, which the
    // view hands over.
    const EditorControls editorControls {
        .window = controls.window,
        .canvas = controls.canvas,
        .cutParts = controls.cutParts,
        .partButtons = controls.partButtons,
        .editorButtons = controls.editorButtons,
        .autoCutButton = controls.autoCutButton,
        .nameBox = controls.nameBox,
        .status = m_view.get(),
        .selection = m_view.get(),
        .makeFaceAction = controls.makeFaceAction,
        .commonDialog = controls.commonDialog,
    };
    m_editor = std::make_unique<FaceEditor>(editorControls, platform, session, this);
    connect(m_editor.get(), &FaceEditor::faceCreated, m_game.get(), &Game::createdFaceChanged);
    // The editor takes the window over from the selection screen and gives
    // it back.
    connect(m_editor.get(), &FaceEditor::opened, this, [this]() { m_session.screens.show(Screen::Editor); });
    connect(m_editor.get(), &FaceEditor::closed, this, [this]() { m_session.screens.show(Screen::Selection); });
    connect(m_game.get(), &Game::quitRequested, this, [this]() {
        saveWindowState();
        hide();
        QCoreApplication::exit(0);
    });
    // 顔の追加: the add-face dialog, modal over this window.
    connect(controls.addFaceAction, &QAction::triggered, this, [this]() { AddFaceDialog::openFrom(m_platform, m_session, this); });
    // 顔アルバム: the face chosen waits on the selection screen for スタート.
    connect(controls.albumAction, &QAction::triggered, this, &MainWindow::openAlbum);
    connect(controls.gameMenu, &QMenu::aboutToShow, this, &MainWindow::updateAlbumAction);
    // A button that triggers the action outside the menu finds it as the
    // selection screen stands: スタート is offered and taken away with it.
    controls.startButton->installEventFilter(this);
    updateAlbumAction();
    // The party's set-up chooses its face from the same album: only faces
    // that are scored.
    m_party->setFaceAlbum([this](QWidget *over) {
        return FaceAlbum::choose(m_platform, m_session, AlbumFaces::Which::Scorable, over);
    });

    // The windows a party meets open at the scene's scale, read from across
    // the room as the scene is.
    connect(controls.surface, &FormSurface::fitChanged, this,
            [this]() { ReadingScale::set(this, m_view->scene()->fit().scale); });
    m_panel = new PartyPanel(controls.surface, { .party = controls.partyAction, .makeFace = controls.makeFaceAction,
                                                 .album = controls.albumAction, .card = controls.cardAction,
                                                 .fullScreen = controls.fullScreenAction });
    m_panel->setRefresh([this]() {
        m_party->updateMenu();
        this->controls().albumAction->setEnabled(canChooseFace());
    });
    connect(m_party.get(), &PartyPlay::changed, this, [this]() {
        const std::optional<Party> &party = m_party->party();
        if (!party) {
            m_panel->setStandings(std::nullopt);
            return;
        }
        PartyPanel::Standings standings { party->players(), {}, party->turn() };
        for (const std::optional<int16_t> &score : party->scores())
            standings.scores.push_back(score ? std::optional<int>(*score) : std::nullopt);
        m_panel->setStandings(standings);
    });
}

bool MainWindow::canChooseFace() const
{
    // Only the selection screen has a face waiting for スタート; a party
    // plays the face it was set up with.
    return m_session.screens.showing(Screen::Selection) && m_game->play().round().phase() == Round::Phase::Waiting
        && !m_party->party().has_value() && !m_game->closing();
}

void MainWindow::updateAlbumAction()
{
    controls().albumAction->setEnabled(canChooseFace());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == controls().startButton
        && (event->type() == QEvent::EnabledChange || event->type() == QEvent::ShowToParent
            || event->type() == QEvent::HideToParent))
        // Once the screen that changed it is all there: the button changes
        // before the screen is named.
        QMetaObject::invokeMethod(this, &MainWindow::updateAlbumAction, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openAlbum()
{
    if (!canChooseFace())
        return;
    const int slot = FaceAlbum::choose(m_platform, m_session, AlbumFaces::Which::All, this);
    if (slot >= 0)
        m_game->previewSlot(slot);
}

MainWindow::~MainWindow() = default;

const MainControls &MainWindow::controls() const
{
    return m_view->controls();
}

void MainWindow::buildLayout(MainControls &c)
{
    c.window = this;
    auto *surface = new FormSurface(QStringLiteral("Form1"), this, QSize(ClientWidth, ClientHeight), QColor(64, 64, 64));
    c.surface = surface;
    setCentralWidget(surface);

    auto image = [surface](const char *name, int x, int y, int w, int h, bool border = false, bool stretch = false) {
        auto *control = new ImageControl(QLatin1String(name), surface, border, stretch);
        control->resizeTo(w, h);
        control->moveTo(x, y);
        return control;
    };
    auto label = [surface](const char *name, int x, int y, int w, int h, bool autoSize) {
        auto *control = new LabelControl(QLatin1String(name), surface, autoSize);
        control->resizeTo(w, h);
        control->moveTo(x, y);
        return control;
    };
    auto picture = [surface](const char *name, int x, int y, int w, int h, int border, bool autoSize) {
        auto *control = new PictureBox(QLatin1String(name), surface, border, autoSize);
        control->resizeTo(w, h);
        control->moveTo(x, y);
        return control;
    };
    auto button = [surface](const char *name, const QString &caption, int x, int y, int w, int h, const QColor &back,
                            const QFont &font) {
        auto *control = new ButtonControl(QLatin1String(name), surface, caption, back);
        control->setFont(font);
        control->resizeTo(w, h);
        control->moveTo(x, y);
        return control;
    };

    // Pictures and labels, back to front: they lie behind every windowed control.
    c.tree = image("ImgTree", 32, 16, 200, 320);
    c.tree->setPictureFile(builtinPath("tree.png"));
    c.sleigh = image("ImgSori", int(Rules::SleighHome.x()), int(Rules::SleighHome.y()), 100, 71);
    c.sleigh->setPictureFile(builtinPath("sleigh.png"));
    c.splash = image("ImgSuiteki", 280, 272, 100, 78);
    c.splash->setPictureFile(builtinPath("splash.png"));
    // The face's place and frame are the model of play's too: it knows
    // where a face stands without asking this control.
    static_assert(ImageControl::BorderWidth == Rules::FaceFrame);
    const QPoint faceCorner = Rules::FaceCorner.toPoint();
    c.faceImage = image("imgKao", faceCorner.x(), faceCorner.y(), 270, 270, true);
    c.rightEyeImage = image("imgRMe", 304, 40, 55, 33);
    c.leftEyeImage = image("imgLMe", 394, 40, 55, 33);
    c.noseImage = image("imgHana", 352, 128, 55, 33);
    c.mouthImage = image("imgKuti", 344, 232, 55, 33);
    for (ImageControl *part : { c.rightEyeImage, c.leftEyeImage, c.noseImage, c.mouthImage })
        part->setMousePointer(99);

    c.statusLabel = label("Label1", 8, 376, 465, 87, false);
    c.statusLabel->setTextColor(LabelGreen);
    c.statusLabel->setGameFont(Fonts::gameFont(12, true));
    c.statusLabel->setCaption(QStringLiteral("Label1"));
    c.scoreLabels[0] = label("LblScore(0)", 400, 304, 51, 24, true);
    c.scoreLabels[0]->setTextColor(LabelGreen);
    c.scoreLabels[0]->setGameFont(Fonts::gameFont(18, true));
    c.scoreLabels[0]->setCaption(QCoreApplication::translate("Form1", "得点"));
    c.scoreLabels[1] = label("LblScore(1)", 441, 330, 29, 33, true);
    c.scoreLabels[1]->setTextColor(QColor(255, 255, 128));
    c.scoreLabels[1]->setAlignment(Qt::AlignRight);
    c.scoreLabels[1]->setGameFont(Fonts::gameFont(24, true, true));
    c.scoreLabels[1]->setCaption(QStringLiteral("0 "));

    c.titleImage = image("imgTitle", 336, 32, 112, 270, false, true);
    c.titleImage->setPictureFile(builtinPath("title.png"));
    c.resultPicture = image("ImgXmas", 296, 104, 170, 90);
    static constexpr QPoint starAt[5] = { { 136, 280 }, { 184, 288 }, { 224, 288 }, { 256, 288 }, { 296, 240 } };
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "ImgStar(" + QByteArray::number(i) + ')';
        c.stars[static_cast<size_t>(i)] = image(name.constData(), starAt[i].x(), starAt[i].y(), 30, 28);
        c.stars[static_cast<size_t>(i)]->setPictureFile(builtinPath("star.png"));
    }

    // Windowed controls, back to front.
    c.canvas = picture("PicFace", faceCorner.x(), faceCorner.y(), 249, 249, 2, true);
    c.canvas->setBackColor(QColor(255, 255, 192));
    c.canvas->setForeColor(QColor(128, 128, 255));
    c.backdrop = picture("PicHaikei", 288, 368, 1000, 370, 0, true);
    c.backdrop->setPicture(builtin("backdrop.png"));

    const QFont gameButtons = Fonts::gameFont(9.75, true);
    c.pickButton = button("cmdSentaku", GameTexts::CaptionPick, 17, 319, 60, 34, Yellow, gameButtons);
    c.startButton = button("cmdStart", GameTexts::CaptionStart, 88, 319, 60, 34, Yellow, gameButtons);
    c.againButton = button("cmdMoitido", GameTexts::CaptionAgain, 232, 320, 60, 34, Yellow, gameButtons);
    c.modeButton = button("cmdRenshu", GameTexts::CaptionPractice, 160, 320, 60, 34, Yellow, gameButtons);

    const QFont editorButtons = Fonts::gameFont(9.75, true);
    c.editorButtons[2] = button("Command2(2)", QCoreApplication::translate("Form1", "ｷｬﾝｾﾙ"), 200, 328, 73, 33, Pink, editorButtons);
    c.editorButtons[0] = button("Command2(0)", QCoreApplication::translate("Form1", "読み込み"), 32, 328, 65, 33, Pink, editorButtons);
    c.editorButtons[1] = button("Command2(1)", QStringLiteral("OK"), 112, 328, 73, 33, Pink, editorButtons);
    c.editorButtons[1]->setEnabled(false);
    c.autoCutButton = button("cmdOmakase", EditorTexts::Omakase, 288, 328, 73, 33, Pink, editorButtons);

    static constexpr QRect partBoxes[4] = { { 296, 32, 65, 33 }, { 392, 32, 65, 33 }, { 336, 120, 65, 73 },
                                            { 344, 224, 65, 33 } };
    auto partBox = [&](int i) {
        const QByteArray name = "PicParts(" + QByteArray::number(i) + ')';
        const QRect r = partBoxes[i];
        PictureBox *box = picture(name.constData(), r.x(), r.y(), r.width(), r.height(), 0, true);
        box->setBackColor(QApplication::palette().color(QPalette::Base));
        box->setForeColor(QApplication::palette().color(QPalette::Text));
        box->setMousePointer(99);
        c.cutParts[static_cast<size_t>(i)] = box;
    };
    partBox(0);
    partBox(2);
    partBox(3);

    const QFont partButtons = Fonts::gameFont(8.25);
    static constexpr QPoint partButtonAt[4] = { { 296, 8 }, { 392, 8 }, { 336, 96 }, { 336, 200 } };
    // The English names ("Mouth") need more room than two kanji.
    const int partButtonWidth = Language::current() == Language::Ui::Japanese ? 33 : 46;
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Command1(" + QByteArray::number(i) + ')';
        c.partButtons[static_cast<size_t>(i)] = button(name.constData(), Parts::Names[size_t(i)], partButtonAt[i].x(),
                                                    partButtonAt[i].y(), partButtonWidth, 20, Green, partButtons);
    }
    partBox(1);

    c.nameBox = new TextBoxControl(QStringLiteral("Text1"), surface);
    c.nameBox->setFont(Fonts::gameFont(12));
    c.nameBox->resizeTo(217, 25);
    c.nameBox->moveTo(32, 440);

    c.logo = picture("PicRogo", 232, 320, 200, 39, 0, true);
    c.logo->setPicture(builtin("logo.png"));

    // What start-up finds: only the title art, the face and the parts shown.
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             c.canvas, c.backdrop, c.pickButton, c.startButton, c.againButton, c.modeButton, c.editorButtons[0],
             c.editorButtons[1], c.editorButtons[2], c.autoCutButton, c.cutParts[0], c.cutParts[1], c.cutParts[2], c.cutParts[3],
             c.partButtons[0], c.partButtons[1], c.partButtons[2], c.partButtons[3], c.nameBox, c.logo, c.statusLabel,
             c.scoreLabels[0], c.scoreLabels[1], c.sleigh, c.splash, c.tree, c.resultPicture, c.stars[0],
             c.stars[1], c.stars[2], c.stars[3], c.stars[4] })
        hidden->setVisible(false);

    c.drag = new DragManager(surface);

    c.musicTimer = new QTimer(this);
    c.musicTimer->setObjectName(QStringLiteral("Timer1"));
    c.musicTimer->setInterval(500);
    c.starTimer = new QTimer(this);
    c.starTimer->setObjectName(QStringLiteral("Timer2"));
    c.starTimer->setInterval(100);
    c.commonDialog = m_commonDialog.get();
}

void MainWindow::buildMenus(MainControls &c)
{
    QMenuBar *bar = menuBar();
    c.gameMenu = bar->addMenu(QCoreApplication::translate("Form1", "ゲーム"));
    c.gameMenu->setObjectName(QStringLiteral("IDMGame"));
    c.makeFaceAction = c.gameMenu->addAction(QCoreApplication::translate("Form1", "顔の作成"));
    c.makeFaceAction->setObjectName(QStringLiteral("MnuSakusei"));
    c.addFaceAction = c.gameMenu->addAction(QCoreApplication::translate("Form1", "顔の追加"));
    c.addFaceAction->setObjectName(QStringLiteral("IDMAdd"));
    c.albumAction = c.gameMenu->addAction(AlbumTexts::Caption);
    c.albumAction->setObjectName(QStringLiteral("MnuAlbum"));
    c.cardAction = c.gameMenu->addAction(PartyTexts::MenuCard);
    c.cardAction->setObjectName(QStringLiteral("IDMCard"));
    c.partyAction = c.gameMenu->addAction(PartyTexts::MenuParty);
    c.partyAction->setObjectName(QStringLiteral("IDMParty"));
    c.gameMenu->addSeparator();
    c.exitAction = c.gameMenu->addAction(QCoreApplication::translate("Form1", "終了"));
    c.exitAction->setObjectName(QStringLiteral("IDMExit"));

    c.musicMenu = bar->addMenu(QCoreApplication::translate("Form1", "ＢＧＭ"));
    c.musicMenu->setObjectName(QStringLiteral("MnuBgm"));
    c.musicOnAction = c.musicMenu->addAction(QCoreApplication::translate("Form1", "あり"));
    c.musicOnAction->setObjectName(QStringLiteral("MnuOn"));
    c.musicOnAction->setCheckable(true);
    c.musicOnAction->setChecked(true);
    c.musicOffAction = c.musicMenu->addAction(QCoreApplication::translate("Form1", "なし"));
    c.musicOffAction->setObjectName(QStringLiteral("MnuOff"));
    c.musicOffAction->setCheckable(true);

    c.helpAction = bar->addAction(QCoreApplication::translate("Form1", "ヘルプ"));
    c.helpAction->setObjectName(QStringLiteral("IDMHelp"));

    // A menu of its own at the end of the bar: every item and keyboard path
    // of the menus before it stays where players and their habits find it.
    c.viewMenu = bar->addMenu(QCoreApplication::translate("Form1", "表示"));
    c.viewMenu->setObjectName(QStringLiteral("MnuHyouji"));
    c.fullScreenAction = c.viewMenu->addAction(QCoreApplication::translate("Form1", "全画面表示"));
    c.fullScreenAction->setObjectName(QStringLiteral("MnuFullScreen"));
    c.fullScreenAction->setCheckable(true);
    c.fullScreenAction->setShortcuts({ QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return),
                                    QKeySequence(Qt::ALT | Qt::Key_Enter) });
    // The shortcut works with the menu closed, and while a drag or the
    // flight is going on.
    c.fullScreenAction->setShortcutContext(Qt::WindowShortcut);
    connect(c.fullScreenAction, &QAction::triggered, this, [this]() { toggleFullScreen(); });
}

void MainWindow::start()
{
    m_game->start();
    if (!restoreWindowState()) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            // A first start: on a large screen the scene opens large enough
            // to play from a step back, at the game's own size elsewhere.
            const QRect area = screen->availableGeometry();
            const QSize chrome(0, sizeHint().height() - ClientHeight);
            resize(WindowSizing::startSize(area.size(), QSize(ClientWidth, ClientHeight), chrome));
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    connect(new FirstFrame(centralWidget(), this), &FirstFrame::shown, this, &MainWindow::finishStartUp);
    show();
    if (isFullScreen())
        followFullScreen();
    controls().musicTimer->start();
}

void MainWindow::finishStartUp()
{
    // Neither shows in the first frame; decoding them (an icon image reader,
    // a cursor made on the server) would only put it off.
    setWindowIcon(QIcon(QStringLiteral(":/builtin/icon.ico")));
    controls().faceImage->setMouseIcon(Picture::loadCursor(QStringLiteral(":/builtin/kao-cursor.ico")));
    emit firstFrameShown();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveWindowState();
    m_game->shutdown();
    event->accept();
}
