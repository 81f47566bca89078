#pragma once

#include "platform/colours/Colours.h"

#include <QColor>
#include <QCursor>
#include <QIcon>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vm::inline widgets {

/// Makes the icons available, also without a desktop: Breeze, or Breeze Dark in a dark palette; and draws check boxes
/// and radio buttons with an outline that shows on the window in any palette. Call it once the application exists.
void ApplyLook();

/// The icon of that name in the program's set.
QIcon Icon(const QString& name);
/// The icon that a command with this Tag or caption ("Save", "&Print...") has all over the program; may be null.
QIcon StandardIcon(const QString& command);

bool IsDark(const QPalette& palette);
/// Colours are stored as the number 0xBBGGRR.
QColor ColourFromNumber(qint64 number);
qint64 NumberFromColour(const QColor& colour);

/// Marks a box as one whose value the user may not type: a light-yellow ground, and no stop for Tab, though a click
/// still reaches it to select and copy. Or takes both away.
void TintLocked(QWidget& box, bool locked = true);
/// A new box that shows a value which the user reads but does not type: read-only, tinted as locked and left out of
/// the tab order. With Qt::ClickFocus the user can still click into it to select and copy.
QLineEdit* ShownBox(const QString& name, const QString& tag = {}, const QString& text = {},
                    Qt::FocusPolicy focus = Qt::NoFocus);

/// How the height of a box for several lines of text follows the lines it is made for.
enum class MemoHeight { Free, Fixed, AtLeast, AtMost };
/// A new box for text of several lines, which Tab leaves rather than fills. With `height` other than Free, it is
/// `lines` lines of text high, exactly, at least or at most.
QPlainTextEdit* MemoBox(int lines = 0, MemoHeight height = MemoHeight::Free);

/// The line that the user chose in a list, or none: a list that takes the focus makes its first line current
/// without choosing it.
QTreeWidgetItem* ChosenItem(const QTreeWidget& list);

/// Loads a picture file; in one without transparency, magenta stands for it. Null when the file does not load.
QPixmap LoadPicture(const QString& path);

/// Shows the busy pointer for as long as it lives.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    Q_DISABLE_COPY_MOVE(BusyPointer)

    /// Takes the picture in the file as the busy pointer; the hourglass, and false, when it does not load.
    static bool UsePicture(const QString& path);
};

}
