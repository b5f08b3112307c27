#pragma once

#include <QMessageBox>

// A message box of the game: it draws the message with its phrases kept
// whole, while a screen reader, a braille display and Ctrl+C get the
// message as written, without the joiners that hold the phrases together.
class GameMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    // `text`: lines joined by a lone CR.
    GameMessageBox(QWidget *parent, const QString &text);

    // The message as read and copied: each CR a line feed, nothing added.
    QString plainText() const { return m_plain; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_plain;
    bool m_scaled = false;
};
