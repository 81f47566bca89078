#include "foundation/windows/Binder.h"

#include "foundation/data/Lookups.h"
#include "foundation/data/Messages.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/Tag.h"
#include "platform/widgets/TextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace vm::inline windows {
namespace {

/// `format` is the field's own, from its definition.
QWidget* ControlFor(const FieldInfo& field, const QString& format)
{
    switch (field.type) {
    case FieldType::Boolean:
        return new QCheckBox;
    case FieldType::Date: {
        // A date shown in a form of its own without a time, such as a birthday, is a day.
        const bool day = !format.isEmpty() && format.compare(u"General Date", Qt::CaseInsensitive) != 0 &&
                         !format.contains(u'h', Qt::CaseInsensitive) && !format.contains(u"Time", Qt::CaseInsensitive);
        return new DateBox(day ? DateBox::Holds::Day : DateBox::Holds::DayAndTime);
    }
    case FieldType::Memo:
        return MemoBox();
    case FieldType::Currency:
        return new TextBox(TextBox::Holds::Money);
    default:
        return new TextBox(IsNumeric(field.type) ? TextBox::Holds::Figure : TextBox::Holds::Words);
    }
}

/// A box whose entry was refused, and stays as typed.
constexpr const char* Refused = "vmRefused";
/// The text for which a checked box was refused.
constexpr const char* RefusedText = "vmRefusedText";
/// The text that a checked box held when it was last filled or left with an entry that could be kept.
constexpr const char* AcceptedText = "vmAcceptedText";

/// A checked box into which the user has typed since its text was last set or taken.
constexpr const char* Entered = "vmEntered";

/// A box whose text has been set by the program, or taken as it was typed: it holds no entry to be checked.
void Accept(QLineEdit& box)
{
    box.setProperty(Refused, false);
    box.setProperty(Entered, false);
    box.setProperty(AcceptedText, box.text());
}

/// Shows the page of tabs that holds the box, so that the focus can come to it; a click on another tab that ended the
/// entry may have turned the page meanwhile.
void BringIntoView(QWidget& box)
{
    for (QWidget* above = box.parentWidget(); above; above = above->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(above)) {
            for (int index = 0; index < tabs->count(); ++index) {
                if (tabs->widget(index)->isAncestorOf(&box))
                    tabs->setCurrentIndex(index);
            }
        }
    }
}

QLineEdit* LineEditOf(QWidget* control)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    return combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
}

TextAccess AccessTo(QWidget* control)
{
    if (auto* box = dynamic_cast<RichTextBox*>(control))
        return {[box] { return box->RtfText(); }, [box](const QString& text) { box->SetRtfText(text); }};
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return {[box] { return box->toPlainText(); }, [box](const QString& text) { box->setPlainText(text); }};
    if (auto* box = qobject_cast<DateBox*>(control))
        return {[box] { return box->Text(); },
                [box](const QString& text) {
                    box->SetText(text);
                    Accept(*box->lineEdit());
                }};
    if (auto* box = qobject_cast<QAbstractButton*>(control)) {
        return {[box] { return Value(box->isChecked()).Text(); },
                [box](const QString& text) { box->setChecked(IsTrue(text)); }};
    }
    if (auto* box = qobject_cast<QComboBox*>(control); box && !box->isEditable()) {
        return {[box] { return box->currentText(); },
                [box](const QString& text) { box->setCurrentIndex(box->findText(text, Qt::MatchFixedString)); }};
    }

    QLineEdit* box = LineEditOf(control);
    Q_ASSERT_X(box, "Binder", "this kind of control needs a TextAccess");
    return {[box] { return box->text(); },
            [box](const QString& text) {
                box->setText(text);
                box->setCursorPosition(0);
                Accept(*box);
                box->updateGeometry();
            }};
}

void Lock(QWidget& control)
{
    if (auto* date = qobject_cast<DateBox*>(&control))
        date->SetReadOnly(true);
    else if (auto* box = LineEditOf(&control))
        box->setReadOnly(true);
    else if (control.property("readOnly").isValid())
        control.setProperty("readOnly", true);
    else
        control.setEnabled(false);
    TintLocked(control);
}

}

void Binder::UseTable(TableInfo table, const QString& definitionsKey)
{
    m_table = std::move(table);
    m_definitions = FieldDefinitionsOf(definitionsKey);
}

Item Binder::Field(int position, const FieldOptions& options)
{
    const auto defined = m_definitions.find(position);
    const QString format = defined == m_definitions.end() ? QString() : defined->second.numberFormat;
    return Field(position, ControlFor(m_table.Field(position), format), options);
}

Item Binder::Field(int position, QWidget* control, const FieldOptions& options)
{
    return Field(position, control, AccessTo(control), options);
}

