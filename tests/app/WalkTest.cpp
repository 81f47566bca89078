#include "platform/printing/Printer.h"
#include "platform/values/Dates.h"
#include "platform/values/Money.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/DesktopPrompter.h"
#include "shell/MainMenu.h"
#include "support/FakeDesktop.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <chrono>
#include <csignal>
#include <deque>
#include <optional>
#include <random>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// A seeded random walk through the real windows: it opens them from the menus, types good and bad values into their
// boxes, turns their pages, opens their pickers and dialogs, double-clicks the rows of their grids, lists, trees and
// days, answers their boxes and closes them in any order, also the window under a row's dialog. Whatever
// a box says is no fault; a crash, a sanitizer's report or an exception that reaches the event loop is. The same seed
// walks the same way. VM_WALK_SECONDS and VM_WALK_SEED make it longer or another walk; scripts/walk runs so.
namespace vm::test {
namespace {

/// The menu items that would leave the walk, or start a program of the desktop's.
const QStringList LeavingItems = {"mnuExit", "mnuSupport"};

/// What a user might type: values that a box takes, and values that it must refuse.
QStringList Entries()
{
    const QDate today = QDate::currentDate();
    return {"",
            "Acme",
            "Brill & Sons",
            "Jo Bloggs",
            "12",
            "3.5",
            "0",
            "-1",
            "0.0001",
            "1e400",
            "99999999999999999999",
            "921632115.35",
            ShortDate(today),
            ShortDate(today.addDays(40)),
            "2026-03-17 10:30",
            "10:30",
            "25:99",
            "31/02/2026",
            "soonish",
            "abc",
            QString(300, 'x'),
            "'; DROP TABLE Customers; --",
            "%_[*",
            QStringLiteral("\u00e9l\u00e8ve \u4e2d\u6587")};
}

/// The steps taken, the latest of them kept to be told when the walk falls.
class StepLog {
public:
    void Note(const QString& step)
    {
        ++m_count;
        m_latest.push_back(QString("%1: %2").arg(m_count).arg(step).toStdString());
        if (m_latest.size() > Kept)
            m_latest.pop_front();
    }
    int Count() const { return m_count; }
    std::string Told(quint64 seed) const
    {
        std::string told =
            "Walk seed " + std::to_string(seed) + ", the last of its " + std::to_string(m_count) + " steps:\n";
        for (const std::string& step : m_latest)
            told += "  " + step + '\n';
        return told;
    }

private:
    static constexpr std::size_t Kept = 400;
    std::deque<std::string> m_latest;
    int m_count = 0;
};

StepLog* fallingLog = nullptr;
quint64 fallingSeed = 0;

/// Told on a crash or a sanitizer's report, when the test itself can no longer say anything.
void TellStepsOnFalling()
{
    if (fallingLog)
        std::fputs(fallingLog->Told(fallingSeed).c_str(), stderr);
}

void TellStepsOnSignal(int signal)
{
    std::fprintf(stderr, "Signal %d\n", signal);
    TellStepsOnFalling();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

QString NameOf(const QObject& object)
{
    const QString name = object.objectName();
    return name.isEmpty() ? QString(object.metaObject()->className()) : name;
}

/// Plays the user, at random but from its seed.
class Walker final : public Prompter {
public:
    Walker(quint64 seed, std::function<shell::MainForm&()> main, std::function<bool()> ended)
        : m_random(seed), m_main(std::move(main)), m_ended(std::move(ended)), m_entries(Entries())
    {
        // Installed after the desktop's prompter, which installs itself.
        InstallPrompter(this);
        fallingLog = &m_log;
        fallingSeed = seed;
    }
    ~Walker() override
    {
        fallingLog = nullptr;
        InstallPrompter(nullptr);
    }
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    const StepLog& Log() const { return m_log; }
    /// How often the program ended under a dialog.
    int Endings() const { return m_endings; }
    /// How often a row was opened, and how often the window in which it was opened was closed under its dialog.
    int RowsOpened() const { return m_rowsOpened; }
    int ClosedUnderRows() const { return m_closedUnderRows; }

    /// One step in the main window, or in the window in front of it.
    void Step()
    {
        m_rowWindow = nullptr;
        if (std::ssize(OpenWindows()) > 7 || (Chance(8) && !OpenWindows().isEmpty())) {
            Window* window = Pick(OpenWindows());
            Note("close " + NameOf(*window));
            window->Frame().close();
        } else if (Chance(22) || OpenWindows().isEmpty()) {
            ChooseMenuItem();
        } else if (Chance(8)) {
            Window* window = Pick(OpenWindows());
            Note("bring forward " + NameOf(*window));
            Workspace::Current()->setActiveSubWindow(static_cast<QMdiSubWindow*>(&window->Frame()));
        } else if (QWidget* other = OtherWindow(); other && Chance(30)) {
            ActIn(*other);
        } else {
            // Mostly a record's window, where there is most to do, which the user clicks to bring it forward.
            QList<Window*> records = OpenWindows();
            records.removeIf([](const Window* window) { return window->objectName() == "ListForm"; });
            Window* window = !records.isEmpty() && Chance(70) ? Pick(records) : Pick(OpenWindows());
            Workspace::Current()->setActiveSubWindow(static_cast<QMdiSubWindow*>(&window->Frame()));
            ActIn(*window);
        }
    }

    /// Each modal dialog, as it shows: a few steps in it, and then it is closed if it still stands. Now and then the
    /// program ends under it instead, as an ending session ends it, with the focus where the steps left it.
    void InDialog(QWidget& dialog)
    {
        const QPointer<QWidget> alive = &dialog;
        // The first dialog after a row was opened is the row's, or a box about it.
        const QPointer<QWidget> rowWindow = std::exchange(m_rowWindow, nullptr);
        ++m_depth;
        Note("in the dialog " + NameOf(dialog));
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        const bool ending = Chance(rowWindow ? 12 : 4);
        if (rowWindow && !ending && Chance(45))
            CloseUnder(rowWindow, dialog);
        if (ending) {
            for (int steps = Below(4); steps > 0 && alive && alive->isVisible() && !m_ended(); --steps)
                ActIn(*alive);
            if (!m_ended()) {
                Note("end the program under the dialog " + NameOf(dialog));
                m_main().close();
                m_endings += m_ended() ? 1 : 0;
            }
            // The dialog is then the window in front, and the user may go on typing into it.
            if (m_ended() && alive && alive->isVisible()) {
                QApplication::setActiveWindow(alive);
                QApplication::processEvents();
                if (alive && Chance(70))
                    TypeInto(*alive, false);
            }
        } else if (box || qobject_cast<QFileDialog*>(&dialog) || qobject_cast<QInputDialog*>(&dialog)) {
            // Meanwhile other windows may close and go, the one beneath the box among them.
            if (Chance(35) && !OpenWindows().isEmpty()) {
                Window* window = Pick(OpenWindows());
                Note("close " + NameOf(*window) + " under the box");
                window->Frame().close();
                if (Chance(50))
                    Settle();
            }
            if (box && alive && box->isVisible() && !box->buttons().isEmpty()) {
                QAbstractButton* button = Pick(box->buttons());
                Note("answer " + button->text());
                button->click();
            }
        } else if (m_depth <= 3) {
            for (int steps = Below(7); steps > 0 && alive && alive->isVisible() && !m_ended(); --steps)
                ActIn(*alive);
        }
        // Once the program has ended, what stands is left to the code that showed it, whose loop has been ended.
        if (alive && alive->isVisible() && !m_ended()) {
            Note("close the dialog " + NameOf(*alive));
            static_cast<QDialog*>(alive.data())->reject();
        }
        --m_depth;
    }

    Answer Show(const MessageBox& box) override
    {
        // Some boxes are the desktop's own, with an event loop in which the walk goes on.
        if (Chance(25)) {
            Note(QString("a box of its own: %1").arg(box.number));
            return m_desktop.Show(box);
        }
        static constexpr Answer answers[][3] = {{Answer::Ok},
                                                {Answer::Ok, Answer::Cancel},
                                                {Answer::Abort, Answer::Retry, Answer::Ignore},
                                                {Answer::Yes, Answer::No, Answer::Cancel},
                                                {Answer::Yes, Answer::No},
                                                {Answer::Retry, Answer::Cancel}};
        static constexpr int counts[] = {1, 2, 3, 3, 2, 2};
        const int set = std::clamp(box.style & 0x0F, 0, 5);
        const Answer answer = answers[set][Below(counts[set])];
        Note(QString("box %1 answered %2: %3")
                 .arg(box.number)
                 .arg(static_cast<int>(answer))
                 .arg(box.text.section('\n', 0, 0).left(80)));
        return answer;
    }

    std::optional<QString> AskFile(const FileQuestion& question) override
    {
        if (Chance(15)) {
            Note("a file dialog of its own: " + question.title);
            return m_desktop.AskFile(question);
        }
        const bool answered = question.kind == FileQuestion::Save && Chance(50);
        Note("file question " + question.title + (answered ? " answered" : " cancelled"));
        if (!answered)
            return {};
        return m_files.filePath(QString("file-%1%2")
                                    .arg(m_log.Count())
                                    .arg(question.defaultSuffix.isEmpty() ? "" : '.' + question.defaultSuffix));
    }

    std::optional<QString> AskText(const TextQuestion& question) override
    {
        if (Chance(15)) {
            Note("a text dialog of its own: " + question.title);
            return m_desktop.AskText(question);
        }
        Note("text question " + question.title);
        if (Chance(30))
            return {};
        return Pick(m_entries);
    }

private:
    bool Chance(int percent) { return Below(100) < percent; }
    int Below(qsizetype count)
    {
        return count <= 1 ? 0 : static_cast<int>(std::uniform_int_distribution<qsizetype>(0, count - 1)(m_random));
    }
    template <class Entry>
    Entry Pick(const QList<Entry>& entries)
    {
        return entries.at(Below(entries.size()));
    }
    void Note(const QString& step) { m_log.Note(step); }

    /// A window of its own beside the main one, such as the help.
    QWidget* OtherWindow()
    {
        QList<QWidget*> others;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != &m_main() && !top->isModal() && qobject_cast<QDialog*>(top))
                others << top;
        }
        return others.isEmpty() ? nullptr : Pick(others);
    }

