#pragma once

#include "platform/database/Database.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Selection.h"

namespace vm::inline reporting {

/// Builds the one joined query of a list of a layout. Whatever the database refuses is reported with its line.
class ListQuery {
public:
    ListQuery(const Database& database, const ReportLayout& layout, const RowList& list);

    /// Whether `name` is one of its tables, or a field or formula field of them.
    bool Knows(const QString& name) const;
    /// Selects what `name` names, and answers its position in the rows. A table stands for its first field.
    int Select(const QString& name, const Origin& origin);

    /// Of a criterion on a section's table, the main list takes what follows from the section's link.
    void Restrict(const Criterion& criterion);
    RecordSet Open(Reach reach) const;

private:
    struct Source {
        const LinkedTable* link;
        TableInfo info;
    };

    void AddTable(const LinkedTable& table);
    const Source* SourceCalled(const QString& alias) const;
    QString FieldSql(const QString& name, const Origin& origin) const;
    /// `depth` counts the formula fields that the expression is part of.
    QString ExpressionSql(const LayoutText& expression, int depth = 0) const;
    QString NameSql(const QString& name, const Origin& origin, int depth = 0) const;
    FieldType TypeOf(const QString& sql, const Origin& origin) const;
    QString PartnerOf(const QString& field) const;
    QString OrderBy() const;

    const Database& m_database;
    const ReportLayout& m_layout;
    const RowList& m_list;
    std::vector<Source> m_sources;
    QString m_from;
    QStringList m_columns{"1"};
    QStringList m_conditions{"True"};
    Parameters m_parameters;
};

}
