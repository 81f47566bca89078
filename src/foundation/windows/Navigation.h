#pragma once

#include "foundation/windows/RecordWindow.h"

// How one feature opens the windows of another without knowing it. Each feature registers its own at start-up;
// asking for one that nobody has registered does nothing.
namespace vm::inline windows {

using RecordWindowFactory = std::unique_ptr<RecordWindow> (*)();

void RegisterRecordWindow(const QString& table, RecordWindowFactory factory);

template <class Kind>
std::unique_ptr<RecordWindow> MakeRecordWindow()
{
    return std::make_unique<Kind>();
}

/// Tables that are registered with the same class share its one window.
template <class Kind>
void RegisterRecordWindow(const QString& table)
{
    RegisterRecordWindow(table, &MakeRecordWindow<Kind>);
}

bool HasRecordWindow(const QString& table);
/// The tables that have a record window, in name order.
QStringList RecordWindowTables();
/// Shows the values in the table's one record window. Null when the table has none.
RecordWindow* OpenRecordForm(const QString& table, const RecordValues& values, EditMode mode);
/// Opens the stored record with that key; null when there is none.
RecordWindow* OpenStoredRecord(const QString& table, const Key& key);
/// Opens a new record: `values`, with the table's defaults over them.
RecordWindow* OpenNewRecord(const QString& table, const RecordValues& values = {});
/// Closes the window that shows a record which has just been deleted.
void CloseDeletedRecordWindows(const QString& table, const Key& key);

/// Whom a window is opened for. A window that needs neither ignores it.
struct Addressee {
    QString customerName;
    QString contactName;
};

/// Registers how the window of that name ("Diary", "SendSelect", "DialUp", "BillInfo") is opened.
void RegisterWindow(const QString& name, std::function<void(const Addressee&)> open);
void RegisterWindow(const QString& name, std::function<void()> open);
bool IsWindowRegistered(const QString& name);
/// Every registered window name, in no particular order.
QStringList RegisteredWindowNames();
void OpenWindow(const QString& name, const Addressee& addressee = {});

}
