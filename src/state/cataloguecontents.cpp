/*
 * Converts the bytes of kao.text into a table of records and back. parseCatalogueBytes() settles
 * the encoding, counts the lines, sizes the table and has readBackCatalogue() fill it; both passes
 * walk the file with the same cursor, so they agree on what a record is. A line that its fields
 * could not reproduce also leaves its bytes in verbatimLines, and catalogueFileBytes() prefers
 * those bytes to the fields. Records count from 1 throughout.
 */
#include "state/cataloguecontents.h"

#include <QByteArrayView>
#include <QStringView>

namespace {

constexpr QByteArrayView Bom("\xEF\xBB\xBF", 3);

// Walks the file line by line. atEnd() passes over empty lines first, so the
// end-of-file test before each record already knows whether one follows.
class LineCursor
{
public:
    // Keeps a reference, so the byte array must outlive the cursor. The mark is skipped only for
    // Utf8WithBom; in the other encodings the same three bytes belong to the first record.
    LineCursor(const QByteArray &bytes, CatalogueEncoding encoding)
        : m_bytes(bytes)
        , m_pos(encoding == CatalogueEncoding::Utf8WithBom ? Bom.size() : 0)
    {
    }

    // Moves the position, although it reads like a plain query. Call it before each nextLine(),
    // which would otherwise return an empty line as a record.
    bool atEnd()
    {
        const qsizetype size = m_bytes.size();
        while (m_pos < size && (m_bytes[m_pos] == '\r' || m_bytes[m_pos] == '\n'))
            ++m_pos;
        return m_pos >= size;
    }

