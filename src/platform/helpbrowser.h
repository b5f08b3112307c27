#pragma once

#include <QTextBrowser>

// The help's page. Its lines are laid out with their phrases kept whole;
// what the reader copies is the help as written.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};
