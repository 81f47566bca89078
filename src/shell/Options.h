#pragma once

#include "foundation/windows/Window.h"
#include "shell/OptionSettings.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;

namespace vm::shell {

/// The workstation's and the firm's options. OK and Apply write every tab; Cancel writes nothing.
class Options : public Window {
public:
    Options();

private:
    struct SwitchList {
        TableSetting setting;
        QTreeWidget* list;
        std::vector<TableSwitch> switches;
        /// For off and on.
        std::array<QString, 2> stateTexts;
    };

    void Activated() override;
    void LoadOptions();
    /// False when the company details could not be written, which has been reported.
    bool SaveOptions();
    bool Apply();
    void Changed();

    Item SessionPage();
    Item CompanyPage();
    Item ApplicationPage();
    Item SwitchPage(SwitchList& list, const QString& prompt, const QString& promptTag);
    Item LogPage();
    Item PrintersPage();
    Item MailPage();

    void BrowseDatabase(int index);
    void BrowseLogo();
    void LoadSwitches(SwitchList& list);
    void Toggle(SwitchList& list);
    int LogCategory() const;
    void LoadActivityLogList();
    void EditLogOption();
    void LoadEnvelopeSettings();

    QTabWidget* m_tabs;
    /// Elements 0 to 6 the company details, 7 to 9 the folders.
    std::array<QLineEdit*, 10> m_texts{};
    QPlainTextEdit* m_address;
    QComboBox* m_userId;
    QCheckBox* m_calculateOnCost;
    QCheckBox* m_billActivities;
    QCheckBox* m_printPreview;
    QCheckBox* m_unloadSend;
    QCheckBox* m_loadToDo;
    QButtonGroup* m_formPosition;
    ChoiceBox* m_defaultProduct;
    SwitchList m_sorting;
    SwitchList m_forms;
    QButtonGroup* m_logCategory;
    QTreeWidget* m_logSettings;
    QComboBox* m_envelopeDefinition;
    QComboBox* m_envelopePrinter;
    QButtonGroup* m_mail;
    QPushButton* m_apply = nullptr;
    bool m_loaded = false;
};

}
