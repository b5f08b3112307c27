#include "platform/savefilechooser.h"

#include "platform/recentfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>

std::optional<QString> QtSaveFileChooser::chooseSaveFile(QWidget *parent, const QString &suggestedPath,
                                                         const QStringList &nameFilters, const QString &defaultSuffix)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The same dialog as the picture chooser, so that it looks alike on
    // every desktop and can be driven the same way.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(nameFilters);
    if (!nameFilters.isEmpty())
        dialog.selectNameFilter(nameFilters.first());
    dialog.setDefaultSuffix(defaultSuffix);
    // The suggested name, in the folder the player saved to last time.
    QString suggested = suggestedPath;
    if (const QString last = RecentFolders::last(RecentFolders::Cards); !last.isEmpty())
        suggested = QDir(last).filePath(QFileInfo(suggestedPath).fileName());
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    RecentFolders::remember(RecentFolders::Cards, files.first());
    return QDir::toNativeSeparators(files.first());
}
