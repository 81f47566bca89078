#pragma once

#include "platform/reporting/Band.h"

#include <QPageLayout>

// A layout file as it was read: well-formed, but not yet checked against any database. docs/REPORTS.md describes it.
namespace vm::inline reporting {

struct LinkedTable {
    QString name;
    /// What the layout calls it; its name, unless it has an alias.
    QString alias;
    /// Its own fields, each with the "Table.Field" of an earlier table that it must equal.
    std::vector<std::pair<QString, QString>> links;
    /// Rows that have no partner in this table are left out.
    bool isRequired = false;
    Origin origin;
};

struct SortField {
    LayoutText field;
    bool isDescending = false;
};

struct RowGroup {
    SortField by;
    /// A new group begins where the field, printed by this pattern, changes.
    QString format;
    bool startsPage = false;
    Band header;
    Band footer;
};

struct TotalField {
    enum Kind { Sum, Count, Average };

    QString name;
    Kind kind = Sum;
    LayoutText field;
};

/// One query's rows and the bands that print them.
struct RowList {
    std::vector<LinkedTable> tables;
    /// A condition that always holds, besides the selection formula.
    LayoutText where;
    std::vector<SortField> sort;
    std::vector<RowGroup> groups;
    std::vector<TotalField> totals;
    /// The shares of the page's width, for bands that consist of table rows.
    QList<double> columns;
    Band header;
    Band heading;
    Band detail;
    Band empty;
    Band footer;
};

/// A table by which a value prints as another: `{{Orders.SalesRep | staff}}` prints the name of the user whose id the
/// field holds, and the id itself when no user has it.
struct NameList {
    LayoutText table;
    QString key;
    QString name;
};

struct ReportLayout {
    QString title;
    QPageLayout page{QPageSize(QPageSize::A4), QPageLayout::Portrait, {18, 16, 18, 14}, QPageLayout::Millimeter};
    /// Otherwise it prints on the current printer's paper.
    bool hasOwnPaper = false;
    QString style;
    /// Tables whose first row is at hand in every band.
    std::vector<LayoutText> singleRows;
    /// By case-folded name.
    QHash<QString, LayoutText> formulas;
    /// By case-folded name, which a tag gives as its format.
    QHash<QString, NameList> names;
    Band pageHeader;
    Band pageFooter;
    RowList main;
    /// They print after the rows of `main`, before its footer. The tables of each are linked to those of `main`.
    std::vector<RowList> sections;
};

/// Answers the contents of a layout file, or none when it cannot be read.
using LayoutFiles = std::function<std::optional<QByteArray>(const QString& name)>;

LayoutFiles FilesIn(const QString& folder);

/// Reads the layout with the file that it includes. A fault is thrown with its file and line.
ReportLayout ReadLayout(const QString& name, const LayoutFiles& files);

}
