#pragma once

#include "platform/database/Database.h"
#include "platform/values/Moment.h"

// Working through a call script: one item at a time, following the branches of choices, keeping the answers.
namespace vm::careplans {

/// The codes of the option list "Response Type", by their place in it.
enum class ResponseType { Choice = 0, Number = 1, Text = 2, YesNo = 3 };

struct RunItem {
    qint64 branchId = 0;
    QString prompt;
    int responseType = 0;
    /// The stored, Tab-terminated lists.
    QString responses;
    QString branches;
};

/// A script's items in the order of their numbers. Throws when they cannot be read.
std::vector<RunItem> LoadRunItems(const Database& database, const QString& script);

class ScriptRun {
public:
    explicit ScriptRun(std::vector<RunItem> items);

    const std::vector<RunItem>& Items() const { return m_items; }
    /// One answer for each item; empty for the items that were not answered.
    const QStringList& Answers() const { return m_answers; }
    /// Null for a script without items.
    const RunItem* Current() const;
    /// The run has reached its last item, or the script has none: nothing comes next.
    bool AtEnd() const;
    /// What the user chooses from at the current item: its responses, "Yes" and "No", or nothing.
    QStringList Choices() const;

    void StoreAnswer(const QString& answer);
    /// Leaves the current item: to the item that the chosen response leads to, or else to the next in order.
    /// Only choices and yes/no items branch; a yes/no item's first branch is for "Yes", its second for "No".
    void Next();

private:
    std::optional<size_t> BranchTarget() const;

    std::vector<RunItem> m_items;
    QStringList m_answers;
    size_t m_current = 0;
};

/// The answer that a number box holds once left: the number at its start, rounded; 0 when there is none.
QString NumberAnswer(const QString& typed);

struct RunHeader {
    QString account;
    QString script;
    QString contact;
    QString operatorId;
    Moment started;
};

/// Writes the run and one answer for every item, visited or not, as one write; answers the start under which it
/// stands, the next free second when another run of the same script for the account has that one.
Moment SaveScriptHistory(Database& database, const RunHeader& header, const ScriptRun& run);

}
