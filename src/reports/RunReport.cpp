/*
 * Shows the reports as a tree of categories and, when the user picks one, leads through its
 * password to its criteria. The first Activated fills the tree, and RunSelected turns the current
 * node back into a ReportKey. CheckReportAccess then looks the report up and asks for its password
 * where it has one. Its answer, a destination or none, decides whether ReportCriteria opens. Being
 * static, that check needs no RunReport window.
 */
#include "reports/RunReport.h"

#include "foundation/data/Databases.h"
#include "platform/system/Passwords.h"
#include "platform/widgets/Layouts.h"
#include "reports/MessageNumbers.h"
#include "reports/ReportCriteria.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace vm::reports {

RunReport::RunReport()
    : Window({.name = "RunReport",
              .windowKey = "Reports",
              .caption = "Run Report",
              .icon = "office-report",
              .place = {.key = "Run Report"},
              .size = Twips{4605, 4605}}),
      m_tree(Named(new QTreeWidget, "TreeView1", "ReportList"))
{
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(280, 240);
    m_tree->setUniformRowHeights(true);
    QPushButton* run = Command(
        {.name = "ListCommand_0", .tag = "Run", .caption = "&Run", .icon = "media-playback-start", .isDefault = true},
        [this] { RunSelected(); });
    // A double-click on a report is a press of Run; on a category it only opens or closes it.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, run, [run](const QTreeWidgetItem* item) {
        if (item->parent())
            run->click();
    });
    Lay(Column{Grow(m_tree), Commands{run, CloseCommand("ListCommand_1")}});
}

void RunReport::Activated()
{
    // std::exchange returns the old flag while setting it, so the tree is filled at the first
    // activation and later ones don't add the same nodes again.
    if (!std::exchange(m_treeLoaded, true))
        LoadReportTree();
}

void RunReport::LoadReportTree()
{
    std::vector<ReportKey> reports;
    if (!Attempt(Msg::CannotOpenRecords, [&] { reports = ListReports(DefinitionsDb()); }))
        return;
    QTreeWidgetItem* category = nullptr;
    for (const ReportKey& report : reports) {
        // A new folder starts where the category changes, so the list must keep a category's
        // reports together: Sales, Sales, Stock gives two folders, but Sales, Stock, Sales would
        // give three.
        if (!category || category->text(0) != report.category) {
            category = new QTreeWidgetItem(m_tree, {report.category});
            category->setIcon(0, Icon("folder"));
        }
        auto* node = new QTreeWidgetItem(category, {report.name});
        node->setIcon(0, Icon("office-report"));
    }
    m_tree->collapseAll();
}

void RunReport::RunSelected()
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    // Having a parent is what tells a report from a category, so Run does nothing on a folder or
    // without a selection.
    if (!node || !node->parent())
        return;
    // The key is read back from the node texts, so these must stay the stored names and not be
    // decorated for display.
    const ReportKey report{node->parent()->text(0), node->text(0)};
    if (const auto destination = CheckReportAccess(report))
        ReportCriteria::Ask({.report = report, .destination = *destination});
}

std::optional<int> RunReport::CheckReportAccess(const ReportKey& report)
{
    std::optional<ReportAccess> access;
    if (!Attempt(Msg::CannotOpenRecords, [&] { access = ReadReportAccess(DefinitionsDb(), report); }))
        return {};
    if (!access) {
        ShowMessage(Msg::ReportNotFound, "\n\n" + report.category + ", " + report.name);
        return {};
    }
    // A report without a password skips the loop. Otherwise it asks until the password matches or
    // the prompt comes back empty, which refuses the report.
    while (!access->password.isEmpty()) {
        const QString typed = Password::Ask();
        if (typed.isEmpty())
            return {};
        if (PasswordMatches(access->password, typed))
            break;
        ShowMessage(Msg::WrongReportPassword);
    }
    return access->destination;
}

Password::Password()
    : Window({.name = "Password", .caption = "Get Password", .size = Twips{4200, 1400}}),
      m_text(Named(new QLineEdit, "PasswordText", "Password"))
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_text->setEchoMode(QLineEdit::Password);
    m_text->setMinimumWidth(220);
    Lay(Column{
        Form{Labelled(Named(FormLabel("Password", "Password"), "Label1"), m_text)},
        Commands{Command({.name = "okf", .tag = "OK", .caption = "&OK", .isDefault = true}, [this] { accept(); }),
                 CloseCommand("Cancelf", "Cancel", "&Cancel")}});
    m_text->setFocus();
}

QString Password::Ask()
{
    Password prompt;
    // OK on an empty box gives the same empty text as Cancel, so callers can't tell the two apart.
    return prompt.ShowModal() ? prompt.m_text->text() : QString();
}

}
