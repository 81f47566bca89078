#pragma once

#include "platform/widgets/Twips.h"

#include <QString>

class QWidget;

namespace vm::inline windows {

/// Where a window keeps its size and position between runs.
struct Place {
    /// The settings section, mostly the name of the window's table. Empty for a window that keeps no place.
    QString key;
    /// A table's list and its record window share a section and keep apart by this.
    bool isList = false;
    /// False for a window that only restores a place.
    bool saves = true;
};

/// Takes `Global.StartPositionMode` from the settings.
void LoadStartPositionMode();

/// Sizes and places a window's frame as that mode says: never smaller than its contents need, and within reach.
void LoadFormPosition(QWidget& frame, const Place& place, Twips defaultSize);
/// Makes a frame as large as its contents have come to need, within reach; it never shrinks, and a width or height
/// that the user gave it stays.
void GrowToContents(QWidget& frame);
/// A minimised or maximised window keeps the place that it had before.
void SaveFormPosition(const QWidget& frame, const Place& place);

}
