#pragma once

#include "records/TableChooser.h"

namespace vm::records {

/// Lets an administrator set the last number that each numbered table has used.
class CounterList : public TableChooser {
public:
    CounterList();

private:
    void Chosen(const Record& table) override;
    std::optional<qint64> AskLastNumber(const QString& current);
};

}
