// libFuzzer target for the catalogue reader: whatever bytes kao.text holds,
// reading must not crash or hang, writing the result back must give every
// non-empty line of the file unchanged, and the encoding must be the same
// whether it is judged on the whole file or line by line (as a registration
// judges the file its new line will make).
#include "state/cataloguecontents.h"
#include "state/numbers.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "catalogue fuzzer: %s\n", what);
        std::abort();
    }
}

// The file as a rewrite must give it back: the mark, then each non-empty
// line ending in CR LF.
QByteArray expectedRewrite(const QByteArray &in, CatalogueEncoding encoding, int records)
{
    QByteArray out;
    qsizetype pos = 0;
    if (encoding == CatalogueEncoding::Utf8WithBom) {
        out += in.left(3);
        pos = 3;
    }
    int lines = 0;
    while (pos < in.size() && lines < records) {
        qsizetype end = pos;
        while (end < in.size() && in[end] != '\r' && in[end] != '\n')
            ++end;
        if (end > pos) {
            // A mark-less UTF-8 file keeps a U+FEFF that opens its first
            // record from becoming a byte-order mark.
            if (lines == 0 && encoding == CatalogueEncoding::Utf8 && in.mid(pos, 3) == "\xEF\xBB\xBF")
                out += "\r\n";
            out += in.mid(pos, end - pos);
            out += "\r\n";
            ++lines;
        }
        pos = end + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char *>(data), qsizetype(size));
    const CatalogueContents contents = parseCatalogueBytes(in);

    check(contents.RecordCount >= 0 && contents.RecordCount <= CatalogueContents::MaxRecords, "record count");
    check(contents.CatalogTable.size() == size_t(contents.RecordCount) + 2, "table size");
    check(contents.verbatimLines.size() == contents.CatalogTable.size(), "line bookkeeping");
    check(contents.CatalogTable[0] == CatalogueRow(), "row 0 used");
    check(contents.CatalogTable[contents.RecordCount + 1] == CatalogueRow(), "spare row filled");

    CatalogueEvidence byLines;
    qsizetype start = 0;
    for (qsizetype end; (end = in.indexOf('\n', start)) >= 0; start = end + 1) {
        const CatalogueEvidence line = CatalogueCodec::examine(QByteArrayView(in).sliced(start, end + 1 - start), start == 0);
        if (start == 0)
            byLines.bom = line.bom;
        byLines += line;
    }
    const CatalogueEvidence rest = CatalogueCodec::examine(QByteArrayView(in).sliced(start), start == 0);
    if (start == 0)
        byLines.bom = rest.bom;
    byLines += rest;
    check(CatalogueCodec::detect(byLines) == contents.encoding, "encoding judged line by line differs");

    const QByteArray written = catalogueFileBytes(contents.CatalogTable, contents.verbatimLines,
                                                  contents.RecordCount, contents.encoding);
    check(written == expectedRewrite(in, contents.encoding, contents.RecordCount), "text lost in a rewrite");
    check(CatalogueCodec::detect(written) == contents.encoding, "encoding changed by a rewrite");

    // Reading what was written gives the same table.
    const CatalogueContents again = parseCatalogueBytes(written);
    check(again.RecordCount == contents.RecordCount, "record count after a rewrite");
    check(again.CatalogTable == contents.CatalogTable, "fields changed by a rewrite");

    for (int r = 1; r <= contents.RecordCount; ++r)
        for (int c = 8; c <= 15; ++c)
            (void)leadingNumber(contents.CatalogTable[r][c]);
    return 0;
}
