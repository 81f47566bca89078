#pragma once

#include "foundation/windows/RecordWindow.h"
#include "foundation/windows/RowEditor.h"
#include "reports/Definitions.h"

namespace vm::reports {

/// A report definition with its selection items, which are edited here and saved with it as one write.
class ReportDef final : public RecordWindow {
public:
    ReportDef();

    const std::vector<SelectionItem>& Items() const { return m_items.Rows(); }

protected:
    void InitRecordForm() override;
    void AdjustWrite(FieldValues& fields) override;
    void SaveDependents(Database& database) override;
    void Closing() override;

private:
    void ChooseLayoutFile();

    TableGrid* m_grid;
    RowEditor<SelectionItem> m_items;
    /// The stored form of the password, while the box shows the mask in its place.
    QString m_storedPassword;
};

/// Stands in the password box for a password that is stored. Nobody types it.
inline const QString PasswordMask = QString(8, QChar(0x2022)) + QChar(0x200B);

}
