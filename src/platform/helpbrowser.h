#pragma once

#include "platform/plaintextmap.h"

#include <QTextBrowser>

// The help's page. Its lines are laid out with their phrases kept whole;
// what the reader copies, and what a screen reader reads, is the help as
// written (see AccessibleHelpBrowser).
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    // The page as written, and its offsets in the laid-out document.
    const PlainTextMap &plainText() const { return m_plain; }

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    PlainTextMap m_plain;
};
