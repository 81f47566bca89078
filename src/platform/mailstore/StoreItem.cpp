/*
 * Reads and writes the properties of one item as text, whatever file format the item has. `Set`
 * checks the property, converts the text to its kept form and passes it to `Write`; `Get` goes
 * through `Value`, which takes what is stored or else a default, and formats dates for display.
 * The table entry and `m_format` together decide which field is used. `m_changed` is set by a
 * successful `Set` and cleared by `Save`.
 */
#include "platform/mailstore/StoreItem.h"

#include "platform/mailstore/Files.h"
#include "platform/mailstore/Texts.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"

#include <QCryptographicHash>
#include <QStandardPaths>

namespace vm::inline mailstore {

namespace {

/// The kept form of a text for a property; nothing when it does not convert.
std::optional<QString> Converted(const Property& property, const QString& text)
{
    // Empty text is valid for every kind and clears the property, which then reads as its default.
    if (text.isEmpty())
        return text;
    switch (property.kind) {
    case PropertyKind::Date:
        if (const auto moment = ParseMoment(text)) {
            // A date given without a time of day stands for the day, as the general date form writes one.
            static const QRegularExpression timeOfDay(R"(:|\d\s*[AaPp][Mm])");
            // "12:00 AM" after a date has a colon, so midnight is kept as a time; the same date
            // alone is kept as a day.
            return moment->Time() == QTime(0, 0) && !text.contains(timeOfDay) ? IsoDayText(moment->Date())
                                                                              : IsoText(*moment);
        }
        return {};
    case PropertyKind::Boolean:
        if (const auto truth = ParseBoolean(text))
            return BooleanText(*truth);
        return {};
    case PropertyKind::Number:
        // The limit keeps `qRound` within the range of an int and also turns away NaN, for which
        // the comparison is false. 2.5 is kept as 3.
        if (const auto number = ParseNumber(text); number && std::abs(*number) < 1e7)
            return QString::number(qRound(*number));
        return {};
    default:
        return QString(text).remove(QChar::Null);
    }
}

}

// `format` points to a member of `Places`: with `&Places::calendar`, each property is looked up in
// its calendar place.
StoreItem::StoreItem(ItemType type, ItemAddress address, Place Places::*format)
    : m_type(type), m_address(std::move(address)), m_format(format)
{
}

QString StoreItem::Get(const QString& name) const
{
    const Property* property = FindProperty(name);
    const QString value = Value(name);
    // `property` may be null here, but `Value` returns empty text for an unknown name, so the
    // first test ends the condition before the pointer is used.
    if (value.isEmpty() || property->kind != PropertyKind::Date)
        return value;
    // A time of day is written also at midnight, so that it reads back as that time rather than as the whole day.
    const auto moment = FromIsoText(value);
    return !moment ? QString() : IsDayOnly(value) ? GeneralDate(*moment) : DateAndTime(*moment);
}

// Gives dates in their ISO form, unlike `Get`. A name that is unknown, belongs to other types or
// is an object gives empty text, not a default.
QString StoreItem::Value(const QString& name) const
{
    const Property* property = FindProperty(name);
    if (!property || !property->BelongsTo(m_type) || property->kind == PropertyKind::Object)
        return {};
    const QString value = Read(*property);
    return value.isEmpty() ? Default(*property) : value;
}

bool StoreItem::Set(const QString& name, const QString& text)
{
    const Property* property = FindProperty(name);
    if (!property || !property->BelongsTo(m_type) || property->readOnly || property->kind == PropertyKind::Object)
        return false;
    // Nothing is stored and the item does not count as changed when conversion fails or `Write`
    // refuses the number.
    const auto value = Converted(*property, text);
    if (!value || !Write(*property, *value))
        return false;
    m_changed = true;
    return true;
}

void StoreItem::Save()
{
    WriteFile();
    // Cleared only after writing, so an exception from `WriteFile` leaves the item marked as
    // changed.
    m_changed = false;
}

void StoreItem::Display() const
{
    OpenOnDesktop(FileToDisplay());
}

QString StoreItem::Read(const Property& property) const
{
    return Stored(property);
}

QString StoreItem::Stored(const Property& property) const
{
    const Place& place = property.places.*m_format;
    // Always loaded as plain text, since `Write` stores it there in its converted form.
    const auto own = [&] { return Load({OwnPrefix + property.name}, PropertyKind::Text); };
    if (place.field.isEmpty())
        return own();
    if (place.words.isEmpty())
        return Load(place, property.kind);

    // Where one word stands for several numbers, our own field tells which, while nobody has changed the word.
    const QString word = Load(place, PropertyKind::Text);
    const auto isWord = [&](const QString& other) { return other.compare(word, Qt::CaseInsensitive) == 0; };
    if (word.isEmpty())
        return {};
    // Our number counts only while its word is still in the file. With 1 kept beside PRIVATE, a
    // later change of the word to PUBLIC makes the 1 void, and the search below gives 0.
    if (const QString number = own(); !number.isEmpty() && isWord(place.words.value(number.toInt())))
        return number;
    // Otherwise a shared word means its plain number: 2 ("busy", "private") if that has the word, else the first.
    const auto found = isWord(place.words[2]) ? place.words.begin() + 2 : std::ranges::find_if(place.words, isWord);
    return found == place.words.end() ? QString() : QString::number(found - place.words.begin());
}

bool StoreItem::Write(const Property& property, const QString& value)
{
    const Place& place = property.places.*m_format;
    const Place own{OwnPrefix + property.name};
    if (place.field.isEmpty()) {
        Store(own, PropertyKind::Text, value);
    } else if (place.words.isEmpty()) {
        Store(place, property.kind, value);
    } else {
        const int number = value.toInt();
        // Refuses before anything is stored, so the old word and number stay together.
        if (number < 0 || number >= place.words.size())
            return false;
        // Empty text also converts to 0, so it is told apart here; otherwise clearing the property
        // would write the first word.
        const QString word = value.isEmpty() ? QString() : place.words[number];
        Store(place, PropertyKind::Text, word);
        // Storing empty text for an unshared word removes a number left from an earlier value.
        Store(own, PropertyKind::Text, place.words.count(word) > 1 ? value : QString());
    }
    return true;
}

// Used when nothing is stored. The named cases must come before the general ones for numbers and
// booleans, or `Size` would be 0 and `Importance` low.
QString StoreItem::Default(const Property& property) const
{
    const QString& name = property.name;
    const QFileInfo file(Path());
    if (name == "EntryId")
        return file.exists() ? EntryID() : QString();
    if (name == "MessageClass")
        return MessageClassOf(m_type);
    if (name == "Saved")
        return BooleanText(!m_changed && file.exists());
    if (name == "Size")
        return QString::number(Content().size());
    // A copied file can be born after its last change; the earlier time keeps creation from
    // following modification.
    if (name == "CreationTime" && file.birthTime().isValid())
        return IsoText(std::min(file.birthTime(), file.lastModified()));
    if (name == "CreationTime" || name == "LastModificationTime" || name == "ReceivedTime")
        return IsoText(file.lastModified());
    if (name == "Importance")
        return "1";
    if (name == "BusyStatus")
        return "2";
    if (property.kind == PropertyKind::Number)
        return "0";
    return property.kind == PropertyKind::Boolean ? BooleanText(false) : QString();
}

QString StoreItem::CopyToDisplay(const QString& suffix) const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        throw MailError("There is no private folder for a copy of the item.");
    // The name depends on the entry's ID alone, so showing an item again replaces its former copy.
    // Twelve hexadecimal digits also keep characters of the ID that do not suit a file name out of
    // the path.
    const QString name = QCryptographicHash::hash(EntryID().toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    const QString path = folder + "/Velmora-" + name + suffix;
    WriteAtomically(path, Content(), folder);
    return path;
}

}
