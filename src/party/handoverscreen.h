#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Between two players of a party: the whole game area says whose turn is
// next, and the round waits for that player's own click on はじめる, so the
// mouse and the keyboard change hands before anything can be dragged.
class HandOverScreen : public QWidget
{
    Q_OBJECT
public:
    explicit HandOverScreen(QWidget *surface);

    // Shows the screen for this player over the whole surface, the start
    // button ready for the keyboard.
    void showFor(const QString &player);
    QString heading() const;
    QPushButton *startButton() const { return m_start; }

signals:
    void started();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_heading = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_start = nullptr;
};
