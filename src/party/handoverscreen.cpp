#include "party/handoverscreen.h"

#include "forms/fonts.h"
#include "forms/formsurface.h"
#include "party/partytexts.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <cmath>

using namespace PartyTexts;

namespace {

// The screen's measures at the game's own size, in game pixels.
constexpr int Margin = 24;
constexpr int HeadingGap = 12;
constexpr int ButtonGap = 20;
constexpr QSize StartSize(140, 44);

int scaled(int pixels, double scale)
{
    return int(std::lround(pixels * scale));
}

}

HandOverScreen::HandOverScreen(FormSurface *surface)
    : FormControl(QStringLiteral("HandOverScreen"), surface)
    , m_surface(surface)
    , m_headingFont(Fonts::gameFont(20, true))
    , m_hintFont(Fonts::gameFont(11, false))
    , m_startFont(Fonts::gameFont(14, true))
{
    // Over the whole game: nothing under it takes a click meanwhile.
    setAttribute(Qt::WA_NoMousePropagation);
    setAutoFillBackground(false);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    m_heading->setStyleSheet(QStringLiteral("color: white;"));

    m_hint = new QLabel(TextLines::laidOut(handOverHint()), this);
    m_hint->setAccessibleName(handOverHint());
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color: rgb(255, 230, 150);"));

    m_start = new QPushButton(handOverStart(), this);
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setDefault(true);
    m_start->setAutoDefault(true);
    connect(m_start, &QPushButton::clicked, this, [this]() {
        hide();
        emit started();
    });

    m_layout = new QVBoxLayout(this);
    m_headingGap = new QSpacerItem(0, HeadingGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_buttonGap = new QSpacerItem(0, ButtonGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout->addStretch(3);
    m_layout->addWidget(m_heading);
    m_layout->addSpacerItem(m_headingGap);
    m_layout->addWidget(m_hint);
    m_layout->addSpacerItem(m_buttonGap);
    m_layout->addWidget(m_start, 0, Qt::AlignHCenter);
    m_layout->addStretch(4);
    fitToScale();
    hide();
}

void HandOverScreen::sceneScaleChanged()
{
    fitToScale();
}

void HandOverScreen::fitToScale()
{
    // Called from the base's placing while this is still being built.
    if (!m_layout)
        return;
    const double scale = sceneScale();
    const auto font = [scale](QFont f) {
        f.setPixelSize(scaled(f.pixelSize(), scale));
        return f;
    };
    m_heading->setFont(font(m_headingFont));
    m_hint->setFont(font(m_hintFont));
    m_start->setFont(font(m_startFont));
    m_start->setMinimumSize(scaled(StartSize.width(), scale), scaled(StartSize.height(), scale));
    const int margin = scaled(Margin, scale);
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_headingGap->changeSize(0, scaled(HeadingGap, scale), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_buttonGap->changeSize(0, scaled(ButtonGap, scale), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Laid out again now, not at the next turn of the event loop: the
    // screen is never shown with its old measures at its new size.
    m_layout->invalidate();
    m_layout->activate();
}

QString HandOverScreen::heading() const
{
    return accessibleName();
}

void HandOverScreen::showFor(const QString &player)
{
    m_heading->setText(TextLines::laidOut(nextTurnHeading(player)));
    setAccessibleName(nextTurnHeading(player));
    m_heading->setAccessibleName(accessibleName());
    // The scene, not the window: the letterbox beside it stays black.
    setGameGeometry(QRect(QPoint(0, 0), m_surface->gameSize()));
    show();
    raise();
    m_start->setFocus(Qt::OtherFocusReason);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void HandOverScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    scalePainter(p);
    const QRectF r = gameRect();
    // The party's colours: a deep green field inside a red and gold frame.
    p.fillRect(r, QColor(178, 20, 34));
    const QRectF field = r.adjusted(10, 10, -10, -10);
    p.setPen(QPen(QColor(255, 215, 0), 3));
    p.setBrush(QColor(0, 96, 48));
    p.drawRoundedRect(field, 12, 12);
    // A little snow, always the same, so the screen is calm to look at.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    for (int i = 0; i < 40; ++i) {
        const double x = field.left() + 12 + std::fmod(i * 97.0, field.width() - 24);
        const double y = field.top() + 12 + std::fmod(i * 53.0 + (i % 3) * 17.0, field.height() - 24);
        const double radius = 1.5 + (i % 4);
        p.drawEllipse(QPointF(x, y), radius, radius);
    }
}
