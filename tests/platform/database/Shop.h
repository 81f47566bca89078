/*
 * Gives the database tests a fresh database file and short ways to look at it. The fixture's
 * constructor creates the tables and sample rows in a temporary folder, so every test starts from
 * the same contents and may change them freely. Tests then write through `db`, compare what they
 * read as one line of text, and turn an expected failure into its error number.
 */
#pragma once

#include "platform/database/Database.h"
#include "platform/database/Dialect.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace vm::tests {

/// The number of the error that `action` throws; 0 when it throws none.
template <typename Action>
int ErrorOf(const Action& action)
{
    // Just DatabaseError becomes a number; another exception passes through and fails the test
    // that called this.
    try {
        action();
        return 0;
    } catch (const DatabaseError& error) {
        return error.Number();
    }
}

/// Rows as "a,b|c,d".
template <typename Records>
QString Shown(const Records& records)
{
    QStringList rows;
    for (const Record& record : records)
        rows << record.Texts().Texts().join(',');
    return rows.join('|');
}

/// A small database of three tables.
class Shop : public testing::Test {
protected:
    // Field positions count from 1 in the order of the field list below, so a field added or moved
    // there must be added or moved here too.
    enum Client { Name = 1, Rep, Balance, Since, Active, Password, Card };

    Shop()
    {
        using enum FieldType;
        db.CreateTable({.name = "Clients",
                        .fields = {{.name = "Client Name", .size = 12},
                                   {.name = "Rep", .size = 8},
                                   {.name = "Balance", .type = Currency},
                                   {.name = "Since", .type = Date},
                                   {.name = "Active", .type = Boolean, .defaultValue = "Yes"},
                                   {.name = "Password", .size = 40, .secrecy = Secrecy::Password},
                                   {.name = "Card", .size = 40, .secrecy = Secrecy::CardNumber}},
                        .indexes = {{"Rep"}}});
        db.CreateTable({.name = "Orders",
                        .fields = {{.name = "Client Name", .size = 12},
                                   {.name = "Line", .type = Integer},
                                   {.name = "Quantity", .type = Double},
                                   {.name = "Option", .type = Memo},
                                   {.name = "Rep", .size = 8}},
                        .keyFieldCount = 2});
        db.CreateTable({.name = "Log",
                        .fields = {{.name = "Id", .type = Long, .autoNumber = true}, {.name = "Note", .type = Memo}}});

        db.Insert("Clients", {{Name, "Birch"}, {Rep, "bob"}, {Balance, "10.10"}, {Since, QDate(2031, 2, 1)}});
        db.Insert("Clients", {{Name, "ash"},
                              {Rep, "Ann"},
                              {Balance, 20.2},
                              {Since, Moment({1999, 12, 31}, {23, 59, 58})},
                              {Password, "sesame"},
                              {Card, "cipher:4242"}});
        db.Insert("Clients", {{Name, "Élan 100%"}, {Rep, "ann"}, {Active, Value()}});
        db.Insert("Orders", {{1, "ash"}, {2, 2}, {3, 1.5}, {4, "007"}, {5, "bob"}});
        db.Insert("Orders", {{1, "ASH"}, {2, 1}, {3, 2}, {4, "it's"}, {5, "ann"}});
        db.Insert("Orders", {{1, "Birch"}, {2, 1}, {3, 4}, {5, "ann"}});
    }

    QString Rows(const QString& source, const Parameters& parameters = {}) const
    {
        return Shown(db.Select(source, parameters));
    }

    /// Adds the notes "1" to `count`.
    void FillLog(int count, int padding = 0)
    {
        // One transaction holds the whole fill, so a failed insert leaves no part of it.
        db.Transact([&] {
            for (int number = 1; number <= count; ++number)
                db.Insert("Log", {{2, QString::number(number).leftJustified(padding)}});
        });
    }

    // The order of these three matters: the path needs the folder and the database needs the path.
    // Destruction runs backwards, so the database goes before its folder is removed.
    QTemporaryDir folder;
    QString path = folder.filePath("Shop.mdb");
    Database db = Database::Create(path);
};

}
