#pragma once

// The texts a window shows a player, each with the height its font draws
// at, to tell whether they can be read from across the room.

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace ShownTexts {

struct Text
{
    QString where;
    QString text;
    int height;
};

inline QList<Text> of(const QWidget *window)
{
    QList<Text> out;
    QList<const QWidget *> widgets { window };
    for (const QWidget *w : window->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        else if (auto *edit = qobject_cast<const QLineEdit *>(w))
            text = edit->text().isEmpty() ? QStringLiteral("(typed here)") : edit->text();
        else if (auto *combo = qobject_cast<const QComboBox *>(w))
            text = combo->currentText();
        else if (auto *group = qobject_cast<const QGroupBox *>(w))
            text = group->title();
        if (text.trimmed().isEmpty())
            continue;
        out.push_back({ QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName(), text,
                        QFontMetrics(w->font()).height() });
    }
    return out;
}

// The texts drawn under `least` pixels high, one a line; empty when none is.
inline QString under(const QList<Text> &texts, int least)
{
    QStringList small;
    for (const Text &t : texts)
        if (t.height < least)
            small << QStringLiteral("%1 \"%2\": %3 px").arg(t.where, t.text.left(30)).arg(t.height);
    return small.join(u'\n');
}

}
