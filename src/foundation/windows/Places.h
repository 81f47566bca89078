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

/// Where a frame may lie: its position and size within this, it stays within reach. The main window's workspace for a
/// child; for a window of its own the screen, less the title bar and borders that the window manager gives it.
QRect RoomOf(const QWidget& frame);

/// Takes `Global.StartPositionMode` from the settings.
void LoadStartPositionMode();

/// Sizes and places a window's frame as that mode says: never smaller than its contents need, and within reach.
void LoadFormPosition(QWidget& frame, const Place& place, Twips defaultSize);
/// For a frame that was sized and placed by other means: remembers what its place has stored, and that the frame's
/// present size and position are the program's choice, as `LoadFormPosition` does.
void KeepStoredPlace(QWidget& frame, const Place& place);
/// The frame's present size and position, such as where the system put it, are the program's choice, not the user's.
void TakePlaceAsGiven(QWidget& frame);
/// Makes a frame as large as its contents have come to need, within reach; it never shrinks, and a width or height
/// that the user gave it stays.
void GrowToContents(QWidget& frame);
/// Makes a frame at least as wide as its contents need to show their figures and labels whole, within reach: what it
/// holds may have come to need more, such as a longer figure or a page that comes into view. A width that the user
/// gave it stays where it suffices, and its height stays.
void KeepContentsWhole(QWidget& frame);
/// Stores the frame's place. A value that the user has not changed since the program gave it is stored again as it
/// was, so that fitting another screen or what the window shows never rewrites the user's place. A minimised or
/// maximised window keeps the place that it had before.
void SaveFormPosition(const QWidget& frame, const Place& place);

}
