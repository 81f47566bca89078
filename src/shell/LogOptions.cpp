#include "shell/LogOptions.h"

#include "foundation/data/Documents.h"
#include "foundation/data/Lookups.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/TextBox.h"

#include <QLineEdit>

namespace vm::shell {
namespace {

QLineEdit* Box(const QString& name, const QString& text, TextBox::Holds holds = TextBox::Holds::Words)
{
    auto* box = Named(new TextBox(holds), name, name);
    box->setText(text);
    return box;
}

/// Shows the box's leading number in the pattern once the user leaves it.
void FormatOnLeaving(QLineEdit* box, const QString& pattern)
{
    QObject::connect(box, &QLineEdit::editingFinished, box,
                     [box, pattern] { box->setText(FormatNumber(LeadingNumber(box->text()), pattern)); });
}

}

bool LogOptions::Edit(const FormArgs& row)
{
    return LogOptions(row).ShowModal();
}

LogOptions::LogOptions(const FormArgs& row)
    : Window({.name = "LogOptions",
              .windowKey = "Log Options",
              .caption = "Activity Log Options",
              .icon = "document-open-recent",
              .size = Twips{6600, 3300}}),
      m_category(Box("Category", row.category)), m_keyValue(Box("KeyValue", row.keyValue)),
      m_activityType(Named(new ChoiceBox([] { return FillList(ActivityTypes::Table); }), "ActivityType", "Type")),
      m_description(Box("Description", row.description)),
      m_duration(Box("Duration", row.duration, TextBox::Holds::Figure)),
      m_cost(Box("Cost", row.cost.isEmpty() ? QString() : FormatNumber(LeadingNumber(row.cost), u"0.00"),
                 TextBox::Holds::Figure)),
      m_storedCost(row.cost), m_shownCost(m_cost->text()), m_picture(Named(new QLabel, "Image1"))
{
    // The category comes from the tab that opened the window; a changed one would store a line of no known kind.
    m_category->setReadOnly(true);
    TintLocked(*m_category);
    m_activityType->setEditText(row.activityType);
    // The type's picture stands as a small icon at the end of its box, no taller than the box.
    const int side = m_activityType->sizeHint().height();
    m_picture->setFixedSize(side, side);
    m_picture->setAlignment(Qt::AlignCenter);
    FormatOnLeaving(m_duration, "0");
    FormatOnLeaving(m_cost, "0.00");

    // clang-format off
    Lay(Column{
        Form{Labelled("Event Category", m_category, "Category"),
             Labelled("Key Value", m_keyValue, "Key"),
             Labelled("Activity Type", Row{Grow(m_activityType), m_picture}, "Type"),
             Labelled("Description", m_description, "Description"),
             Labelled("Default Duration", m_duration, "Duration"),
             Labelled("Default Cost", m_cost, "Cost")},
        Commands{Command({"ListCommand_0", "Save", "&Save", {}, true}, [this] { Save(); }),
                 CloseCommand("ListCommand_1")}});
    // clang-format on
    On(m_activityType, &QComboBox::activated, [this] { ShowPicture(); });
    ShowPicture();
}

void LogOptions::ShowPicture()
{
    const QString file = LookupValue(ActivityTypes::Table, {m_activityType->currentText()}, ActivityTypes::PictureFile);
    QPixmap picture = file.isEmpty() ? QPixmap() : LoadPicture(PictureFile(file));
    const QSize room = m_picture->size() - QSize(4, 4);
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_picture->setPixmap(picture);
}

void LogOptions::Save()
{
    RecordValues row(ActivityLogOptions::StandardFieldCount);
    row[ActivityLogOptions::EventCategory] = m_category->text();
    row[ActivityLogOptions::KeyValue] = m_keyValue->text();
    row[ActivityLogOptions::ActivityType] = m_activityType->currentText();
    // Without an activity type the event writes no activity, and the rest means nothing.
    if (!row[ActivityLogOptions::ActivityType].isEmpty()) {
        row[ActivityLogOptions::Description] = m_description->text();
        row[ActivityLogOptions::Duration] = m_duration->text();
        // A cost left alone keeps the digits that its cents do not show.
        row[ActivityLogOptions::Cost] = m_cost->text() == m_shownCost ? m_storedCost : m_cost->text();
    }
    if (SaveRecordFromArray(ActivityLogOptions::Table, row))
        accept();
}

}
