#pragma once

#include <QString>

namespace vm::activities {

/// Opens the service request, current or completed, on the tab of its work; tells the user when it is in neither.
void OpenRequestOnItsWork(const QString& requestNo, const QString& activityNo);

}
