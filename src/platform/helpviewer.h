#pragma once

#include "platform/commondialog.h"

#include <QPointer>

class QDialog;
class QTextBrowser;

// Shows a topic of our help file in a window of its own, beside the game.
class QtHelpViewer : public HelpViewer
{
public:
    ~QtHelpViewer() override;
    void showTopic(QWidget *parent, const QString &helpFile, int context) override;

    // The text shown last, for checks.
    QString shownTitle() const { return m_title; }

private:
    QPointer<QDialog> m_window;
    QTextBrowser *m_browser = nullptr;
    QString m_title;
};
