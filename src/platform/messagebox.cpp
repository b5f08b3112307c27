/*
 * Shows a message in a modal Qt box and turns the player's answer into a MsgResult. show() sets up
 * icon, buttons and captions on a box of its own, then waits in exec() until the box is closed.
 * The box lives on the stack and is gone when show() returns.
 */
#include "platform/messagebox.h"

#include "platform/gamemessagebox.h"
#include "platform/textlines.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

#include <utility>

QString MessageBoxService::displayText(const QString &text)
{
    return TextLines::shown(text);
}

MsgResult QtMessageBoxService::show(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon)
{
    GameMessageBox box(parent, text);
    box.setWindowTitle(title());
    // Neither this switch nor the next has a default, so a value added to MsgIcon or MsgButtons
    // needs its own case.
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    // The game's own words on its buttons, without the mnemonics Qt adds.
    const std::pair<QMessageBox::StandardButton, QString> captions[] {
        { QMessageBox::Ok, QCoreApplication::translate("MessageBox", "OK") },
        { QMessageBox::Cancel, QCoreApplication::translate("MessageBox", "キャンセル") },
        { QMessageBox::Yes, QCoreApplication::translate("MessageBox", "はい") },
        { QMessageBox::No, QCoreApplication::translate("MessageBox", "いいえ") },
    };
    // Has to follow setStandardButtons(), which makes the buttons. button() gives null for one the
    // box lacks, so the same table serves all three sets.
    for (const auto &[which, caption] : captions) {
        if (QAbstractButton *button = box.button(which))
            button->setText(caption);
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: break;
    }
    // Closing a Yes/No box by other means counts as No, an OK/Cancel box as Cancel.
    if (buttons == MsgButtons::YesNo && box.clickedButton() == nullptr)
        return MsgResult::No;
    if (buttons == MsgButtons::OkCancel && box.clickedButton() == nullptr)
        return MsgResult::Cancel;
    // Reached by the OK button, and by an OK-only box however it was closed, since that has one
    // answer to give.
    return MsgResult::Ok;
}
