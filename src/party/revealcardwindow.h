#pragma once

#include "party/revealcard.h"

#include <QDialog>

struct Platform;
class QLabel;
class QPushButton;

// A small window with one reveal card, to be saved as a picture or copied.
// It does not block the game: a flight goes on behind it.
class RevealCardWindow : public QDialog
{
    Q_OBJECT
public:
    RevealCardWindow(Platform &platform, const RevealCard &card, QWidget *parent = nullptr);

    const RevealCard &card() const { return m_card; }
    const QImage &image() const { return m_image; }

    // 保存…: the save dialog, then the PNG file.
    void save();
    // コピー: the card onto the clipboard.
    void copy();

    // What the window says under the card after saving or copying.
    QString status() const;
    QPushButton *saveButton() const { return m_save; }
    QPushButton *copyButton() const { return m_copy; }
    // リプレイ, when the card has its blind attempt.
    QPushButton *replayButton() const { return m_replay; }

signals:
    void replayRequested(const std::shared_ptr<const RoundReplay> &replay);

private:
    Platform &m_platform;
    RevealCard m_card;
    QImage m_image;
    QLabel *m_status = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_replay = nullptr;
};
