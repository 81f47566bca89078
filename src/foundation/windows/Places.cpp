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

/// The size that the program last gave a frame. Where the frame's width or height is no longer that, its user chose it.
constexpr const char* GivenSize = "vmGivenSize";

void GiveSize(QWidget& frame, QSize size)
{
    frame.resize(size);
    frame.setProperty(GivenSize, frame.size());
}

/// Where a window may lie: the screen for a window of its own, the main window's workspace for a child.
QRect RoomOf(const QWidget& frame)
{
    return frame.isWindow() ? frame.screen()->availableVirtualGeometry() : frame.parentWidget()->rect();
}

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
    // A list's rows scroll in whatever size its user gave it; any other window's kept size gives way to what it holds.
    const QSize least = place.isList ? QSize() : frame.sizeHint();
    if (stored("Width") > 0)
        size.setWidth(std::max(stored("Width"), least.width()));
    if (stored("Height") > 0)
        size.setHeight(std::max(stored("Height"), least.height()));
    GiveSize(frame, size.boundedTo(room.size()).expandedTo(frame.minimumSizeHint()));

    if (mode == StartPosition::TopLeft || mode == StartPosition::AsLastClosed) {
        frame.move(std::max(room.left(), std::min(stored("Left"), room.right() + 1 - frame.width())),
                   std::max(room.top(), std::min(stored("Top"), room.bottom() + 1 - frame.height())));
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
    // A width or height that the user chose stays; contents that need more scroll or share what there is.
    if (const QSize given = frame.property(GivenSize).toSize(); given.isValid()) {
        if (frame.width() != given.width())
            size.setWidth(frame.width());
        if (frame.height() != given.height())
            size.setHeight(frame.height());
    }
    if (size == frame.size())
        return;
    GiveSize(frame, size);
    // It stays within reach, moving up and left only as far as it has to.
    const QPoint corner = frame.isWindow() ? frame.pos() : frame.geometry().topLeft();
    frame.move(std::max(room.left(), std::min(corner.x(), room.right() + 1 - size.width())),
               std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - size.height())));
}

void SaveFormPosition(const QWidget& frame, const Place& place)
{
    if (place.key.isEmpty() || !place.saves || frame.isMinimized() || frame.isMaximized())
        return;
    const auto store = [&](const char* name, int pixels) {
        SaveSetting(place.key, SettingName(place, name), QString::number(TwipsOf(pixels)));
    };
    store("Top", frame.y());
    store("Left", frame.x());
    store("Width", frame.width());
    store("Height", frame.height());
}

}
