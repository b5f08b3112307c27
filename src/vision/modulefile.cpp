/*
 * Tells from the headers alone whether an ELF shared module's file holds the bytes that would be
 * mapped from it. The ELF header gives the place and shape of the table of segments, and each
 * loadable segment in that table is then compared with the file's size. Both are read in the byte
 * order the header names. The first fault found ends the check with its reason; where modules are
 * not ELF files, every file passes.
 */
#include "vision/modulefile.h"

#include <QFile>
#include <QtGlobal>

#include <cstdint>

namespace ModuleFile {

#if defined(Q_OF_ELF)

namespace {

// Reads header fields of either byte order and either word size.
struct Fields
{
    QByteArray bytes;
    bool bigEndian = false;

    // Builds the value from its most significant byte down: the little-endian bytes 34 12 are
    // taken from index 1 back to 0 and give 0x1234. The caller must know that at + size lies
    // within the bytes.
    quint64 get(qint64 at, int size) const
    {
        quint64 value = 0;
        for (int i = 0; i < size; ++i) {
            const quint64 byte = uchar(bytes[at + (bigEndian ? i : size - 1 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }
};

}

bool isWhole(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = path + QStringLiteral(" cannot be read: ") + file.errorString();
        return false;
    }
    const quint64 size = quint64(file.size());
    Fields header { file.read(64) };
    if (header.bytes.size() < 16 || !header.bytes.startsWith("\x7f" "ELF")) {
        *why = path + QStringLiteral(" is not a module (no ELF header)");
        return false;
    }
    const int wordClass = header.bytes[4];
    const int byteOrder = header.bytes[5];
    if ((wordClass != 1 && wordClass != 2) || (byteOrder != 1 && byteOrder != 2)) {
        *why = path + QStringLiteral(" is not a module (an ELF header of an unknown kind)");
        return false;
    }
    const bool wide = wordClass == 2;
    header.bigEndian = byteOrder == 2;
    if (header.bytes.size() < (wide ? 64 : 52)) {
        *why = path + QStringLiteral(" is cut short within its ELF header");
        return false;
    }
    constexpr quint64 SharedObject = 3;
    if (header.get(16, 2) != SharedObject) {
        *why = path + QStringLiteral(" is not a shared module");
        return false;
    }
    // Offsets are 8 bytes wide in the 64-bit header and 4 in the 32-bit one, which shifts the
    // fields after them; hence the two sets of positions.
    const quint64 tableAt = wide ? header.get(32, 8) : header.get(28, 4);
    const quint64 entrySize = header.get(wide ? 54 : 42, 2);
    const quint64 entries = header.get(wide ? 56 : 44, 2);
    const quint64 entryNeeds = wide ? 56 : 32;
    // In ELF a count of 0xffff says that the real one is kept elsewhere, and that is not followed
    // here. Entries larger than needed are accepted, as the loop steps by the stated size.
    if (entries == 0 || entries == 0xffff || entrySize < entryNeeds) {
        *why = path + QStringLiteral(" has no usable table of segments");
        return false;
    }
    // Both factors are below 2^16: the product cannot overflow.
    if (tableAt > size || entries * entrySize > size - tableAt) {
        *why = path + QStringLiteral(" is cut short: its table of segments lies past its end");
        return false;
    }
    if (!file.seek(qint64(tableAt))) {
        *why = path + QStringLiteral(" cannot be read: ") + file.errorString();
        return false;
    }
    Fields table { file.read(qint64(entries * entrySize)), header.bigEndian };
    // The loop below indexes the table without further checks, so a short read must stop here.
    if (quint64(table.bytes.size()) != entries * entrySize) {
        *why = path + QStringLiteral(" cannot be read to the end of its table of segments");
        return false;
    }
    constexpr quint64 Loaded = 1;
    int loaded = 0;
    for (quint64 i = 0; i < entries; ++i) {
        const qint64 at = qint64(i * entrySize);
        if (table.get(at, 4) != Loaded)
            continue;
        ++loaded;
        const quint64 offset = wide ? table.get(at + 8, 8) : table.get(at + 4, 4);
        // The length in the file, not the length in memory, which may be larger where zeroed data
        // follows.
        const quint64 length = wide ? table.get(at + 32, 8) : table.get(at + 16, 4);
        // The offset is compared first so that size - offset cannot wrap; adding offset and length
        // could overflow on a corrupt field.
        if (offset > size || length > size - offset) {
            *why = path
                + QStringLiteral(" is cut short: a segment of %1 bytes at %2 runs past its %3 bytes")
                      .arg(QString::number(length), QString::number(offset), QString::number(size));
            return false;
        }
    }
    if (loaded == 0) {
        *why = path + QStringLiteral(" has no segment to load");
        return false;
    }
    return true;
}

#else

bool isWhole(const QString &, QString *)
{
    return true;
}

#endif

}
