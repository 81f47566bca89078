/*
 * Builds the window in which a specification is put together, stored, loaded and run; a `Variant`
 * supplies the wording, tables and messages. What is being built lives partly in the controls and
 * partly in `m_fieldPairs` and the remembered folder. `Shown` gathers it for saving and running,
 * and `LoadSpecification` spreads a stored one out again. The grid merely mirrors `m_fieldPairs`,
 * so each change to the pairs must be followed by `ShowPairs`.
 */
#include "outlook/SpecificationWindow.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Lookups.h"
#include "outlook/olImpFld.h"
#include "platform/widgets/Layouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace vm::outlook {

// The base class reads `variant` before it is moved from; everything after must use `m_variant`.
// The control initialisers read that too, so it has to be declared ahead of them.
SpecificationWindow::SpecificationWindow(Variant variant)
    : Window({.name = "ol" + variant.verb,
              .windowKey = variant.verb,
              .caption = variant.caption,
              .icon = variant.icon,
              .size = Twips{13200, 7800}}),
      m_variant(std::move(variant)), m_name(Named(new ChoiceBox([this] { return FillList(m_variant.tables.headers); }),
                                                  m_variant.verb + "SpecName", "SpecName")),
      m_table(Named(new QComboBox, "dDataName", m_variant.tableLabel.tag)),
      m_tree(Named(new FolderTree, "treOutl", m_variant.treeLabel.tag)),
      m_grid(Named(new Grid, "TDBGrid1", "FieldList")),
      m_overwrite(Named(new QCheckBox("Overwrite existing records"), "OverWrite", "Overwrite")),
      m_displayErrors(Named(new QCheckBox("Display import errors"), "DisplayErrors", "ShowErrors")),
      m_statusLine(Named(new QProgressBar, "StatusLine"))
{
    const QString& verb = m_variant.verb;
    QLabel* treeLabel = Named(FormLabel(m_variant.treeLabel.caption, m_variant.treeLabel.tag), "FieldLabel_0");
    QLabel* tableLabel = Named(FormLabel(m_variant.tableLabel.caption, m_variant.tableLabel.tag), "FieldLabel_1");
    QLabel* nameLabel = Named(FormLabel(verb + " Specification Name:", "SpecName"), "FieldLabel_2");
    treeLabel->setBuddy(m_tree);
    treeLabel->setAlignment(Qt::AlignLeft);
    Lay(Column{Grow(Row{Grow(Column{Form{Labelled(nameLabel, m_name)}, treeLabel, Grow(m_tree)}),
                        Grow(Column{Form{Labelled(tableLabel, m_table)}, Grow(PairsGroup())})}),
               Row{Grow(Row{m_overwrite, m_displayErrors, Stretch()}), Grow(m_statusLine)},
               Commands{Command({"SaveSpec", "SaveSpec", "Save"}, [this] { Save(); }),
                        Command({"DeleteSpec", "DeleteSpec", "Delete"}, [this] { Delete(); }), Stretch(),
                        Command({verb + "f", "Run", '&' + verb, m_variant.icon}, [this] { StartRun(); }),
                        CloseCommand("Cancelf")}});
    Connect();

    // Limits typing to what the name field of the header table can hold.
    m_name->lineEdit()->setMaxLength(
        DataDb().Table(m_variant.tables.headers).Field(ExportSpecifications::SpecName).size);
    m_statusLine->setValue(0);
    m_tree->LoadOutlookFolderTree(FolderTree::Scope::AllFolders);
    m_table->addItems(FillTableList());
    // A combo box selects its first entry when it is filled. Clearing that makes the user choose a
    // table, and lets `StartRun` notice when none was chosen.
    m_table->setCurrentIndex(-1);
}

