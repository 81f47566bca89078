/*
 * Shows the entries of the Logins table and deletes the one chosen. The list is filled when the
 * window is activated and again after a successful deletion. In between it does not follow logins
 * made elsewhere.
 */
#include "shell/Logins.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Deleting.h"
#include "foundation/data/Global.h"
#include "platform/values/Dates.h"
#include "shell/MessageNumbers.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace vm::shell {

Logins::Logins()
    : Window({.name = "Logins", .caption = "Manage Logins", .icon = "system-users", .size = Twips{7200, 4500}}),
      m_logins(Named(new QTreeWidget, "List1", "Existing"))
{
    m_logins->setHeaderLabels({"User ID", "Login Time", "Session Token"});
    m_logins->setRootIsDecorated(false);
    m_logins->setUniformRowHeights(true);
    m_logins->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // clang-format off
    Lay(Column{
        Labelled("Existing login entries:", m_logins, "Existing"),
        Commands{Command({"Deletef", "Delete", "&Delete", "edit-delete"}, [this] { DeleteEntry(); }),
                 Stretch(), CloseCommand("Cancelf")}});
    // clang-format on
}

void Logins::Activated()
{
    FillLoginsList();
}

void Logins::FillLoginsList()
{
    m_logins->clear();
    using enum tables::Logins::Position;
    for (const Record& login : DataDb().SelectAll(tables::Logins::Table, {}, Reach::AllRows)) {
        // An entry without a login time gets an empty cell.
        const auto moment = login[LoginTime].When();
        new QTreeWidgetItem(
            m_logins, {login[UserId].Text(), moment ? GeneralDate(*moment) : QString(), login[SessionToken].Text()});
    }
}

void Logins::DeleteEntry()
{
    const QTreeWidgetItem* entry = ChosenItem(*m_logins);
    if (!entry) {
        ShowMessage(Msg::ChooseLogin);
        return;
    }
    // The text is copied out here because the refill below deletes the tree's items, and entry
    // with them.
    const QString userId = entry->text(0);
    if (userId == Global.CurrentUserId) {
        ShowMessage(Msg::CannotEndOwnLogin);
        return;
    }
    // A refused confirmation stops before DeleteRecord, and the list is refilled only if that
    // succeeds.
    if (Confirm(Msg::ConfirmEndLogin) && DeleteRecord(tables::Logins::Table, {userId}))
        FillLoginsList();
}

}