    void ChooseMenuItem()
    {
        QList<QAction*> items;
        for (const shell::MenuEntry& entry : shell::MenuEntries()) {
            if (LeavingItems.contains(entry.name))
                continue;
            auto* item = m_main().findChild<QAction*>(entry.name);
            if (item && item->isEnabled() && item->isVisible() && !item->menu() && !item->isSeparator())
                items << item;
        }
        if (items.isEmpty())
            return;
        QAction* item = Pick(items);
        Note("menu " + item->objectName());
        item->trigger();
    }

    template <class Kind>
    QList<Kind*> Usable(QWidget& window)
    {
        QList<Kind*> found;
        for (Kind* control : window.findChildren<Kind*>()) {
            if (control->isVisible() && control->isEnabled() && control->window() == window.window())
                found << control;
        }
        return found;
    }

    /// A usable control of `Kind` in `window` that has entries, such as pages or choices, with one of its entries, at
    /// random; none where no such control stands.
    template <class Kind>
    std::optional<std::pair<Kind*, int>> EntryOf(QWidget& window)
    {
        QList<Kind*> controls = Usable<Kind>(window);
        controls.removeIf([](const Kind* control) { return control->count() == 0; });
        if (controls.isEmpty())
            return std::nullopt;
        Kind* control = Pick(controls);
        return std::pair(control, Below(control->count()));
    }

