/*
 * Measures one row in a process of its own and brings back its time and peak memory. MeasureApart
 * prepares an office and an environment, then starts this same program with the measuring option;
 * MeasureHere runs in that child, looks the row up by name and prints two numbers. The two halves
 * agree on the order of the arguments and on the last line of the output, so a change to one needs
 * the same change in the other.
 */
#include "bench/Measuring.h"

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace vm::bench {
namespace {

/// Keeps the best of the repetitions: whatever else the machine does can only add time.
class BestTime : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Skips aggregates such as the mean, and runs without iterations, which would divide
            // by zero.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // The accumulated time covers all iterations: 0.2 seconds over 100 iterations are
                // 0.002 each.
                const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
                seconds = std::min(time, seconds.value_or(time));
            }
        }
    }

    std::optional<double> seconds;
};

double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // The kernel gives the peak resident memory in kB, so 204800 becomes 200. Without a match the
    // result is 0.
    return QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll()).captured(1).toDouble() / 1024;
}

/// Flushed at once, or the first commit that is timed would wait for the whole copy.
void CopyOffice(const QString& from, const QString& to)
{
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
    for (const QFileInfo& entry : QDir(to).entryInfoList(QDir::Files)) {
        if (QFile file(entry.filePath()); file.open(QIODevice::ReadOnly))
            fsync(file.handle());
    }
}

}

std::optional<Figures> MeasureApart(const Row& row, Subject subject, const QString& folder)
{
    // Must outlive the child process, which keeps its settings there and, for a row that writes,
    // its office. All of it is deleted on return.
    const QTemporaryDir scratch(folder + "-scratch");
    const QString office = row.writes ? scratch.filePath("office") : folder;
    if (row.writes)
        CopyOffice(folder, office);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", scratch.filePath("config"));
    environment.insert("XDG_DATA_HOME", scratch.filePath("data"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  {MeasureOption, row.name, subject == Subject::Floor ? "floor" : "work", office});
    // Waits without a time limit, since a row on the large office may take long.
    process.waitForFinished(-1);

    // Only the last line counts, so whatever the measured code prints before it does no harm. A
    // line such as "0.0021 84.5" splits into the two figures.
    const QStringList lines = QString(process.readAllStandardOutput()).trimmed().split('\n');
    const QStringList figures = lines.back().split(' ');
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || figures.size() != 2) {
        std::cerr << qPrintable(row.name) << " failed: " << process.readAllStandardError().constData() << '\n';
        return {};
    }
    return Figures{figures[0].toDouble(), figures[1].toDouble()};
}

int MeasureHere(const QStringList& arguments)
{
    // A missing argument reads as an empty string, which finds no row unless one has an empty
    // name. The exit code is 2 for an unknown row and 1 when no time was recorded.
    const auto row = std::ranges::find(AllRows(), arguments.value(0), &Row::name);
    if (row == AllRows().end())
        return 2;
    benchmark::RegisterBenchmark("row", arguments.value(1) == "floor" ? row->floor : row->work,
                                 Office{arguments.value(2)})
        ->UseRealTime()
        ->MinTime(0.2)
        ->Repetitions(3);

    BestTime best;
    benchmark::RunSpecifiedBenchmarks(&best);
    if (!best.seconds)
        return 1;
    // The leading line break puts the figures on a line of their own, even if earlier output did
    // not end its line.
    std::cout << '\n' << *best.seconds << ' ' << PeakMegabytes() << '\n';
    return 0;
}

}
