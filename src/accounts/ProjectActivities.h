#pragma once

#include "platform/database/Database.h"

// A project owns no activities: those of its account that name it as their source document belong to it.
namespace vm::accounts {

struct ProjectKey {
    QString name;
    QString customerName;
};

/// The SELECT of the project's activities in `table` (Activities or Scheduled Activities), in the order of their
/// date and time, newest first when the table's setting "Descending Sort" says so. It takes `LinkOf(project)`.
QString LinkedActivitiesSelect(const Database& database, const QString& table);
Parameters LinkOf(const ProjectKey& project);

/// The hours of the project's completed activities, whose durations are minutes.
double ProjectHours(const Database& database, const ProjectKey& project);

}