    /// Types a value into a box of `window`, at random, and leaves it with Tab, unless `leaving` is false.
    void TypeInto(QWidget& window, bool leaving)
    {
        QList<QWidget*> boxes;
        for (QLineEdit* box : Usable<QLineEdit>(window)) {
            if (!box->isReadOnly())
                boxes << box;
        }
        for (QPlainTextEdit* memo : Usable<QPlainTextEdit>(window)) {
            if (!memo->isReadOnly())
                boxes << memo;
        }
        if (boxes.isEmpty())
            return;
        QWidget* box = Pick(boxes);
        const QString text = Pick(m_entries);
        Note(NameOf(window) + ": type \"" + text.left(40) + "\" into " + NameOf(*box));
        const QPointer<QWidget> typed = box;
        box->setFocus(Qt::MouseFocusReason);
        QMetaObject::invokeMethod(box, "selectAll");
        QKeyEvent key(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Delete : Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box, &key);
        if (leaving && typed && typed->hasFocus())
            QTest::keyClick(typed, Qt::Key_Tab);
    }

    /// One thing that a user does in `window`.
    void ActIn(QWidget& window)
    {
        const QString where = NameOf(window) + ": ";
        // A list is mostly there to open its records, new or stored.
        if (window.objectName() == "ListForm" && Chance(40)) {
            if (Chance(35)) {
                OpenARow(window);
                return;
            }
            // Add or Edit.
            const QString command = QString("ListCommand_%1").arg(Chance(50) ? 1 : 2);
            if (auto* grid = window.findChild<Grid*>(); grid && grid->HasRows())
                grid->SetCurrentRow(Below(std::min(grid->model()->rowCount(), 5)));
            if (auto* button = window.findChild<QAbstractButton*>(command); button && button->isEnabled()) {
                Note(where + "click " + command + " " + button->text());
                button->click();
            }
            return;
        }
        switch (Below(11)) {
        case 0:
        case 1:
        case 2:
            TypeInto(window, true);
            return;
        case 3:
        case 4: {
            QList<QAbstractButton*> buttons = Usable<QAbstractButton>(window);
            buttons.removeIf([](const QAbstractButton* button) { return NameOf(*button).startsWith("qt_"); });
            if (buttons.isEmpty())
                return;
            QAbstractButton* button = Pick(buttons);
            Note(where + "click " + NameOf(*button) + " " + button->text());
            button->click();
            return;
        }
        case 5: {
            const auto page = EntryOf<QTabBar>(window);
            if (!page)
                return;
            const auto [bar, index] = *page;
            Note(where + QString("turn to page %1 of %2").arg(index).arg(NameOf(*bar->parentWidget())));
            bar->setCurrentIndex(index);
            return;
        }
        case 6: {
            const auto choice = EntryOf<QComboBox>(window);
            if (!choice)
                return;
            const auto [list, entry] = *choice;
            Note(where + QString("choose entry %1 of %2").arg(entry).arg(NameOf(*list)));
            list->setCurrentIndex(entry);
            Q_EMIT list->activated(entry);
            return;
        }
        case 7:
        case 10:
            OpenARow(window);
            return;
        case 8: {
            const Qt::Key key = Pick(QList<Qt::Key>{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_F2});
            QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
            Note(where + QString("press key %1 in %2").arg(key, 0, 16).arg(NameOf(*focus)));
            QTest::keyClick(focus, key);
            return;
        }
        default:
            if (auto* child = dynamic_cast<Window*>(&window); child && Chance(50)) {
                Note("close " + NameOf(window));
                child->Close();
            }
            return;
        }
    }

