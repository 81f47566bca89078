/*
 * Lets the user start a cross-tabulation from a table or from a saved profile. The constructor
 * puts each choice's list under its own radio button, and FillStatisticsLists loads both lists,
 * using StatisticsTables to keep them to tables that this user may view. Run turns the chosen
 * entry into CrossReference::FormArgs, brings up the CrossReference window and closes this one.
 */
#include "statistics/Statistics.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Rights.h"
#include "foundation/windows/Workspace.h"
#include "statistics/CrossReference.h"
#include "statistics/MessageNumbers.h"

#include <QRadioButton>
#include <QStyle>

namespace vm::statistics {

// Both name tests are case-sensitive, so an entry in the hidden list has to be spelled as the
// database spells the table.
QStringList StatisticsTables()
{
    static const QStringList hidden{"Colours", "Counters", "Filters", "Logins", "System Users", "System User Access"};
    QStringList tables;
    for (const QString& table : DataDb().TableNames()) {
        if (!hidden.contains(table) && !table.startsWith("MSys") && MayView(table))
            tables += table;
    }
    return tables;
}

Statistics::Statistics()
    : Window({.name = "Statistics",
              .caption = "Velmora Statistics",
              .icon = "office-chart-bar",
              .place = {.key = "Statistics", .saves = false},
              .size = Twips{6510, 3300}}),
      m_fromTable(Named(new QRadioButton("Create new statistics from table:"), "StatOption_0", "Option1")),
      m_tables(Named(new QComboBox, "TableList", "TableList")),
      m_profiles(Named(new QComboBox, "ProfileList", "ProfileList"))
{
    // Needs no member of its own: radio buttons under one parent exclude each other, so
    // m_fromTable being unchecked means that this one is chosen.
    auto* fromProfile = Named(new QRadioButton("Select existing statistics profile:"), "StatOption_1", "Option2");
    m_fromTable->setChecked(true);
    m_profiles->hide();
    // Each list stands under its own option, and keeps its place while the other option is chosen.
    for (QComboBox* list : {m_tables, m_profiles}) {
        QSizePolicy policy = list->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        list->setSizePolicy(policy);
    }
    const auto indented = [this](QComboBox* list) {
        auto* indent = new QWidget;
        indent->setFixedWidth(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth));
        return Row{indent, Grow(list)};
    };
    // clang-format off
    Lay(Column{
        m_fromTable,
        indented(m_tables),
        fromProfile,
        indented(m_profiles),
        Commands{Stretch(),
                 Command({.name = "ListCommand_0", .tag = "Run", .caption = "&Run", .icon = "system-run",
                          .isDefault = true}, [this] { Run(); }),
                 CloseCommand("ListCommand_1")}});
    // clang-format on
    On(m_fromTable, &QRadioButton::toggled, [this] {
        m_tables->setVisible(m_fromTable->isChecked());
        // isVisibleTo asks whether the list would show once the window does, so the answer is
        // right even while the window itself is hidden.
        m_profiles->setVisible(!m_tables->isVisibleTo(this));
    });
    FillStatisticsLists();
}

void Statistics::FillStatisticsLists()
{
    m_tables->clear();
    m_tables->addItems(StatisticsTables());
    // A combo box selects its first entry when it is filled. Index -1 undoes that, and Run depends
    // on it to notice that nothing was chosen.
    m_tables->setCurrentIndex(-1);
    m_profiles->clear();
    Attempt(Msg::CannotOpenRecords, [&] {
        const QStringList tables = StatisticsTables();
        for (const Record& profile : DefinitionsDb().SelectAll(StatisticsProfiles::Table)) {
            // A profile is offered when its table passed StatisticsTables. Case is ignored here,
            // so a profile stored for "customers" still matches the table "Customers".
            if (tables.contains(profile[StatisticsProfiles::TableName].Text(), Qt::CaseInsensitive))
                m_profiles->addItem(profile[StatisticsProfiles::ProfileName].Text());
        }
    });
    m_profiles->setCurrentIndex(-1);
}

void Statistics::Run()
{
    CrossReference::FormArgs args;
    if (m_fromTable->isChecked()) {
        if (m_tables->currentIndex() < 0) {
            ShowMessage(Msg::NoStatisticsTable);
            return;
        }
        args = {CrossReference::Opening::Table, m_tables->currentText()};
    } else {
        if (m_profiles->currentIndex() < 0) {
            ShowMessage(Msg::NoStatisticsProfile);
            return;
        }
        args = {CrossReference::Opening::Profile, m_profiles->currentText()};
    }
    // value(0) gives null for an empty list, which is the case that opens a new window with the
    // arguments.
    if (CrossReference* open = OpenWindows<CrossReference>().value(0))
        Workspace::Current()->Present(*open);
    else
        ShowChild<CrossReference>(args);
    Close();
}

}
