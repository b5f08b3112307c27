#include "state/catalogueresult.h"

#include <QList>

namespace {

// What the player calls the field: the face name, a picture file, a position.
QString fieldWord(int field)
{
    if (field == 1)
        return QStringLiteral("顔の名前");
    if (field >= 2 && field <= 7)
        return QStringLiteral("ファイル名");
    return QStringLiteral("位置データ");
}

QString fieldEnglish(int field)
{
    if (field == 1)
        return QStringLiteral("field 1 (face name)");
    if (field >= 2 && field <= 7)
        return QStringLiteral("field %1 (picture path)").arg(field);
    return QStringLiteral("field %1 (part position)").arg(field);
}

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
    return {};
}

CatalogueResult CatalogueResult::quoteInField(int field)
{
    return make(Kind::QuoteInField, field,
                fieldWord(field) + QStringLiteral("に「\"」（二重引用符）が含まれているため、登録できません。"),
                fieldEnglish(field) + QStringLiteral(" contains a double quote, which kao.text cannot store."));
}

CatalogueResult CatalogueResult::lineBreakInField(int field)
{
    return make(Kind::LineBreakInField, field,
                fieldWord(field) + QStringLiteral("に改行が含まれているため、登録できません。"),
                fieldEnglish(field) + QStringLiteral(" contains a line break, which kao.text cannot store."));
}

CatalogueResult CatalogueResult::notEncodable(int field, const QString &character, const QString &encodingName)
{
    QString code;
    for (const uint c : character.toUcs4())
        code += QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
    return make(Kind::NotEncodable, field,
                fieldWord(field) + QStringLiteral("の文字「") + character
                    + QStringLiteral("」は顔データファイルに保存できないため、登録できません。"),
                fieldEnglish(field) + QStringLiteral(" holds the character ") + code
                    + QStringLiteral(", which kao.text (") + encodingName + QStringLiteral(") cannot store."));
}

CatalogueResult CatalogueResult::catalogueFull(int limit)
{
    return make(Kind::CatalogueFull, 0,
                QStringLiteral("顔データは%1件まで登録できます。これ以上登録できません。").arg(limit),
                QStringLiteral("kao.text already holds %1 records, the most it can hold.").arg(limit));
}

CatalogueResult CatalogueResult::fileUnreadable(const QString &path, const QString &reason)
{
    return make(Kind::FileUnreadable, 0,
                QStringLiteral("顔データファイル（kao.text）を読み込めなかったため、登録できません。"),
                QStringLiteral("Could not read %1 (%2); it is left as it is.").arg(path, reason));
}

CatalogueResult CatalogueResult::writeFailed(const QString &path, const QString &reason)
{
    return make(Kind::WriteFailed, 0,
                QStringLiteral("顔データファイル（kao.text）に書き込めなかったため、登録できませんでした。"),
                QStringLiteral("Could not write %1 (%2); the previous file is unchanged.").arg(path, reason));
}
