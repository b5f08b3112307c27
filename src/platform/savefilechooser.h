#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The platform's save dialog: offers a suggested full path and returns the
// path the player settled on (a name typed without an ending gets
// defaultSuffix), or nothing on cancel. Asking before writing over an
// existing file is the dialog's business.
class SaveFileChooser
{
public:
    virtual ~SaveFileChooser() = default;
    virtual std::optional<QString> chooseSaveFile(QWidget *parent, const QString &suggestedPath,
                                                  const QStringList &nameFilters, const QString &defaultSuffix) = 0;
};

class QtSaveFileChooser : public SaveFileChooser
{
public:
    std::optional<QString> chooseSaveFile(QWidget *parent, const QString &suggestedPath,
                                          const QStringList &nameFilters, const QString &defaultSuffix) override;
};
