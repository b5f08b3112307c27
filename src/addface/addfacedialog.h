#pragma once

#include "addface/addfacecontrols.h"
#include "addface/nameindex.h"
#include "rules/addfacerules.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

struct Platform;
class Session;
enum class MsgButtons;
enum class MsgIcon;
enum class MsgResult;

// The add-face dialog: adds one face to this run, either a face of the
// catalogue chosen from the name list, or a new face named in the name box
// and given as six picture files, which is also registered in the catalogue.
// It is modal and made anew for every opening.
class AddFaceDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 505;
    static constexpr int ClientHeight = 378;

    AddFaceDialog(Platform &platform, Session &session, QWidget *parent = nullptr);
    ~AddFaceDialog() override;

    // The main window's menu command 顔の追加: refuses an eleventh face,
    // otherwise shows the dialog with its list and returns once it closed.
    static void openFrom(Platform &platform, Session &session, QWidget *parent);
    // The command up to showing the dialog: nothing after the refusal, or
    // the loaded dialog with its list filled, centred on the screen.
    static std::unique_ptr<AddFaceDialog> load(Platform &platform, Session &session, QWidget *parent);

    // The catalogue's names into the list, newest record first.
    void fillList();

    AddFaceControls &controls() { return c; }
    // Whether this opening added a face to the run.
    bool faceAdded() const { return m_faceAdded; }

    // The dialog's own state: the run's folder, the paths typed into each
    // tab's box, the tab the last handler worked on, and ＯＫ's pass over
    // the six pictures.
    QString appFolder;
    std::array<QString, 7> typedPaths;
    int currentTab = 0;
    int16_t loopIndex = 0;

    // Handlers, public so that the window's wiring and tests can drive them.
    void onLoad();
    void onNameChanged();
    void onNameChosen();
    void onNewClicked();
    void onBrowseClicked(int index);
    void onViewClicked(int index);
    void onPathEdited(int index);
    void onOkClicked();
    void onCloseClicked();
    void onHelpClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void wire();
    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon);
    void message(const QString &text);
    void resetDialog();
    void emptyNameBox();
    // Whether 新規 may go on with the name; says why not.
    bool nameAccepted(const QString &name);
    void clearPreview(int tab);
    void pictureFailed(int tab);
    bool fileExists(const QString &path) const;
    CatalogueRow chosenRow() const;
    AddFaceRules::SixPaths boxPaths() const;
    void addCatalogued();
    void registerNew();

    Platform &m_platform;
    Session &m_session;
    AddFaceControls c;
    std::unique_ptr<CommonDialog> m_fileDialog;
    std::unique_ptr<CommonDialog> m_helpDialog;
    NameIndex m_names;
    // How many records the list was filled from: entry i is that row − i.
    int16_t m_listedCount = 0;
    bool m_faceAdded = false;
};
