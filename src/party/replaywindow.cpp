/*
 * Shows a round's replay and turns it into a GIF that is saved or copied. save() and copy() settle
 * the target path and call make(), which passes a GIF made earlier straight to deliver() or starts
 * a worker. When the worker finishes, made() keeps the GIF and calls deliver(), which writes the
 * file and, for a copy, fills the clipboard. m_purpose and m_target carry the request across the
 * worker's run, so one request is handled at a time. Only the encoding runs on the worker; the
 * widgets are touched on the window's own thread.
 */
#include "party/replaywindow.h"

#include "forms/fonts.h"
#include "party/cardfiles.h"
#include "party/partytexts.h"
#include "party/replaytexts.h"
#include "party/replayview.h"
#include "party/revealcard.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/readingscale.h"
#include "platform/savefilechooser.h"
#include "platform/writewhole.h"
#include "replay/keepsake.h"
#include "state/savefailure.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace ReplayTexts;

namespace {

// Collects what the unveiling needs at the end of the replay. The same value goes to the view and
// to the keepsake, so both end on the same score and caption.
std::optional<ReplayRenderer::Reveal> revealOf(const RoundReplay &replay)
{
    // A round without a result has nothing to unveil; the view then comes to rest on the final
    // placement.
    if (!replay.result)
        return std::nullopt;
    ReplayRenderer::Reveal reveal;
    reveal.targets = replay.result->targets;
    reveal.matched = replay.result->matched;
    reveal.colours = RevealCard::partColours();
    reveal.score = PartyTexts::points(replay.result->score);
    reveal.caption = replay.player.isEmpty() ? replay.faceName : PartyTexts::playerOnCard(replay.player);
    reveal.font = Fonts::gameFont(12, true);
    return reveal;
}

// Only the newest few copied keepsakes stay: the clipboard needs its file
// to outlive the game, but the folder must not grow night after night.
void keepNewest(const QString &written, int kept)
{
    const QFileInfo just(written);
    const QFileInfoList files = QDir(just.absolutePath()).entryInfoList({ QStringLiteral("*.gif") }, QDir::Files, QDir::Time);
    // The file just written stays, whatever the clock of its disk says.
    int others = 1;
    for (const QFileInfo &file : files) {
        if (file.absoluteFilePath() == just.absoluteFilePath())
            continue;
        // The count starts at one for the file just written. With kept at 8, the seven newest
        // others stay, and the next one makes the count 9 and is removed, as are all after it.
        if (++others > kept)
            QFile::remove(file.absoluteFilePath());
    }
}

}

// m_reveal is read from m_replay and not from the parameter, which has been moved from by then.
// This relies on m_replay being declared before m_reveal in the class.
ReplayWindow::ReplayWindow(Platform &platform, std::shared_ptr<const RoundReplay> replay, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
    , m_replay(std::move(replay))
    , m_reveal(revealOf(*m_replay))
{
    setObjectName(QStringLiteral("ReplayWindow"));
    setWindowTitle(title());
    setModal(false);

    m_heading = new QLabel(headingFor(m_replay->player, m_replay->faceName), this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setFont(Fonts::gameFont(14, true));

    m_view = new ReplayView(m_replay->recording, m_replay->face, m_reveal, this);
    m_view->setAccessibleName(m_heading->text());
    m_view->setAccessibleDescription(fasterHint());
    m_view->setToolTip(fasterHint());

    auto *hint = new QLabel(fasterHint(), this);
    // Set by hand because the view was already at speed 1 when it was built and sends no signal
    // for that.
    m_speed = new QLabel(speed(1), this);
    m_speed->setObjectName(QStringLiteral("speed"));
    connect(m_view, &ReplayView::speedChanged, this, [this](int times) { m_speed->setText(speed(times)); });

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(ReplayTexts::making());
    m_stop = new QPushButton(stop(), this);
    m_stop->setObjectName(QStringLiteral("stop"));
    connect(m_stop, &QPushButton::clicked, this, &ReplayWindow::stopMaking);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);

    m_watchAgain = new QPushButton(watchAgain(), this);
    m_watchAgain->setObjectName(QStringLiteral("watchAgain"));
    m_save = new QPushButton(saveGif(), this);
    m_save->setObjectName(QStringLiteral("saveGif"));
    // The namespace is spelled out here, and for close() and making(), because inside the class
    // the plain names find the window's own methods first.
    m_copy = new QPushButton(ReplayTexts::copy(), this);
    m_copy->setObjectName(QStringLiteral("copy"));
    auto *closeButton = new QPushButton(ReplayTexts::close(), this);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setDefault(true);
    connect(m_watchAgain, &QPushButton::clicked, m_view, &ReplayView::restart);
    connect(m_save, &QPushButton::clicked, this, &ReplayWindow::save);
    connect(m_copy, &QPushButton::clicked, this, &ReplayWindow::copy);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // The watcher passes the worker's progress and its end on to this thread, so the worker itself
    // needs no access to the bar or the window. These connections are made before any future is
    // set, so no signal is missed.
    connect(&m_watcher, &QFutureWatcher<QByteArray>::progressRangeChanged, m_progress, &QProgressBar::setRange);
    connect(&m_watcher, &QFutureWatcher<QByteArray>::progressValueChanged, m_progress, &QProgressBar::setValue);
    connect(&m_watcher, &QFutureWatcher<QByteArray>::finished, this, &ReplayWindow::made);

    auto *under = new QHBoxLayout;
    under->addWidget(hint, 1);
    under->addWidget(m_speed);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stop);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_watchAgain);
    buttons->addWidget(m_save);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_view, 1);
    layout->addLayout(under);
    layout->addLayout(progressRow);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    // Touches the progress bar and the stop, save and copy buttons, so it has to come after all
    // four are created. It brings the window to its idle state.
    setMaking(false);
    // As large as the game behind it, as far as the screen allows: the
    // replay is watched from the sofa too.
    ReadingScale::apply(this, ReadingScale::fitting(this, parent, ReadingScale::of(parent)));
}

