/*
 * Reads help bytes into topics keyed by number, and turns topics into rich text for display. The
 * map from parse() feeds contentsHtml(), and one topic out of it feeds toHtml(). Titles and lines
 * stay unescaped in the map; escaping happens when the HTML is built.
 */
#include "platform/helpfile.h"

#include "platform/textlines.h"

#include <QRegularExpression>

QMap<int, HelpTopic> HelpFile::parse(const QByteArray &bytes)
{
    QMap<int, HelpTopic> topics;
    const QString text = QString::fromUtf8(bytes);
    QStringList lines = text.split(u'\n');
    if (lines.isEmpty() || !lines.first().trimmed().startsWith(QLatin1String("VODUZ-HELP")))
        return topics;
    static const QRegularExpression start(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    HelpTopic *current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QRegularExpressionMatch m = start.match(line);
        if (m.hasMatch()) {
            // A number met twice reuses its topic: the later title replaces the first, and the
            // lines that follow are added to those already there.
            current = &topics[m.captured(1).toInt()];
            current->title = m.captured(2).trimmed();
            continue;
        }
        // Lines between the signature and the first topic start belong to no topic and are
        // dropped.
        if (current)
            current->lines << line;
    }
    for (HelpTopic &t : topics) {
        while (!t.lines.isEmpty() && t.lines.last().trimmed().isEmpty())
            t.lines.removeLast();
    }
    return topics;
}

QString HelpFile::toHtml(const HelpTopic &topic)
{
    QString html = QStringLiteral("<h2>") + topic.title.toHtmlEscaped() + QStringLiteral("</h2>");
    QString para;
    auto flush = [&]() {
        if (!para.isEmpty())
            html += QStringLiteral("<p>") + para + QStringLiteral("</p>");
        para.clear();
    };
    for (const QString &line : topic.lines) {
        if (line.trimmed().isEmpty()) {
            flush();
        } else if (line.startsWith(QLatin1String("## "))) {
            flush();
            html += QStringLiteral("<h3>") + line.mid(3).toHtmlEscaped() + QStringLiteral("</h3>");
        } else {
            if (!para.isEmpty())
                para += QStringLiteral("<br>");
            // Phrases are joined before escaping, so that the breaks are judged on the characters
            // as written and not on the letters of an HTML entity.
            para += TextLines::keepPhrasesWhole(line).toHtmlEscaped();
        }
    }
    flush();
    return html;
}

QString HelpFile::contentsHtml(const QMap<int, HelpTopic> &topics, int current)
{
    if (topics.size() < 2)
        return QString();
    QStringList links;
    for (auto it = topics.cbegin(); it != topics.cend(); ++it) {
        const QString title = it->title.toHtmlEscaped();
        // The title goes in last, so a "%1" or "%2" inside it stays as written.
        links << (it.key() == current ? QStringLiteral("<b>%1</b>").arg(title)
                                      : QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(it.key()).arg(title));
    }
    return QStringLiteral("<p>") + links.join(QStringLiteral(" | ")) + QStringLiteral("</p><hr>");
}
