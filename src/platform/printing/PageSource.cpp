/*
 * Prints a source as one job: the source first readies its pages, then they are confirmed and
 * painted in ascending order, and a cancelled progress ends the run before `Finish`.
 */
#include "platform/printing/PageSource.h"

#include "platform/widgets/Progress.h"

namespace vm::inline printing {

bool PrintPages(PageSource& source, const QString& pdfFile)
{
    PrintJob job(source.Title(), source.PageSheet(), pdfFile);
    Progress progress("Printing...");
    const bool ready = source.PrepareToStream([&](int counted) {
        progress.SetText(QString("Counting the pages: %1...").arg(counted));
        return progress.Advance();
    });
    if (!ready)
        return false;
    for (int page = 0; source.HasPage(page); ++page) {
        progress.SetText(QString("Printing page %1...").arg(page + 1));
        if (!progress.Advance())
            return false;
        if (page > 0)
            job.NewPage();
        // Drops the pen, clip or scale that one page sets before the next is painted.
        job.Painter().save();
        source.PaintPage(job.Painter(), page);
        job.Painter().restore();
    }
    job.Finish();
    return true;
}

}
