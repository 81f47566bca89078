/*
 * Shows merge references in a tree and returns the chosen one. The constructor fills the tree from
 * option lists, with tables and their fields or with constants, and stores under ReferenceRole the
 * reference that an item stands for. Select and a double-click both read it through
 * SelectedReference; Select keeps it in m_chosen and closes the dialog, while a double-click
 * passes it on in brackets and leaves the picker open.
 */
#include "messaging/DBField.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Messages.h"
#include "messaging/MessageNumbers.h"

#include <QSet>
#include <QTreeWidget>

namespace vm::messaging {
namespace {

constexpr int ReferenceRole = Qt::UserRole;

std::vector<Record> OptionRows(const QString& list)
{
    std::vector<Record> rows;
    Attempt(Msg::CannotOpenRecords, [&] {
        // Assigned once the whole select has succeeded, so a failed read leaves the rows empty
        // rather than partly filled.
        rows = DefinitionsDb().SelectAll("SELECT * FROM [Option Lists] WHERE [List Name] = ? ORDER BY Option", {list});
    });
    return rows;
}

}

DBField::DBField(FormArgs args)
    : Window({.name = "DBField",
              .windowKey = "InsertField",
              .caption = "Insert Field",
              .icon = "insert-text",
              .size = Twips{4500, 5400}}),
      m_args(std::move(args)), m_tree(Named(new QTreeWidget, "TreeView1", "Fields"))
{
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(280, 320);
    QPushButton* select = Command({"Selectf", "Select", "&Select", "dialog-ok", true}, [this] { Select(); });
    Lay(Column{Grow(m_tree), Commands{select, CloseCommand("Cancelf", "Cancel", "&Cancel")}});
    if (m_args.mode == Mode::Fields)
        LoadTables();
    else
        LoadConstants();
    On(m_tree, &QTreeWidget::itemDoubleClicked, [this] {
        if (const auto reference = SelectedReference(); reference && m_args.insert)
            m_args.insert('[' + *reference + ']');
    });
}

std::optional<QString> DBField::Pick(FormArgs args)
{
    DBField picker(std::move(args));
    // The result need not be looked at: m_chosen gets a value only in Select, which then accepts.
    // After a cancel it is still empty.
    picker.ShowModal();
    return picker.m_chosen;
}

void DBField::LoadTables()
{
    setWindowTitle(GetCaptionText("DBField", "Caption1"));
    for (const Record& row : OptionRows("Tables")) {
        const QString table = row[OptionLists::Option].Text();
        const QString node = row[OptionLists::OptionValue].Text();
        auto* item = new QTreeWidgetItem(m_tree, {node});
        item->setData(0, ReferenceRole, node);
        item->setIcon(0, Icon("table"));
        QSet<QString> keys;
        const auto definitions = FieldDefinitionsOf(table);
        // Positions must run from 1 without a gap, since the first missing one ends the table's
        // fields.
        for (int position = 1; definitions.contains(position); ++position) {
            const QString caption = definitions.at(position).caption;
            QString key = node + ':' + caption;
            // References must differ within a table, ignoring case. A second "Phone" under node
            // "T" is stored as "T:Phone2", though its item still reads "Phone"; a third is left
            // out.
            if (keys.contains(key.toCaseFolded())) {
                key += '2';
                if (keys.contains(key.toCaseFolded()))
                    continue;
            }
            keys += key.toCaseFolded();
            auto* field = new QTreeWidgetItem(item, {caption});
            field->setData(0, ReferenceRole, key);
        }
    }
}

void DBField::LoadConstants()
{
    setWindowTitle(GetCaptionText("DBField", "Caption2"));
    m_tree->setRootIsDecorated(false);
    for (const Record& row : OptionRows("Constants")) {
        auto* item = new QTreeWidgetItem(m_tree, {row[OptionLists::OptionValue].Text()});
        item->setData(0, ReferenceRole, row[OptionLists::OptionValue].Text());
    }
}

std::optional<QString> DBField::SelectedReference()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return {};
    const QString key = item->data(0, ReferenceRole).toString();
    if (key.isEmpty())
        return {};
    // A top-level item stands for a whole table in Fields mode only; constants are top-level items
    // too, and are returned as they are.
    if (m_args.mode == Mode::Fields && !item->parent()) {
        if (!Confirm(Msg::InsertWholeTable))
            return {};
        QStringList fields;
        for (int index = 0; index < item->childCount(); ++index)
            fields += item->child(index)->data(0, ReferenceRole).toString();
        if (fields.isEmpty())
            return {};
        // The outer brackets are left to the caller: "T:A" and "T:B" join to "T:A] [T:B", which
        // the double-click handler turns into "[T:A] [T:B]".
        return fields.join("] [");
    }
    return key;
}

void DBField::Select()
{
    // With nothing selected, or the whole-table question declined, this is empty and the dialog
    // stays open for another choice.
    m_chosen = SelectedReference();
    if (m_chosen)
        accept();
}

}