ReplayWindow::~ReplayWindow()
{
    // The worker holds copies of its own: stopped, it ends on its own.
    if (m_watcher.isRunning())
        m_watcher.future().cancel();
}

QString ReplayWindow::heading() const
{
    return m_heading->text();
}

QString ReplayWindow::status() const
{
    // The label's visible text has been through TextLines::laidOut, so the unchanged text is read
    // back from the accessible name, where setStatus() stores it.
    return m_status->accessibleName();
}

void ReplayWindow::setStatus(const QString &text)
{
    m_status->setText(TextLines::laidOut(text));
    m_status->setAccessibleName(text);
}

void ReplayWindow::setMaking(bool makingNow)
{
    // Progress and stop are shown exactly while save and copy are disabled. Leaving the making
    // state does not touch the status text; made() sets that according to the outcome.
    m_progress->setVisible(makingNow);
    m_stop->setVisible(makingNow);
    m_save->setEnabled(!makingNow);
    m_copy->setEnabled(!makingNow);
    if (makingNow) {
        // A range of 0 to 0 makes the bar show plain activity until the worker reports how many
        // steps there are.
        m_progress->setRange(0, 0);
        setStatus(ReplayTexts::making());
    }
}

QString ReplayWindow::suggestedName() const
{
    // Takes the file name alone from the suggested path, since copies go into copyFolder() and not
    // where a save would be offered.
    return QFileInfo(CardFiles::suggestedPathFor(fileStem(), m_replay->player.isEmpty() ? m_replay->faceName : m_replay->player,
                                                 m_replay->date, QStringLiteral("gif")))
        .fileName();
}

QString ReplayWindow::copyFolder()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without a cache location, a folder under the system's temporary directory is used. The
    // folder is not created here; deliver() does that before it writes.
    if (cache.isEmpty())
        cache = QDir::temp().filePath(QStringLiteral("voduz"));
    return QDir(cache).filePath(QStringLiteral("keepsakes"));
}

