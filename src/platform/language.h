#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The language the game speaks. Japanese is the game's own: its texts are
// the sources, shown as they are, with Qt's own dialogs in Japanese beside
// them. English comes from the translations built into the game.
namespace Language {

enum class Ui { Japanese, English };

// The language asked for by "--lang en" / "--lang=ja" among the arguments,
// else by the locale of messages (LC_ALL, then LC_MESSAGES, then LANG).
// No locale, C or POSIX is the game as it always was: Japanese; a Japanese
// locale is Japanese; any other language reads English.
Ui choose(const QStringList &arguments, const std::function<QString(const char *)> &environment);
Ui fromLocaleName(const QString &locale);

// Installs the translators of `ui` into the running application and makes
// every fixed text again in that language. Missing translations of Qt's own
// are only warned about: the game plays without them.
void install(Ui ui);
Ui current();

// The file name `path` in the language shown, when a translated sibling
// exists ("RARORUZAD.HLP" -> "RARORUZAD.en.HLP"); else `path` itself.
QString localisedFile(const QString &path, const std::function<bool(const QString &)> &exists);

}
