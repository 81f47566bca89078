#pragma once

#include <QString>

#include <array>

namespace vm::inline mailstore {

enum class ItemType { Mail, Appointment, Contact, Task, Journal, Note, Post };

inline constexpr std::array MessageClasses{"IPM.Note",     "IPM.Appointment", "IPM.Contact", "IPM.Task",
                                           "IPM.Activity", "IPM.StickyNote",  "IPM.Post"};

inline QString MessageClassOf(ItemType type)
{
    return MessageClasses[static_cast<size_t>(type)];
}

/// A class that we do not know counts as a post.
inline ItemType TypeOfMessageClass(const QString& messageClass)
{
    const auto found = std::ranges::find_if(MessageClasses, [&](const char* name) { return messageClass == name; });
    return found == MessageClasses.end() ? ItemType::Post : static_cast<ItemType>(found - MessageClasses.begin());
}

}
