#pragma once

#include "forms/formcontrol.h"

#include <QColor>
#include <QStringList>
#include <vector>

// A tabbed dialog control: a strip of captions in rows above one page per
// tab. Each tab's controls are children of its page, which covers the whole
// control, so they are placed from the control's top-left corner, strip
// included; only the current tab's page is shown. A click on a caption, or
// Ctrl+Tab, Ctrl+Shift+Tab and the arrow keys while it has the focus,
// change the current tab.
class TabControl : public FormControl
{
    Q_OBJECT
public:
    TabControl(const QString &name, QWidget *parent, const QStringList &captions, int tabsPerRow, int tabHeight);

    int tab() const { return m_tab; }
    void setTab(int tab);
    int tabCount() const { return int(m_pages.size()); }
    QString TabCaption(int tab) const { return m_captions.value(tab); }
    QWidget *page(int tab) const { return m_pages.at(size_t(tab)); }

    // back fills the current tab and the page; fore draws the frame and the
    // current caption, and fills the other tabs, whose captions are in back.
    void setColours(const QColor &back, const QColor &fore);
    QColor backColor() const { return m_back; }
    QColor foreColor() const { return m_fore; }

    QRect captionRect(int tab) const;
    int stripHeight() const;

signals:
    void tabChanged(int tab);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QStringList m_captions;
    std::vector<QWidget *> m_pages;
    int m_tabsPerRow;
    int m_tabHeight;
    int m_tab = 0;
    QColor m_back = Qt::white;
    QColor m_fore = Qt::black;
};
