// The smallest program that puts up a window like the game's: a main window
// with a menu bar over a 477 x 468 client area. It paints one frame and
// leaves a second later (unless given --stay), so the start-up runner
// measures it exactly as it measures the game: from outside, by the same
// detection of the first frame.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Client : public QWidget
{
public:
    explicit Client(bool stay)
        : m_stay(stay)
    {
        setFixedSize(477, 468);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(64, 64, 64));
        if (!m_painted && !m_stay) {
            m_painted = true;
            // Leave a moment for the observer to see the frame, then go.
            QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool m_stay;
    bool m_painted = false;
};

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(BAREQT_TITLE));
    QMenuBar *bar = window.menuBar();
    QMenu *game = bar->addMenu(QStringLiteral("ゲーム"));
    game->addAction(QStringLiteral("終了"), &app, &QCoreApplication::quit);
    QMenu *bgm = bar->addMenu(QStringLiteral("ＢＧＭ"));
    bgm->addAction(QStringLiteral("あり"));
    bgm->addAction(QStringLiteral("なし"));
    bar->addAction(QStringLiteral("ヘルプ"));
    // --stay keeps the window open (for the idle and memory baselines).
    window.setCentralWidget(new Client(app.arguments().contains(QStringLiteral("--stay"))));
    window.setFixedSize(window.sizeHint());
    window.show();
    return app.exec();
}
