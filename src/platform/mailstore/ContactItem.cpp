/*
 * Presents one card of a vCard file as a store item with named properties. A read takes a stored
 * field first and otherwise derives the property from others; a write changes the card in memory,
 * keeps the full name in step with its components, and reaches the disk through `WriteFile`. A
 * field is found by its name, by the one kind its types amount to and by its slot among fields of
 * that kind. The items of a file share its cards, since saving one item rewrites the whole file.
 */
#include "platform/mailstore/Files.h"
#include "platform/mailstore/Formats.h"
#include "platform/mailstore/Texts.h"
#include "platform/mailstore/VCard.h"

namespace vm::inline mailstore {

namespace {

/// Holds a second number or address in its place while the first is absent.
constexpr QLatin1String SlotParameter("X-VELMORA-SLOT");

const QStringList& AddressNames()
{
    // In the order of the numbers of SelectedMailingAddress, from 1.
    static const QStringList names{"HomeAddress", "BusinessAddress", "OtherAddress"};
    return names;
}

// The order of the tests decides among several types: WORK with CELL is CELL, because the site
// counts just when no more telling type is given, and a number with no types at all is VOICE.
QString TelephoneKind(const QStringList& types, const QString& site)
{
    static const QStringList kinds{"CELL",       "PAGER",     "CAR",     "ISDN",    "TEXTPHONE",
                                   "X-CALLBACK", "X-COMPANY", "X-RADIO", "X-TELEX", "X-ASSISTANT"};
    if (types.contains("FAX"))
        return JoinFilled({site, "FAX"}, ",");
    if (const auto kind = std::ranges::find_first_of(kinds, types); kind != kinds.end())
        return *kind;
    if (types.contains("MOBILE"))
        return "CELL";
    return !site.isEmpty() ? site : types.contains("PREF") ? "PREF" : "VOICE";
}

QString DateOfCard(QString text)
{
    // Both "1990-05-17" and "19900517T000000Z" come down to "19900517". A date without a year,
    // "--0517", leaves "0517", which does not parse, so the result is empty.
    const QDate date = QDate::fromString(text.remove('-').left(8), u"yyyyMMdd");
    return date.isValid() ? IsoDayText(date) : QString();
}

// `m_card` refers into the vector that `m_cards` keeps alive, so the vector must not be resized
// while an item exists, and `m_cards` must stay declared first, as `m_card` is initialised from
// it.
class ContactItem final : public StoreItem {
public:
    ContactItem(const ItemAddress& file, std::shared_ptr<std::vector<VCard>> cards, size_t index)
        : StoreItem(ItemType::Contact, AddressWithin(file, index), &Places::card), m_cards(std::move(cards)),
          m_card((*m_cards)[index])
    {
    }

    QByteArray Content() const override { return WriteCard(m_card); }

private:
    QString Load(const Place& place, PropertyKind kind) const override;
    void Store(const Place& place, PropertyKind kind, const QString& value) override;
    QString Read(const Property& property) const override;
    bool Write(const Property& property, const QString& value) override;
    void WriteFile() override;
    QString FileToDisplay() const override { return m_cards->size() == 1 ? Path() : CopyToDisplay(".vcf"); }

    QString FieldName(const Place& place) const;
    QString KindOf(const CardField& field) const;
    CardField* Find(const Place& place) const;
    CardField& FindOrAdd(const Place& place);
    QString Derived(const QString& name) const;
    QString NameFromComponents() const;
    void SetFullName(const QString& name);
    QString WholeAddress(const QString& name) const;
    QString MailingProperty(const QString& name) const;

