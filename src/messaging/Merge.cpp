/*
 * Replaces bracketed tokens in a rich text letter with values from the database. MergeLetterFields
 * loads the letter into a document, has ValuesFor scan its plain text and read one row from each
 * table named there, then replaces the tokens in the document and turns it back into RTF. Values
 * are looked up by case-folded token, and a token without a value stays as typed. UnfilledFields
 * makes the same scan without reading data and groups the table tokens that it finds.
 */
#include "messaging/Merge.h"

#include "foundation/Tables.h"
#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "platform/database/Dialect.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <map>

namespace vm::messaging {
namespace {

/// Values by case-folded token, without the brackets.
using TokenValues = std::map<QString, QString>;

// Table names in tokens are compared with this list without regard to case, and its spelling is
// used from then on.
const QStringList MergeTables{Activities::Table,  Contacts::Table,          Customers::Table,
                              Quotations::Table,  QuotationsDetail::Table,  SalesOpportunities::Table,
                              SalesOrders::Table, SalesOrdersDetail::Table, ScheduledActivities::Table};

// Neither brackets nor line ends may stand inside a token: in [see [Contacts:Title] only the inner
// part matches, and a bracket left open never swallows the next paragraph.
const QRegularExpression TokenPattern(R"(\[([^\[\]\r\n\x{2029}]{1,200})\])");

QString ValueText(const Value& value)
{
    if (value.IsNull())
        return {};
    // Numbers take the decimal sign of the locale, 12.5 becoming 12,5 in a German one. Rich text
    // is reduced to plain text, as its codes would otherwise appear in the letter.
    return std::visit(
        [&](const auto& held) -> QString {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, bool>)
                return held ? "True" : "False";
            else if constexpr (std::is_same_v<Held, Moment>)
                return GeneralDate(held);
            else if constexpr (std::is_same_v<Held, QString>)
                return IsRtf(held) ? PlainTextOf(held) : held;
            else
                return value.Text().replace('.', QLocale().decimalPoint());
        },
        value.Held());
}

/// The latest row of the account at or before now, in a table keyed on the account and a moment.
std::optional<Record> LatestOfAccount(const QString& table, const QString& customer)
{
    // Relies on the table's first two fields being the account and the moment. With rows for 9:00
    // and 17:00 today, a merge at noon takes the one of 9:00.
    const TableInfo info = DataDb().Table(table);
    const QString account = Bracketed(info.Field(1).name);
    const QString moment = Bracketed(info.Field(2).name);
    return DataDb().SelectFirst("SELECT * FROM " + Bracketed(table) + " WHERE " + account + " = ? AND " + moment +
                                    " <= ? ORDER BY " + moment + " DESC",
                                {customer, Now()});
}

/// The highest document number up to 9999999: the account's own when one is named.
std::optional<Record> LatestDocument(const QString& table, const QString& customer)
{
    const TableInfo info = DataDb().Table(table);
    const QString number = Bracketed(info.Field(1).name);
    QString select = "SELECT * FROM " + Bracketed(table) + " WHERE " + number + " <= 9999999";
    Parameters parameters;
    if (!customer.isEmpty()) {
        select += " AND [Customer Name] = ?";
        parameters.push_back(customer);
    }
    return DataDb().SelectFirst(select + " ORDER BY " + number + " DESC", parameters);
}

std::optional<Record> LastLine(const QString& table, const QString& document, const QString& customer)
{
    const TableInfo info = DataDb().Table(table);
    const QString number = Bracketed(info.Field(1).name);
    const QString line = Bracketed(info.Field(2).name);
    if (customer.isEmpty())
        return DataDb().SelectFirst("SELECT * FROM " + Bracketed(table) + " WHERE " + number + " <= 9999999 ORDER BY " +
                                    number + " DESC, " + line + " DESC");
    // The account is matched in the document table, and its highest document then decides: if that
    // has no lines the result is none, even when an older document has some.
    const auto head = LatestDocument(document, customer);
    if (!head)
        return {};
    return DataDb().SelectFirst(
        "SELECT * FROM " + Bracketed(table) + " WHERE " + number + " = ? ORDER BY " + line + " DESC", {(*head)[1]});
}

std::optional<Record> RowOf(const QString& table, const MergeContext& context)
{
    const QString& customer = context.customerName;
    if (table == Customers::Table)
        return DataDb().Find(table, {customer});
    if (table == Contacts::Table)
        return DataDb().Find(table, {customer, context.contactName});
    if (table == Activities::Table || table == ScheduledActivities::Table || table == SalesOpportunities::Table)
        return LatestOfAccount(table, customer);
    if (table == Quotations::Table || table == SalesOrders::Table)
        return LatestDocument(table, customer);
    if (table == QuotationsDetail::Table)
        return LastLine(table, Quotations::Table, customer);
    // Of MergeTables only the sales order lines are left here. A table added to that list needs a
    // branch above, or it would be read as if it held such lines.
    return LastLine(table, SalesOrders::Table, customer);
}

void AddTableValues(const QString& table, const MergeContext& context, TokenValues& values)
{
    try {
        std::optional<Record> row;
        RepairingDamage([&] { row = RowOf(table, context); });
        // Without a row the tokens stay in the letter as typed, whereas an empty field of a found
        // row yields an empty value and its token disappears.
        if (!row)
            return;
        const auto definitions = FieldDefinitionsOf(table);
        // Definitions are numbered from 1 like the record's fields, and the first gap ends the
        // loop.
        for (int position = 1; definitions.contains(position); ++position) {
            const QString token = (table + ':' + definitions.at(position).caption).toCaseFolded();
            // A caption that occurs twice keeps the value of its earlier position.
            values.try_emplace(token, ValueText((*row)[position]));
        }
    } catch (const DatabaseError&) {
        // The table's tokens stay as typed.
    }
}

void AddFixedValues(const MergeContext& context, TokenValues& values)
{
    // One reading of the clock serves all date and time tokens, so they cannot disagree around
    // midnight.
    const Moment now = Now();
    const QDate today = now.Date();
    const QString longDate = QLocale().toString(today, QLocale::LongFormat);
    const QString shortDate = ShortDate(today);
    std::optional<Record> user;
    QString company;
    try {
        RepairingDamage([&] {
            user = DataDb().Find(SystemUsers::Table, {context.userId}, Reach::AllRows);
            if (const auto details = DataDb().SelectFirst(CompanyDetails::Table))
                company = (*details)[CompanyDetails::Company].Text();
        });
    } catch (const DatabaseError&) {
    }
    const auto userField = [&](int position) { return user ? (*user)[position].Text() : QString(); };
    // Each of these names gets a value, an empty one if the user or company was not found, so its
    // token is replaced either way. The names must hold no colon, since ValuesFor takes whatever
    // has one for a table's token.
    const std::pair<const char*, QString> fixed[] = {
        {"Current Date Long", longDate},
        {"Current Date (Long)", longDate},
        {"Current Date Short", shortDate},
        {"Current Date (Short)", shortDate},
        {"Current Time", now.Time().toString("HH:mm")},
        {"Current Date/Time", GeneralDate(now)},
        {"Sales Rep Name", userField(SystemUsers::UserName)},
        {"User Name", userField(SystemUsers::UserName)},
        {"Sales Rep Work No", userField(SystemUsers::WorkNo)},
        {"User Work No", userField(SystemUsers::WorkNo)},
        {"Sales Rep Home No", userField(SystemUsers::HomeNo)},
        {"User Home No", userField(SystemUsers::HomeNo)},
        {"Sales Rep Mobile No", userField(SystemUsers::MobileNo)},
        {"Sales Rep EMail Address", userField(SystemUsers::EmailAddress)},
        {"User Email Address", userField(SystemUsers::EmailAddress)},
        {"Sales Rep Pager No", userField(SystemUsers::PagerNo)},
        {"User Pager No", userField(SystemUsers::PagerNo)},
        {"Sales Rep Title", userField(SystemUsers::Title)},
        {"User Title", userField(SystemUsers::Title)},
        {"Company Name", company},
    };
    for (const auto& [token, value] : fixed)
        values.try_emplace(QString(token).toCaseFolded(), value);
}

/// The values of the tokens that the text holds, reading only the tables that they name.
TokenValues ValuesFor(const QString& text, const MergeContext& context)
{
    QStringList named;
    bool fixed = false;
    for (const auto& match : TokenPattern.globalMatch(text)) {
        const QString name = match.captured(1);
        // The first colon parts table from caption. Any bracketed text without one, even [sic],
        // causes the fixed values to be read.
        const qsizetype colon = name.indexOf(':');
        if (colon < 0) {
            fixed = true;
            continue;
        }
        for (const QString& table : MergeTables) {
            if (!named.contains(table) && name.left(colon).compare(table, Qt::CaseInsensitive) == 0)
                named += table;
        }
    }
    TokenValues values;
    for (const QString& table : MergeTables) {
        if (named.contains(table))
            AddTableValues(table, context, values);
    }
    if (fixed)
        AddFixedValues(context, values);
    return values;
}

}

