#pragma once

#include "state/catalogue.h"
#include "state/partrecords.h"
#include "state/runstate.h"
#include "state/screens.h"

#include <QString>
#include <cstdint>

// Everything the run shares between the main window, the face editor and
// the add-face dialog: the face slots, the editor's part records and the
// catalogue. main() owns the one session; windows and controllers hold a
// reference and never a copy.
class Session
{
public:
    // appFolder without a trailing separator (the platform's folder rule).
    explicit Session(const QString &appFolder);

    // The application folder without a trailing separator: data files are
    // this followed by a name that begins with a separator.
    const QString &appFolder() const { return m_appFolder; }
    QString dataPath(const QString &name) const { return m_appFolder + name; }
    // The pictures of sample face `sample` (0 or 1) in the application folder.
    FaceFiles sampleFaceFiles(int sample) const;

    RunState run;
    PartRecords parts;
    Catalogue catalogue;

    // The application folder is the shipped one, which cannot be written,
    // because no folder of the player's own could be made.
    bool noPerUserFolder = false;

    // The preview entry of the face chosen (2k for face k); the model of
    // play knows which face a round is played on.
    int16_t SelIndex = 0;

    // The screen showing in the main window.
    Screens screens;

    static constexpr int previewEntry(int slot) { return 2 * slot; }
    static constexpr int playEntry(int slot) { return 2 * slot + 1; }
    // The next face's preview, back to the first after the last face.
    void nextPreview();
    // Entry i of a slot array, or nothing outside the arrays.
    static QString entry(const std::array<QString, RunState::EntryCount> &entries, int index);
    // The catalogue row whose targets score the face at a play entry, or 0.
    int16_t recordNoAt(int index) const;
    // Catalogue row r, column c, or nothing when there is no such cell.
    QString catalogueField(int row, int column) const;

    // Start-up: the run state as the game begins.
    void begin();

private:
    QString m_appFolder;
};
