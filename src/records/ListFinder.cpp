/*
 * Leads the user through the rows of a grid that match a text. FindInList gets a request from
 * FindForm and hands it to SearchList, which alternates between MoveToMatch and FindPrompt until
 * the user stops, opens a row or cancels, or the search has nowhere left to go. All steps share
 * m_row: it is the row to search from, then the match, and empty after running off an end. The
 * grid's row changes set it as well, so a search begins at the row the user last selected.
 */
#include "records/ListFinder.h"

#include "foundation/data/Databases.h"
#include "foundation/windows/Window.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/Progress.h"
#include "records/MessageNumbers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vm::records {
namespace {

const QString BoxTitle = "Find Record";

class FindForm : public Window {
public:
    explicit FindForm(const QString& columnCaption)
        : Window({.name = "FindForm", .windowKey = "Find", .caption = "Find", .icon = "edit-find"})
    {
        m_mode->addItems(OptionList("Find Where"));
        auto* column = Named(new QLineEdit(columnCaption), "SearchFieldName", "FieldName");
        column->setReadOnly(true);
        column->setFocusPolicy(Qt::NoFocus);
        TintLocked(*column);
        auto* down = Named(new QRadioButton("&Down"), "direction_1", "Down");
        // clang-format off
        Lay(Column{
            Form{Labelled("Find &What", m_text, "FindWhat"), Labelled("W&here", m_mode, "Where"), m_matchCase},
            Row{Grow(Group{"Search In", "SearchIn",
                           Column{Row{m_currentField, column},
                                  Named(new QRadioButton("&All Fields"), "searchin_1", "AllFields")}}, 3),
                Group{"Direction", "Direction", Column{m_up, down}}},
            Commands{Command({.name = "ListCommand_0", .tag = "Find", .caption = "Find", .isDefault = true},
                             [this] { accept(); }),
                     CloseCommand("ListCommand_1", "Close", "Close")}});
        // clang-format on
        m_currentField->setChecked(true);
        down->setChecked(true);
    }

    // Gives nothing when the dialog is closed or the text is empty. The mode is the number at the
    // start of the chosen entry, so an entry beginning with 2 means StartsWith. `currentPosition`
    // counts from 1, because 0 asks for all fields.
    std::optional<FindRequest> Ask(int currentPosition)
    {
        if (!ShowModal() || m_text->text().isEmpty())
            return {};
        return FindRequest{.text = m_text->text(),
                           .mode = static_cast<FindMode>(LeadingInteger(m_mode->currentText())),
                           .position = m_currentField->isChecked() ? currentPosition : 0,
                           .upwards = m_up->isChecked(),
                           .matchCase = m_matchCase->isChecked()};
    }

private:
    QLineEdit* m_text = Named(new QLineEdit, "findstring", "FindWhat");
    QComboBox* m_mode = Named(new QComboBox, "where", "Where");
    QCheckBox* m_matchCase = Named(new QCheckBox("&Match Case"), "matchcase", "MatchCase");
    QRadioButton* m_currentField = Named(new QRadioButton("Cu&rrent Field"), "searchin_0", "CurrentField");
    QRadioButton* m_up = Named(new QRadioButton("&Up"), "direction_0", "Up");
};

class FindPrompt : public Window {
public:
    // Stop shares the value of a rejected dialog, so closing the prompt counts as stopping.
    enum Choice { Stop = Rejected, Next, Open };

    FindPrompt() : Window({.name = "FindPrompt", .windowKey = "FindResults", .caption = BoxTitle, .icon = "edit-find"})
    {
        auto* next = Command({"nextf", "Next", "Find &Next", "edit-find", true}, [this] { done(Next); });
        Lay(Column{
            Note("A matching record is selected in the list.", "Found"),
            Commands{Command({"openf", "Open", "&Open..."}, [this] { done(Open); }), next, CloseCommand("cancelf")}});
        next->setFocus();
    }

    Choice Ask()
    {
        ShowModal();
        return static_cast<Choice>(result());
    }
};

bool ConfirmWrapping()
{
    return Prompts().Show({BoxTitle,
                           "The find process has reached the end of the record set.\n\n"
                           "Do you want to continue at the start?",
                           BoxStyle::Question | BoxStyle::YesNo}) == Answer::Yes;
}

}

ListFinder::ListFinder(TableGrid& grid) : m_grid(grid)
{
    // With no current row the next search starts at the first. The connection has no receiver
    // object that would end it, and the lambda uses this finder, so the destructor must disconnect
    // it in case the grid lives longer.
    m_following =
        QObject::connect(&grid, &Grid::CurrentRowChanged, [this] { m_row = m_grid.CurrentRow().value_or(0); });
}

ListFinder::~ListFinder()
{
    QObject::disconnect(m_following);
}

bool ListFinder::FindInList()
{
    const auto records = m_grid.Records();
    if (!records || m_grid.Columns().empty())
        return false;
    const int column = m_grid.CurrentColumn();
    // Columns count from 0 and field positions from 1: column 2 is searched as position 3.
    const auto request = FindForm(m_grid.Columns()[column].caption).Ask(column + 1);
    return request && SearchList(*records, *request);
}

bool ListFinder::SearchList(const RecordSet& records, const FindRequest& request)
{
    for (bool wrapped = false; MoveToMatch(records, request);) {
        if (const auto row = m_row) {
            // This changes m_row through the connection made in the constructor, so the step to
            // the next row has to come afterwards and start from the copy in `row`.
            m_grid.SetCurrentRow(*row);
            if (const auto choice = FindPrompt().Ask(); choice != FindPrompt::Next)
                return choice == FindPrompt::Open;
            // Without the step the same match would be found again: from row 7 the search goes on
            // at 8, or at 6 when it runs upwards.
            m_row = *row + (request.upwards ? -1 : 1);
        } else if (std::exchange(wrapped, true)) {
            // `wrapped` is never reset, so a request wraps once at most; the second time it runs
            // off an end, it is over.
            Prompts().Show({BoxTitle, "Unable to locate records matching entered criteria."});
            break;
        } else if (ConfirmWrapping()) {
            // Wrapping restarts at the opposite end: with 100 rows, an upward search goes on from
            // row 99 and a downward one from row 0.
            m_row = request.upwards ? records.Count() - 1 : 0;
        } else {
            break;
        }
    }
    return false;
}

bool ListFinder::MoveToMatch(const RecordSet& records, const FindRequest& request)
{
    // An earlier search ran off an end. Returning true with no row takes SearchList straight to
    // the question about wrapping.
    if (!m_row)
        return true;
    bool going = true;
    std::optional<qsizetype> found;
    RepairingDamage([&] {
        const BusyPointer busy;
        Progress progress(MessageText(Msg::FindingInList));
        // Set afresh in each run of this work, so that a false from an earlier run cannot pass for
        // a cancel.
        going = true;
        // FindRow returns nothing both for a cancelled search and for one without a match; `going`
        // tells the two apart.
        found = FindRow(records, request, *m_row, [&] { return going = progress.Advance(); });
    });
    // After a cancel m_row keeps its old value, so the next search starts where this one did.
    if (going)
        m_row = found;
    return going;
}

}
