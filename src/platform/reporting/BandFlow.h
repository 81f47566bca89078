#pragma once

#include "platform/database/Database.h"
#include "platform/reporting/Layout.h"

#include <deque>
#include <memory>

namespace vm::inline reporting {

/// What to print, and from where.
struct ReportRequest {
    /// The folder of the layout, of what it includes, and of pictures with relative names.
    QString folder;
    QString layoutFile;
    QString selection;
    /// Further formula fields, each written `name='text'`.
    QStringList formulas;
    QString user;
    /// A document prints the record that the selection names. That record must exist and be within the user's
    /// reach; what is linked to it is read whoever owns it.
    bool isDocument = false;
};

/// A band with its values filled in.
struct FilledBand {
    QString html;
    QList<double> columns;
    bool keepsWithNext = false;
    /// A list's or a group's footer, which the band before it goes with.
    bool isFooter = false;
    bool startsPage = false;
    /// The column heading to repeat above it when it opens a page.
    QString heading;
    /// The headers of the groups that it belongs to, outermost first, as they are repeated above it when it opens a
    /// page: with `continued` set.
    QStringList continued;
    /// The row of the main list that it belongs to.
    std::shared_ptr<const Record> mainRow;
};

/// Widens a list's columns of figures to the figures of the sample bands, which show nothing else of a row, and
/// answers the shares of all its columns.
using FitFigures = std::function<QList<double>(const QStringList& samples, const QList<double>& columns)>;

/// The bands of a report in their order, filled as they are asked for. It knows nothing of pages.
class BandFlow {
public:
    /// Checks the layout and the selection against the database, and opens the queries. `layout` must outlive it.
    /// Before a list with shares of columns prints, the widest figures that its rows and totals print in cells of one
    /// column are handed to `fit`, so that no column of figures is narrower than its widest figure.
    BandFlow(const Database& database, const ReportLayout& layout, const ReportRequest& request, FitFigures fit = {});
    /// Walks the rows that `flow` reads, as it read them, again from the start; `layout` is a copy of its layout.
    BandFlow(const BandFlow& flow, const ReportLayout& layout);
    ~BandFlow();

    /// None after the last. Bands that print nothing are passed over.
    std::optional<FilledBand> Next();
    /// The page header or footer; `pages` is empty while the count is not known.
    QString PageBand(const Band& band, const Record& mainRow, int page, std::optional<int> pageCount) const;

private:
    class List;

    void ReadConstants(const Database& database, const ReportRequest& request);
    /// The value as the list that the tag's format names prints it.
    Value Named(const Band::Tag& tag, const Value& value) const;
    /// Queues the bands of the next row, or those that end a list. False when there are no more.
    bool Advance();

    const ReportLayout& m_layout;
    QString m_folder;
    FitFigures m_fit;
    /// By case-folded name.
    QHash<QString, Value> m_constants;
    /// By the case-folded name of the list, then of the key.
    QHash<QString, QHash<QString, QString>> m_names;
    /// The main list, then the sections.
    std::vector<std::unique_ptr<List>> m_lists;
    size_t m_current = 0;
    std::deque<FilledBand> m_queue;
};

}
