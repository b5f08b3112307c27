#include "party/partybanner.h"

#include "forms/fonts.h"

#include <QAccessible>
#include <QPainter>

PartyBanner::PartyBanner(QWidget *surface)
    : FormControl(QStringLiteral("PartyBanner"), surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGameGeometry(Place);
    setFont(Fonts::gameFont(11, true));
    setAccessibleName(QString());
    hide();
}

void PartyBanner::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // Read out as it changes: it is the only place that says whose turn it is.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    update();
}

void PartyBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Drawn in the game's pixels; the text at the size it is shown.
    scalePainter(p);
    const QRect r = gameRect();
    p.fillRect(r, QColor(178, 20, 34));
    p.setPen(QColor(255, 215, 0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, r.width() - 8);
    p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter, shown);
}