    /// The cell of `row` in the first column that `view` shows.
    static QModelIndex ShownCell(const QAbstractItemView& view, int row)
    {
        const QAbstractItemModel* model = view.model();
        const auto* table = qobject_cast<const QTableView*>(&view);
        for (int column = 0; model && column < model->columnCount(); ++column) {
            if (!table || !table->isColumnHidden(column))
                return model->index(row, column);
        }
        return {};
    }

    /// Opens a row of a grid, list or tree of `window`, or an entry or a slot of a day, as the user does: mostly with a
    /// double-click, else with Enter, each made in the view itself. The window is remembered, so that the dialog that
    /// this opens may see it closed under it.
    void OpenARow(QWidget& window)
    {
        QList<QAbstractItemView*> views = Usable<QAbstractItemView>(window);
        views.removeIf([](const QAbstractItemView* view) {
            return !view->model() || view->model()->rowCount() == 0 || qobject_cast<const QHeaderView*>(view) ||
                   view->inherits("QCalendarView") || view->inherits("QComboBoxListView");
        });
        const QList<DayView*> days = Usable<DayView>(window);
        if (views.isEmpty() && days.isEmpty())
            return;
        const bool twice = Chance(75);
        m_rowWindow = &window;
        ++m_rowsOpened;
        if (!days.isEmpty() && (views.isEmpty() || Chance(25))) {
            DayView* day = Pick(days);
            auto* canvas = day->findChild<QAbstractScrollArea*>("DayCanvas");
            if (!canvas)
                return;
            const bool task = day->TaskCount() > 0 && Chance(60);
            const int number = Below(task ? day->TaskCount() : day->SlotCount());
            const QRect place = task ? day->TaskRect(number) : day->SlotRect(number);
            canvas->verticalScrollBar()->setValue(std::max(place.top() - 10, 0));
            const QPoint point = place.center() - QPoint(0, canvas->verticalScrollBar()->value());
            Note(NameOf(window) + QString(": %1 %2 %3 of the day")
                                      .arg(twice ? "double-click" : "press Enter on")
                                      .arg(task ? "entry" : "slot")
                                      .arg(number));
            const QPointer<QWidget> viewport = canvas->viewport();
            QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
            if (viewport && twice)
                QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
            else if (viewport)
                QTest::keyClick(viewport->parentWidget(), Chance(30) ? Qt::Key_Delete : Qt::Key_Return);
            return;
        }
        QAbstractItemView* view = Pick(views);
        const int row = Below(std::min(view->model()->rowCount(), 12));
        const QModelIndex cell = ShownCell(*view, row);
        if (!cell.isValid())
            return;
        Note(NameOf(window) +
             QString(": %1 row %2 of %3").arg(twice ? "double-click" : "press Enter on").arg(row).arg(NameOf(*view)));
        const QPointer<QAbstractItemView> alive = view;
        try {
            if (twice) {
                DoubleClick(*view, cell);
                return;
            }
            view->setCurrentIndex(cell);
            view->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(view, Qt::Key_Return);
        } catch (const std::runtime_error& error) {
            // A view too small to show the row at all.
            Note(QString("  ") + error.what());
        }
    }

