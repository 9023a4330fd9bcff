// Reading a sheet of a few hundred values whose DIMENSIONS record claims the whole
// format (65536 rows by 256 columns, as Excel writes it when whole columns are
// formatted), against the same sheet declaring only what it holds. The reader visits
// the values only, so both should take about the same, well under a second.
//
// Run by hand: bin/xls_read_bench

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "bench_main.h"
#include "xlsreader.h"
#include "xlswriter.h"

using namespace jxc;

namespace {

// A workbook of 300 rows by 4 columns; with `declareFull` its DIMENSIONS record is
// widened to the whole format.
QString WriteSheet(const QTemporaryDir& dir, bool declareFull) {
    XlsWriter w;
    w.addSheet(QStringLiteral("商品"));
    w.setRow(0, {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("单价"),
                 QStringLiteral("数量")});
    for (int r = 1; r < 300; ++r)
        w.setRow(r,
                 {QStringLiteral("SP%1").arg(r), QStringLiteral("复合肥%1").arg(r), r + 0.25, r});
    QByteArray bytes = w.toBytes();
    if (declareFull) {
        // Our writer lays the stream out from file offset 512; find its DIMENSIONS.
        for (qsizetype p = 512; p + 4 < bytes.size();) {
            const quint16 type = qFromLittleEndian<quint16>(bytes.constData() + p);
            const quint16 size = qFromLittleEndian<quint16>(bytes.constData() + p + 2);
            if (type == 0x0200) {
                qToLittleEndian<quint32>(65536, bytes.data() + p + 8);
                qToLittleEndian<quint16>(256, bytes.data() + p + 14);
                break;
            }
            p += 4 + size;
        }
    }
    const QString path =
        QDir(dir.path())
            .filePath(declareFull ? QStringLiteral("full.xls") : QStringLiteral("plain.xls"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    return path;
}

void BM_ReadSheet(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteSheet(dir, state.range(0) != 0);
    for (auto _ : state) {
        const XlsReader reader(path);
        benchmark::DoNotOptimize(reader.readSheet(QStringLiteral("商品")));
    }
}

BENCHMARK(BM_ReadSheet)->ArgName("declared_full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return jxc::bench::RunBenchmarksIn<QCoreApplication>(argc, argv);
}