    // The view points into the file's bytes and copies nothing. In "AB\r\nC" the first call
    // returns "AB" and leaves the position at 4, past both line-end bytes.
    QByteArrayView nextLine()
    {
        const char *data = m_bytes.constData();
        const qsizetype size = m_bytes.size();
        const qsizetype start = m_pos;
        qsizetype end = start;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        m_pos = end;
        if (m_pos < size && data[m_pos] == '\r')
            ++m_pos;
        if (m_pos < size && data[m_pos] == '\n')
            ++m_pos;
        return QByteArrayView(data + start, end - start);
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos;
};

// Exactly "f1","f2",…,"f15": 30 quotes, a comma between each pair.
bool readCleanFields(QStringView line, CatalogueRow &row)
{
    const qsizetype size = line.size();
    // The length test guards front() and back(), and rejects a lone quote that would count as both
    // ends.
    if (size < 2 || line.front() != u'"' || line.back() != u'"')
        return false;
    qsizetype pos = 1;
    for (int field = 1; field <= CatalogueContents::FieldCount; ++field) {
        const qsizetype close = line.indexOf(u'"', pos);
        if (close < 0)
            return false;
        // Fields stored before a later test fails stay in the row; readLooseFields() then
        // overwrites all fifteen.
        row[field] = line.sliced(pos, close - pos).toString();
        if (field == CatalogueContents::FieldCount)
            return close == size - 1;
        // With "a","b" the first closing quote is at 2, the comma at 3 and the next opening quote
        // at 4, so the second field starts at 5. A space after the comma is enough to make the
        // line not clean.
        if (close + 2 >= size || line[close + 1] != u',' || line[close + 2] != u'"')
            return false;
        pos = close + 3;
    }
    return false;
}

// What a broken line still tells: see the reading rule in the header.
void readLooseFields(QStringView line, CatalogueRow &row)
{
    const qsizetype size = line.size();
    qsizetype pos = 0;
    bool more = true;
    for (int field = 1; field <= CatalogueContents::FieldCount; ++field) {
        if (!more) {
            row[field].clear();
            continue;
        }
        // Blanks are passed over only to look for a quote. An unquoted field is cut from pos and
        // keeps them.
        qsizetype open = pos;
        while (open < size && (line[open] == u' ' || line[open] == u'\t'))
            ++open;
        qsizetype next;
        if (open < size && line[open] == u'"') {
            qsizetype close = line.indexOf(u'"', open + 1);
            // An unclosed quote takes the rest of the line, commas included, and the remaining
            // fields are empty.
            if (close < 0)
                close = size;
            row[field] = line.sliced(open + 1, close - open - 1).toString();
            next = close < size ? line.indexOf(u',', close + 1) : -1;
        } else {
            next = line.indexOf(u',', pos);
            row[field] = line.sliced(pos, (next < 0 ? size : next) - pos).toString();
        }
        more = next >= 0;
        pos = more ? next + 1 : size;
    }
}

// A clean record leaves verbatim untouched, so the caller must pass in an empty one, as
// sizeTable() provides.
void readRecord(QByteArrayView bytes, CatalogueCodec &codec, CatalogueRow &row, QByteArray &verbatim)
{
    if (bytes.size() > CatalogueContents::MaxLineBytes) {
        row = CatalogueRow();
        verbatim = bytes.toByteArray();
        return;
    }
    bool faithful = false;
    const QString line = codec.decode(bytes, &faithful);
    const bool clean = readCleanFields(line, row);
    if (!clean)
        readLooseFields(line, row);
    // Fifteen proper fields are not enough: if decoding was not faithful, encoding them again
    // would change the bytes. The fields stay filled for lookups.
    if (!clean || !faithful)
        verbatim = bytes.toByteArray();
}

} // namespace

void CatalogueContents::sizeTable()
{
    // Two extra rows: the unused row 0 and a spare one at the end. Three records give rows 0 to 4.
    CatalogTable.assign(size_t(RecordCount) + 2, CatalogueRow());
    verbatimLines.assign(size_t(RecordCount) + 2, QByteArray());
}

CatalogueContents parseCatalogueBytes(const QByteArray &fileBytes)
{
    CatalogueContents contents;
    contents.evidence = CatalogueCodec::examine(fileBytes);
    contents.encoding = CatalogueCodec::detect(contents.evidence);

    // Counting pass: one record a line, up to what the table can hold.
    int count = 0;
    LineCursor cursor(fileBytes, contents.encoding);
    while (count < CatalogueContents::MaxRecords && !cursor.atEnd()) {
        ++count;
        cursor.nextLine();
    }
    // The cast loses nothing, since the loop stops at 32,766.
    contents.RecordCount = int16_t(count);
    contents.sizeTable();
    readBackCatalogue(fileBytes, contents);
    return contents;
}

void readBackCatalogue(const QByteArray &fileBytes, CatalogueContents &contents)
{
    CatalogueCodec codec(contents.encoding);
    LineCursor cursor(fileBytes, contents.encoding);
    // The spare row is never filled from the file.
    const auto lastRow = qsizetype(contents.CatalogTable.size()) - 2;
    // The table's size sets the limit, not the earlier count. If the file holds fewer lines than
    // the table has room for, the rows after them keep what they held.
    contents.RecordCount = 0;
    while (contents.RecordCount < lastRow && !cursor.atEnd()) {
        ++contents.RecordCount;
        readRecord(cursor.nextLine(), codec, contents.CatalogTable[contents.RecordCount],
                   contents.verbatimLines[contents.RecordCount]);
    }
}

QString catalogueLineText(const CatalogueRow &row)
{
    QString line;
    // 30 quotes and 14 commas, 44 characters before the fields' own text.
    qsizetype length = 2 * CatalogueContents::FieldCount + CatalogueContents::FieldCount - 1;
    for (int field = 1; field <= CatalogueContents::FieldCount; ++field)
        length += row[field].size();
    line.reserve(length);
    for (int field = 1; field <= CatalogueContents::FieldCount; ++field) {
        if (field > 1)
            line += u',';
        line += u'"';
        line += row[field];
        line += u'"';
    }
    return line;
}

QByteArray catalogueFileBytes(const std::vector<CatalogueRow> &table,
                              const std::vector<QByteArray> &verbatimLines, int lastRow,
                              CatalogueEncoding encoding)
{
    CatalogueCodec codec(encoding);
    // Rows the caller added beyond the ones read are written from their fields.
    const auto verbatim = [&](int r) -> const QByteArray & {
        // The lambda returns a reference, so the empty fallback has to outlive the call.
        static const QByteArray none;
        return size_t(r) < verbatimLines.size() ? verbatimLines[r] : none;
    };
    QByteArray out;
    qsizetype estimate = 3;
    for (int r = 1; r <= lastRow; ++r) {
        // The fixed part is 46 bytes: 30 quotes, 14 commas and the CR LF. Two bytes per UTF-16
        // unit can fall short for Japanese in UTF-8; the array then simply grows.
        estimate += verbatim(r).size() + 2 * CatalogueContents::FieldCount + 16;
        if (verbatim(r).isEmpty())
            for (int field = 1; field <= CatalogueContents::FieldCount; ++field)
                estimate += 2 * table[r][field].size();
    }
    out.reserve(estimate);
    if (encoding == CatalogueEncoding::Utf8WithBom)
        out += Bom;
    for (int r = 1; r <= lastRow; ++r) {
        // A first record that opens with U+FEFF in a file without a mark
        // (it followed an empty line) must not turn into one: an empty line
        // before it keeps it a character of the record.
        if (r == 1 && encoding == CatalogueEncoding::Utf8 && verbatim(1).startsWith(Bom))
            out += "\r\n";
        // Empty can stand for "clean" because the cursor skips empty lines, so a kept line has at
        // least one byte.
        if (!verbatim(r).isEmpty()) {
            out += verbatim(r);
        } else {
            for (int field = 1; field <= CatalogueContents::FieldCount; ++field) {
                if (field > 1)
                    out.append(',');
                out.append('"');
                codec.encodeAppend(table[r][field], out);
                out.append('"');
            }
        }
        // Lines that ended in a lone CR or LF come out with CR LF too, kept ones included.
        out.append('\r');
        out.append('\n');
    }
    return out;
}
