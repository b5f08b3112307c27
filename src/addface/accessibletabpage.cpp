/*
 * Presents a page of the tab control as the tab that leads to it. Caption, rectangle, selection
 * and focus are taken from the tab control, because the page widget knows none of them; index()
 * links the two by searching for the page among the control's pages on each call.
 */
#include "addface/accessibletabpage.h"

#include "addface/tabcontrol.h"

AccessibleTabPage::AccessibleTabPage(QWidget *page, TabControl *tabs)
    : QAccessibleWidget(page, QAccessible::PageTab)
    , m_tabs(tabs)
{
}

int AccessibleTabPage::index() const
{
    for (int i = 0; i < m_tabs->tabCount(); ++i)
        if (m_tabs->page(i) == widget())
            return i;
    return -1;
}

QString AccessibleTabPage::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return m_tabs->TabCaption(index());
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleTabPage::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // A page that is not current is hidden, so the base state would report its tab as invisible.
    // The control's own visibility replaces that.
    s.invisible = !m_tabs->isVisible();
    s.offscreen = s.invisible;
    s.selectable = true;
    // The first test keeps a page not yet listed, with index -1, from counting as selected.
    s.selected = index() >= 0 && m_tabs->tab() == index();
    s.focusable = m_tabs->focusPolicy() != Qt::NoFocus;
    s.focused = s.selected && m_tabs->hasFocus();
    return s;
}

// A page not yet listed borrows the first tab's rectangle.
QRect AccessibleTabPage::rect() const
{
    // Where its caption is: what a pointer would click.
    const QRect caption = m_tabs->captionRect(qMax(0, index()));
    return QRect(m_tabs->mapToGlobal(caption.topLeft()), caption.size());
}

QStringList AccessibleTabPage::actionNames() const
{
    return { pressAction() };
}

void AccessibleTabPage::doAction(const QString &actionName)
{
    if (actionName == pressAction() && m_tabs->isEnabled())
        m_tabs->setTab(index());
}
