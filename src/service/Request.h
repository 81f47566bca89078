#pragma once

#include "foundation/windows/RecordWindow.h"
#include "sales/DocumentLine.h"
#include "service/Requests.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace vm::inline windows {
class TableGrid;
}

namespace vm::inline widgets {
class DateBox;
}

namespace vm::service {

/// A service request, open or completed: the table that it is opened with says which. Its activities and materials
/// are written at once; closing, re-opening and raising its order each save the request in the same write.
class Request final : public RecordWindow {
public:
    Request();
    void OfferChanges() override;

private:
    void InitRecordForm() override;
    bool PrepareSave() override;
    void AdjustWrite(FieldValues& fields) override;
    void SaveDependents(Database& database) override;
    void Saved(EditMode former) override;
    void Activated() override;
    void Closing() override;

    bool IsOpenRequest() const;
    void LockNumber();
    qint64 RequestNumber() const;
    void Save();
    void PrintJobSheet();
    void ShowKnownProblems();
    void TabChosen(int index);
    void ShowSubList();
    void AddSubRow();
    void EditSubRow();
    void DeleteSubRow();
    void RecalculateTotals();
    void SetResponseTime();
    void CalculateLeadAndDownTime();
    void ShowContractDetails();
    void ShowItemDetails();
    void ContactPicked();
    void StampIfEmpty(int position);
    bool CombineScheduleDateTime();
    void CloseOrReopen();
    void RaiseOrder();
    void OpenOrder(qint64 number);

    QTabWidget* m_tabs;
    TableGrid* m_grid;
    QWidget* m_subList;
    QToolButton* m_add;
    QToolButton* m_edit;
    QToolButton* m_delete;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_closeRequest = nullptr;
    QPushButton* m_raise = nullptr;
    QLineEdit* m_contractType;
    QLineEdit* m_contractExpiry;
    QLineEdit* m_warrantyExpiry;
    DateBox* m_scheduleDate;
    QLineEdit* m_scheduleTime;
    /// The table of the work shown, "Request Activities" or "Request Materials"; empty before either is chosen.
    QString m_subListTable;
    /// What the save under way does besides saving.
    std::optional<MoveOfRequest> m_move;
    std::vector<sales::DocumentLine> m_orderLines;
    qint64 m_raisedOrder = 0;
    bool m_prepared = false;
};

}
