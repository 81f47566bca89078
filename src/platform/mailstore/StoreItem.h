#pragma once

#include "platform/mailstore/MailError.h"
#include "platform/mailstore/Properties.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace vm::inline mailstore {

struct Attachment {
    /// As the sender gave it: not safe to use as a path.
    QString fileName;
    QByteArray content;
};

/// Where an item is kept, or will be once it is saved.
struct ItemAddress {
    QString entryId;
    QString path;
};

/// A message, appointment, contact, task, journal entry, note or post, with its properties as text.
class StoreItem {
public:
    virtual ~StoreItem() = default;

    ItemType Type() const { return m_type; }
    QString EntryID() const { return m_address.entryId; }
    QString Path() const { return m_address.path; }

    /// Dates come in the general date form, truth values as "True" or "False". Empty for a name that is unknown,
    /// that this type of item lacks, or that has no text form.
    QString Get(const QString& name) const;
    /// Answers false, and changes nothing, when the item refuses the name or the text.
    bool Set(const QString& name, const QString& text);
    /// The value in the form that items keep it in: like `Get`, but dates in ISO form, so that they sort.
    QString Value(const QString& name) const;
    bool UnRead() const { return Value("UnRead") == "True"; }

    virtual std::vector<Attachment> Attachments() const { return {}; }
    /// The item as a file of its own.
    virtual QByteArray Content() const = 0;

    /// Writes the item's file whole or not at all, and keeps the fields that we do not know.
    void Save();
    /// Opens the saved item in the desktop's program for it.
    void Display() const;

protected:
    StoreItem(ItemType type, ItemAddress address, Place Places::*format);

    /// The value at a place, in the kept form; empty when there is none.
    virtual QString Load(const Place& place, PropertyKind kind) const = 0;
    /// The empty value removes the field.
    virtual void Store(const Place& place, PropertyKind kind, const QString& value) = 0;
    /// A format overrides these two for the properties that it works out from others.
    virtual QString Read(const Property& property) const;
    virtual bool Write(const Property& property, const QString& value);
    virtual void WriteFile() = 0;
    /// The file to show; a copy where the item's own would not do.
    virtual QString FileToDisplay() const = 0;

    /// What the file holds for the property, without any default.
    QString Stored(const Property& property) const;
    void MoveTo(const QString& path) { m_address.path = path; }
    /// A private copy of `Content` that lasts until the user logs out.
    QString CopyToDisplay(const QString& suffix) const;

    /// The start of the name of every field that is our own.
    static constexpr QLatin1String OwnPrefix{"X-Velmora-"};

private:
    QString Default(const Property& property) const;

    ItemType m_type;
    ItemAddress m_address;
    Place Places::*m_format;
    bool m_changed = false;
};

using ItemPointer = std::shared_ptr<StoreItem>;

}
