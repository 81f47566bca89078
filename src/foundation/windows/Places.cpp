#include "foundation/windows/Places.h"

#include "foundation/data/Global.h"
#include "platform/system/Settings.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace vm::inline windows {
namespace {

QString SettingName(const Place& place, const char* name)
{
    return (place.isList ? "List " : "Form ") + QString(name);
}

/// The place that the program last gave a frame: what differs from it now, its user chose.
constexpr const char* GivenPlace = "vmGivenPlace";
/// What the frame's place had stored when it opened, value by value, as it was written; empty where nothing was.
constexpr const char* StoredPlace = "vmStoredPlace";

/// The width and height that the stored place gave the frame as it opened; -1 where it gave none.
constexpr const char* KeptSize = "vmKeptSize";

const char* const PlaceNames[] = {"Top", "Left", "Width", "Height"};

QRect GivenOf(const QWidget& frame)
{
    return frame.property(GivenPlace).toRect();
}

void NoteGiven(QWidget& frame)
{
    frame.setProperty(GivenPlace, QRect(frame.pos(), frame.size()));
}

/// The title bar and borders that the window manager gives a window of its own. Before it has framed the window,
/// those of the window that it belongs to, or else of the last window that it framed: a maximised one is framed
/// otherwise.
QMargins FrameMargins(const QWidget& frame)
{
    static QMargins lastKnown;
    for (const QWidget* framed = &frame; framed;
         framed = framed->parentWidget() ? framed->parentWidget()->window() : nullptr) {
        const QRect outer = framed->frameGeometry();
        const QRect inner = framed->geometry();
        if (framed->isVisible() && outer != inner && !framed->isMaximized() && !framed->isFullScreen()) {
            lastKnown = {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom()};
            break;
        }
    }
    return lastKnown;
}

}

QRect RoomOf(const QWidget& frame)
{
    if (!frame.isWindow())
        return frame.parentWidget()->rect();
    // A window is moved by its frame's corner and sized by what lies inside its frame.
    const QMargins margins = FrameMargins(frame);
    const QRect screen = frame.screen()->availableVirtualGeometry();
    return {screen.topLeft(), screen.size().shrunkBy(margins)};
}

void LoadStartPositionMode()
{
    Global.StartPositionMode = static_cast<StartPosition>(GetNumberSetting("Options", "Start Forms at Top"));
}

void LoadFormPosition(QWidget& frame, const Place& place, Twips defaultSize)
{
    const StartPosition mode = place.key.isEmpty() ? StartPosition::Anywhere : Global.StartPositionMode;
    const auto stored = [&](const char* name) {
        return mode == StartPosition::AsLastClosed ? PixelsOf(GetNumberSetting(place.key, SettingName(place, name)))
                                                   : 0;
    };

    const QRect room = RoomOf(frame);
    QSize size = defaultSize.Pixels().expandedTo(frame.sizeHint());
    // A list's rows scroll in whatever size its user gave it; any other window's kept size gives way only to what its
    // contents need to show whole. What is more, such as room for a grid's columns, it has as its user left it.
    const QSize least = place.isList ? QSize() : frame.minimumSizeHint();
    if (stored("Width") > 0)
        size.setWidth(std::max(stored("Width"), least.width()));
    if (stored("Height") > 0)
        size.setHeight(std::max(stored("Height"), least.height()));
    frame.resize(size.boundedTo(room.size()).expandedTo(frame.minimumSizeHint()));
    frame.setProperty(KeptSize,
                      QSize(stored("Width") > 0 ? frame.width() : -1, stored("Height") > 0 ? frame.height() : -1));

    if (mode == StartPosition::TopLeft || mode == StartPosition::AsLastClosed) {
        frame.move(std::max(room.left(), std::min(stored("Left"), room.right() + 1 - frame.width())),
                   std::max(room.top(), std::min(stored("Top"), room.bottom() + 1 - frame.height())));
    }
    KeepStoredPlace(frame, place);
}

