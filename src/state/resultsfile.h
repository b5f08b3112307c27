#pragma once

#include "platform/writewhole.h"
#include "state/partyresult.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <vector>

// The best party results of every face, kept beside the catalogue in a small
// JSON file. The file is only ever replaced whole (writeWhole), so a crash
// leaves the old file or the new one. A file that cannot be understood is
// renamed out of the way and kept, never written over. Two copies of the
// game sharing the folder may end a party at once: tonight's results go in
// under a lock beside the file (party-results.json.lock), read again first.
class ResultsFile
{
public:
    // The best results of each face, best first, under the face's key.
    using Table = std::map<QString, std::vector<PartyResult>>;

    static inline const QString FileName = QStringLiteral("party-results.json");
    // A face keeps this many of its best results.
    static constexpr int Keep = 5;
    // Far beyond any real file (a face's five results take about 150 bytes):
    // anything larger is not ours and is not read into memory.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr int MaxNameLength = 64;

    // folder is where the file lives, without a trailing separator.
    explicit ResultsFile(const QString &folder);

    QString path() const;

    static QByteArray encode(const Table &table);
    // The table, or nothing with the reason in *why when the bytes are not a
    // results file of ours (or hold a result no game could have written).
    static std::optional<Table> decode(const QByteArray &bytes, QString *why = nullptr);

    // A face's best results after tonight's: best score first; among equal
    // scores the earlier result keeps the higher place, tonight's among
    // themselves in the order given. Only the first `keep` stay.
    static std::vector<PartyResult> merge(const std::vector<PartyResult> &best,
                                          const std::vector<PartyResult> &tonight, int keep = Keep);

    // Results kept under a face's former key join those under its key (as
    // merge ranks them, the earlier first among equals), and the former key
    // goes. Nothing changes when there are none.
    static void adoptFormer(Table &table, const QString &key, const QString &formerKey, int keep = Keep);

    struct Loaded
    {
        enum class Status {
            Read,      // the file's results (or none, when there is no file)
            SetAside,  // the file was damaged and now lies at setAsidePath; no results
            Unusable,  // the file could not be read or moved: it must not be written over
        };
        Status status = Status::Read;
        Table table;
        QString setAsidePath;
        QString reason;
    };
    // Reads the file. A damaged one is moved to a name of its own beside it
    // (party-results.damaged-<date>.json), so that nothing in it is lost.
    // Without setAsideDamaged, a damaged file is left where it is and reads
    // as Unusable.
    Loaded load(bool setAsideDamaged = true) const;

    // Tonight's results of a face join its best ones in the file (results
    // under formerKey move to key first): holding the file's lock, the file
    // is read again, merged and written whole, so that a result another copy
    // of the game kept a moment ago stays. The face's best results come back
    // even when they could not be kept.
    struct Kept
    {
        Loaded loaded;                // how the file was found
        std::vector<PartyResult> best; // the face's best, tonight's included
        bool saved = false;
        QString error;                // why not saved, in English
        WholeFile::Failure failure = WholeFile::Failure::None;
    };
    Kept keep(const QString &key, const QString &formerKey, const std::vector<PartyResult> &tonight) const;
    // How long keep waits for another copy of the game to finish its own.
    static constexpr int LockWaitMs = 2000;

    // Replaces the file with the table; false with the reason on failure,
    // in which case the file on disk is as it was. A table too large to be
    // read back is not written.
    bool save(const Table &table, QString *error = nullptr, WholeFile::Failure *failure = nullptr) const;

private:
    QString setAsideName() const;

    QString m_folder;
};
