/*
 * Holds the entry boxes for a follow-up and hands their contents over as a FollowUp. The window
 * places them through Contents, fills empty ones with FillDefaults, takes the result with Read and
 * empties them with Clear. Dates and times are checked as they are entered, so Read passes plain
 * text on without checking it.
 */
#include "activities/FollowUpBoxes.h"

#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/TableGrid.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/widgets/ChoiceBox.h"
#include "platform/widgets/DateBox.h"

#include <QLabel>
#include <QLineEdit>

namespace vm::activities {

void ShowTypePicture(QLabel& picture, const QString& code)
{
    const QPixmap pixmap = code.isEmpty() ? QPixmap() : LoadTypePicture(ActivityTypes::Table, code);
    // The null check comes first because Qt warns when an empty pixmap is scaled; a missing
    // picture clears the label instead.
    picture.setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(32, 32, Qt::KeepAspectRatio));
}

QLabel* TypePicture(const QString& name)
{
    auto* picture = Named(new QLabel, name);
    picture->setFixedSize(32, 32);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

FollowUpBoxes::FollowUpBoxes(Window& window, const QString& dateName)
    : m_date(Named(new DateBox(DateBox::Holds::Day), dateName)), m_time(Named(new QLineEdit, "FollowupTime")),
      m_user(Named(new ChoiceBox([] { return FillList(SystemUsers::Table); }), "FollowupRep")),
      m_type(Named(new ChoiceBox([] { return FillList(ActivityTypes::Table); }), "FollowupType")),
      m_picture(TypePicture("Image2")), m_description(Named(new QLineEdit, "FollowupDescription"))
{
    m_date->SetRange(FirstUsualDay, LastUsualDay);
    m_time->setMaximumWidth(m_time->fontMetrics().horizontalAdvance("00:00:00") * 2);
    m_description->setMaxLength(255);
    // This handler and the checks below hold a pointer to this object, so it must stay where it
    // was built for as long as the window uses them.
    window.On(m_type, &QComboBox::currentTextChanged, [this] { ShowTypePicture(*m_picture, m_type->currentText()); });
    // What is not a date or a time would give no follow-up and move no next date: it is refused where it is typed.
    window.CheckEntry(*m_date, [this] { return Binder::NotAMoment("Follow-up date", DateText()); });
    window.CheckEntry(*m_time, [this] { return Binder::NotAMoment("Follow-up time", m_time->text()); });
}

Item FollowUpBoxes::Contents() const
{
    // clang-format off
    return Column{Form{Labelled(FormLabel("Date:", "FollowupDate"), m_date),
                       Labelled(FormLabel("Time:", "FollowupTime"), m_time),
                       Labelled(FormLabel("User:", "FollowupRep"), m_user),
                       Labelled(FormLabel("Activity Type:", "FollowupType"), Row{Grow(m_type), m_picture}),
                       Labelled(FormLabel("Description:", "FollowupDescription"), m_description)}};
    // clang-format on
}

QString FollowUpBoxes::DateText() const
{
    return m_date->Text().trimmed();
}

FollowUp FollowUpBoxes::Read() const
{
    const QString time = m_time->text().trimmed();
    // A date without a time is passed on alone, with no trailing space; otherwise the two are
    // joined by one space, as a single moment to be parsed.
    return {.dateTime = time.isEmpty() ? DateText() : DateText() + ' ' + time,
            .type = m_type->currentText(),
            .description = m_description->text().trimmed(),
            .user = m_user->currentText()};
}

void FollowUpBoxes::Clear()
{
    m_date->SetText({});
    m_time->clear();
    m_user->setEditText({});
    // Emptying the type also clears its picture, through the handler set in the constructor.
    m_type->setEditText({});
    m_description->clear();
}

// The description is left alone on purpose of the rule in FollowUpRow: without one, boxes that
// were merely looked at and filled here schedule nothing.
void FollowUpBoxes::FillDefaults()
{
    if (DateText().isEmpty())
        m_date->SetText(ShortDate(Today()));
    if (m_time->text().trimmed().isEmpty())
        m_time->setText(FormatMoment(Now(), u"Short Time"));
    if (m_user->currentText().isEmpty())
        m_user->setEditText(Global.CurrentUserId);
}

}
