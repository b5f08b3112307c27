#include "platform/gamemessagebox.h"

#include "platform/accessiblemessagebox.h"
#include "platform/readingscale.h"
#include "platform/textlines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

GameMessageBox::GameMessageBox(QWidget *parent, const QString &text)
    : QMessageBox(parent)
    , m_plain(TextLines::shown(text))
{
    AccessibleMessageBox::installFactory();
    setTextFormat(Qt::PlainText);
    setText(TextLines::laidOut(text));
    if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(m_plain);
        // A mouse selection would copy the joiners; Ctrl+C copies the message.
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
}

void GameMessageBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_plain);
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void GameMessageBox::showEvent(QShowEvent *event)
{
    // At the size of the window it asks over, buttons and all: those are
    // only in place once the box is about to show.
    if (!m_scaled) {
        m_scaled = true;
        ReadingScale::apply(this, ReadingScale::of(parentWidget()));
    }
    QMessageBox::showEvent(event);
}