    /// Closes `window`, in which a row was opened, while the dialog that this opened stands: a window of the workspace
    /// as its close box does, a dialog as Esc does.
    void CloseUnder(QWidget* window, const QWidget& dialog)
    {
        if (!window || window == &dialog || !window->isVisible())
            return;
        Note("close " + NameOf(*window) + " under the dialog " + NameOf(dialog));
        ++m_closedUnderRows;
        if (auto* child = dynamic_cast<Window*>(window); child && child->parentWidget())
            child->Frame().close();
        else if (auto* other = qobject_cast<QDialog*>(window))
            other->reject();
        if (Chance(30))
            Settle();
    }

    DesktopPrompter m_desktop;
    std::mt19937_64 m_random;
    std::function<shell::MainForm&()> m_main;
    std::function<bool()> m_ended;
    QStringList m_entries;
    StepLog m_log;
    QTemporaryDir m_files;
    int m_depth = 0;
    int m_endings = 0;
    int m_rowsOpened = 0;
    int m_closedUnderRows = 0;
    /// The window in which the last row was opened, until the next step.
    QPointer<QWidget> m_rowWindow;
};

quint64 SeedOfWalk()
{
    return qEnvironmentVariableIsSet("VM_WALK_SEED") ? qEnvironmentVariable("VM_WALK_SEED").toULongLong() : 20260317;
}

std::chrono::seconds LengthOfWalk()
{
    return std::chrono::seconds(
        qEnvironmentVariableIsSet("VM_WALK_SECONDS") ? qEnvironmentVariableIntValue("VM_WALK_SECONDS") : 25);
}

}

