// Load and registration of kao.text at its limit of 32,766 records, in code
// page 932, with records as the face editor writes them. A registration is
// the whole path the editor takes: lock, look whether the file changed, the
// editor's record, write and read back. Prints the median of several runs of each.
#include "state/catalogue.h"
#include "support/cataloguerecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 7;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kao.text"));

    // The file as the game writes it: 32,765 records, so that the
    // registration below adds the last one the catalogue can hold.
    std::vector<CatalogueRow> table(size_t(Catalogue::MaxRecords) + 1);
    for (int r = 1; r < Catalogue::MaxRecords; ++r)
        table[size_t(r)] = editorRecord(r);
    const QByteArray base = catalogueFileBytes(table, {}, Catalogue::MaxRecords - 1, CatalogueEncoding::Cp932);
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(base);
    }

    std::vector<double> loads, loadsFull, registrations;
    for (int run = 0; run < Runs; ++run) {
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(base);
        }
        Catalogue cat(dir.path());
        QElapsedTimer t;
        t.start();
        cat.LoadCatalogue();
        loads.push_back(t.nsecsElapsed() / 1e6);
        if (cat.RecordCount != Catalogue::MaxRecords - 1) {
            std::fprintf(stderr, "loaded %d records\n", cat.RecordCount);
            return 1;
        }

        t.restart();
        const CatalogueResult result = cat.registerRecord([](int16_t n, CatalogueRow &row) {
            row = editorRecord(n);
            return CatalogueResult::success();
        });
        registrations.push_back(t.nsecsElapsed() / 1e6);
        if (!result.ok() || cat.RecordCount != Catalogue::MaxRecords) {
            std::fprintf(stderr, "registration failed: %s\n", qPrintable(result.detail));
            return 1;
        }

        Catalogue again(dir.path());
        t.restart();
        again.LoadCatalogue();
        loadsFull.push_back(t.nsecsElapsed() / 1e6);
    }

    std::printf("kao.text: %lld bytes, %d records, code page 932, %d runs\n",
                QFileInfo(path).size(), int(Catalogue::MaxRecords), Runs);
    std::printf("load    32,765 records: median %.1f ms (goal < 100 ms)\n", median(loads));
    std::printf("register 32,766th record: median %.1f ms (goal < 200 ms)\n", median(registrations));
    std::printf("load    32,766 records: median %.1f ms (goal < 100 ms)\n", median(loadsFull));
    return 0;
}
