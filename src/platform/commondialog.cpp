#include "platform/commondialog.h"

#include "platform/recentfolders.h"

#include <QCoreApplication>
#include <QFileDialog>

#include <vector>

QString CommonDialog::pictureFilter(Kinds kinds)
{
    // Every kind of picture the game reads, one row a kind; the first entry
    // gathers them all. A new kind is one more row.
    struct Kind
    {
        QString name;
        QStringList patterns;
    };
    std::vector<Kind> rows {
        { QCoreApplication::translate("CommonDialog", "ビットマップ"), { QStringLiteral("*.bmp"), QStringLiteral("*.dib") } },
        { QCoreApplication::translate("CommonDialog", "PNGイメージ"), { QStringLiteral("*.png") } },
        { QCoreApplication::translate("CommonDialog", "JPEGイメージ"), { QStringLiteral("*.jpg"), QStringLiteral("*.jpeg") } },
        { QCoreApplication::translate("CommonDialog", "GIFイメージ"), { QStringLiteral("*.gif") } },
    };
    // The editor fits a photo of any size; the faces of the catalogue are
    // the game's own pictures.
    if (kinds == Kinds::WithPhotos)
        rows.push_back({ QCoreApplication::translate("CommonDialog", "WebPイメージ"), { QStringLiteral("*.webp") } });
    QStringList all;
    QStringList entries;
    for (const Kind &kind : rows) {
        all += kind.patterns;
        entries << kind.name << kind.patterns.join(u';');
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
