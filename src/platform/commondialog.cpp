#include "platform/commondialog.h"

#include <QFileDialog>

QString CommonDialog::pictureFilter()
{
    return QStringLiteral("全てのピクチャファイル|*.bmp;*.dib;*.gif;*.jpg|ビットマップ(*.bmp;*.dib)|*.bmp;*.dib|"
                          "GIFイメージ(*.gif)|*.gif|JPEGイメージ(*.jpg)|*.jpg");
}

QStringList CommonDialog::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        out << parts.at(i) + QStringLiteral(" (") + patterns + u')';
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
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(files.first());
}
