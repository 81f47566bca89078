#pragma once

#include <QObject>
#include <QVariant>

namespace vm::inline widgets {

/// A control's Tag is the key of its texts, or the position of its field; a window's is the table that it shows.
inline QString TagOf(const QObject& object)
{
    return object.property("Tag").toString();
}

inline void SetTag(QObject& object, const QString& tag)
{
    object.setProperty("Tag", tag);
}

/// Gives a new control the name by which tests and accessibility tools find it, and its Tag.
template <class Control>
Control* Named(Control* control, const QString& name, const QString& tag = {})
{
    control->setObjectName(name);
    if (!tag.isEmpty())
        SetTag(*control, tag);
    return control;
}

}
