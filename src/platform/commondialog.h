#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The platform's picture chooser: returns the full path the player chose or
// typed (a missing file comes back as typed), or nothing on cancel.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual std::optional<QString> chooseFile(QWidget *parent, const QStringList &nameFilters) = 0;
};

class QtFileChooser : public FileChooser
{
public:
    std::optional<QString> chooseFile(QWidget *parent, const QStringList &nameFilters) override;
};

// Shows a help file at a topic given by its context number.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showTopic(QWidget *parent, const QString &helpFile, int context) = 0;
};

// One dialog instance of a window: it remembers the last file chosen through
// it, which is what a cancelled dialog returns.
class CommonDialog
{
public:
    CommonDialog(FileChooser &chooser, HelpViewer &help) : m_chooser(chooser), m_help(help) { }

    // The picture filter as entry|patterns pairs: one list for every
    // window that opens a picture.
    static QString pictureFilter();
    // The same filter as Qt name filters ("entry (pattern pattern)").
    static QStringList nameFilters(const QString &filter);

    QString Filter;
    QString FileName;
    QString HelpFile;
    int HelpContext = 0;
    int HelpCommand = 0;

    void ShowOpen(QWidget *parent);
    void ShowHelp(QWidget *parent);

private:
    FileChooser &m_chooser;
    HelpViewer &m_help;
};
