/*
 * Paints the caption strip and swaps the pages beneath it. Mouse and keyboard both end in setTab,
 * which moves the focus, changes the visible page, repaints and then reports the change. Painting
 * and hit testing share captionRect, so a caption is clickable where it is drawn.
 */
#include "addface/tabcontrol.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// The number of tabs is fixed here, one page per caption. A tabsPerRow below 1 is raised to 1,
// because the row arithmetic divides by it.
TabControl::TabControl(const QString &name, QWidget *parent, const QStringList &captions, int tabsPerRow,
                       int tabHeight)
    : FormControl(name, parent)
    , m_captions(captions)
    , m_tabsPerRow(qMax(1, tabsPerRow))
    , m_tabHeight(tabHeight)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleText(name);
    for (int i = 0; i < captions.size(); ++i) {
        // A page takes no click of its own: a click on the strip, which it
        // covers, reaches the control.
        auto *page = new QWidget(this);
        page->setObjectName(name + QStringLiteral("Page(%1)").arg(i));
        page->setAccessibleName(captions.at(i));
        page->setVisible(i == m_tab);
        m_pages.push_back(page);
    }
}

void TabControl::setColours(const QColor &back, const QColor &fore)
{
    m_back = back;
    m_fore = fore;
    update();
}

void TabControl::setTab(int tab)
{
    // Choosing the current tab again emits nothing, and a control without tabs returns before
    // m_pages is indexed.
    if (tab < 0 || tab >= tabCount() || tab == m_tab)
        return;
    // The focus leaves a page before it is hidden; Qt would otherwise hand
    // it along the chain to whatever control comes next.
    QWidget *old = m_pages[size_t(m_tab)];
    // Set before the focus and the pages change, so handlers set off by those steps already read
    // the new tab.
    m_tab = tab;
    if (old->isAncestorOf(QApplication::focusWidget()))
        setFocus();
    old->setVisible(false);
    m_pages[size_t(tab)]->setVisible(true);
    update();
    emit tabChanged(tab);
}

int TabControl::stripHeight() const
{
    // Rounds up, so a part-filled row counts whole: 6 tabs at 3 per row give 8 / 3 = 2 rows, and 7
    // give 3.
    const int rows = (tabCount() + m_tabsPerRow - 1) / m_tabsPerRow;
    return rows * m_tabHeight;
}

QRect TabControl::captionRect(int tab) const
{
    const int row = tab / m_tabsPerRow;
    const int column = tab % m_tabsPerRow;
    // Multiplying before dividing spreads the remainder: a width of 353 in three columns has its
    // edges at 0, 117, 235 and 353, leaving no gap and no unused pixel at the right.
    const int left = column * gameSize().width() / m_tabsPerRow;
    const int right = (column + 1) * gameSize().width() / m_tabsPerRow;
    return QRect(left, row * m_tabHeight, right - left, m_tabHeight);
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    FormControl::resizeEvent(event);
    for (QWidget *page : m_pages)
        page->setGeometry(gameRect());
}

void TabControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect body(0, stripHeight(), gameSize().width(), gameSize().height() - stripHeight());
    p.fillRect(body, m_back);
    p.setPen(m_fore);
    p.drawRect(body.adjusted(0, 0, -1, -1));
    for (int i = 0; i < tabCount(); ++i) {
        const bool current = i == m_tab;
        // Neighbouring tabs stand one pixel apart; the current one joins the page.
        QRect r = captionRect(i).adjusted(0, 1, -1, current ? 1 : -1);
        // The body must be painted before the tabs. In the lowest of two rows of height 20 the
        // current tab spans 21 to 40 and so covers the frame's top line at 40.
        p.fillRect(r, current ? m_back : m_fore);
        p.setPen(m_fore);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setFont(font());
        p.setPen(current ? m_fore : m_back);
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter, m_captions.at(i));
        if (current && hasFocus()) {
            // Around the caption, not through it.
            const QRect text = p.fontMetrics().boundingRect(r, Qt::AlignCenter, m_captions.at(i));
            p.setPen(QPen(m_fore, 1, Qt::DotLine));
            // The intersection keeps the focus frame inside the tab when the caption is wider than
            // it.
            p.drawRect(text.adjusted(-3, -1, 2, 0).intersected(r.adjusted(1, 1, -2, -1)));
        }
    }
}

void TabControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        for (int i = 0; i < tabCount(); ++i) {
            if (captionRect(i).contains(at)) {
                // Taken before setTab, which returns at once for the current tab, so that clicking
                // it still gives the control the focus.
                setFocus(Qt::MouseFocusReason);
                setTab(i);
                break;
            }
        }
    }
    FormControl::mousePressEvent(event);
}

void TabControl::keyPressEvent(QKeyEvent *event)
{
    // Keys a page's control leaves unused travel up to here, so the Ctrl combinations work from
    // inside a page. The arrows require the control's own focus.
    const bool control = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown))
        step = 1;
    else if (control && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp))
        step = -1;
    else if (hasFocus() && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down))
        step = 1;
    else if (hasFocus() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up))
        step = -1;
    if (step == 0 || tabCount() == 0) {
        FormControl::keyPressEvent(event);
        return;
    }
    // Adding tabCount() keeps the remainder from going negative: with 6 tabs, a step back from 0
    // gives 5, and a step on from 5 gives 0.
    setTab((m_tab + step + tabCount()) % tabCount());
    event->accept();
}