void ReplayWindow::save()
{
    // A second request during a run would overwrite m_purpose and m_target, and the GIF being made
    // would end up at the wrong target.
    if (making())
        return;
    const QString suggested = CardFiles::suggestedPathFor(
        fileStem(), m_replay->player.isEmpty() ? m_replay->faceName : m_replay->player, m_replay->date, QStringLiteral("gif"));
    const std::optional<QString> chosen
        = m_platform.saveFileChooser.chooseSaveFile(this, suggested, { gifFilter() }, QStringLiteral("gif"));
    // No choice and a blank name both count as giving up: nothing is made and the status stays as
    // it was.
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    QString path = *chosen;
    // "party" becomes "party.gif", while "party.GIF" stays as typed because case is ignored.
    if (!path.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
        path += QStringLiteral(".gif");
    make(Purpose::Save, path);
}

void ReplayWindow::copy()
{
    if (making())
        return;
    make(Purpose::Copy, QDir(copyFolder()).filePath(suggestedName()));
}

void ReplayWindow::make(Purpose purpose, const QString &path)
{
    // The replay does not change while the window lives, so a GIF made once fits every later save
    // or copy. This way skips the worker and made(), and so keepsakeDone() is not emitted.
    if (!m_gif.isEmpty()) {
        deliver(purpose, path, m_gif);
        return;
    }
    m_purpose = purpose;
    m_target = path;
    // Local copies are captured by value, so the worker uses nothing of the window, which may be
    // closed and destroyed while the encoding still runs.
    const RoundRecording recording = m_replay->recording;
    const PlayModel::Face face = m_replay->face;
    const std::optional<ReplayRenderer::Reveal> reveal = m_reveal;
    setMaking(true);
    m_watcher.setFuture(QtConcurrent::run([recording, face, reveal](QPromise<QByteArray> &promise) {
        Keepsake keepsake(recording, face, reveal);
        const std::optional<QByteArray> gif = keepsake.encode([&promise](int done, int total) {
            // The total is first known inside the encoder, so the range is set once, at the first
            // step, ahead of the first value.
            if (done == 1)
                promise.setProgressRange(0, total);
            promise.setProgressValue(done);
            // Returning false tells the encoder to give up, so a stop takes effect at its next
            // progress call and not at once.
            return !promise.isCanceled();
        });
        // A failure adds no result, which is how made() recognises it. A stop is not logged, being
        // the player's own wish.
        if (gif)
            promise.addResult(*gif);
        else if (!keepsake.cancelled())
            qWarning().noquote() << "Could not make the replay's animation:" << keepsake.error();
    }));
}

void ReplayWindow::stopMaking()
{
    // This only asks the worker to end. The buttons come back when the finished signal reaches
    // made().
    if (m_watcher.isRunning())
        m_watcher.future().cancel();
}

void ReplayWindow::made()
{
    setMaking(false);
    const QFuture<QByteArray> future = m_watcher.future();
    // Asked first because a stopped run usually has no result either and would otherwise be
    // reported as a failure. A GIF completed just as the stop came is dropped too.
    if (future.isCanceled()) {
        setStatus(stopped());
    } else if (future.resultCount() == 0) {
        setStatus(QString());
        m_platform.messageBox.show(this, makeFailed(), MsgButtons::Ok, MsgIcon::Error);
    } else {
        // Kept before delivery, so if writing fails the next attempt starts from the finished GIF
        // and does not encode again.
        m_gif = future.result();
        deliver(m_purpose, m_target, m_gif);
    }
    // Sent after all three outcomes; receivers learn that the run is over, not that it succeeded.
    emit keepsakeDone();
}

void ReplayWindow::deliver(Purpose purpose, const QString &path, const QByteArray &gif)
{
    // The folder for copies may not exist yet. A path chosen in the save dialog is used as it is.
    if (purpose == Purpose::Copy)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const WholeFile::WriteResult written = WholeFile::writeWhole(path, gif);
    if (!written.ok()) {
        qWarning().noquote() << "Could not save the replay" << path << ":" << written.detail;
        setStatus(QString());
        m_platform.messageBox.show(this, TextLines::lines(saveFailed(), path, SaveFailure::reason(written.failure)),
                                   MsgButtons::Ok, MsgIcon::Error);
        // Leaving here keeps the clipboard and the older copies untouched when the new file could
        // not be written.
        return;
    }
    if (purpose == Purpose::Save) {
        setStatus(PartyTexts::saved(path));
        return;
    }
    keepNewest(path, CopiesKept);
    // The closing picture is needed for copies alone, so it is drawn at the first one and reused
    // afterwards.
    if (m_lastFrame.isNull())
        m_lastFrame = Keepsake(m_replay->recording, m_replay->face, m_reveal).lastFrame();
    auto *data = new QMimeData;
    // Both forms are offered: a program that accepts files takes the animation, and one that
    // accepts pictures takes the still image.
    data->setUrls({ QUrl::fromLocalFile(path) });
    data->setImageData(m_lastFrame);
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        // The clipboard takes ownership of the data here. Without a clipboard nobody else would
        // free it, hence the delete in the other branch.
        clipboard->setMimeData(data);
        setStatus(copied());
    } else {
        delete data;
    }
}

void ReplayWindow::closeEvent(QCloseEvent *event)
{
    // If the window object outlives its closing, made() still runs for the cancelled work and
    // resets the buttons for the next showing.
    stopMaking();
    QDialog::closeEvent(event);
}
