#pragma once

#include "careplans/LinesWindow.h"

namespace vm::careplans {

/// A care plan: a named list of steps, each an activity to schedule some days after the plan is started.
class Plan final : public LinesWindow {
public:
    Plan();

private:
    void AddLine(qint64 number) override;
    void EditLine(const RecordValues& line) override;
};

}
