#include "party/handoverscreen.h"

#include "forms/fonts.h"
#include "party/partytexts.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace PartyTexts;

HandOverScreen::HandOverScreen(QWidget *surface)
    : QWidget(surface)
{
    setObjectName(QStringLiteral("HandOverScreen"));
    // Over the whole game: nothing under it takes a click meanwhile.
    setAttribute(Qt::WA_NoMousePropagation);
    setAutoFillBackground(false);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    m_heading->setFont(Fonts::gameFont(20, true));
    m_heading->setStyleSheet(QStringLiteral("color: white;"));

    m_hint = new QLabel(TextLines::laidOut(handOverHint()), this);
    m_hint->setAccessibleName(handOverHint());
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setFont(Fonts::gameFont(11, false));
    m_hint->setStyleSheet(QStringLiteral("color: rgb(255, 230, 150);"));

    m_start = new QPushButton(handOverStart(), this);
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setFont(Fonts::gameFont(14, true));
    m_start->setMinimumSize(140, 44);
    m_start->setDefault(true);
    m_start->setAutoDefault(true);
    connect(m_start, &QPushButton::clicked, this, [this]() {
        hide();
        emit started();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(3);
    layout->addWidget(m_heading);
    layout->addSpacing(12);
    layout->addWidget(m_hint);
    layout->addSpacing(20);
    layout->addWidget(m_start, 0, Qt::AlignHCenter);
    layout->addStretch(4);
    hide();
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
    if (QWidget *surface = parentWidget())
        setGeometry(surface->rect());
    show();
    raise();
    m_start->setFocus(Qt::OtherFocusReason);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void HandOverScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void HandOverScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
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
