#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Our help file: UTF-8 text. The first line is "VODUZ-HELP 1"; a line
// "[n] title" starts topic n; "## text" is a heading inside a topic; blank
// lines separate paragraphs.
struct HelpTopic
{
    QString title;
    QStringList lines;
};

class HelpFile
{
public:
    static QMap<int, HelpTopic> parse(const QByteArray &bytes);
    // The topic as rich text for the viewer.
    static QString toHtml(const HelpTopic &topic);
    // A line of links to every topic ("topic:n"), the current one in bold.
    static QString contentsHtml(const QMap<int, HelpTopic> &topics, int current);
};
