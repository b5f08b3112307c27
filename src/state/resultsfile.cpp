/*
 * Keeps the party results as one JSON file holding a ranked list per face key. keep is the whole
 * round: it takes the lock, loads the table, moves results from a face's former key, merges in
 * tonight's and saves. decode accepts a file entirely or not at all, and load turns a refusal into
 * a status that decides whether keep may write. Because the table is read again under the lock,
 * results another copy has just saved are merged with, not lost.
 */
#include "state/resultsfile.h"

#include "platform/writewhole.h"
#include "state/folderlock.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

const QString Format = QStringLiteral("voduz-party-results");
constexpr int Version = 1;

// Whole seconds only: a date with milliseconds reads back slightly earlier, so the decoded result
// no longer equals the one that was encoded.
QString dateText(const QDateTime &date)
{
    return date.toString(Qt::ISODate);
}

// Refuses blank names, names over MaxNameLength UTF-16 units and names with control characters
// such as a tab or line break. One such name in the file makes decode refuse all of it, so names
// must meet this rule before they reach save.
bool plainName(const QString &name)
{
    if (name.trimmed().isEmpty() || name.size() > ResultsFile::MaxNameLength)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Sets *why on each refusal without testing the pointer, so the caller must pass one; decode hands
// in its own string.
std::optional<PartyResult> decodeResult(const QJsonValue &value, QString *why)
{
    if (!value.isObject()) {
        *why = QStringLiteral("a result is not an object");
        return std::nullopt;
    }
    const QJsonObject o = value.toObject();
    const QJsonValue name = o.value(QLatin1String("name"));
    const QJsonValue score = o.value(QLatin1String("score"));
    const QJsonValue date = o.value(QLatin1String("date"));
    if (!name.isString() || !plainName(name.toString())) {
        *why = QStringLiteral("a result without a proper player name");
        return std::nullopt;
    }
    // A missing or non-number score becomes -1 and fails the range. 72.5 differs from its floor,
    // 72, and is refused as well; what passes fits int16_t without loss.
    const double s = score.toDouble(-1);
    if (!score.isDouble() || s != std::floor(s) || s < 0 || s > 100) {
        *why = QStringLiteral("a score that is not a whole number from 0 to 100");
        return std::nullopt;
    }
    const QDateTime when = QDateTime::fromString(date.toString(), Qt::ISODate);
    if (!date.isString() || !when.isValid()) {
        *why = QStringLiteral("a result without a proper date");
        return std::nullopt;
    }
    return PartyResult { name.toString(), static_cast<int16_t>(s), when };
}

}

ResultsFile::ResultsFile(const QString &folder)
    : m_folder(folder)
{
}

QString ResultsFile::path() const
{
    return m_folder + QLatin1Char('/') + FileName;
}

