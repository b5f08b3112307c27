/*
 * Builds the form that sets up a party and turns what was typed into a checked result. The
 * constructor fills the boxes from the stored names and options and hands the faces to setFaces,
 * which can be called again with another list. はじめる goes through tryAccept: the names are checked,
 * then names and options are stored, and only then does the dialog accept. Leaving by キャンセル stores
 * nothing.
 */
#include "party/partysetupdialog.h"

#include "forms/picture.h"
#include "party/partytexts.h"
#include "platform/commondialog.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "platform/readingscale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace PartyTexts;

// The order matters at the end: setFaces needs the face list, はじめる and m_iconSide, and the scale
// is applied last, when the whole layout is there to be fitted.
PartySetupDialog::PartySetupDialog(Platform &platform, const std::vector<PartyFace> &faces, int preferredSlot,
                                   const QString &helpFile, QWidget *parent)
    : QDialog(parent)
    , m_platform(platform)
    , m_faces(faces)
    , m_helpFile(helpFile)
{
    setObjectName(QStringLiteral("PartySetupDialog"));
    setWindowTitle(SetupTitle);
    // Drawn as large as the game behind it: read from the sofa on a television.
    const double scale = ReadingScale::of(parent);
    // Set before any picture is loaded, since setFaces shrinks the previews to it: 48 at scale 1,
    // 72 at scale 1.5.
    m_iconSide = int(std::lround(48 * scale));

    auto *prompt = new QLabel(TextLines::laidOut(SetupPrompt), this);
    prompt->setAccessibleName(SetupPrompt);
    prompt->setWordWrap(true);

    const QStringList lastNames = PartySettings::lastNames();
    auto *form = new QFormLayout;
    // Drawn larger, the names go in two columns, so that the dialog still
    // fits a television's height at the scene's scale.
    const int rows = scale > 1.0 ? (PartyRules::MaxPlayers + 1) / 2 : PartyRules::MaxPlayers;
    // With eight boxes in two columns there are four rows: i = 5 lands in row 1, its label in grid
    // column 2 and its box in column 3. In one column this grid stays empty and the form takes the
    // boxes.
    auto *names = new QGridLayout;
    for (int i = 0; i < PartyRules::MaxPlayers; ++i) {
        // value() gives an empty text past the end of the list, so fewer stored names leave the
        // remaining boxes blank.
        auto *box = new QLineEdit(lastNames.value(i), this);
        box->setObjectName(QStringLiteral("name%1").arg(i));
        box->setMaxLength(PartyRules::MaxNameLength);
        box->setAccessibleName(playerLabel(i + 1));
        m_names[size_t(i)] = box;
        if (rows == PartyRules::MaxPlayers) {
            form->addRow(playerLabel(i + 1), box);
            continue;
        }
        auto *label = new QLabel(playerLabel(i + 1), this);
        // The form ties its labels to their boxes by itself; in the grid it has to be done by
        // hand.
        label->setBuddy(box);
        names->addWidget(label, i % rows, 2 * (i / rows));
        names->addWidget(box, i % rows, 2 * (i / rows) + 1);
    }

    m_face = new QComboBox(this);
    m_face->setObjectName(QStringLiteral("face"));
    m_face->setAccessibleName(FaceLabel);
    m_face->setIconSize(QSize(m_iconSide, m_iconSide));
    m_album = new QPushButton(AlbumButton, this);
    m_album->setObjectName(QStringLiteral("album"));
    // Otherwise Enter would press this button instead of はじめる while it has the focus.
    m_album->setAutoDefault(false);
    m_album->hide();
    connect(m_album, &QPushButton::clicked, this, &PartySetupDialog::albumRequested);
    auto *faceRow = new QHBoxLayout;
    faceRow->addWidget(m_face, 1);
    faceRow->addWidget(m_album);
    form->addRow(FaceLabel, faceRow);

    const PartyOptions options = PartySettings::options();
    auto *harder = new QGroupBox(harderBlindHeading(), this);
    m_shuffledTray = new QCheckBox(shuffledTrayOption(), harder);
    m_shuffledTray->setObjectName(QStringLiteral("shuffledTray"));
    m_shuffledTray->setChecked(options.shuffledTray);
    m_curtain = new QCheckBox(curtainOption(), harder);
    m_curtain->setObjectName(QStringLiteral("curtain"));
    m_curtain->setChecked(options.curtain);
    auto *harderLayout = new QVBoxLayout(harder);
    harderLayout->addWidget(m_shuffledTray);
    harderLayout->addWidget(m_curtain);

    auto *buttons = new QDialogButtonBox(this);
    m_begin = buttons->addButton(Begin, QDialogButtonBox::AcceptRole);
    m_begin->setObjectName(QStringLiteral("begin"));
    m_begin->setDefault(true);
    buttons->addButton(PartyTexts::Cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    m_help = buttons->addButton(PartyTexts::Help, QDialogButtonBox::HelpRole);
    m_help->setObjectName(QStringLiteral("help"));
    // Goes to tryAccept and not straight to accept, so that names failing the check keep the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &PartySetupDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help opens beside the dialog, which stays open with what was typed.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this]() { m_platform.help.showTopic(this, m_helpFile, HelpTopic); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    // A layout made without a parent is owned only once it is added to another, so the unused grid
    // is deleted here.
    if (rows != PartyRules::MaxPlayers)
        layout->addLayout(names);
    else
        delete names;
    layout->addLayout(form);
    layout->addWidget(harder);
    layout->addWidget(buttons);

    setFaces(faces, preferredSlot);
    // Eight names and the options: on a screen shorter than the scene's
    // scale allows, a little smaller, so that はじめる stays on it.
    ReadingScale::apply(this, ReadingScale::fitting(this, parent, scale));
}

// Items go in in the order of m_faces, because slot() uses the list's current index to look up the
// face. The two must be changed together.
void PartySetupDialog::setFaces(const std::vector<PartyFace> &faces, int preferredSlot)
{
    m_faces = faces;
    m_face->clear();
    int preferred = 0;
    for (size_t i = 0; i < m_faces.size(); ++i) {
        // A preview that cannot be read leaves the face without a picture,
        // not out of the list.
        const QImage preview = Picture::load(m_faces[i].previewPath).value_or(QImage());
        QIcon icon;
        if (!preview.isNull())
            icon = QIcon(QPixmap::fromImage(preview.scaled(m_iconSide, m_iconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_face->addItem(icon, m_faces[i].name);
        if (m_faces[i].slot == preferredSlot)
            preferred = int(i);
    }
    m_face->setCurrentIndex(preferred);
    // With no faces the list has no current item, slot() gives -1 and a party cannot begin; a
    // later call with faces enables the button again.
    m_begin->setEnabled(!m_faces.empty());
}

void PartySetupDialog::offerAlbum()
{
    m_album->show();
}

int PartySetupDialog::slot() const
{
    const int i = m_face->currentIndex();
    if (i < 0 || size_t(i) >= m_faces.size())
        return -1;
    return m_faces[size_t(i)].slot;
}

void PartySetupDialog::tryAccept()
{
    QStringList typed;
    for (QLineEdit *box : m_names)
        typed << box->text();
    const PartyRules::Names checked = PartyRules::checkNames(typed);
    if (!checked.ok()) {
        m_platform.messageBox.show(this, checked.error, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    // Without a face the dialog stays open and nothing is stored, the names included.
    if (slot() < 0)
        return;
    // names() is empty until this point, and then holds the list the check returned rather than
    // the raw texts of the boxes.
    m_checked = checked.names;
    PartySettings::setLastNames(m_checked);
    PartySettings::setOptions(options());
    accept();
}

PartyOptions PartySetupDialog::options() const
{
    // In the order PartyOptions declares its fields: both are bool, so a swap would compile and
    // mix up the two options.
    return { m_shuffledTray->isChecked(), m_curtain->isChecked() };
}
