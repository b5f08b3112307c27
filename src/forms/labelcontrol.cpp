#include "forms/labelcontrol.h"

#include "platform/textlines.h"

#include <QFontMetrics>
#include <QPainter>

LabelControl::LabelControl(const QString &name, QWidget *parent, bool autoSize)
    : FormControl(name, parent)
    , m_autoSize(autoSize)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QString LabelControl::shownText() const
{
    return TextLines::shown(m_caption);
}

void LabelControl::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleText(caption);
    fitToText();
    update();
}

void LabelControl::setGameFont(const QFont &font)
{
    setFont(font);
    fitToText();
    update();
}

void LabelControl::showEvent(QShowEvent *event)
{
    if (m_fitPending)
        fitToText();
    FormControl::showEvent(event);
}

void LabelControl::fitToText()
{
    if (!m_autoSize)
        return;
    // A hidden label is measured when it is shown: reading the font's
    // metrics loads the font, which a label of a later screen need not do
    // while the window opens.
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    const QFontMetrics fm(font());
    const QRect r = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, TextLines::laidOut(m_caption));
    const double right = gameLeft() + gameSize().width();
    resizeTo(qMax(1, r.width() + 2), qMax(1, r.height()));
    // A right-aligned auto-sized label keeps its right edge.
    if (m_alignment & Qt::AlignRight)
        moveTo(right - gameSize().width(), gameTop());
}

void LabelControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    scalePainter(p);
    p.setPen(m_color);
    p.setFont(font());
    int flags = static_cast<int>(m_alignment) | Qt::AlignTop;
    if (!m_autoSize)
        flags |= Qt::TextWordWrap;
    p.drawText(gameRect(), flags, TextLines::laidOut(m_caption));
}
