#include "platform/helpviewer.h"

#include "platform/appfolder.h"
#include "platform/helpbrowser.h"
#include "platform/helpfile.h"
#include "platform/language.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

// A top-level window without a parent widget, so that closing or deleting
// the window that first asked for help leaves it alone. A modal dialog
// blocks every window but its own family, so the help window joins the
// family of the modal dialog on top (as a transient of it) whenever one
// would block it: help asked for from that dialog, or a dialog opened while
// the help is on screen, and it can still be read, scrolled and closed.
class HelpWindow : public QDialog
{
public:
    HelpWindow()
        : QDialog(nullptr, Qt::Window)
        , m_browser(new HelpBrowser(this))
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        resize(460, 520);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_browser);
    }

    HelpBrowser *browser() const { return m_browser; }

    // Stays in front of `owner` (a window of the game, or the modal dialog).
    void attachTo(QWidget *owner)
    {
        QWidget *top = owner ? owner->window() : nullptr;
        if (top == this)
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
            top = modal;
        winId(); // makes the window handle
        if (top)
            top->winId();
        windowHandle()->setTransientParent(top ? top->windowHandle() : nullptr);
    }

protected:
    bool event(QEvent *event) override
    {
        // Blocked by a modal dialog that opened after us: join its family
        // once the dialog's showing is over.
        if (event->type() == QEvent::WindowBlocked)
            QTimer::singleShot(0, this, [this]() { attachTo(QApplication::activeModalWidget()); });
        return QDialog::event(event);
    }

private:
    HelpBrowser *m_browser;
};

QtHelpViewer::~QtHelpViewer()
{
    delete m_window;
}

QWidget *QtHelpViewer::window() const
{
    return m_window;
}

void QtHelpViewer::showTopic(QWidget *parent, const QString &helpFile, int context)
{
    // The help in the language shown, when the folder has it.
    const QString resolved = AppFolderPaths::resolveIgnoringCase(helpFile);
    QFile file(Language::localisedFile(resolved, [](const QString &path) { return QFile::exists(path); }));
    QMap<int, HelpTopic> topics;
    if (file.open(QIODevice::ReadOnly))
        topics = HelpFile::parse(file.readAll());
    HelpTopic topic;
    if (topics.contains(context)) {
        topic = topics.value(context);
    } else {
        topic.title = QCoreApplication::translate("HelpViewer", "ヘルプ");
        topic.lines << QCoreApplication::translate("HelpViewer", "ヘルプファイル %1 が読み込めませんでした。").arg(helpFile);
    }
    if (!m_window) {
        m_window = new HelpWindow;
        // The contents line links every topic: "topic:n" shows topic n.
        m_window->browser()->setOpenLinks(false);
        QObject::connect(m_window->browser(), &QTextBrowser::anchorClicked, m_window, [this](const QUrl &url) {
            if (url.scheme() == QLatin1String("topic"))
                showTopic(m_window, m_helpFile, url.path().toInt());
        });
    }
    m_helpFile = helpFile;
    m_title = topic.title;
    m_window->setWindowTitle(QCoreApplication::translate("HelpViewer", "voduz ヘルプ - %1").arg(topic.title));
    m_window->browser()->setAccessibleName(topic.title);
    m_window->browser()->setHtml(HelpFile::contentsHtml(topics, context) + HelpFile::toHtml(topic));
    m_window->attachTo(parent);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
