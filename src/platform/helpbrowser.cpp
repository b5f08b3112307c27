#include "platform/helpbrowser.h"

#include "platform/textlines.h"

#include <QMimeData>
#include <QTextDocumentFragment>

QMimeData *HelpBrowser::createMimeDataFromSelection() const
{
    // Plain text only: the rich copy would carry the joiners inside it.
    auto *data = new QMimeData;
    data->setText(TextLines::plain(textCursor().selection().toPlainText()));
    return data;
}