// Writes each list in the order given, so the ranking made by merge is the order in the file.
// Names and scores are not checked here, though decode will check them on the next load.
QByteArray ResultsFile::encode(const Table &table)
{
    QJsonObject faces;
    for (const auto &[key, results] : table) {
        QJsonArray list;
        for (const PartyResult &r : results) {
            list.append(QJsonObject { { QStringLiteral("name"), r.player },
                                      { QStringLiteral("score"), int(r.score) },
                                      { QStringLiteral("date"), dateText(r.date) } });
        }
        faces.insert(key, list);
    }
    const QJsonObject root { { QStringLiteral("format"), Format },
                             { QStringLiteral("version"), Version },
                             { QStringLiteral("faces"), faces } };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The first fault anywhere refuses the whole file. A partial table would be dangerous: keep would
// save it again and the skipped results would be gone. why may be null.
std::optional<ResultsFile::Table> ResultsFile::decode(const QByteArray &bytes, QString *why)
{
    QString reason;
    auto fail = [&](const QString &text) {
        if (why)
            *why = text;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return fail(error.errorString() + QStringLiteral(" at byte ") + QString::number(error.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("not a results file"));
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("format")).toString() != Format)
        return fail(QStringLiteral("not a results file"));
    // A missing or non-numeric version reads as -1, so it is refused here too.
    if (root.value(QLatin1String("version")).toDouble(-1) != Version)
        return fail(QStringLiteral("a results file of another version"));
    const QJsonValue faces = root.value(QLatin1String("faces"));
    if (!faces.isObject())
        return fail(QStringLiteral("no faces"));
    Table table;
    const QJsonObject byFace = faces.toObject();
    for (auto it = byFace.begin(); it != byFace.end(); ++it) {
        if (it.key().isEmpty() || !it.value().isArray())
            return fail(QStringLiteral("a face without a list of results"));
        std::vector<PartyResult> results;
        for (const QJsonValue &value : it.value().toArray()) {
            std::optional<PartyResult> r = decodeResult(value, &reason);
            if (!r)
                return fail(reason);
            results.push_back(*r);
        }
        table[it.key()] = std::move(results);
    }
    return table;
}

// Ranks by score, highest first, then by earlier date. With best 90 and 70, tonight 80 and keep 2,
// the result is 90, 80. The stable sort leaves best ahead of tonight when score and date are both
// equal, so argument order matters. A negative keep drops nothing.
std::vector<PartyResult> ResultsFile::merge(const std::vector<PartyResult> &best,
                                            const std::vector<PartyResult> &tonight, int keep)
{
    std::vector<PartyResult> all = best;
    all.insert(all.end(), tonight.begin(), tonight.end());
    std::stable_sort(all.begin(), all.end(), [](const PartyResult &a, const PartyResult &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.date < b.date;
    });
    if (keep >= 0 && all.size() > static_cast<size_t>(keep))
        all.resize(static_cast<size_t>(keep));
    return all;
}

// Moves a face's results from its former key to the present one, in memory only; the caller saves.
void ResultsFile::adoptFormer(Table &table, const QString &key, const QString &formerKey, int keep)
{
    // With equal keys the list would be merged with itself and every result would appear twice.
    if (formerKey.isEmpty() || formerKey == key)
        return;
    const auto former = table.find(formerKey);
    if (former == table.end())
        return;
    // Keep the earlier results ahead of the face's own among equal scores:
    // they were played first.
    const std::vector<PartyResult> adopted = merge(former->second, table[key], keep);
    // merge has returned a new list, so erasing the old entry does not touch what was adopted.
    table.erase(formerKey);
    table[key] = adopted;
}

// The time goes down to the second; a second file set aside within that second gets "-2" before
// ".json", the next "-3".
QString ResultsFile::setAsideName() const
{
    const QString stem = m_folder + QStringLiteral("/party-results.damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".json");
    return name;
}

// A missing file gives an empty table and is no failure. One that cannot be opened is Unusable and
// stays in place. One whose content is refused is renamed if setAsideDamaged is true, otherwise it
// is Unusable too. Pass true only while holding the lock, as keep does, since the rename changes
// the shared folder.
ResultsFile::Loaded ResultsFile::load(bool setAsideDamaged) const
{
    Loaded loaded;
    const QFileInfo info(path());
    if (!info.exists())
        return loaded;
    if (!info.isFile()) {
        loaded.status = Loaded::Status::Unusable;
        loaded.reason = QStringLiteral("not a file");
        return loaded;
    }
    QString why;
    std::optional<Table> table;
    if (info.size() > MaxFileBytes) {
        why = QStringLiteral("far too large");
    } else {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            loaded.status = Loaded::Status::Unusable;
            loaded.reason = file.errorString();
            return loaded;
        }
        // The read is bounded as well, in case the file has grown since its size was checked.
        table = decode(file.read(MaxFileBytes + 1), &why);
    }
    if (table) {
        loaded.table = std::move(*table);
        return loaded;
    }
    if (!setAsideDamaged) {
        loaded.status = Loaded::Status::Unusable;
        loaded.reason = why;
        return loaded;
    }
    const QString aside = setAsideName();
    QFile damaged(path());
    // If the rename fails the file is still in place, so the status must be Unusable: that is what
    // stops keep from writing over it.
    if (!damaged.rename(aside)) {
        loaded.status = Loaded::Status::Unusable;
        loaded.reason = why + QStringLiteral("; ") + damaged.errorString();
        return loaded;
    }
    loaded.status = Loaded::Status::SetAside;
    loaded.setAsidePath = aside;
    loaded.reason = why;
    return loaded;
}

// On failure fills whichever of error and failure is not null; on success leaves both alone. Call
// it holding the lock, with a table loaded under that same lock.
bool ResultsFile::save(const Table &table, QString *error, WholeFile::Failure *failure) const
{
    const QByteArray bytes = encode(table);
    // A file the next party would set aside as not ours is never written.
    if (bytes.size() > MaxFileBytes) {
        if (error)
            *error = QStringLiteral("%1 bytes, more than the game reads back (%2 bytes at most)")
                         .arg(bytes.size())
                         .arg(MaxFileBytes);
        if (failure)
            *failure = WholeFile::Failure::TooLarge;
        return false;
    }
    const WholeFile::WriteResult written = WholeFile::writeWhole(path(), bytes);
    if (!written.ok()) {
        if (error)
            *error = written.detail;
        if (failure)
            *failure = written.failure;
        return false;
    }
    return true;
}

ResultsFile::Kept ResultsFile::keep(const QString &key, const QString &formerKey,
                                    const std::vector<PartyResult> &tonight) const
{
    Kept kept;
    // Held until the function returns, so it covers everything from the load to the end of the
    // save.
    FolderLock lock(path() + QStringLiteral(".lock"));
    const bool locked = lock.tryLock(LockWaitMs);
    // Without the lock the file is only looked at, never moved or written:
    // the players still see their best results.
    kept.loaded = load(locked);
    // Done without the lock too, since it changes only the table in memory: best then includes
    // results stored under the former key.
    ResultsFile::adoptFormer(kept.loaded.table, key, formerKey);
    kept.best = merge(kept.loaded.table[key], tonight);
    if (!locked) {
        kept.error = QStringLiteral("%1 could not be locked (%2)").arg(lock.path(), lock.reason());
        // The folder's failure explains the missing lock only when no other process holds it.
        kept.failure = lock.heldByOther() ? WholeFile::Failure::Other : lock.folderFailure();
        return kept;
    }
    // Never written over a file that could not be read.
    if (kept.loaded.status == Loaded::Status::Unusable)
        return kept;
    // A file that was set aside also gets here, with an empty table, so the new file starts with
    // tonight's results alone.
    kept.loaded.table[key] = kept.best;
    kept.saved = save(kept.loaded.table, &kept.error, &kept.failure);
    return kept;
}
