/*
 * Measures the registered benchmark rows against a small and a large office folder and prints a
 * table line for each, judged against the row's target. Main prepares the environment and hands
 * the arguments to Run, which either measures in this process, when the first argument is
 * MeasureOption, or walks AllRows and lets Report get the figures through MeasureApart. Judge
 * turns those figures into a Verdict, and the exit code tells whether the chosen rows met their
 * targets.
 */
#include "bench/Measuring.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>

namespace vm::bench {

// The static is built on the first call, so rows can be added while other source files still
// initialise their own constants.
std::vector<Row>& AllRows()
{
    static std::vector<Row> rows;
    return rows;
}

namespace {

// A flat row passes when small takes 10 ms and large 20 ms, and misses at 21 ms.
constexpr double FlatRatio = 2;

QString TimeText(const std::optional<Figures>& figures)
{
    if (!figures)
        return QStringLiteral("-");
    const double seconds = figures->seconds;
    // The unit follows the size: 0.0025 s is below 1 but not below 1e-3, so it prints as 2.5 ms.
    return seconds >= 1      ? QString::asprintf("%.2f s", seconds)
           : seconds >= 1e-3 ? QString::asprintf("%.1f ms", seconds * 1e3)
                             : QString::asprintf("%.1f us", seconds * 1e6);
}

void PrintLine(const QStringList& cells)
{
    // A negative width aligns left, a positive one right, and longer text is not cut. A line may
    // have fewer cells than there are widths, as that of a failed row has, but not more.
    static constexpr int widths[] = {-48, 9, 9, 9, 10, -24, -6, 7};
    QStringList padded;
    for (int column = 0; column < cells.size(); ++column)
        padded << QStringLiteral("%1").arg(cells[column], widths[column]);
    std::cout << qPrintable(padded.join("  ")) << std::endl;
}

/// How figures stand against a target.
struct Verdict {
    QStringList ratios;
    QStringList limits;
    bool isMet = true;

    void Require(const QString& limit, bool holds)
    {
        limits << limit;
        isMet = isMet && holds;
    }

    void RequireRatio(const QString& limit, double ratio, double most)
    {
        ratios << QString::number(ratio, 'f', 2);
        Require(limit, ratio <= most);
    }
};

Verdict Judge(const Target& target, const Figures& small, const Figures& large, const Figures& floor)
{
    Verdict verdict;
    // A limit of zero or less asks nothing. The small office counts for the flat ratio alone; the
    // other limits are held against the large one.
    if (target.flat)
        verdict.RequireRatio("flat", large.seconds / small.seconds, FlatRatio);
    if (target.timesFloor > 0)
        verdict.RequireRatio(QString("%1 x floor").arg(target.timesFloor), large.seconds / floor.seconds,
                             target.timesFloor);
    if (target.milliseconds > 0)
        verdict.Require(QString("%1 ms").arg(target.milliseconds), large.seconds * 1e3 <= target.milliseconds);
    if (target.megabytes > 0)
        verdict.Require(QString("%1 MB").arg(target.megabytes), large.megabytes <= target.megabytes);
    return verdict;
}

/// Answers whether the row meets its target.
bool Report(const Row& row, const QString& smallOffice, const QString& largeOffice)
{
    const auto small = MeasureApart(row, Subject::Work, smallOffice);
    const auto large = MeasureApart(row, Subject::Work, largeOffice);
    const auto floor = row.floor ? MeasureApart(row, Subject::Floor, largeOffice) : std::nullopt;
    // A row without a floor may lack that figure, but a floor that was asked for and gave none
    // fails the row.
    if (!small || !large || (row.floor && !floor)) {
        PrintLine({row.name, TimeText(small), TimeText(large), TimeText(floor), "-", "-", "FAILED"});
        return false;
    }
    const Verdict verdict = Judge(row.target, *small, *large, floor.value_or(Figures()));
    const QString met = verdict.limits.isEmpty() ? "-" : verdict.isMet ? "yes" : "NO";
    PrintLine({row.name, TimeText(small), TimeText(large), TimeText(floor), verdict.ratios.join(", "),
               verdict.limits.join(", "), met, QString::asprintf("%.0f MB", large->megabytes)});
    return verdict.isMet;
}

int Run(const QStringList& arguments)
{
    if (arguments.value(0) == MeasureOption)
        return MeasureHere(arguments.sliced(1));
    // An absent third argument gives an empty pattern, which matches every name, so all the rows
    // run.
    const QRegularExpression filter(arguments.value(2), QRegularExpression::CaseInsensitiveOption);
    if (arguments.size() < 2 || arguments.size() > 3 || !filter.isValid()) {
        std::cerr << "Usage: vmBench SMALL_OFFICE LARGE_OFFICE [REGULAR_EXPRESSION]\n";
        return 2;
    }

    PrintLine({"name", "small", "large", "floor", "ratio", "target", "met", "peak"});
    bool allAreMet = true;
    for (const Row& row : AllRows()) {
        if (row.name.contains(filter) &&
            !Report(row, QDir(arguments[0]).absolutePath(), QDir(arguments[1]).absolutePath()))
            allAreMet = false;
    }
    return allAreMet ? 0 : 1;
}

}
}

int main(int argc, char** argv)
{
    const QTemporaryDir runtimeFolder;
    // Both variables must be set before the application is made, since Qt picks its platform
    // plugin in that constructor.
    qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    try {
        return vm::bench::Run(QApplication::arguments().sliced(1));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