Item SpecificationWindow::PairsGroup()
{
    // The columns stand in the order of the values that `ShowPairs` puts in each record.
    m_grid->SetColumns({{m_variant.outlookHeading}, {m_variant.tableHeading}});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return Group{
        m_variant.verb + " Specifications", m_variant.verb + "Specs",
        Column{Grow(m_grid),
               Row{Command({"SubButton_0", "AddField", "&Add Field...", "list-add"}, [this] { AddPair(); }),
                   Command({"SubButton_1", "DeleteField", "&Remove Field", "list-remove"}, [this] { DeletePair(); }),
                   Stretch()}},
        "Frame1"};
}

void SpecificationWindow::Connect()
{
    // Leaving the box with a listed name typed in must not load that specification over the one being built.
    disconnect(m_name->lineEdit(), &QLineEdit::editingFinished, m_name, nullptr);
    // `activated` comes only from the user's choice, so the `setEditText` and `addItem` calls in
    // this class do not start another load.
    On(m_name, &QComboBox::activated, [this] { LoadSpecification(); });
    On(m_tree, &QTreeWidget::itemSelectionChanged, [this] { ChooseFolder(m_tree->SelectedNode()); });
    // A click on the node already selected changes no selection, yet must choose its folder again,
    // for instance after a loaded specification has replaced the remembered name.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](const FolderTree::Node* node) {
        m_tree->MarkRead(*node);
        ChooseFolder(node);
    });
}

Specification SpecificationWindow::Shown() const
{
    // Filled by position: the folder's name and the table's name are both strings, so swapping
    // them would still compile.
    return {m_name->currentText(), m_selectedFolderName, m_table->currentText(), m_overwrite->isChecked(),
            m_fieldPairs};
}

// Row n of the grid shows pair n, which `DeletePair` relies on to find the pair to erase.
void SpecificationWindow::ShowPairs()
{
    std::vector<Record> rows;
    for (const FieldPair& pair : m_fieldPairs)
        rows.emplace_back(std::vector<Value>{pair.OutlookField, pair.TableField});
    m_grid->ShowRecords(std::move(rows));
}

void SpecificationWindow::ChooseFolder(const FolderTree::Node* node)
{
    // Selecting an item, or nothing, leaves the folder chosen before in place.
    if (!node || FolderTree::IsItem(*node))
        return;
    m_selectedFolderName = node->text(0);
    m_selectedFolderType = m_tree->FolderTypeOf(*node);
}

void SpecificationWindow::AddPair()
{
    // An empty answer from the dialog leaves the pairs as they are.
    if (const auto pair = olImpFld::Ask({m_variant.verb + "Field", m_selectedFolderType, m_table->currentText()})) {
        m_fieldPairs.push_back(*pair);
        ShowPairs();
    }
}

void SpecificationWindow::DeletePair()
{
    const auto row = m_grid->CurrentRow();
    if (row && Confirm(Msg::ConfirmDelete, "\n" + m_fieldPairs[*row].OutlookField)) {
        m_fieldPairs.erase(m_fieldPairs.begin() + *row);
        ShowPairs();
    }
}

void SpecificationWindow::Save()
{
    const Specification specification = Shown();
    if (specification.name.isEmpty()) {
        ShowMessage(m_variant.messages.saveNeedsName);
        return;
    }
    if (!Attempt(Msg::CannotAdd, [&] { StoreSpecification(DataDb(), m_variant.tables, specification); }))
        return;
    // Saving over a listed specification must not list its name twice.
    if (m_name->findText(specification.name) < 0)
        m_name->addItem(specification.name);
    ShowMessage(m_variant.messages.saved);
}

void SpecificationWindow::Delete()
{
    const QString name = m_name->currentText();
    if (name.isEmpty()) {
        ShowMessage(m_variant.messages.deleteNeedsName);
        return;
    }
    const QString nameLines = "\n\n" + name + "\n\n";
    bool found = false;
    // Nothing is deleted unless the user confirms. `found` tells a deletion that succeeded from
    // one that ran without error but met no such name.
    if (!Confirm(Msg::ConfirmDelete, nameLines) ||
        !Attempt(Msg::CannotDelete, [&] { found = RemoveSpecification(DataDb(), m_variant.tables, name); }))
        return;
    if (found)
        ClearSpecification();
    else
        ShowMessage(Msg::RecordToDeleteNotFound, nameLines);
}

