#include "platform/commondialog.h"

#include "platform/recentfolders.h"

#include <QCoreApplication>
#include <QFileDialog>


QString CommonDialog::pictureFilter()
{
    // The four entries players know, in the order they know them, then the
    // kinds the game has learned to read since; the first entry gathers
    // them all. An entry's name shows its classic patterns, while JPEG
    // also lists the longer suffix cameras use. A new kind is one more row.
    struct Kind
    {
        QString name;
        QString shownPatterns;
        QStringList patterns;
    };
    const Kind rows[] {
        { QCoreApplication::translate("CommonDialog", "ビットマップ"), QStringLiteral("*.bmp;*.dib"),
          { QStringLiteral("*.bmp"), QStringLiteral("*.dib") } },
        { QCoreApplication::translate("CommonDialog", "GIFイメージ"), QStringLiteral("*.gif"), { QStringLiteral("*.gif") } },
        { QCoreApplication::translate("CommonDialog", "JPEGイメージ"), QStringLiteral("*.jpg"),
          { QStringLiteral("*.jpg"), QStringLiteral("*.jpeg") } },
        { QCoreApplication::translate("CommonDialog", "PNGイメージ"), QStringLiteral("*.png"), { QStringLiteral("*.png") } },
        { QCoreApplication::translate("CommonDialog", "WebPイメージ"), QStringLiteral("*.webp"), { QStringLiteral("*.webp") } },
    };
    QStringList all;
    QStringList entries;
    for (const Kind &kind : rows) {
        all += kind.patterns;
        entries << kind.name + u'(' + kind.shownPatterns + u')' << kind.patterns.join(u';');
    }
    entries.prepend(all.join(u';'));
    entries.prepend(QCoreApplication::translate("CommonDialog", "全てのピクチャファイル"));
    return entries.join(u'|');
}

QStringList CommonDialog::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        // An entry that already shows its patterns ("ビットマップ(*.bmp;*.dib)")
        // would show them twice.
        QString name = parts.at(i);
        if (const qsizetype open = name.indexOf(u'('); open > 0 && name.endsWith(u')'))
            name.truncate(open);
        out << name.trimmed() + QStringLiteral(" (") + patterns + u')';
    }
    return out;
}

void CommonDialog::ShowOpen(QWidget *parent)
{
    const std::optional<QString> chosen = m_chooser.chooseFile(parent, nameFilters(Filter));
    if (chosen)
        FileName = *chosen;
}

void CommonDialog::ShowHelp(QWidget *parent)
{
    if (HelpCommand == 1)
        m_help.showTopic(parent, HelpFile, HelpContext);
}

std::optional<QString> QtFileChooser::chooseFile(QWidget *parent, const QStringList &nameFilters)
{
    QFileDialog dialog(parent);
    // AnyFile: a typed name of a missing file is handed back as typed.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog.selectNameFilter(nameFilters.first());
    if (const QString last = RecentFolders::last(RecentFolders::Pictures); !last.isEmpty())
        dialog.setDirectory(last);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    RecentFolders::remember(RecentFolders::Pictures, files.first());
    return QDir::toNativeSeparators(files.first());
}
