/*
 * Builds the outcome of a registration as a value: a kind, the field concerned, a translated
 * message for the player and an English detail. The factories for failures go through make(), and
 * those that report a failed save or lock file then add the cause in saveFailure. Texts such as
 * "nothing was written" are promises that the caller must have kept before it returns the result.
 */
#include "state/catalogueresult.h"

#include "platform/textlines.h"
#include "state/savefailure.h"

#include <QDir>
#include <QCoreApplication>
#include <QList>
#include <QStringList>

namespace {

// What the player calls the field: the face name, a picture file, a position.
QString fieldWord(int field)
{
    if (field == 1)
        return QCoreApplication::translate("CatalogueResult", "顔の名前");
    // Fields 2 to 7 are the complete face, the blank face and the four parts. Whatever is left,
    // normally 8 to 15, counts as a position.
    if (field >= 2 && field <= 7)
        return QCoreApplication::translate("CatalogueResult", "ファイル名");
    return QCoreApplication::translate("CatalogueResult", "位置データ");
}

// Uses the same ranges as fieldWord(), so change both together. The number is included because one
// description covers several fields.
QString fieldEnglish(int field)
{
    if (field == 1)
        return QStringLiteral("field 1 (face name)");
    if (field >= 2 && field <= 7)
        return QStringLiteral("field %1 (picture path)").arg(field);
    return QStringLiteral("field %1 (part position)").arg(field);
}

QString codePoints(const QString &text)
{
    QStringList codes;
    // toUcs4() joins surrogate pairs, so a character beyond U+FFFF gives one code and not two.
    // Shorter codes are padded to four digits: "é" becomes U+00E9.
    for (const uint c : text.toUcs4())
        codes += QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
    return codes.join(u' ');
}

// Field 0 means that the result concerns no single field. saveFailure keeps its default here.
CatalogueResult make(CatalogueResult::Kind kind, int field, const QString &message, const QString &detail)
{
    CatalogueResult r;
    r.kind = kind;
    r.field = field;
    r.message = message;
    r.detail = detail;
    return r;
}

} // namespace

CatalogueResult CatalogueResult::success()
{
    // Success is the default-constructed result, so the type's default values must go on meaning
    // success.
    return {};
}

// The line format has no escape for a quote. A field holding a"b would be written "a"b", and
// readCleanFields() would take the second quote as the end and find b where a comma belongs.
CatalogueResult CatalogueResult::quoteInField(int field)
{
    return make(Kind::QuoteInField, field,
                QCoreApplication::translate("CatalogueResult", "%1に「\"」（二重引用符）が含まれているため、登録できません。").arg(fieldWord(field)),
                fieldEnglish(field) + QStringLiteral(" contains a double quote, which kao.text cannot store."));
}

// Lines are split before quotes are looked at, so a break inside a field would turn one record
// into two.
CatalogueResult CatalogueResult::lineBreakInField(int field)
{
    return make(Kind::LineBreakInField, field,
                QCoreApplication::translate("CatalogueResult", "%1に改行が含まれているため、登録できません。").arg(fieldWord(field)),
                fieldEnglish(field) + QStringLiteral(" contains a line break, which kao.text cannot store."));
}

CatalogueResult CatalogueResult::notEncodable(int field, const QString &character, const QString &encodingName)
{
    // The detail gives the code point, which identifies the character even where it cannot be
    // displayed.
    const QString code = codePoints(character);
    return make(Kind::NotEncodable, field,
                QCoreApplication::translate("CatalogueResult", "%1の文字「%2」は顔データファイルに保存できないため、登録できません。")
                    .arg(fieldWord(field), character),
                fieldEnglish(field) + QStringLiteral(" holds the character ") + code
                    + QStringLiteral(", which kao.text (") + encodingName + QStringLiteral(") cannot store."));
}

CatalogueResult CatalogueResult::catalogueFull(int limit)
{
    // The limit comes from the caller and appears in both texts, so they cannot disagree.
    return make(Kind::CatalogueFull, 0,
                QCoreApplication::translate("CatalogueResult", "顔データは%1件まで登録できます。これ以上登録できません。").arg(limit),
                QStringLiteral("kao.text already holds %1 records, the most it can hold.").arg(limit));
}

CatalogueResult CatalogueResult::fileUnreadable(const QString &path, const QString &reason)
{
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return make(Kind::FileUnreadable, 0,
                QCoreApplication::translate("CatalogueResult", "顔データファイル（kao.text）を読み込めなかったため、登録できません。"),
                QStringLiteral("Could not read %1 (%2); it is left as it is.").arg(path, reason));
}

