#pragma once

#include "platform/printing/PageSource.h"
#include "platform/reporting/BandFlow.h"
#include "platform/reporting/SetBand.h"

namespace vm::inline reporting {

/// The pages of one run of a layout. They are laid out as they are asked for.
class Report : public PageSource {
public:
    /// Throws a `DatabaseError` when the layout or the selection will not do. Without a title, it has the layout's.
    Report(const Database& database, const ReportRequest& request, const QString& title = {});

    QString Title() const override { return m_title; }
    Sheet PageSheet() const override;
    bool HasPage(int page) override;
    void PaintPage(QPainter& painter, int page) override;
    bool PrepareToStream(const std::function<bool(int pagesCounted)>& goOn) override;
    std::optional<int> PageCount() const override { return m_pageCount; }
    bool CountOn(int pages) override;

private:
    struct Counting {};
    /// Counts the pages of `report`, from the rows that it reads, keeping none of them.
    Report(const Report& report, Counting);

    /// A band, or the part of one, on a page. Only the latest pages keep theirs set; the rest keep just the HTML.
    struct Strip {
        QByteArray html;
        QList<double> columns;
        int from = 0;
        int to = 0;
        std::shared_ptr<const SetBand> set;
    };

    struct Page {
        Record mainRow;
        int top = 0;
        std::vector<Strip> strips;
    };

    struct Waiting {
        FilledBand band;
        /// Null while the pages are only counted, until the band must be cut.
        std::shared_ptr<const SetBand> set;
        int height = 0;
        /// How much of its height earlier pages have taken.
        int printed = 0;

        int HeightLeft() const { return height - printed; }
    };

    /// The band that many places ahead; null beyond the last.
    Waiting* Upcoming(size_t ahead = 0);
    /// The room that the next band needs, with those that must follow it on its page.
    int RoomNeeded(int pageRoom);
    void LayOutPage();
    void Fill(Page& page, int room);
    std::shared_ptr<const SetBand> Set(const QString& html, const QList<double>& columns = {}) const;
    std::shared_ptr<const SetBand> SetPageBand(const Band& band, const Page& page, int index) const;
    int PagesLaidOut() const { return m_pagesForgotten + static_cast<int>(m_pages.size()); }

    const Database& m_database;
    ReportRequest m_request;
    ReportLayout m_layout;
    BandFlow m_flow;
    QString m_title;
    QRect m_body;
    mutable BandSetter m_setter;
    mutable std::deque<std::pair<QString, std::shared_ptr<const SetBand>>> m_pageBands;
    bool m_printsPageCount = false;
    /// Known before the first page is painted when the pages print it.
    std::optional<int> m_pageCount;
    /// Pages are asked for in order, so that only the latest need be kept.
    bool m_streams = false;
    /// The pages are only counted: their bands are measured rather than set, and they keep none.
    bool m_counts = false;
    std::deque<Waiting> m_waiting;
    std::deque<Page> m_pages;
    /// The pages before the first of `m_pages`, which a stream has painted.
    int m_pagesForgotten = 0;
    /// The pass that counts the pages bit by bit, as `CountOn` is asked to, and how many it has found.
    std::unique_ptr<Report> m_counter;
    int m_counted = 0;
};

enum class Destination { Window = 0, Printer = 1, File = 2 };

/// Runs the report, asking for the name of a file. False when the user cancelled.
/// Throws a `DatabaseError` for every failure, also the printer's.
bool RunReportTo(Destination destination, const Database& database, const ReportRequest& request,
                 const QString& title = {});

}
