#include "party/partysettings.h"

#include "rules/partyrules.h"

#include <QSettings>

namespace PartySettings {

namespace {

// The game's settings, named here rather than by the application object, so
// that they are the same file whoever asks.
QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("voduz"), QStringLiteral("voduz"));
}

const QString NamesKey = QStringLiteral("party/names");
const QString ShuffledTrayKey = QStringLiteral("party/shuffledTray");
const QString CurtainKey = QStringLiteral("party/curtain");

}

QStringList lastNames()
{
    QStringList names;
    // A hand-edited file may hold anything: only short texts, and no more
    // than the dialog has boxes for.
    for (const QString &name : settings().value(NamesKey).toStringList()) {
        if (names.size() < PartyRules::MaxPlayers && name.size() <= PartyRules::MaxNameLength)
            names << name;
    }
    return names;
}

void setLastNames(const QStringList &names)
{
    QVariantList values;
    for (const QString &name : names)
        values << name;
    settings().setValue(NamesKey, values);
}

PartyOptions options()
{
    const QSettings s = settings();
    PartyOptions o;
    o.shuffledTray = s.value(ShuffledTrayKey, false).toBool();
    o.curtain = s.value(CurtainKey, false).toBool();
    return o;
}

void setOptions(const PartyOptions &options)
{
    QSettings s = settings();
    s.setValue(ShuffledTrayKey, options.shuffledTray);
    s.setValue(CurtainKey, options.curtain);
}

}