Item Binder::Field(int position, QWidget* control, TextAccess access, const FieldOptions& options)
{
    const FieldInfo& field = m_table.Field(position);
    const QString tag = QString::number(position);
    const QString caption = options.label.isEmpty() ? field.name + ':' : options.label;
    Named(control, options.name.isEmpty() ? QString(field.name).remove(' ') : options.name, tag);
    const auto defined = m_definitions.find(position);
    // How the messages name the box.
    const QString spoken =
        QString(defined == m_definitions.end() || defined->second.caption.isEmpty() ? caption : defined->second.caption)
            .remove(':')
            .remove('&');
    if (auto* box = LineEditOf(control); box && field.type == FieldType::Text)
        box->setMaxLength(field.size);
    if (auto* box = LineEditOf(control); box && IsNumeric(field.type)) {
        // A number that cannot be kept is refused where it is typed, before anything is worked out from it. It stays
        // in the box as typed, with the focus, so that the user corrects what they typed rather than lose it.
        CheckEntry(*box, [this, position] { return RefusalOf(position); });
    }
    if (auto* date = qobject_cast<DateBox*>(control)) {
        CheckEntry(*date, [date, spoken] {
            return date->lineEdit()->isReadOnly() ? std::nullopt : NotAMoment(spoken, date->Text());
        });
    }
    if (auto* box = LineEditOf(control);
        box && (field.type == FieldType::Byte || field.type == FieldType::Integer || field.type == FieldType::Long)) {
        // A whole-number field stores a fraction rounded, half away from zero: the box shows so as it is left.
        QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
            const auto number = ParseNumber(box->text().trimmed());
            if (number && std::abs(*number) < 1e15 && *number != std::round(*number))
                box->setText(NumberText(std::round(*number)));
        });
    }
    if (options.locked)
        Lock(*control);

    Binding& binding = m_bindings[position] = {.control = control,
                                               .beside = options.beside,
                                               .access = std::move(access),
                                               .dependsOn = options.dependsOn,
                                               .spoken = spoken,
                                               .beyond = options.beyond};
    control->setAccessibleName(defined == m_definitions.end() ? field.name : defined->second.caption);
    if (options.beside && IsHidden(position))
        options.beside->hide();
    if (auto* button = qobject_cast<QAbstractButton*>(options.beside); button && !qobject_cast<QComboBox*>(control)) {
        // Tab goes on to the next box, so that a typed blank does not press the button; F4 in the box presses it.
        button->setFocusPolicy(Qt::ClickFocus);
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F4), control, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
        shortcut->setContext(Qt::WidgetShortcut);
    }

    const Item item = options.beside ? Item(Row{Grow(control), options.beside}) : Item(control);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(QString(caption).remove(':'));
        return item;
    }
    if (!options.labelled)
        return item;
    binding.label = FormLabel(caption, tag);
    return Labelled(binding.label, item);
}

Item Binder::Choice(int position, const QString& sourceTable, const FieldOptions& options)
{
    return Choice(
        position, [sourceTable] { return FillList(sourceTable); }, options);
}

Item Binder::Choice(int position, Choices choices, const FieldOptions& options)
{
    return Field(position, new ChoiceBox(std::move(choices)), options);
}

QString Binder::Text(int position) const
{
    const auto binding = m_bindings.find(position);
    return binding == m_bindings.end() ? m_unbound[position] : binding->second.access.get();
}

void Binder::SetText(int position, const QString& text)
{
    if (const auto binding = m_bindings.find(position); binding != m_bindings.end())
        binding->second.access.set(text);
    else
        m_unbound[position] = text;
    ForgetStaleLists();
}

QWidget* Binder::Control(int position) const
{
    return m_bindings.contains(position) ? m_bindings.at(position).control : nullptr;
}

QLabel* Binder::LabelOf(int position) const
{
    return m_bindings.contains(position) ? m_bindings.at(position).label : nullptr;
}

bool Binder::IsHidden(int position) const
{
    return m_definitions.contains(position) && m_definitions.at(position).hidden;
}

void Binder::ClearDependents(int position)
{
    for (const auto& [dependent, binding] : m_bindings) {
        if (binding.dependsOn == position && dependent > m_table.keyFieldCount)
            SetText(dependent, {});
    }
}

void Binder::ForgetStaleLists()
{
    for (auto& [position, binding] : m_bindings) {
        auto* box = binding.dependsOn ? dynamic_cast<ChoiceBox*>(binding.control) : nullptr;
        if (box && std::exchange(binding.listedFor, Text(binding.dependsOn)) != Text(binding.dependsOn))
            box->ForgetList();
    }
}

void Binder::FillFormFields(const RecordValues& values)
{
    m_unbound = values;
    m_rounded.clear();
    for (const auto& [position, binding] : m_bindings) {
        if (auto* box = dynamic_cast<ChoiceBox*>(binding.control))
            box->ForgetList();
        binding.access.set(values[position]);
    }
    ForgetStaleLists();
}

void Binder::ShowRounded(int position, const QString& stored, const QString& shown)
{
    SetText(position, shown);
    m_rounded[position] = {Text(position), stored};
}

QString Binder::Kept(int position) const
{
    QString text = Text(position);
    if (const auto rounded = m_rounded.find(position); rounded != m_rounded.end() && rounded->second.first == text)
        return rounded->second.second;
    return text;
}

