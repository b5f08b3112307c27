#pragma once

#include "platform/commondialog.h"

#include <QPointer>

class HelpWindow;

// Shows a topic of our help file in a window of its own, beside the game.
// The window belongs to the viewer, not to the window that asked first, and
// it stays usable while a modal dialog is open (see HelpWindow).
class QtHelpViewer : public HelpViewer
{
public:
    ~QtHelpViewer() override;
    void showTopic(QWidget *parent, const QString &helpFile, int context) override;

    // The text shown last, and the window showing it, for checks.
    QString shownTitle() const { return m_title; }
    QWidget *window() const;

private:
    QPointer<HelpWindow> m_window;
    QString m_title;
    QString m_helpFile;
};
