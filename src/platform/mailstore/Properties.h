#pragma once

#include "platform/mailstore/ItemType.h"

#include <span>

namespace vm::inline mailstore {

enum class PropertyKind { Text, List, People, Date, Boolean, Number, Object };

/// Where a file format keeps a property.
struct Place {
    /// The field or header; empty when the format has no counterpart.
    QString field;
    /// What tells this field from others of its name: the types of a vCard field, the role of an attendee.
    QString types;
    /// The component of a structured value, counted from 0.
    std::optional<int> component;
    /// Which of several like fields, counted from 0.
    int slot = 0;
    /// For an enumeration: the format's word for each of its numbers.
    QStringList words;
};

struct Places {
    Place card;
    Place calendar;
    Place header;
};

struct Property {
    QString name;
    /// One bit for each `ItemType` that has the property.
    unsigned owners;
    PropertyKind kind = PropertyKind::Text;
    Places places;
    bool readOnly = false;

    bool BelongsTo(ItemType type) const { return owners >> static_cast<int>(type) & 1; }
};

/// Every property of every kind of item, in alphabetical order.
std::span<const Property> AllProperties();
/// Ignores letter case, and nothing else. Null for an unknown name.
const Property* FindProperty(const QString& name);

}
