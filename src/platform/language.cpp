/*
 * Decides which of two languages the game shows and holds the choice in g_current. choose() works
 * it out from arguments and environment without storing it; install() stores it, swaps the
 * translators and has the texts made again. current() and localisedFile() answer from the stored
 * value, which is Japanese until install() says otherwise.
 */
#include "platform/language.h"

#include "platform/translatedtext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

Language::Ui g_current = Language::Ui::Japanese;

std::optional<Language::Ui> fromOption(const QString &value)
{
    // The first two letters decide, in upper or lower case: "en", "EN_gb" and "English" all give
    // English.
    if (value.startsWith(QLatin1String("ja"), Qt::CaseInsensitive))
        return Language::Ui::Japanese;
    if (value.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
        return Language::Ui::English;
    return std::nullopt;
}

QString languageSuffix(Language::Ui ui)
{
    return ui == Language::Ui::English ? QStringLiteral("en") : QStringLiteral("ja");
}

}

namespace Language {

Ui fromLocaleName(const QString &locale)
{
    const QString name = locale.trimmed();
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")
        || name.startsWith(QLatin1String("C.")) || name.startsWith(QLatin1String("ja"), Qt::CaseInsensitive))
        return Ui::Japanese;
    return Ui::English;
}

Ui choose(const QStringList &arguments, const std::function<QString(const char *)> &environment)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        QString value;
        // The value is not skipped afterwards, so the next round looks at it as an argument too:
        // "--lang --lang=en" warns about "--lang=en" as a value, then reads it as an option and
        // gives English. A "--lang" at the very end has no value and is passed over.
        if (arg == QLatin1String("--lang") && i + 1 < arguments.size())
            value = arguments.at(i + 1);
        else if (arg.startsWith(QLatin1String("--lang=")))
            value = arg.mid(7);
        else
            continue;
        if (const std::optional<Ui> asked = fromOption(value))
            return *asked;
        // Quoted, so that an empty or spaced value shows for what it is.
        qWarning().noquote() << QStringLiteral("voduz: unknown language \"%1\" - use --lang ja or --lang en").arg(value);
    }
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QString value = environment(variable);
        // The first variable that is set settles it, even when it names no language: LC_ALL=C
        // beside LANG=en_US gives Japanese.
        if (!value.isEmpty())
            return fromLocaleName(value);
    }
    return Ui::Japanese;
}

void install(Ui ui)
{
    // Stored before the texts are made again, so that current() already gives the new language by
    // then.
    g_current = ui;
    auto *app = QCoreApplication::instance();
    // The translators of a language chosen before give way.
    static QList<QTranslator *> installed;
    for (QTranslator *old : std::as_const(installed)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    installed.clear();
    // Qt's own dialogs and buttons: English is Qt's source language.
    if (ui == Ui::Japanese) {
        auto *qt = new QTranslator(app);
        // Listed before loading, so that a translator whose file is missing is deleted by the next
        // install() as well.
        installed << qt;
        if (qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            qWarning().noquote() << "voduz: Qt's Japanese translations (qtbase_ja.qm, package "
                                    "qt6-translations-l10n) are missing; Qt's dialogs stay in English.";
    } else {
        auto *game = new QTranslator(app);
        installed << game;
        if (game->load(QStringLiteral(":/i18n/voduz_en.qm")))
            QCoreApplication::installTranslator(game);
        else
            qWarning().noquote() << "voduz: the English translation is missing from this build.";
    }
    // Comes last, because texts made again before the new translator is in place would miss its
    // translations.
    TranslatedText::retranslateAll();
}

Ui current()
{
    return g_current;
}

QString localisedFile(const QString &path, const std::function<bool(const QString &)> &exists)
{
    if (g_current == Ui::Japanese)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Cuts the ending and its dot: "RARORUZAD.HLP" has 13 characters, less 3 and 1 leaves the 9 of
    // "RARORUZAD". A name without an ending is kept whole, so "README" becomes "README.en".
    const QString stem = path.left(path.size() - suffix.size() - (suffix.isEmpty() ? 0 : 1));
    const QString localised = stem + u'.' + languageSuffix(g_current) + (suffix.isEmpty() ? QString() : u'.' + suffix);
    return exists(localised) ? localised : path;
}

}
