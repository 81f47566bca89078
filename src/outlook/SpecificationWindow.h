#pragma once

#include "foundation/windows/Window.h"
#include "outlook/FolderTree.h"
#include "outlook/Runs.h"
#include "platform/widgets/ChoiceBox.h"
#include "platform/widgets/Grid.h"

class QCheckBox;
class QProgressBar;

namespace vm::outlook {

/// What the export and the import window share: building, saving and loading a specification, and starting its run.
class SpecificationWindow : public Window {
protected:
    struct Wording {
        QString caption;
        QString tag;
    };

    struct Messages {
        MessageNumber saveNeedsName;
        MessageNumber saved;
        MessageNumber deleteNeedsName;
        MessageNumber itemSelected;
        MessageNumber noFolder;
        MessageNumber noPairs;
        MessageNumber noTable;
        MessageNumber runFailed;
    };

    struct Variant {
        /// "Export" or "Import": the window's key in Form Captions, and the start of its controls' names.
        QString verb;
        QString caption;
        QString icon;
        SpecificationTables tables;
        Wording tableLabel;
        Wording treeLabel;
        QString outlookHeading;
        QString tableHeading;
        bool clearsName;
        Messages messages;
    };

    explicit SpecificationWindow(Variant variant);

    /// Runs once a folder, pairs and a table have been chosen. What it throws is reported as the run's failure.
    virtual void Run(const Specification& specification, const Folder& folder) = 0;
    /// Shows the run's progress, and passes failures on if the user wants to see them.
    RunListener Listener(std::function<bool(const QString&)> failed) const;

private:
    Item PairsGroup();
    void Connect();
    Specification Shown() const;
    void ShowPairs();
    void ChooseFolder(const FolderTree::Node* node);
    void AddPair();
    void DeletePair();
    void Save();
    void Delete();
    void ClearSpecification();
    void LoadSpecification();
    std::optional<Folder> FolderToRunOn() const;
    void StartRun();

    const Variant m_variant;
    ChoiceBox* m_name;
    QComboBox* m_table;
    FolderTree* m_tree;
    Grid* m_grid;
    QCheckBox* m_overwrite;
    QCheckBox* m_displayErrors;
    QProgressBar* m_statusLine;

    std::vector<FieldPair> m_fieldPairs;
    QString m_selectedFolderName;
    ItemType m_selectedFolderType = ItemType::Mail;
};

}
