/*
 * Checks that a date criterion saved under one locale picks the same customers under every other
 * locale tested, and is shown there in the reader's own form. The fixture adds three customers
 * around 1 March 2027 and logs in. Accounts must come first in a test: it sets the locale and
 * opens the customer list, in which FirstContact, Names and RunSaved then look. The tests save
 * filters through the Filter dialog or straight into the table, and compare the names that remain.
 */
#include "platform/values/Dates.h"
#include "records/MessageNumbers.h"
#include "support/LocaleKept.h"
#include "support/OfficeTest.h"

namespace vm::test {

using testing::ElementsAre;

/// An office whose workstations speak different languages.
class DatedFilters : public OfficeTest {
protected:
    DatedFilters()
    {
        // The moments lie close around the bound: "Early" one minute before 1 March, "March"
        // exactly on its midnight, which >= must still take, and "Later" at a noon that a
        // criterion with a time of day can hit.
        for (const auto& [name, first] : {std::pair{"Early", Moment({2027, 2, 28}, {23, 59})},
                                          {"March", Moment({2027, 3, 1})},
                                          {"Later", Moment({2027, 3, 15}, {12, 0})}})
            Add(Customers::Table, {{Customers::CustomerName, name}, {Customers::FirstDate, first}});
        LogIn();
    }

    /// The list of accounts on a workstation of that locale.
    Window& Accounts(const QString& locale)
    {
        // The default is set before the list opens, and a list left from the previous locale is
        // closed first, so that captions and dates come from the new locale.
        QLocale::setDefault(QLocale(locale));
        if (IsOpen("ListForm"))
            List(Customers::Table).close();
        Settle();
        Menu("mnuCustomers");
        return List(Customers::Table);
    }

    QString FirstContact() const
    {
        // Field numbers start at 1 and grid columns at 0. The caption is read from the open list,
        // because it may differ with the locale.
        return Find<Grid>(List(Customers::Table), "TDBGrid1").Columns()[Customers::FirstDate - 1].caption;
    }

    QStringList Names() const { return ColumnOf(List(Customers::Table), Customers::CustomerName); }

    /// Runs the saved filter, and answers the criteria that it showed.
    QString RunSaved(const QString& name)
    {
        QString shown;
        // The script is queued before the click that opens the dialog. It fills `shown` by
        // reference, so Verify has to come before the return.
        User.ExpectDialog("Filter", [&](QWidget& dialog) {
            Choose(dialog, "filters", name);
            shown = TextOf(dialog, "txtCriteria");
            Click(dialog, "cmdRunQuery");
        });
        Click(List(Customers::Table), "ListCommand_5");
        User.Verify();
        return shown;
    }

    // Accounts changes the default locale of the whole process, which would otherwise carry over
    // into tests that run after this one.
    const LocaleKept m_locale;
};

TEST_F(DatedFilters, RunWhereTheyAreWrittenAndOnEveryOtherWorkstation)
{
    // Each writes its criterion with the day typed as its users type it, and keeps it under its own name.
    const QString writers[] = {"ja_JP", "de_DE", "ar_EG", "en_US"};
    for (const QString& locale : writers) {
        Accounts(locale);
        User.ExpectDialog("Filter", [&](QWidget& dialog) {
            Choose(dialog, "cboField", FirstContact());
            Choose(dialog, "cboOperator", ">=");
            // Day and month can be mistaken for each other here: read day first, the American 3/1
            // would be 3 January, and "Early" would join the rows.
            Type(dialog, "cboValue", ShortDate({2027, 3, 1}));
            Click(dialog, "cmdAnd");
            EXPECT_EQ(TextOf(dialog, "txtCriteria"),
                      '[' + FirstContact() + "] >= #" + FormatMoment(Moment({2027, 3, 1}), u"dd-mmm-yyyy") + '#');
            Type(dialog, "filters", "From March " + locale);
            Click(dialog, "filterbutton_0");
            if (locale == "ja_JP")
                Screenshot(dialog, "FilterOfDatesInJapanese");
            Click(dialog, "cmdRunQuery");
        });
        Click(List(Customers::Table), "ListCommand_5");
        User.Verify();
        // ElementsAre checks the order too: "Later" comes first, although it was added last.
        EXPECT_THAT(Names(), ElementsAre("Later", "March")) << qPrintable(locale);
    }

    // What one kept runs on the others, shown there in their own medium form.
    for (const QString reader : {"en_GB", "ja_JP", "de_CH", "ar_EG"}) {
        Accounts(reader);
        const QString shown =
            '[' + FirstContact() + "] >= #" + FormatMoment(Moment({2027, 3, 1}), u"dd-mmm-yyyy") + '#';
        for (const QString& writer : writers) {
            EXPECT_EQ(RunSaved("From March " + writer), shown) << qPrintable(writer + " on " + reader);
            EXPECT_THAT(Names(), ElementsAre("Later", "March")) << qPrintable(writer + " on " + reader);
        }
    }
}

TEST_F(DatedFilters, KeptInALocalesOwnWordsStillRunElsewhere)
{
    // As workstations kept them before: a German one and a Japanese one, each in its medium form.
    Accounts("en_GB");
    // The caption is taken once under en_GB and expected unchanged for each reader; what follows
    // the reader is the name of the month.
    const QString field = '[' + FirstContact() + ']';
    Add(Filters::Table, {{Filters::FilterTable, "Customers"},
                         {Filters::FilterName, "German"},
                         {Filters::Criteria, field + " >= #01-März-2027#"},
                         {Filters::SortField, 0}});
    Add(Filters::Table, {{Filters::FilterTable, "Customers"},
                         {Filters::FilterName, "Japanese"},
                         {Filters::Criteria, field + " < #01-3月-2027#\r\n Or " + field + " = #15-3月-2027 12:00:00#"},
                         {Filters::SortField, 0}});
    for (const QString reader : {"en_GB", "de_DE", "ja_JP"}) {
        Accounts(reader);
        EXPECT_EQ(RunSaved("German"), field + " >= #" + FormatMoment(Moment({2027, 3, 1}), u"dd-mmm-yyyy") + '#');
        EXPECT_THAT(Names(), ElementsAre("Later", "March")) << qPrintable(reader);
        RunSaved("Japanese");
        // "Early" meets the first half and "Later" the second, by its noon. "March" stays out,
        // because < excludes the midnight itself.
        EXPECT_THAT(Names(), ElementsAre("Early", "Later")) << qPrintable(reader);
    }
}

}
