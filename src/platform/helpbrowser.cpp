#include "platform/helpbrowser.h"

#include "platform/accessiblehelpbrowser.h"
#include "platform/textlines.h"

#include <QMimeData>
#include <QTextDocumentFragment>

HelpBrowser::HelpBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    AccessibleHelpBrowser::installFactory();
    // Connected after the text control's own handler, which tells assistive
    // technologies of the change: until this runs, m_plain still holds the
    // page before the change, which is what their offsets refer to.
    connect(document(), &QTextDocument::contentsChange, this, [this]() { m_plain = PlainTextMap::of(document()); });
}

QMimeData *HelpBrowser::createMimeDataFromSelection() const
{
    // Plain text only: the rich copy would carry the joiners inside it.
    auto *data = new QMimeData;
    data->setText(TextLines::plain(textCursor().selection().toPlainText()));
    return data;
}