// The cause reaches the player as the wording from SaveFailure, while the caller's own reason
// appears only in the detail.
CatalogueResult CatalogueResult::writeFailed(const QString &path, const QString &reason, WholeFile::Failure failure)
{
    CatalogueResult r = make(Kind::WriteFailed, 0,
                             QCoreApplication::translate("CatalogueResult", "顔データファイル（kao.text）に書き込めなかったため、登録できませんでした。")
                                 + SaveFailure::reason(failure),
                             QStringLiteral("Could not write %1 (%2); the previous file is unchanged.").arg(path, reason));
    r.saveFailure = failure;
    return r;
}

CatalogueResult CatalogueResult::pictureNotSaved(const QString &path, const QString &reason, WholeFile::Failure failure)
{
    // Shares its kind with writeFailed(), so the kind alone does not tell a picture from the
    // catalogue. The message therefore shows the path, with the platform's separators.
    CatalogueResult r = make(Kind::WriteFailed, 0,
                             TextLines::lines(QCoreApplication::translate("CatalogueResult", "画像ファイルを保存できませんでした。")
                                                  + SaveFailure::reason(failure),
                                              QDir::toNativeSeparators(path)),
                             QStringLiteral("Could not write %1 (%2); nothing of the face was kept.").arg(path, reason));
    r.saveFailure = failure;
    return r;
}

CatalogueResult CatalogueResult::notACatalogue(const QString &path, const QString &reason)
{
    // The reason continues the sentence that the path begins, so it must be a phrase such as "is
    // empty".
    return make(Kind::NotACatalogue, 0,
                QCoreApplication::translate("CatalogueResult", "顔データファイル（kao.text）が顔データの形をしていないため、書き換えずに残しました。登録できません。"),
                QStringLiteral("%1 %2; it is left as it is.").arg(path, reason));
}

// Unlike notEncodable(), the characters can be stored, but their bytes would tip the detection for
// the whole file. Several may be involved together: "ﾃア" is listed as U+FF83 U+30A2.
CatalogueResult CatalogueResult::encodingAmbiguous(int field, const QString &characters, const QString &encodingName,
                                                   const QString &otherEncodingName)
{
    return make(Kind::EncodingAmbiguous, field,
                QCoreApplication::translate("CatalogueResult", "%1の文字「%2」を保存すると、顔データファイルの文字コードが正しく判別できなくなるため、登録できません。")
                    .arg(fieldWord(field), characters),
                fieldEnglish(field) + QStringLiteral(" holds ") + codePoints(characters)
                    + QStringLiteral(", whose bytes in kao.text (") + encodingName
                    + QStringLiteral(") would make the whole file read as ") + otherEncodingName + u'.');
}

CatalogueResult CatalogueResult::locked(const QString &lockPath, const QString &reason, bool heldByOther,
                                        WholeFile::Failure folder)
{
    // When another copy holds the lock, folder is not used and saveFailure keeps its default;
    // waiting may help, so the message suggests trying again.
    if (heldByOther)
        return make(Kind::Locked, 0,
                    QCoreApplication::translate("CatalogueResult", "ほかのvoduzが顔データファイル（kao.text）に登録中のため、登録できませんでした。"
                                   "しばらくしてから、もう一度登録してください。"),
                    QStringLiteral("Another copy of the game holds %1 (%2); nothing was written.").arg(lockPath, reason));
    CatalogueResult r = make(Kind::Locked, 0,
                             QCoreApplication::translate("CatalogueResult", "顔データファイル（kao.text）の保護用ファイルを作れなかったため、登録できませんでした。")
                                 + SaveFailure::reason(folder),
                             QStringLiteral("Could not create the lock file %1 (%2); nothing was written.").arg(lockPath, reason));
    r.saveFailure = folder;
    return r;
}

// A record's number is its place in the file, so a change made elsewhere can shift it. The caller
// must have read the file again before returning this.
CatalogueResult CatalogueResult::changedOnDisk(const QString &path)
{
    return make(Kind::ChangedOnDisk, 0,
                QCoreApplication::translate("CatalogueResult", "顔データファイル（kao.text）がほかで書き換えられたため、登録できませんでした。"
                               "もう一度登録してください。"),
                QStringLiteral("%1 changed since it was read, so the record's number no longer holds; it was read "
                               "again and nothing was written.").arg(path));
}

CatalogueResult CatalogueResult::failed(const QString &message, const QString &detail)
{
    // Both texts pass through unchanged, so the message must arrive already translated.
    return make(Kind::Failed, 0, message, detail);
}
