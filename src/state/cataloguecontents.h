#pragma once

#include "state/cataloguecodec.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The fields of a record, by column of its row.
namespace CatalogueField {
constexpr int Name = 1;
// The complete face: the picture the editor cut up, or the one the add-face
// dialog was given; the face is previewed with it.
constexpr int Picture = 2;
constexpr int BlankFace = 3;
// Part k (right eye, left eye, nose, mouth) at FirstPart + k.
constexpr int FirstPart = 4;
constexpr int LastPart = FirstPart + 3;
// Part k's target, its left and top corner as numbers; empty for a face
// registered from picture files, which has no targets.
constexpr int FirstTarget = 8;
constexpr int targetLeft(int part) { return FirstTarget + 2 * part; }
constexpr int targetTop(int part) { return FirstTarget + 2 * part + 1; }
constexpr int Count = 15;
}

// One row of the table: column 0 unused, columns 1 … 15 the record's fields.
using CatalogueRow = std::array<QString, CatalogueField::Count + 1>;

// The catalogue as read from bytes: the table the game looks things up in,
// and what is needed to write the file back without losing a byte of it.
//
// Reading rule (kao.text is written by hand now and then, and may be broken):
// - A line ends at CR LF, a lone CR or a lone LF; the last line may lack one.
// - An empty line holds nothing and is skipped; every other line is one record,
//   whatever it holds, so that no text of the file is ever dropped.
// - A line of exactly 15 quoted fields, in bytes that its encoding gives back
//   unchanged, is a clean record, rewritten from its fields.
// - Any other line keeps its bytes, which a rewrite puts back as they were;
//   its fields hold what could be made out: field after field, a field that
//   opens with a quote runs to the next quote (or the end of the line) and
//   anything up to the next comma after it is passed over; an unquoted field
//   runs to the next comma; missing fields are empty, extra ones are left out.
// - A line longer than MaxLineBytes is kept as bytes, its fields left empty.
// - The table holds at most 32,766 records; lines past that are not read, and
//   the catalogue is then full, so it is never rewritten and keeps them.
struct CatalogueContents
{
    static constexpr int FieldCount = CatalogueField::Count;
    static constexpr int16_t MaxRecords = 32766;
    // No record the game writes comes near this (fifteen fields, six of them
    // paths): a longer line keeps its bytes and its fields stay empty, so a
    // huge line costs its bytes and not several times that in text.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    CatalogueEncoding encoding = CatalogueEncoding::Cp932;
    // What the bytes said about their encoding; a registration adds its line's.
    CatalogueEvidence evidence;
    int16_t RecordCount = 0;
    std::vector<CatalogueRow> CatalogTable;
    // Per row: the line's own bytes when it is not clean, otherwise empty.
    std::vector<QByteArray> verbatimLines;

    // Rows 0 … RecordCount + 1, every cell empty.
    void sizeTable();
};

// Counting pass, sizing and read-back, from the bytes of kao.text.
CatalogueContents parseCatalogueBytes(const QByteArray &fileBytes);

// Fills rows 1 … of a table already sized by sizeTable(); RecordCount ends
// as the number of records read. Shared by loading and rewriting.
void readBackCatalogue(const QByteArray &fileBytes, CatalogueContents &contents);

// The bytes of kao.text holding rows 1 … lastRow: every line ends in CR LF.
QByteArray catalogueFileBytes(const std::vector<CatalogueRow> &table,
                              const std::vector<QByteArray> &verbatimLines, int lastRow,
                              CatalogueEncoding encoding);

// One record as the line format writes it, without the line end.
QString catalogueLineText(const CatalogueRow &row);