QString MergeLetterFields(const QString& letter, const MergeContext& context)
{
    QTextDocument document;
    LoadRichText(document, letter);
    const TokenValues values = ValuesFor(document.toPlainText(), context);
    // Returning the given text, here and at the end, spares a letter without replacements the trip
    // through ToRtf, which would rewrite it.
    if (values.empty())
        return letter;

    bool changed = false;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (;;) {
        // The search goes on after the cursor's selection or position. A token without a value is
        // therefore passed over once, and after a replacement the cursor stands behind the
        // inserted text, so brackets within a value are not merged in turn.
        cursor = document.find(TokenPattern, cursor);
        if (cursor.isNull())
            break;
        const QString name = cursor.selectedText().mid(1).chopped(1).toCaseFolded();
        const auto value = values.find(name);
        if (value == values.end())
            continue;
        // The token's own formatting: that of its first character.
        QTextCursor first(&document);
        // charFormat describes the character before the position, so one past the start gives that
        // of the opening bracket.
        first.setPosition(cursor.selectionStart() + 1);
        cursor.insertText(value->second, first.charFormat());
        changed = true;
    }
    cursor.endEditBlock();
    return changed ? ToRtf(document) : letter;
}

// Before merging, this lists every token that names a merge table, whether or not the field
// exists. The text [Contacts:Fax] [Customers:Fax] [contacts:fax] gives two groups of one token
// each, in order of first appearance and in the spelling met first.
std::vector<UnfilledTable> UnfilledFields(const QString& letter)
{
    QTextDocument document;
    LoadRichText(document, letter);
    std::vector<UnfilledTable> unfilled;
    for (const auto& match : TokenPattern.globalMatch(document.toPlainText())) {
        if (!match.captured(1).contains(':'))
            continue;
        const QString named = match.captured(1).section(':', 0, 0);
        const auto table = std::ranges::find_if(
            MergeTables, [&](const QString& merged) { return named.compare(merged, Qt::CaseInsensitive) == 0; });
        if (table == MergeTables.end())
            continue;
        auto group = std::ranges::find(unfilled, *table, &UnfilledTable::table);
        if (group == unfilled.end())
            group = unfilled.insert(unfilled.end(), {*table, {}});
        if (!group->tokens.contains(match.captured(0), Qt::CaseInsensitive))
            group->tokens += match.captured(0);
    }
    return unfilled;
}

}
