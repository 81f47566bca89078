/*
 * Ties two tables to the windows that edit their rows, and two names to the functions that open
 * the diary and the to-do list.
 */
#include "activities/Feature.h"

#include "activities/Activity.h"
#include "activities/Diary.h"
#include "activities/Schedule.h"
#include "activities/ToDoList.h"
#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"

namespace vm::activities {

void Register()
{
    RegisterRecordWindow<Activity>(Activities::Table);
    RegisterRecordWindow<Schedule>(ScheduledActivities::Table);
    RegisterWindow("Diary", &Diary::Show);
    RegisterWindow("ToDoList", [] { ShowSingle<ToDoList>(); });
}

}
