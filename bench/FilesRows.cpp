#include "bench/Bench.h"
#include "platform/printing/PrintJob.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace vm::bench {
namespace {

using benchmark::State;

/// A folder with `files` files in it besides the printout, made once in each process.
const QTemporaryDir& FolderOf(int files)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    auto& folder = made[files];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        for (int n = 0; n < files; ++n)
            QFile(folder->filePath(QString("letter %1.pdf").arg(n))).open(QIODevice::WriteOnly);
    }
    return *folder;
}

/// One printout of a page into the same file of a folder of `files` files, again and again.
Measurement PrintsIntoAFolderOf(int files)
{
    return [=](State& state, const Office&) {
        const QString path = FolderOf(files).filePath("accounts.pdf");
        for (auto _ : state) {
            PrintJob job("Accounts", {.paper = QPageSize(QPageSize::A4)}, path);
            job.Painter().setFont(PageFont(10));
            for (int line = 1; line <= 50; ++line)
                job.Painter().drawText(1440, 1440 + line * 240, QString("Account %1, Harbour Lane %1").arg(line));
            job.Finish();
        }
    };
}

const Rows rows{
    {.name = "files: a printout into a folder of 100,000 files (floor: into an empty folder)",
     .target = {.timesFloor = 1.2},
     .work = PrintsIntoAFolderOf(100'000),
     .floor = PrintsIntoAFolderOf(0)},
};

}
}