    std::shared_ptr<std::vector<VCard>> m_cards;
    VCard& m_card;
    // Once true, `Write` no longer adapts the full name when a component changes.
    bool m_fullNameGiven = false;
};

QString ContactItem::FieldName(const Place& place) const
{
    static const QStringList sinceVersion4{"ANNIVERSARY", "GENDER", "LANG"};
    return m_card.version != "4.0" && sinceVersion4.contains(place.field) ? "X-" + place.field : place.field.toUpper();
}

/// The one kind, as `Place::types` names it, that a field's types and the label of its group amount to.
QString ContactItem::KindOf(const CardField& field) const
{
    static const QRegularExpression word("WORK|HOME|MOBILE|FAX|PAGER");
    QStringList types = field.Types();
    // A number may have its kind in another line of its group: item1.TEL beside
    // item1.X-ABLABEL:Work fax gains the types WORK and FAX.
    if (!field.group.isEmpty()) {
        for (const CardField& label : m_card.fields) {
            if (label.group != field.group || !label.name.endsWith("LABEL"))
                continue;
            for (const QRegularExpressionMatch& match : word.globalMatch(label.value.toUpper()))
                types.append(match.captured());
        }
    }
    const QString site = types.contains("WORK") ? "WORK" : types.contains("HOME") ? "HOME" : "";
    if (field.name == "TEL")
        return TelephoneKind(types, site);
    if (field.name == "EMAIL")
        return "INTERNET";
    return field.name == "ADR" || field.name == "URL" ? site : QString();
}

// Unmarked fields fill, in card order, the slots that no marked field takes. With A and B unmarked
// and X marked 1, slot 0 is A, slot 1 is X and slot 2 is B, since X lies below 2 and lowers the
// index from 2 to 1. With X alone, slot 0 is null and not X, so a second number never passes for
// the first.
CardField* ContactItem::Find(const Place& place) const
{
    const QString name = FieldName(place);
    std::vector<CardField*> unplaced;
    size_t index = place.slot;
    for (CardField& field : m_card.fields) {
        if (field.name != name || KindOf(field) != place.types)
            continue;
        const int slot = field.Parameter(SlotParameter).toInt();
        if (slot <= 0)
            unplaced.push_back(&field);
        else if (slot == place.slot)
            return &field;
        else if (slot < place.slot && index > 0)
            --index;
    }
    return index < unplaced.size() ? unplaced[index] : nullptr;
}

// The reference points into `m_card.fields`; adding a field may move the others, so references
// from earlier calls no longer hold.
CardField& ContactItem::FindOrAdd(const Place& place)
{
    if (CardField* field = Find(place))
        return *field;
    // An empty address is seven components between six semicolons, an empty name five between
    // four.
    CardField field{.name = FieldName(place),
                    .value = place.field == "ADR" ? ";;;;;;"
                             : place.field == "N" ? ";;;;"
                                                  : ""};
    if (!place.types.isEmpty())
        field.parameters.append({"TYPE", place.types});
    // Slot 0 needs no mark: `Find` saw no unmarked field of this kind, so the new one is the
    // first.
    if (place.slot > 0)
        field.parameters.append({SlotParameter, QString::number(place.slot)});
    return m_card.fields.emplace_back(field);
}

QString ContactItem::Load(const Place& place, PropertyKind kind) const
{
    const CardField* field = Find(place);
    if (!field)
        return {};
    if (place.component)
        return m_card.Unescaped(SplitValue(field->value, ';').value(*place.component));
    const QString text = m_card.Unescaped(field->value);
    if (kind == PropertyKind::Date)
        return DateOfCard(text);
    if (kind == PropertyKind::List)
        return ListEntries(text).join(", ");
    if (place.field == "GENDER")
        return text.left(1);
    return place.field == "TEL" && text.startsWith("tel:") ? text.mid(4) : text;
}

void ContactItem::Store(const Place& place, PropertyKind kind, const QString& value)
{
    CardField& field = FindOrAdd(place);
    field.source.clear();
    // VALUE described the old value, as a URI for instance, and would be wrong for the plain one
    // that replaces it.
    field.parameters.removeIf([](const CardParameter& parameter) { return parameter.name == "VALUE"; });
    if (place.component) {
        QStringList components = SplitValue(field.value, ';');
        components.resize(qMax(components.size(), *place.component + 1));
        components[*place.component] = m_card.Escaped(value);
        field.value = components.join(';');
    } else if (kind == PropertyKind::List) {
        QStringList entries = ListEntries(value);
        // Each entry is escaped on its own, so that the commas of the join remain separators.
        for (QString& entry : entries)
            entry = m_card.Escaped(entry);
        field.value = entries.join(',');
    } else if (kind == PropertyKind::Date) {
        field.value = m_card.version == "4.0" ? value.left(10).remove('-') : value.left(10);
    } else {
        field.value = m_card.Escaped(value);
    }
    // This holds for an empty value, 0 of 0, and for separators alone, such as ";;;;", so clearing
    // the last component removes the field. `field` must not be used after the erasure.
    if (field.value.count(';') == field.value.size())
        m_card.fields.erase(m_card.fields.begin() + (&field - m_card.fields.data()));
}

QString ContactItem::Read(const Property& property) const
{
    if (property.name.startsWith("Mailing"))
        return Value(MailingProperty(property.name));
    const QString stored = Stored(property);
    return stored.isEmpty() ? Derived(property.name) : stored;
}

// The names build on one another: Subject asks for FullName, which falls back on the components. A
// new entry must not lead back to itself, or the reading would not end.
QString ContactItem::Derived(const QString& name) const
{
    if (name == "FullName")
        return NameFromComponents();
    if (name == "LastNameAndFirstName")
        return JoinFilled({Value("LastName"), JoinFilled({Value("FirstName"), Value("MiddleName")}, " ")}, ", ");
    if (name == "CompanyAndFullName")
        return JoinFilled({Value("CompanyName"), Value("FullName")}, "\n");
    if (name == "FullNameAndCompany")
        return JoinFilled({Value("FullName"), Value("CompanyName")}, "\n");
    if (name == "Subject")
        return Value("FullName");
    if (name == "FileAs") {
        const QString sorted = Value("LastNameAndFirstName");
        return sorted.isEmpty() ? Value("FullName") : sorted;
    }
    if (name == "WebPage") {
        const QString business = Value("BusinessHomePage");
        return business.isEmpty() ? Value("PersonalHomePage") : business;
    }
    if (name.endsWith("AddressType"))
        return Value(name.chopped(4)).isEmpty() ? QString() : "SMTP";
    return AddressNames().contains(name) ? WholeAddress(name) : QString();
}

bool ContactItem::Write(const Property& property, const QString& value)
{
    if (property.name.startsWith("Mailing"))
        return Set(MailingProperty(property.name), value);
    // A whole address is not taken apart: the text goes into the street, and the town and country
    // stay as they were.
    if (AddressNames().contains(property.name))
        return Set(property.name + "Street", value);
    if (property.name == "FullName") {
        SetFullName(value);
        return true;
    }
    // Settled before the write, while the full name can still be compared with the old components.
    // "John Smith" follows a last name changed to Jones and becomes "John Jones"; a card that
    // shows "Johnny" instead keeps it.
    const bool fullNameFollows =
        property.places.card.field == "N" && !m_fullNameGiven && Value("FullName") == NameFromComponents();
    const bool written = StoreItem::Write(property, value);
    if (fullNameFollows)
        Store({"FN"}, PropertyKind::Text, NameFromComponents());
    return written;
}

QString ContactItem::NameFromComponents() const
{
    return JoinFilled({Value("Title"), Value("FirstName"), Value("MiddleName"), Value("LastName"), Value("Suffix")},
                      " ");
}

/// Address books sort by the name's components, so a card that has none takes them from the full name.
void ContactItem::SetFullName(const QString& name)
{
    Store({"FN"}, PropertyKind::Text, name);
    // An empty name hands the full name back to the components, which it then follows again.
    m_fullNameGiven = !name.isEmpty();
    if (!m_fullNameGiven || !Value("LastNameAndFirstName").isEmpty())
        return;
    const QString words = name.simplified();
    const bool lastComesFirst = words.contains(',');
    // "Smith, John" splits at its first comma, "John Paul Smith" at its last space, into Smith and
    // John Paul.
    Set("LastName", lastComesFirst ? words.section(',', 0, 0) : words.section(' ', -1));
    // A single word is a last name. Its missing space gives -1, for which `left` would return the
    // entire text, hence the 0.
    Set("FirstName", lastComesFirst ? words.section(',', 1).trimmed() : words.left(qMax(words.lastIndexOf(' '), 0)));
}

QString ContactItem::WholeAddress(const QString& name) const
{
    const QString town = JoinFilled({Value(name + "City"), Value(name + "State"), Value(name + "PostalCode")}, " ");
    return JoinFilled({Value(name + "PostOfficeBox"), Value(name + "Street"), town, Value(name + "Country")}, "\n");
}

/// The property that a "MailingAddress…" stands for: of the selected address, else of one that is filled in.
QString ContactItem::MailingProperty(const QString& name) const
{
    const QStringList preferred{AddressNames()[1], AddressNames()[0], AddressNames()[2]};
    const auto filled = std::ranges::find_if(preferred, [&](const QString& one) { return !Value(one).isEmpty(); });
    // The numbers start at 1, so 2 picks BusinessAddress at index 1. Without a number the index is
    // -1, out of range, and the first filled address is taken, or the business address if none is
    // filled.
    const QString address = AddressNames().value(Value("SelectedMailingAddress").toInt() - 1,
                                                 filled == preferred.end() ? preferred.front() : *filled);
    return QString(name).replace("MailingAddress", address);
}

void ContactItem::WriteFile()
{
    // The format requires both names, be they empty.
    if (!Find({"FN"})) {
        const QString name = NameFromComponents();
        const QString shown = m_card.Escaped(name.isEmpty() ? Value("CompanyName") : name);
        // Set directly, because `Store` would remove an empty field again.
        FindOrAdd({"FN"}).value = shown;
    }
    FindOrAdd({"N"});

    QByteArray bytes;
    // The file is replaced as a whole, so its other cards must go out with this one.
    for (const VCard& card : *m_cards)
        bytes += WriteCard(card);
    WriteAtomically(Path(), bytes, QFileInfo(Path()).path());
}

}

std::vector<ItemPointer> ReadContacts(const ItemAddress& file, const QByteArray& bytes)
{
    const auto cards = std::make_shared<std::vector<VCard>>(ReadCards(bytes));
    std::vector<ItemPointer> items;
    // An incomplete card leaves a null in its place, so that an item's position, the index in its
    // id and its place in `cards` stay the same number.
    for (const VCard& card : *cards)
        items.push_back(card.complete ? std::make_shared<ContactItem>(file, cards, items.size()) : nullptr);
    return items;
}

ItemPointer NewContact(const ItemAddress& file, const QString& uid)
{
    const VCard card{.fields = {{.name = "VERSION", .value = "3.0"}, {.name = "UID", .value = uid}}};
    return std::make_shared<ContactItem>(file, std::make_shared<std::vector<VCard>>(1, card), 0);
}

}
