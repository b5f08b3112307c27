#include "platform/helpviewer.h"

#include "platform/appfolder.h"
#include "platform/helpfile.h"

#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

QtHelpViewer::~QtHelpViewer()
{
    delete m_window;
}

void QtHelpViewer::showTopic(QWidget *parent, const QString &helpFile, int context)
{
    QFile file(AppFolderPaths::resolveIgnoringCase(helpFile));
    QMap<int, HelpTopic> topics;
    if (file.open(QIODevice::ReadOnly))
        topics = HelpFile::parse(file.readAll());
    HelpTopic topic;
    if (topics.contains(context)) {
        topic = topics.value(context);
    } else {
        topic.title = QStringLiteral("ヘルプ");
        topic.lines << QStringLiteral("ヘルプファイル %1 が読み込めませんでした。").arg(helpFile);
    }
    if (!m_window) {
        m_window = new QDialog(parent, Qt::Window);
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->resize(460, 520);
        auto *layout = new QVBoxLayout(m_window);
        m_browser = new QTextBrowser(m_window);
        layout->addWidget(m_browser);
    }
    m_title = topic.title;
    m_window->setWindowTitle(QStringLiteral("voduz ヘルプ - ") + topic.title);
    m_browser->setHtml(HelpFile::toHtml(topic));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