class Walk : public OfficeTest {
protected:
    Walk()
    {
        for (const QString name : {"Acme", "Brill & Sons", "Quayside Dental"})
            Add(Customers::Table, {{Customers::CustomerName, name}, {Customers::AccountNo, name.left(3)}});
        Add(Contacts::Table, {{Contacts::CustomerName, "Acme"}, {Contacts::ContactName, "Jo Bloggs"}});
        Add(Products::Table, {{Products::ProductCode, "PUMP"},
                              {Products::Description, "Garden pump"},
                              {Products::RetailPrice, *Money::FromNumber(10)},
                              {Products::CostPrice, *Money::FromNumber(4)}});
        Add(Suppliers::Table, {{Suppliers::SupplierName, "Parts Ltd"}});
        Add(Activities::Table, {{Activities::CustomerName, "Acme"},
                                {Activities::DateTime, Moment({2026, 3, 2}, {9, 0})},
                                {Activities::Description, "Called"},
                                {Activities::Duration, 20},
                                {Activities::Billable, true}});
        LogIn();
    }
};

TEST_F(Walk, ThroughTheWindowsAtRandom)
{
    // No program of the desktop's is started, and what is printed goes into a file.
    const FakeDesktopProgram open("xdg-open"), mail("xdg-email"), handler("xdg-mime"), print("lp"), office("soffice");
    const PdfPrinter printer;
    const quint64 seed = SeedOfWalk();
    std::printf("Walk seed %llu\n", static_cast<unsigned long long>(seed));
    // Under the sanitizers their report says where it fell, and the walk's steps follow it.
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(TellStepsOnFalling);
#else
    const auto formerSegv = std::signal(SIGSEGV, TellStepsOnSignal);
#endif
    const auto formerAbort = std::signal(SIGABRT, TellStepsOnSignal);
    {
        Walker walker(
            seed, [this]() -> shell::MainForm& { return Main(); }, [this] { return ProgramEnded(); });
        EndAsTheProgramEnds();
        User.MeetEveryDialog([&walker](QWidget& dialog) { walker.InDialog(dialog); });
        const auto end = std::chrono::steady_clock::now() + LengthOfWalk();
        while (std::chrono::steady_clock::now() < end && !HasFailure()) {
            try {
                walker.Step();
                QApplication::processEvents();
                if (walker.Log().Count() % 5 == 0)
                    Settle();
            } catch (const std::exception& error) {
                ADD_FAILURE() << "An exception reached the event loop: " << error.what();
            }
            if (ProgramEnded()) {
                // The walk may have deleted its own user meanwhile, as an administrator may; setup would add it again.
                if (!DataDb().Find(SystemUsers::Table, {"admin"}))
                    AddUser("admin", {{SystemUsers::Administrator, true}, {SystemUsers::BillingAccess, true}});
                try {
                    LogIn();
                } catch (const std::exception& error) {
                    ADD_FAILURE() << error.what();
                }
            }
        }
        Settle();
        if (HasFailure())
            std::fputs(walker.Log().Told(seed).c_str(), stderr);
        else
            std::printf("Walked %d steps, opening %d rows, closing the window under a row's dialog %d times and ending "
                        "the program %d times under a dialog\n",
                        walker.Log().Count(), walker.RowsOpened(), walker.ClosedUnderRows(), walker.Endings());
        User.MeetEveryDialog({});
    }
    InstallPrompter(&User);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#else
    std::signal(SIGSEGV, formerSegv);
#endif
    std::signal(SIGABRT, formerAbort);
}

}
