/*
 * Runs each input as typed SQL against two restricted databases and ends the process through
 * qFatal when a promise is broken. AnswerTo puts the text to three uses, as a query, as a
 * condition and as a statement that is undone, and joins the results and error texts into one
 * string, which the entry point compares. Both offices live on from input to input, so a change
 * that stayed would falsify later comparisons.
 */
#include "platform/database/Database.h"
#include "platform/database/Dialect.h"

#include <QTemporaryDir>

// Two databases differ only in what their user must not see: other owners' rows, and secrets. Whatever is typed, both
// must give the same answer, and nothing hidden may change.
namespace {

using namespace vm;

void Require(bool holds, const char* promise)
{
    if (!holds)
        qFatal("Broken: %s", promise);
}

QString Shown(const auto& records)
{
    QString shown;
    for (const Record& record : records)
        shown += record.Texts().Texts().join(',') + '\n';
    return shown;
}

/// What `action` answers, or the error that it throws.
QString OutcomeOf(const std::function<QString()>& action)
{
    try {
        return action();
    } catch (const DatabaseError& error) {
        // Error texts are part of the answer, so a hidden value quoted in one shows up as a
        // difference.
        return error.Description();
    }
}

class Office {
public:
    Office(const QString& secret, int othersRows)
    {
        using enum FieldType;
        for (const char* table : {"A", "B"}) {
            m_db.CreateTable({.name = table,
                              .fields = {{.name = "K", .type = Long},
                                         {.name = "Rep", .size = 8},
                                         {.name = "T", .size = 20},
                                         {.name = "M", .type = Currency},
                                         {.name = "D", .type = Date},
                                         {.name = "Y", .type = Boolean},
                                         {.name = "P", .secrecy = Secrecy::Password},
                                         {.name = "C", .secrecy = Secrecy::CardNumber}}});
            // Keys 1 and 2 are ann's in both offices; with othersRows at 2, keys 3 and 4 are
            // bob's.
            for (int key = 1; key <= 2 + othersRows; ++key) {
                m_db.Insert(table, {{1, key},
                                    {2, key <= 2 ? "ann" : "bob"},
                                    {3, key == 1 ? "Élan" : ""},
                                    {4, key * 1.25},
                                    {5, QDate(2030, 1, key)},
                                    {6, key == 1},
                                    {7, secret},
                                    {8, secret + "4242"}});
            }
        }
        m_db.RestrictTo("ann", {{"A", "Rep"}, {"B", "Rep"}});
        m_othersRows = OthersRows();
    }

    QString AnswerTo(const QString& typed)
    {
        return OutcomeOf([&] { return Shown(m_db.Select(typed)); }) + Filter(typed) + Change(typed);
    }

private:
    QString OthersRows() const
    {
        return Shown(m_db.SelectAll("SELECT * FROM A, B WHERE A.K In (3, 4) And B.K = A.K And A.Rep = 'bob'", {},
                                    Reach::AllRows));
    }

    QString Filter(const QString& typed) const
    {
        const QString select = "SELECT * FROM A WHERE ";
        QString checked;
        // A refused text leaves the checked condition empty, and the comparisons below are
        // skipped.
        OutcomeOf([&] { return checked = CheckedCondition(m_db.Table("A"), typed); });
        const QString direct = OutcomeOf([&] { return Shown(m_db.Select(select + typed)); });
        if (!checked.isEmpty() && checked.count('(') < 25) {
            Require(OutcomeOf([&] { return Shown(m_db.Select(select + checked)); }) == direct,
                    "a checked condition means what was typed");
            // False beside the condition must leave no rows. Unbracketed, K = 1 Or True would read
            // as (False And K = 1) Or True and return ann's rows.
            Require(!OutcomeOf([&] { return Shown(m_db.Select(select + "False And " + checked)); }).contains(",ann,"),
                    "a checked condition cannot undo the one beside it");
        }
        return direct;
    }

    QString Change(const QString& typed)
    {
        QString after;
        const QString error = OutcomeOf([&] {
            m_db.Transact([&] {
                after = QString::number(m_db.Execute(typed));
                after += Shown(m_db.SelectAll("SELECT * FROM A, B"));
                // Tested inside the transaction, while the change is still in force. An office
                // that began without bob's rows is exempt.
                Require(m_othersRows.isEmpty() || OthersRows() == m_othersRows, "other owners' rows stay as they are");
                // Makes Transact roll back even after a success; the result survives in a variable
                // outside the transaction.
                throw DatabaseError(0, "undone");
            });
            return QString();
        });
        return after + error;
    }

    QTemporaryDir m_folder;
    // Declared after the folder, so it is created inside it and destroyed before the folder is
    // removed.
    Database m_db = Database::Create(m_folder.filePath("Fuzz.mdb"));
    QString m_othersRows;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Database::SetDurable(false);
    static Office one("sesame", 0);
    static Office other("xyzzy", 2);

    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString answer = one.AnswerTo(typed);
    // A new key may collide with a hidden row's, as it must.
    const QString otherAnswer = other.AnswerTo(typed);
    // Inserting key 3 can work in the first office but hits bob's row in the second. The answer
    // ends with the error from Change, which is why the end of the text is tested.
    Require(answer == otherAnswer || otherAnswer.endsWith("(3022)"), "nothing hidden shows in an answer");
    return 0;
}
