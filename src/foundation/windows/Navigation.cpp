/*
 * Two hashes, filled by registration, let features open each other's windows: one maps a table
 * name to the factory of its record window, the other a window name to a function that opens it. A
 * stored or new record goes through OpenRecordForm, which finds or makes the window, loads the
 * values into it and then presents it. Registering a name again replaces what it had.
 */
#include "foundation/windows/Navigation.h"

#include "foundation/data/NewRecords.h"
#include "foundation/windows/Workspace.h"

namespace vm::inline windows {
namespace {

QHash<QString, RecordWindowFactory> recordWindows;
QHash<QString, std::function<void(const Addressee&)>> namedWindows;

RecordWindow* FormForTable(const QString& table)
{
    const RecordWindowFactory factory = recordWindows.value(table);
    if (!factory || !Workspace::Current())
        return nullptr;
    // Windows are matched by factory, not by table name: when tables A and B are registered with
    // the same class, a window that now shows a record of A is found and reused for B.
    for (RecordWindow* window : OpenWindows<RecordWindow>()) {
        if (recordWindows.value(window->LocalTableName()) == factory)
            return window;
    }
    return &static_cast<RecordWindow&>(Workspace::Current()->Adopt(factory()));
}

}

void RegisterRecordWindow(const QString& table, RecordWindowFactory factory)
{
    recordWindows[table] = factory;
}

bool HasRecordWindow(const QString& table)
{
    return recordWindows.contains(table);
}

QStringList RecordWindowTables()
{
    QStringList tables = recordWindows.keys();
    tables.sort(Qt::CaseInsensitive);
    return tables;
}

RecordWindow* OpenRecordForm(const QString& table, const RecordValues& values, EditMode mode)
{
    RecordWindow* window = FormForTable(table);
    if (window) {
        window->Load(table, values, mode);
        Workspace::Current()->Present(*window);
    }
    return window;
}

RecordWindow* OpenStoredRecord(const QString& table, const Key& key)
{
    const auto values = LoadRecordToArray(table, key);
    return values ? OpenRecordForm(table, *values, EditMode::Existing) : nullptr;
}

RecordWindow* OpenNewRecord(const QString& table, const RecordValues& values)
{
    return OpenRecordForm(table, NewRecordDefaults(table, values), EditMode::New);
}

void CloseDeletedRecordWindows(const QString& table, const Key& key)
{
    for (RecordWindow* window : OpenWindows<RecordWindow>()) {
        // The key compared is the stored one, so a window whose key box has been edited but not
        // saved still matches.
        if (window->LocalTableName() == table && SameKey(table, window->OriginalKey(), key))
            window->Close();
    }
}

void RegisterWindow(const QString& name, std::function<void(const Addressee&)> open)
{
    namedWindows[name] = std::move(open);
}

void RegisterWindow(const QString& name, std::function<void()> open)
{
    namedWindows[name] = [open = std::move(open)](const Addressee&) { open(); };
}

bool IsWindowRegistered(const QString& name)
{
    return namedWindows.contains(name);
}

QStringList RegisteredWindowNames()
{
    return namedWindows.keys();
}

void OpenWindow(const QString& name, const Addressee& addressee)
{
    // An unknown name yields an empty function, which tests false.
    if (const auto open = namedWindows.value(name))
        open(addressee);
}

}
