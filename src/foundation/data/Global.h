#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace vm::inline data {

struct TableAccess {
    QString TableName;
    bool CanAdd = true;
    bool CanEdit = true;
    bool CanDelete = true;
    bool CanView = true;
};

/// Where windows open; the numbers are those of the setting "Start Forms at Top".
enum class StartPosition { Anywhere = 0, TopLeft = 1, AsLastClosed = 2 };

/// The login's context.
struct LoginContext {
    QString DefinitionsFolder;
    QString DataFolder;
    QString CurrentUserId;
    QString SessionToken;
    QString ApplicationName;
    StartPosition StartPositionMode = StartPosition::Anywhere;
    std::vector<TableAccess> UserAccess;
    bool IsAdministrator = false;
    bool RestrictRecords = false;
    bool HasBillingAccess = false;
};

extern LoginContext Global;

/// Ends the program once the running handler has returned: no window is closed and the user is not logged out.
void EndProgram();
/// The program says here how it is ended.
void OnEndProgram(std::function<void()> end);

}
