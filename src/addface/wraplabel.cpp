/*
 * Shows a caption wrapped at a fixed width, in a control that grows as high as the text. A new
 * caption or font measures again. Measuring and painting must keep using the same flags and the
 * same laidOut text, or lines would be cut off.
 */
#include "addface/wraplabel.h"

#include "platform/textlines.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}

WrapLabel::WrapLabel(const QString &name, QWidget *parent, int width)
    : FormControl(name, parent)
{
    // The height of 1 only holds until the first caption or font is set.
    resizeTo(width, 1);
}

QString WrapLabel::shownText() const
{
    return TextLines::shown(m_caption);
}

void WrapLabel::setCaption(const QString &caption)
{
    // Every keystroke in the name box puts the same guidance back.
    if (caption == m_caption)
        return;
    m_caption = caption;
    setAccessibleText(caption);
    fitHeight();
    update();
}

void WrapLabel::setGameFont(const QFont &font)
{
    setFont(font);
    fitHeight();
    update();
}

void WrapLabel::setTextColor(const QColor &c)
{
    m_fore = c;
    update();
}

void WrapLabel::setBackColor(const QColor &c)
{
    m_back = c;
    update();
}

void WrapLabel::fitHeight()
{
    const QRect r = QFontMetrics(font()).boundingRect(QRect(0, 0, gameSize().width(), 100000), TextFlags, TextLines::laidOut(m_caption));
    // An empty caption still leaves a height of at least 1.
    resizeTo(gameSize().width(), qMax(1, r.height()));
}

void WrapLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(gameRect(), m_back);
    p.setPen(m_fore);
    p.drawText(gameRect(), TextFlags, TextLines::laidOut(m_caption));
}
