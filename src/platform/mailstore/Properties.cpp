/*
 * Holds one constant table that says which item types have a property, what kind of value it takes
 * and where each file format keeps it. Small helpers build the places, `Table` lists the entries,
 * `AllProperties` builds that list once and lends it out, and `FindProperty` searches it through
 * an index of lower-case names. The index and the results of a search are pointers into the list,
 * so the list must not change once built. `StoreItem` picks the place for its own format from an
 * entry, and falls back to a field of the program's own where that place is empty.
 */
#include "platform/mailstore/Properties.h"

namespace vm::inline mailstore {

namespace {

using enum PropertyKind;

// Bits for `Property::owners`. `BelongsTo` shifts the mask right by the number of the `ItemType`,
// so bit n has to stand for the type numbered n: `Contact` is 4, which is bit 2, and only a type
// numbered 2 finds it. Reordering one of the two enumerations without the other would hand
// properties to the wrong items.
enum Owners : unsigned {
    Mail = 1,
    Appointment = 2,
    Contact = 4,
    Task = 8,
    Journal = 16,
    Note = 32,
    Post = 64,
    // The sum of the seven bits above, 1 + 2 + 4 + 8 + 16 + 32 + 64. A further type needs its bit
    // added here too, or the entries marked `All` will miss it.
    All = 127,
    // 127 without 32 leaves 95, so the test for a note fails and that for the other six types
    // succeeds.
    NotNote = All & ~Note,
};

// Gives the last member of an entry a readable name. It makes `StoreItem::Set` refuse the
// property, while reading goes on as for the others. Because the members are positional, an entry
// without places needs `{}` before it.
constexpr bool ReadOnly = true;

// A place in a vCard only; the calendar and header places stay empty. The slot separates fields
// that agree in name and types: `Card("TEL", "WORK")` is the first work number and `Card("TEL",
// "WORK", 1)` the second.
Places Card(const QString& field, const QString& types = {}, int slot = 0)
{
    return {.card = {.field = field, .types = types, .slot = slot}};
}

// A place that is one part of a structured vCard field, so several properties share a field.
// `Component("N", 1)` is the given name in a value ordered family, given, middle, prefix, suffix.
// Part 0 is a real part, which is why `component` is optional rather than 0 by default.
Places Component(const QString& field, int component, const QString& types = {})
{
    return {.card = {.field = field, .types = types, .component = component}};
}

// The position of a word is the number that the property has for it, so the order of the words
// matters. A list needs at least three words, because `StoreItem::Stored` looks at `words[2]`
// without checking the size. An empty word stands for a number that is written by leaving the
// field empty.
Place Enumeration(const QString& field, const QStringList& words)
{
    return {.field = field, .words = words};
}

// An entry with only a name and owners is writable text without a place in any format, so
// `StoreItem` keeps it in its own field. Two entries may name the same field if their types, slot
// or component differ, or if no item type owns both, as with `Start` and `StartDate`.
std::vector<Property> Table()
{
    // Both 1 and 2 are written as PRIVATE. `StoreItem::Write` therefore keeps the number beside
    // the word, and a PRIVATE without such a number reads as 2.
    const Place secrecy = Enumeration("CLASS", {"PUBLIC", "PRIVATE", "PRIVATE", "CONFIDENTIAL"});
    // The order is card, calendar, header. In a header the number 0 has the empty word: writing 0
    // stores an empty text, and reading then finds no word and gets the 0 from
    // `StoreItem::Default`.
    const Places sensitivity{secrecy, secrecy,
                             Enumeration("Sensitivity", {"", "Personal", "Private", "Company-Confidential"})};
    // The calendar's scale runs the other way, so 0 (low) is written as 9 and 2 (high) as 1. A
    // priority that is not in the list, such as 3, matches no word and reads as the default, 1.
    const Places importance{.calendar = Enumeration("PRIORITY", {"9", "5", "1"}),
                            .header = Enumeration("Importance", {"low", "normal", "high"})};
    // Three numbers share OPAQUE. Writing 3 stores OPAQUE and, in our own field, 3; an OPAQUE
    // without that field reads as 2, the number that `StoreItem` tries first.
    const Places busyStatus{.calendar = Enumeration("TRANSP", {"TRANSPARENT", "OPAQUE", "OPAQUE", "OPAQUE"})};
    // Here 0 and 3 share NEEDS-ACTION. As the word at 2 is COMPLETED, a NEEDS-ACTION without a
    // number of our own reads as the first match, 0.
    const Places taskStatus{
        .calendar = Enumeration("STATUS", {"NEEDS-ACTION", "IN-PROCESS", "COMPLETED", "NEEDS-ACTION", "CANCELLED"})};
    // The empty word makes 0 mean that no gender is stored; 1 is written as F and 2 as M.
    const Places gender{.card = Enumeration("GENDER", {"", "F", "M"})};

    // Members stand in the order name, owners, kind, places, read-only, and places without
    // designators in the order card, calendar, header. Entries of kind `Object` can be found by
    // name, but `StoreItem` neither reads nor writes them as text. Several read-only entries
    // without a place, such as `EntryId` and `Size`, get their values from `StoreItem::Default`.
    return {
        {"Account", Contact},
        {"Actions", NotNote, Object},
        {"ActualWork", Task, Number},
        {"AllDayEvent", Appointment, Boolean},
        {"AlternateRecipientAllowed", Mail, Boolean},
        {"Anniversary", Contact, Date, Card("ANNIVERSARY")},
        {"Application", All, Object},
        {"AssistantName", Contact, Text, Card("X-ASSISTANT")},
        {"AssistantTelephoneNumber", Contact, Text, Card("TEL", "X-ASSISTANT")},
        {"Attachments", NotNote, Object},
        {"AutoForwarded", Mail, Boolean, {.header = {"Autoforwarded"}}},
        {"BCC", Mail, People, {.header = {"Bcc"}}},
        {"BillingInformation", NotNote},
        {"Birthday", Contact, Date, Card("BDAY")},
        {"Body", All, Text, {.card = {"NOTE"}, .calendar = {"DESCRIPTION"}}},
        {"Business2TelephoneNumber", Contact, Text, Card("TEL", "WORK", 1)},
        {"BusinessAddress", Contact},
        {"BusinessAddressCity", Contact, Text, Component("ADR", 3, "WORK")},
        {"BusinessAddressCountry", Contact, Text, Component("ADR", 6, "WORK")},
        {"BusinessAddressPostalCode", Contact, Text, Component("ADR", 5, "WORK")},
        {"BusinessAddressPostOfficeBox", Contact, Text, Component("ADR", 0, "WORK")},
        {"BusinessAddressState", Contact, Text, Component("ADR", 4, "WORK")},
        {"BusinessAddressStreet", Contact, Text, Component("ADR", 2, "WORK")},
        {"BusinessFaxNumber", Contact, Text, Card("TEL", "WORK,FAX")},
        {"BusinessHomePage", Contact, Text, Card("URL", "WORK")},
        {"BusinessTelephoneNumber", Contact, Text, Card("TEL", "WORK")},
        {"BusyStatus", Appointment, Number, busyStatus},
        {"CallBackTelephoneNumber", Contact, Text, Card("TEL", "X-CALLBACK")},
        {"CardData", Task},
        {"CarTelephoneNumber", Contact, Text, Card("TEL", "CAR")},
        {"Categories", All, List, {{"CATEGORIES"}, {"CATEGORIES"}, {"Keywords"}}},
        {"CC", Mail, People, {.header = {"Cc"}}},
        {"Children", Contact},
        {"Companies", NotNote},
        {"CompanyAndFullName", Contact, Text, {}, ReadOnly},
        {"CompanyMainTelephoneNumber", Contact, Text, Card("TEL", "X-COMPANY")},
        {"CompanyName", Contact, Text, Component("ORG", 0)},
        {"ComputerNetworkName", Contact},
        {"ContactNames", Task | Journal, Text, {.calendar = {"CONTACT"}}},
        {"Contacts", Task},
        {"ConversationIndex", Mail | Post, Text, {.header = {"Thread-Index"}}},
        {"ConversationTopic", Mail | Post, Text, {.header = {"Thread-Topic"}}},
        {"CreationTime", All, Date, {.calendar = {"CREATED"}}, ReadOnly},
        {"CustomerId", Contact},
        {"DateCompleted", Task, Date, {.calendar = {"COMPLETED"}}},
        {"DeferredDeliveryTime", Mail, Date, {.header = {"Deferred-Delivery"}}},
        {"DelegationState", Task, Number},
        {"Delegator", Task},
        {"DeleteAfterSubmit", Mail, Boolean},
        {"Department", Contact, Text, Component("ORG", 1)},
        {"DocPosted", Journal, Boolean},
        {"DocPrinted", Journal, Boolean},
        {"DocRouted", Journal, Boolean},
        {"DocSaved", Journal, Boolean},
        {"DueDate", Task, Date, {.calendar = {"DUE"}}},
        {"Duration", Appointment | Journal, Number},
        {"Email1Address", Contact, Text, Card("EMAIL", "INTERNET")},
        {"Email1AddressType", Contact},
        {"Email1DisplayName", Contact},
        {"Email1EntryId", Contact},
        {"Email2Address", Contact, Text, Card("EMAIL", "INTERNET", 1)},
        {"Email2AddressType", Contact},
        {"Email2DisplayName", Contact},
        {"Email2EntryId", Contact},
        {"Email3Address", Contact, Text, Card("EMAIL", "INTERNET", 2)},
        {"Email3AddressType", Contact},
        {"Email3DisplayName", Contact},
        {"Email3EntryId", Contact},
        {"End", Appointment | Journal, Date},
        {"EntryId", All, Text, {}, ReadOnly},
        {"ExpiryTime", Mail | Post, Date, {.header = {"Expires"}}},
        {"FileAs", Contact, Text, Card("SORT-STRING")},
        {"FirstName", Contact, Text, Component("N", 1)},
        {"FlagDueBy", Mail, Date, {.header = {"Reply-By"}}},
        {"FlagRequest", Mail, Text, {.header = {"X-Message-Flag"}}},
        {"FlagStatus", Mail, Number},
        {"FormDescription", All, Object},
        {"FTPSite", Contact},
        {"FullName", Contact, Text, Card("FN")},
        {"FullNameAndCompany", Contact, Text, {}, ReadOnly},
        {"Gender", Contact, Number, gender},
        {"GetInspector", All, Object},
        {"GovernmentIDNumber", Contact},
        {"HasAttachment", Mail | Post, Boolean, {}, ReadOnly},
        {"Hobby", Contact},
        {"Home2TelephoneNumber", Contact, Text, Card("TEL", "HOME", 1)},
        {"HomeAddress", Contact},
        {"HomeAddressCity", Contact, Text, Component("ADR", 3, "HOME")},
        {"HomeAddressCountry", Contact, Text, Component("ADR", 6, "HOME")},
        {"HomeAddressPostalCode", Contact, Text, Component("ADR", 5, "HOME")},
        {"HomeAddressPostOfficeBox", Contact, Text, Component("ADR", 0, "HOME")},
        {"HomeAddressState", Contact, Text, Component("ADR", 4, "HOME")},
        {"HomeAddressStreet", Contact, Text, Component("ADR", 2, "HOME")},
        {"HomeFaxNumber", Contact, Text, Card("TEL", "HOME,FAX")},
        {"HomeTelephoneNumber", Contact, Text, Card("TEL", "HOME")},
        {"Importance", NotNote, Number, importance},
        {"Initials", Contact},
        {"ISDNNumber", Contact, Text, Card("TEL", "ISDN")},
        {"IsRecurring", Appointment | Task, Boolean, {}, ReadOnly},
        {"JobTitle", Contact, Text, Card("TITLE")},
        {"Journal", Contact, Boolean},
        {"Language", Contact, Text, Card("LANG")},
        {"LastModificationTime", All, Date, {.calendar = {"LAST-MODIFIED"}}, ReadOnly},
        {"LastName", Contact, Text, Component("N", 0)},
        {"LastNameAndFirstName", Contact, Text, {}, ReadOnly},
        {"Location", Appointment, Text, {.calendar = {"LOCATION"}}},
        {"MailingAddress", Contact},
        {"MailingAddressCity", Contact},
        {"MailingAddressCountry", Contact},
        {"MailingAddressPostalCode", Contact},
        {"MailingAddressPostOfficeBox", Contact},
        {"MailingAddressState", Contact},
        {"MailingAddressStreet", Contact},
        {"ManagerName", Contact, Text, Card("X-MANAGER")},
        {"MeetingStatus", Appointment, Number},
        {"MessageClass", All, Text, {}, ReadOnly},
        {"MiddleName", Contact, Text, Component("N", 2)},
        {"Mileage", NotNote},
        {"MobileTelephoneNumber", Contact, Text, Card("TEL", "CELL")},
        {"NickName", Contact, Text, Card("NICKNAME")},
        {"NoAging", NotNote, Boolean},
        {"OfficeLocation", Contact},
        {"OptionalAttendees", Appointment, People, {.calendar = {"ATTENDEE", "OPT-PARTICIPANT"}}},
        {"Ordinal", Task, Number},
        {"OrganizationalIDNumber", Contact},
        {"Organizer", Appointment, People, {.calendar = {"ORGANIZER"}}},
        {"OriginatorDeliveryReportRequested", Mail, Boolean},
        {"OtherAddress", Contact},
        {"OtherAddressCity", Contact, Text, Component("ADR", 3)},
        {"OtherAddressCountry", Contact, Text, Component("ADR", 6)},
        {"OtherAddressPostalCode", Contact, Text, Component("ADR", 5)},
        {"OtherAddressPostOfficeBox", Contact, Text, Component("ADR", 0)},
        {"OtherAddressState", Contact, Text, Component("ADR", 4)},
        {"OtherAddressStreet", Contact, Text, Component("ADR", 2)},
        {"OtherFaxNumber", Contact, Text, Card("TEL", "FAX")},
        {"OtherTelephoneNumber", Contact, Text, Card("TEL", "VOICE")},
        {"Owner", Task},
        {"OwnerShip", Task, Number},
        {"PagerNumber", Contact, Text, Card("TEL", "PAGER")},
        {"Parent", All, Object},
        {"PercentComplete", Task, Number, {.calendar = {"PERCENT-COMPLETE"}}},
        {"PersonalHomePage", Contact, Text, Card("URL", "HOME")},
        {"PrimaryTelephoneNumber", Contact, Text, Card("TEL", "PREF")},
        {"Profession", Contact, Text, Card("ROLE")},
        {"RadioTelephoneNumber", Contact, Text, Card("TEL", "X-RADIO")},
        {"ReadReceiptRequested", Mail, Boolean},
        {"ReceivedByEntryId", Mail},
        {"ReceivedByName", Mail},
        {"ReceivedOnBehalfOfEntryId", Mail},
        {"ReceivedOnBehalfOfName", Mail},
        {"ReceivedTime", Mail | Post, Date},
        {"RecipientReassignmentProhibited", Mail, Boolean},
        {"Recipients", Mail | Appointment | Task | Journal, Object},
        {"ReferredBy", Contact},
        {"ReminderMinutesBeforeStart", Appointment, Number},
        {"ReminderOverrideDefault", Mail | Appointment | Task, Boolean},
        {"ReminderPlaySound", Mail | Appointment | Task, Boolean},
        {"ReminderSet", Mail | Appointment | Task, Boolean},
        {"ReminderSoundFile", Mail | Appointment | Task},
        {"ReminderTime", Mail | Task, Date},
        {"RemoteMessageClass", Mail},
        {"RemoteStatus", Mail, Number},
        {"ReplyRecipientNames", Mail, People, {.header = {"Reply-To"}}},
        {"ReplyRecipients", Mail, Object},
        {"ReplyTime", Appointment, Date},
        {"RequiredAttendees", Appointment, People, {.calendar = {"ATTENDEE", "REQ-PARTICIPANT"}}},
        {"Resources", Appointment, List, {.calendar = {"RESOURCES"}}},
        {"ResponseRequested", Appointment, Boolean},
        {"ResponseState", Task, Number},
        {"ResponseStatus", Appointment, Number},
        {"Role", Task},
        {"Saved", All, Boolean, {}, ReadOnly},
        {"SaveSentMessageFolder", Mail, Object},
        {"SchedulePlusPriority", Task},
        {"SelectedMailingAddress", Contact, Number},
        {"SenderName", Mail | Post, People, {.header = {"From"}}},
        {"Sensitivity", NotNote, Number, sensitivity},
        {"SentOn", Mail | Post, Date, {.header = {"Date"}}},
        {"SentOnBehalfOfName", Mail},
        {"Size", All, Number, {}, ReadOnly},
        {"Spouse", Contact, Text, Card("X-SPOUSE")},
        {"Start", Appointment | Journal, Date, {.calendar = {"DTSTART"}}},
        {"StartDate", Task, Date, {.calendar = {"DTSTART"}}},
        {"Status", Task, Number, taskStatus},
        {"StatusOnCompletionRecipients", Task},
        {"StatusUpdateRecipients", Task},
        {"Subject", All, Text, {.calendar = {"SUMMARY"}, .header = {"Subject"}}},
        {"Suffix", Contact, Text, Component("N", 4)},
        {"TeamTask", Task, Boolean},
        {"TelexNumber", Contact, Text, Card("TEL", "X-TELEX")},
        {"Title", Contact, Text, Component("N", 3)},
        {"To", Mail, People, {.header = {"To"}}},
        {"TotalWork", Task, Number},
        {"TransferSize", Mail, Number},
        {"TransferTime", Mail, Number},
        {"TTYTDDTelephoneNumber", Contact, Text, Card("TEL", "TEXTPHONE")},
        {"Type", Journal},
        {"UnRead", NotNote, Boolean},
        {"User1", Contact},
        {"User2", Contact},
        {"User3", Contact},
        {"User4", Contact},
        {"UserCertificate", Contact},
        {"UserProperties", NotNote, Object},
        {"VotingOptions", Mail},
        {"VotingResponse", Mail},
        {"WebPage", Contact, Text, Card("URL")},
        {"YOMICompanyName", Contact},
        {"YOMIFirstName", Contact},
        {"YOMILastName", Contact},
    };
}

}

// The span and pointers to its elements stay valid until the static objects are destroyed at the
// end of the program, so callers may keep them.
std::span<const Property> AllProperties()
{
    // Built at the first call; the language makes that initialisation happen once even when
    // several threads arrive together. It is const because a reallocation would leave the pointers
    // in the index of `FindProperty` dangling.
    static const std::vector<Property> properties = Table();
    return properties;
}

// Both the index and the question are turned to lower case, so "subject" and "SUBJECT" find the
// same entry. Spaces are not trimmed.
const Property* FindProperty(const QString& name)
{
    // Calling `AllProperties` in here also settles the order of construction: the list is complete
    // before the first pointer to it is taken.
    static const auto byKey = [] {
        // Inserting a key again replaces its value, so of two entries whose names differ only in
        // case just the later one could be found. Names must differ by more than that.
        QHash<QString, const Property*> index;
        for (const Property& property : AllProperties())
            index.insert(property.name.toLower(), &property);
        return index;
    }();
    // For a missing key `value` returns a default-constructed pointer, which is null, and adds
    // nothing to the index.
    return byKey.value(name.toLower());
}

}