void KeepStoredPlace(QWidget& frame, const Place& place)
{
    QStringList stored;
    for (const char* name : PlaceNames)
        stored += place.key.isEmpty() ? QString() : GetSetting(place.key, SettingName(place, name));
    frame.setProperty(StoredPlace, stored);
    NoteGiven(frame);
}

void TakePlaceAsGiven(QWidget& frame)
{
    NoteGiven(frame);
}

namespace {

/// Resizes the frame to `size` within reach, and takes what changed as the program's own.
void ResizeWithinReach(QWidget& frame, QSize size)
{
    const QRect room = RoomOf(frame);
    if (size == frame.size())
        return;
    const QRect before(frame.pos(), frame.size());
    frame.resize(size);
    // It stays within reach, moving up and left only as far as it has to.
    const QPoint corner = frame.isWindow() ? frame.pos() : frame.geometry().topLeft();
    frame.move(std::max(room.left(), std::min(corner.x(), room.right() + 1 - frame.width())),
               std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - frame.height())));
    // What the program has just changed is its own, unless the user had changed it before: a window that they moved
    // keeps their place also where it had to move on to stay within reach.
    QRect given = GivenOf(frame).isValid() ? GivenOf(frame) : before;
    if (frame.x() != before.x() && before.x() == given.x())
        given.moveLeft(frame.x());
    if (frame.y() != before.y() && before.y() == given.y())
        given.moveTop(frame.y());
    if (frame.width() != before.width())
        given.setWidth(frame.width());
    if (frame.height() != before.height())
        given.setHeight(frame.height());
    frame.setProperty(GivenPlace, given);
}

}

void GrowToContents(QWidget& frame)
{
    if (frame.isMaximized() || frame.isMinimized())
        return;
    // Controls on pages not yet shown are polished by the style only when shown, and boxes that are filled before
    // their window is first shown do not pass their new needs up: every control is polished and asks again.
    frame.ensurePolished();
    for (QLayout* layout : frame.findChildren<QLayout*>())
        layout->invalidate();
    for (QWidget* control : frame.findChildren<QWidget*>())
        control->updateGeometry();
    const QRect room = RoomOf(frame);
    QSize size = frame.size().expandedTo(frame.sizeHint().boundedTo(room.size()));
    // A width or height that the user chose, or that their stored place gave, stays; contents that need more scroll or
    // share what there is.
    const QSize kept = frame.property(KeptSize).toSize();
    if (const QRect given = GivenOf(frame); given.isValid()) {
        if (frame.width() != given.width() || frame.width() == kept.width())
            size.setWidth(frame.width());
        if (frame.height() != given.height() || frame.height() == kept.height())
            size.setHeight(frame.height());
    }
    ResizeWithinReach(frame, size);
}

void KeepContentsWhole(QWidget& frame)
{
    if (frame.isMaximized() || frame.isMinimized())
        return;
    const int least = std::min(frame.minimumSizeHint().width(), RoomOf(frame).width());
    ResizeWithinReach(frame, {std::max(frame.width(), least), frame.height()});
}

void SaveFormPosition(const QWidget& frame, const Place& place)
{
    if (place.key.isEmpty() || !place.saves || frame.isMinimized() || frame.isMaximized())
        return;
    // Where the program placed or sized the frame, to fit the screen or what it shows, the user chose nothing: a
    // value that they have not changed is stored again as it was, also one that another screen needed.
    const QRect given = GivenOf(frame);
    const QStringList stored = frame.property(StoredPlace).toStringList();
    const int now[] = {frame.y(), frame.x(), frame.width(), frame.height()};
    const int was[] = {given.y(), given.x(), given.width(), given.height()};
    for (int value = 0; value < 4; ++value) {
        const QString kept = stored.value(value);
        const bool unchanged = given.isValid() && now[value] == was[value] && !kept.isEmpty();
        SaveSetting(place.key, SettingName(place, PlaceNames[value]),
                    unchanged ? kept : QString::number(TwipsOf(now[value])));
    }
}

}
