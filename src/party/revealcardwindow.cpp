/*
 * Renders one card into an image when the window is built, then shows that image with buttons to
 * save it, copy it or ask for its replay. The enlarged picture in the label is for display only,
 * while saving and copying both take the rendered image. Both report through one status line under
 * the picture. A replay request leaves as a signal, so whoever opens the window has to connect it.
 */
#include "party/revealcardwindow.h"

#include "party/cardfiles.h"
#include "party/partytexts.h"
#include "party/replaytexts.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/readingscale.h"
#include "platform/savefilechooser.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace PartyTexts;

namespace {

// Enlarges by scale, but no further than the screen allows. A 400x300 card at scale 2 asks for
// 800x600; with 1000x800 available the room is 920x560, so it comes out about 747x560.
QImage shownAt(const QImage &card, double scale, const QWidget *over)
{
    // Written as a negation so that a NaN scale also returns the card unchanged.
    if (!(scale > 1.0) || card.isNull())
        return card;
    QSizeF size = QSizeF(card.size()) * scale;
    // Room for the buttons under it, at the same scale.
    if (const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen()) {
        const QSizeF room = QSizeF(screen->availableGeometry().size()) - QSizeF(40, 120) * scale;
        // Both sizes have the card's proportions, so the bound takes the smaller one whole and
        // does not distort the picture.
        if (room.width() > 0 && room.height() > 0)
            size = size.boundedTo(QSizeF(card.size()).scaled(room, Qt::KeepAspectRatio));
    }
    // A screen with too little room leaves the card at its own size, never below it.
    if (size.width() <= card.width())
        return card;
    return card.scaled(size.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}

RevealCardWindow::RevealCardWindow(Platform &platform, const RevealCard &card, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
    , m_card(card)
    , m_image(card.render())
{
    setObjectName(QStringLiteral("RevealCardWindow"));
    setWindowTitle(CardTitle);
    setModal(false);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("card"));
    // Shown as large as the game behind it, short of the screen; saved and
    // copied at its own size.
    const double scale = ReadingScale::of(parent);
    picture->setPixmap(QPixmap::fromImage(shownAt(m_image, scale, parent)));
    picture->setAccessibleName(CardTitle);
    picture->setAccessibleDescription(m_card.numberLines().join(QLatin1Char('\n')));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);

    m_save = new QPushButton(Save, this);
    m_save->setObjectName(QStringLiteral("save"));
    m_copy = new QPushButton(Copy, this);
    m_copy->setObjectName(QStringLiteral("copy"));
    auto *close = new QPushButton(Close, this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &RevealCardWindow::save);
    connect(m_copy, &QPushButton::clicked, this, &RevealCardWindow::copy);
    // Without a replay m_replay stays null, and so does what replayButton() returns.
    if (m_card.replay) {
        m_replay = new QPushButton(ReplayTexts::replayButton(), this);
        m_replay->setObjectName(QStringLiteral("replay"));
        connect(m_replay, &QPushButton::clicked, this, [this]() { emit replayRequested(m_card.replay); });
    }
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_copy);
    if (m_replay)
        buttons->addWidget(m_replay);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    // The window keeps to its size hint, so the user can't resize it and it adapts when the status
    // text changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ReadingScale::apply(this, scale);
}

QString RevealCardWindow::status() const
{
    return m_status->text();
}

// Any outcome other than Saved or Failed leaves the earlier status text standing.
void RevealCardWindow::save()
{
    const CardFiles::SaveChosen result = CardFiles::saveChosen(
        m_platform, this, m_image, CardFiles::suggestedPath(m_card.player, m_card.faceName, m_card.date));
    if (result.outcome == CardFiles::SaveChosen::Outcome::Saved)
        m_status->setText(saved(result.savedAs));
    else if (result.outcome == CardFiles::SaveChosen::Outcome::Failed)
        m_status->clear();
}

void RevealCardWindow::copy()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setImage(m_image);
        m_status->setText(Copied);
    }
}
