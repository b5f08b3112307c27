#pragma once

#include "party/partyfaces.h"
#include "party/partysettings.h"
#include "rules/partyrules.h"

#include <QDialog>
#include <array>
#include <vector>

struct Platform;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Asks for the players' names, in the order they will play, the face the
// party is played on and how hard the blind is. It starts from the last
// party's names and options, and remembers these once accepted.
class PartySetupDialog : public QDialog
{
    Q_OBJECT
public:
    // helpFile: the help that ヘルプ opens at the party's topic.
    PartySetupDialog(Platform &platform, const std::vector<PartyFace> &faces, int preferredSlot,
                     const QString &helpFile, QWidget *parent = nullptr);

    QLineEdit *nameBox(int row) const { return m_names[size_t(row)]; }
    QComboBox *faceBox() const { return m_face; }
    QCheckBox *shuffledTrayBox() const { return m_shuffledTray; }
    QCheckBox *curtainBox() const { return m_curtain; }

    // The names once accepted, in turn order.
    const QStringList &names() const { return m_checked; }
    // The chosen face's slot.
    int slot() const;
    PartyOptions options() const;
    QPushButton *helpButton() const { return m_help; }

    // はじめる: accepts when the names will do, else says why and stays open.
    void tryAccept();

    // The faces to choose from, `preferredSlot`'s chosen (the first when
    // it is not among them).
    void setFaces(const std::vector<PartyFace> &faces, int preferredSlot);
    // 顔アルバム… beside the face list, which asks for the album.
    void offerAlbum();
    QPushButton *albumButton() const { return m_album; }

signals:
    void albumRequested();

private:
    Platform &m_platform;
    std::vector<PartyFace> m_faces;
    std::array<QLineEdit *, PartyRules::MaxPlayers> m_names {};
    QComboBox *m_face = nullptr;
    QCheckBox *m_shuffledTray = nullptr;
    QCheckBox *m_curtain = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_album = nullptr;
    QPushButton *m_begin = nullptr;
    // The faces' pictures in the list, as large as the dialog is drawn.
    int m_iconSide = 48;
    QString m_helpFile;
    QStringList m_checked;
};
