#pragma once

#include "replay/roundreplay.h"
#include "replay/replayrenderer.h"

#include <QDialog>
#include <QFutureWatcher>
#include <memory>
#include <optional>

struct Platform;
class QLabel;
class QProgressBar;
class QPushButton;
class ReplayView;

// A round's blind attempt played again, with its animated keepsake: saved
// as a GIF file or copied (the file and the final picture). The keepsake is
// made on a worker, with a progress bar and a stop button, and the window
// never waits for it; a keepsake made once is reused for the next save or
// copy. It does not block the game.
class ReplayWindow : public QDialog
{
    Q_OBJECT
public:
    ReplayWindow(Platform &platform, std::shared_ptr<const RoundReplay> replay, QWidget *parent = nullptr);
    ~ReplayWindow() override;

    const RoundReplay &replay() const { return *m_replay; }
    ReplayView *view() const { return m_view; }
    QString heading() const;
    QString status() const;

    // GIF アニメで保存…: the save dialog, then the file.
    void save();
    // コピー: the file (made in the cache folder) and the last picture.
    void copy();
    // 中止: the keepsake being made is dropped.
    void stopMaking();
    bool making() const { return m_watcher.isRunning(); }

    QPushButton *watchAgainButton() const { return m_watchAgain; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *stopButton() const { return m_stop; }
    QProgressBar *progress() const { return m_progress; }

    // Where copied keepsakes are kept: the newest few, the older ones go.
    static QString copyFolder();
    static constexpr int CopiesKept = 8;

signals:
    // A keepsake was made and written (or failed, or was stopped).
    void keepsakeDone();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Purpose { Save, Copy };
    void make(Purpose purpose, const QString &path);
    void made();
    void deliver(Purpose purpose, const QString &path, const QByteArray &gif);
    void setMaking(bool making);
    void setStatus(const QString &text);
    QString suggestedName() const;

    Platform &m_platform;
    std::shared_ptr<const RoundReplay> m_replay;
    std::optional<ReplayRenderer::Reveal> m_reveal;
    ReplayView *m_view = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_speed = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_watchAgain = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_stop = nullptr;
    QFutureWatcher<QByteArray> m_watcher;
    Purpose m_purpose = Purpose::Save;
    QString m_target;
    // The keepsake once made, and the picture it ends on.
    QByteArray m_gif;
    QImage m_lastFrame;
};
