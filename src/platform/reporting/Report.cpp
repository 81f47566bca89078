#include "platform/reporting/Report.h"

#include "platform/printing/Preview.h"
#include "platform/system/Prompter.h"

namespace vm::inline reporting {
namespace {

constexpr size_t PagesKeptSet = 3;
constexpr size_t MostKeptTogether = 8;

bool PrintsPageCount(const Band& band)
{
    return std::ranges::any_of(band.Tags(), [](const Band::Tag& tag) { return tag.name == "pages"; });
}

std::optional<QString> AskPdfName(QString title)
{
    return Prompts().AskFile({.kind = FileQuestion::Save,
                              .title = "Save Report",
                              .start = QDir::home().filePath(title.replace('/', '-') + ".pdf"),
                              .filter = "PDF Files (*.pdf)",
                              .defaultSuffix = "pdf"});
}

}

Report::Report(const Database& database, const ReportRequest& request, const QString& title)
    : m_database(database), m_request(request), m_layout(ReadLayout(request.layoutFile, FilesIn(request.folder))),
      m_flow(database, m_layout, request,
             [this](const QStringList& samples, const QList<double>& columns) {
                 return m_setter.FitFigures(samples, columns);
             }),
      m_title(title.isEmpty() ? m_layout.title : title),
      m_body(QRect(QPoint(), Report::PageSheet().Twips()).marginsRemoved(m_layout.page.marginsPixels(TwipsPerInch))),
      m_setter(m_layout.style, m_body.width()),
      m_printsPageCount(PrintsPageCount(m_layout.pageHeader) || PrintsPageCount(m_layout.pageFooter))
{
}

Report::Report(const Report& report, Counting)
    : m_database(report.m_database), m_request(report.m_request), m_layout(report.m_layout),
      m_flow(report.m_flow, m_layout), m_title(report.m_title), m_body(report.m_body),
      m_setter(m_layout.style, m_body.width()), m_printsPageCount(report.m_printsPageCount), m_streams(true),
      m_counts(true)
{
}

Sheet Report::PageSheet() const
{
    return {m_layout.page.orientation(), m_layout.hasOwnPaper ? m_layout.page.pageSize() : QPageSize()};
}

bool Report::HasPage(int page)
{
    while (page >= PagesLaidOut() && (Upcoming() || PagesLaidOut() == 0))
        LayOutPage();
    // Pages that are kept are counted once the last is laid out.
    if (!m_streams && !m_pageCount && !Upcoming())
        m_pageCount = PagesLaidOut();
    return page >= m_pagesForgotten && page < PagesLaidOut();
}

bool Report::PrepareToStream(const std::function<bool(int pagesCounted)>& goOn)
{
    // Pages that the preview has laid out stay for it.
    m_streams = PagesLaidOut() == 0;
    if (!m_printsPageCount)
        return true;
    while (CountOn(1)) {
        if (!goOn(m_counted))
            return false;
    }
    return true;
}

bool Report::CountOn(int pages)
{
    // A pass of its own counts the pages, keeping none of them, so that a long report needs no more memory for its
    // count than for its pages. It goes on where it was left.
    for (int counting = 0; counting < pages && !m_pageCount; ++counting) {
        if (!m_counter)
            m_counter.reset(new Report(*this, Counting{}));
        if (m_counter->HasPage(m_counted)) {
            ++m_counted;
        } else {
            m_pageCount = m_counted;
            m_counter.reset();
        }
    }
    return !m_pageCount;
}

std::shared_ptr<const SetBand> Report::Set(const QString& html, const QList<double>& columns) const
{
    return m_setter.Set(html, columns);
}

std::shared_ptr<const SetBand> Report::SetPageBand(const Band& band, const Page& page, int index) const
{
    // A page's header and footer are set when it is laid out and again when it is painted.
    constexpr size_t PageBandsKept = 4;
    const auto count = m_pageCount ? std::optional(std::max(*m_pageCount, index + 1)) : std::nullopt;
    const QString html = m_flow.PageBand(band, page.mainRow, index + 1, count);
    const auto kept = std::ranges::find(m_pageBands, html, &std::pair<QString, std::shared_ptr<const SetBand>>::first);
    if (kept != m_pageBands.end())
        return kept->second;
    m_pageBands.emplace_back(html, Set(html));
    if (m_pageBands.size() > PageBandsKept)
        m_pageBands.pop_front();
    return m_pageBands.back().second;
}

Report::Waiting* Report::Upcoming(size_t ahead)
{
    while (m_waiting.size() <= ahead) {
        auto band = m_flow.Next();
        if (!band)
            return nullptr;
        if (m_counts) {
            const int height = m_setter.Height(band->html, band->columns);
            m_waiting.push_back({.band = std::move(*band), .height = height});
        } else {
            auto set = Set(band->html, band->columns);
            const int height = set->Height();
            m_waiting.push_back({.band = std::move(*band), .set = std::move(set), .height = height});
        }
    }
    return &m_waiting[ahead];
}

int Report::RoomNeeded(int pageRoom)
{
    int needed = 0;
    for (size_t ahead = 0; ahead < MostKeptTogether && Upcoming(ahead); ++ahead) {
        // A band of more than half a page is cut rather than moved, so only its beginning must fit.
        const int height = Upcoming(ahead)->HeightLeft();
        needed += height > pageRoom / 2 ? pageRoom / 10 : height;
        // A footer goes with what comes before it, so that no total stands alone at the top of a page.
        const Waiting* after = Upcoming(ahead + 1);
        if (!Upcoming(ahead)->band.keepsWithNext && !(after && after->band.isFooter))
            break;
    }
    return needed;
}

void Report::LayOutPage()
{
    const int index = PagesLaidOut();
    Page page{.mainRow = Upcoming() ? *Upcoming()->band.mainRow : Record()};
    page.top = SetPageBand(m_layout.pageHeader, page, index)->Height();
    const int room = m_body.height() - page.top - SetPageBand(m_layout.pageFooter, page, index)->Height();
    if (room < m_body.height() / 5)
        m_layout.main.tables.front().origin.Refuse("the page header and footer leave no room for the rows.");
    Fill(page, room);

    m_pages.push_back(std::move(page));
    if (m_pages.size() > PagesKeptSet) {
        if (m_streams) {
            m_pages.pop_front();
            ++m_pagesForgotten;
        } else {
            for (Strip& strip : m_pages[m_pages.size() - PagesKeptSet - 1].strips)
                strip.set.reset();
        }
    }
}

void Report::Fill(Page& page, int room)
{
    const int pageRoom = room;
    // A page that a list or its groups run on to repeats the column heading, and names the groups as continued.
    if (const Waiting* first = Upcoming()) {
        QStringList repeated = first->band.continued;
        if (!first->band.heading.isEmpty())
            repeated.prepend(first->band.heading);
        for (const QString& html : repeated) {
            const auto set = m_counts ? nullptr : Set(html, first->band.columns);
            const int height = std::min(set ? set->Height() : m_setter.Height(html, first->band.columns),
                                        std::max(0, pageRoom / 2 - (pageRoom - room)));
            if (!m_counts)
                page.strips.push_back({html.toUtf8(), first->band.columns, 0, height, set});
            room -= height;
        }
    }
    for (bool isFirst = true; Waiting* next = Upcoming(); isFirst = false) {
        if (!isFirst && (next->band.startsPage || RoomNeeded(pageRoom) > room))
            return;
        const bool fits = next->HeightLeft() <= room;
        if (!fits && !next->set)
            next->set = Set(next->band.html, next->band.columns);
        const int end = fits ? next->height : next->set->CutBetween(next->printed, next->printed + room);
        // A stream paints its pages while it keeps their bands set; others may set them again from their HTML.
        if (!m_counts) {
            page.strips.push_back({m_streams ? QByteArray() : next->band.html.toUtf8(), next->band.columns,
                                   next->printed, end, next->set});
            page.strips.back().html.squeeze();
        }
        room -= end - std::exchange(next->printed, end);
        if (!fits)
            return;
        m_waiting.pop_front();
    }
}

void Report::PaintPage(QPainter& painter, int index)
{
    // The preview shows a short report, such as a document, with its count from the first page, and a long one
    // without it until the user has gone to its end.
    constexpr int PagesLaidOutAhead = 20;
    if (m_printsPageCount && !m_pageCount)
        HasPage(index + PagesLaidOutAhead);

    const Page& page = m_pages[index - m_pagesForgotten];
    const auto header = SetPageBand(m_layout.pageHeader, page, index);
    header->Paint(painter, m_body.topLeft(), 0, header->Height());
    QPoint corner = m_body.topLeft() + QPoint(0, page.top);
    for (const Strip& strip : page.strips) {
        const auto set = strip.set ? strip.set : Set(QString::fromUtf8(strip.html), strip.columns);
        set->Paint(painter, corner, strip.from, strip.to);
        corner.ry() += strip.to - strip.from;
    }
    const auto footer = SetPageBand(m_layout.pageFooter, page, index);
    footer->Paint(painter, m_body.bottomLeft() - QPoint(0, footer->Height()), 0, footer->Height());
}

bool RunReportTo(Destination destination, const Database& database, const ReportRequest& request, const QString& title)
{
    try {
        Report report(database, request, title);
        if (destination == Destination::Window) {
            ShowPreview(report);
            return true;
        }
        const auto file = destination == Destination::File ? AskPdfName(report.Title()) : QString();
        return file && PrintPages(report, *file);
    } catch (const PrintError& error) {
        throw DatabaseError(OutputFailed, error.Description());
    }
}

}