// Leaves the remembered folder alone. Whether the name goes too depends on the variant, so a
// caller that still needs it must copy it first.
void SpecificationWindow::ClearSpecification()
{
    if (m_variant.clearsName)
        m_name->clearEditText();
    m_table->setCurrentIndex(-1);
    m_fieldPairs.clear();
    m_overwrite->setChecked(false);
    m_displayErrors->setChecked(false);
    ShowPairs();
    m_name->setFocus();
}

void SpecificationWindow::LoadSpecification()
{
    const QString name = m_name->currentText();
    if (name.isEmpty())
        return;
    // Read before the window is cleared, so that an exception here leaves the user's work
    // standing. A name that is not found still clears it.
    const auto specification = ReadSpecification(DataDb(), m_variant.tables, name);
    ClearSpecification();
    if (!specification)
        return;

    // Looks for the folder by name to learn its type. `ChooseFolder` ignores items that happen to
    // bear the same text, and of several folders the last one counts.
    for (QTreeWidgetItemIterator node(m_tree); *node; ++node) {
        if ((*node)->text(0) == specification->folderName)
            ChooseFolder(*node);
    }
    // Set even when the tree has no such folder, so that saving again keeps the stored name.
    m_selectedFolderName = specification->folderName;
    // A table that is not in the list gives -1, which leaves none selected.
    m_table->setCurrentIndex(m_table->findText(specification->tableName));
    m_overwrite->setChecked(specification->overwrite);
    m_fieldPairs = specification->pairs;
    ShowPairs();
    // Puts back the name that `ClearSpecification` may have removed.
    m_name->setEditText(name);
}

// Goes by the tree's selection, not by the folder name of a loaded specification. Whenever the
// result is empty, a message has been shown, so `StartRun` just returns.
std::optional<Folder> SpecificationWindow::FolderToRunOn() const
{
    const FolderTree::Node* node = m_tree->SelectedNode();
    try {
        if (!node)
            ShowMessage(m_variant.messages.runFailed, "\nNo folder is selected.");
        else if (FolderTree::IsItem(*node))
            ShowMessage(m_variant.messages.itemSelected);
        else
            return m_tree->FolderOf(*node);
    } catch (const MailError& error) {
        ShowMessage(m_variant.messages.noFolder, error.Text());
    }
    return {};
}

void SpecificationWindow::StartRun()
{
    const Messages& messages = m_variant.messages;
    const auto folder = FolderToRunOn();
    if (!folder)
        return;
    try {
        if (m_fieldPairs.empty())
            ShowMessage(messages.noPairs);
        else if (m_table->currentText().isEmpty())
            ShowMessage(messages.noTable);
        else
            RepairingDamage([&] { Run(Shown(), *folder); });
    } catch (const MailError& error) {
        ShowMessage(messages.runFailed, "\n" + error.Text());
    } catch (const DatabaseError& error) {
        ShowMessage(messages.runFailed, "\n" + error.Description());
    }
}

RunListener SpecificationWindow::Listener(std::function<bool(const QString&)> failed) const
{
    const auto progress = [this](int percent) {
        // Many items share one percentage: with 1000 items it changes once in ten, and only then
        // is the bar set and the event loop run.
        if (percent == m_statusLine->value())
            return;
        m_statusLine->setValue(percent);
        // Lets the bar repaint during the run but holds back clicks and keys, so that no button
        // can start a second action in the middle of it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Without the tick the callback is empty, and the run passes over failures without asking. The
    // progress callback holds `this`, so the window must outlive the run.
    return {progress, m_displayErrors->isChecked() ? std::move(failed) : nullptr};
}

}