RecordValues Binder::Collect() const
{
    RecordValues values(m_table.FieldCount());
    for (int position = 1; position <= values.Count(); ++position)
        values[position] = Kept(position);
    return values;
}

QString Binder::Standing(int position) const
{
    const auto binding = m_bindings.find(position);
    const QLineEdit* box = binding == m_bindings.end() ? nullptr : LineEditOf(binding->second.control);
    if (!box || !HoldsRefusedEntry(*box))
        return Kept(position);
    const QString text = box->property(AcceptedText).toString();
    const auto rounded = m_rounded.find(position);
    return rounded != m_rounded.end() && rounded->second.first == text ? rounded->second.second : text;
}

std::optional<Binder::Refusal> Binder::RefusalOf(int position) const
{
    const auto binding = m_bindings.find(position);
    QLineEdit* box = binding == m_bindings.end() ? nullptr : LineEditOf(binding->second.control);
    const FieldInfo& field = m_table.Field(position);
    if (!box || box->isReadOnly() || !IsNumeric(field.type))
        return {};
    const QString typed = box->text().trimmed();
    // What the box is read as: the whole text where it is a number, else its leading number.
    const double number = ParseNumber(typed).value_or(LeadingNumber(typed));
    const QString where = QString("\u201c%1\u201d in %2").arg(typed, binding->second.spoken);
    if (!FieldCanHold(field, number))
        return Refusal{Msg::NumberTooLarge, where + '.'};
    if (binding->second.beyond) {
        if (const QString what = binding->second.beyond(number); !what.isEmpty())
            return Refusal{Msg::ValueTooLarge, where + " would make " + what + " larger than can be kept."};
    }
    return {};
}

void Binder::ReportRefusal(QLineEdit& box, const Refusal& refusal)
{
    BringIntoView(box);
    box.setProperty(Refused, true);
    box.setProperty(RefusedText, box.text());
    m_refusing = true;
    ShowMessage(refusal.message, refusal.extra);
    m_refusing = false;
    ++m_refusalsReported;
    // Once the focus has gone where the user sent it, it comes back.
    QTimer::singleShot(0, &box, [box = &box] {
        BringIntoView(*box);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
}

bool Binder::Abandoned() const
{
    const QWidget* next = QApplication::focusWidget();
    return m_closing || (next && next->property(Leaves).toBool());
}

bool Binder::HoldsRefusedEntry(const QWidget& box)
{
    return box.property(Refused).toBool();
}

void Binder::CheckEntry(QWidget& control, std::function<std::optional<Refusal>()> check)
{
    QLineEdit* box = LineEditOf(&control);
    Q_ASSERT_X(box, "Binder", "only a box that is typed into is checked");
    if (!box->property(AcceptedText).isValid())
        box->setProperty(AcceptedText, box->text());
    QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(Entered, true); });
    // A box is left once for each entry: the same refused text left again is not told twice.
    QObject::connect(box, &QLineEdit::editingFinished, box, [this, box, check] {
        if (m_refusing || Abandoned() || !HoldsEntry(*box))
            return;
        const auto refusal = check();
        if (!refusal) {
            Accept(*box);
            return;
        }
        if (HoldsRefusedEntry(*box) && box->property(RefusedText).toString() == box->text())
            return;
        ReportRefusal(*box, *refusal);
    });
    m_checked.push_back({box, std::move(check)});
}

bool Binder::HoldsEntry(const QLineEdit& box)
{
    return box.property(Entered).toBool() || HoldsRefusedEntry(box);
}

std::optional<Binder::Refusal> Binder::NotAMoment(const QString& what, const QString& text)
{
    const QString typed = text.trimmed();
    // A time of day alone is read as it would be on any day.
    if (typed.isEmpty() || ParseMoment(typed) || ParseMoment("2000-01-01 " + typed))
        return {};
    return Refusal{Msg::EntryNotAMoment, QString("%1: \u201c%2\u201d").arg(what, typed)};
}

std::optional<Binder::Refusal> Binder::TooLong(const QString& what, const QString& text, int limit)
{
    if (text.size() <= limit)
        return {};
    return Refusal{Msg::TextTooLong, QString("%1 holds at most %2 characters; this has %3.")
                                         .arg(what, QString::number(limit), QString::number(text.size()))};
}

bool Binder::EntriesHeld()
{
    for (const Checked& checked : m_checked) {
        QLineEdit* box = checked.box;
        if (!box || !HoldsEntry(*box))
            continue;
        if (const auto refusal = checked.check()) {
            ReportRefusal(*box, *refusal);
            return false;
        }
        if (HoldsRefusedEntry(*box)) {
            // Another box has changed so that this entry can be kept now: it is taken as though it were just typed.
            box->setModified(true);
            Q_EMIT box->editingFinished();
        }
    }
    return true;
}

RecordValues Binder::BoundOnly(const RecordValues& values) const
{
    RecordValues bound(m_table.FieldCount());
    for (int position = 1; position <= bound.Count(); ++position) {
        if (m_bindings.contains(position))
            bound[position] = values[position];
    }
    return bound;
}

}
