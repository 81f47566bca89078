#include "foundation/windows/Places.h"

#include "foundation/data/Global.h"
#include "platform/system/Settings.h"

#include <QScreen>
#include <QWidget>

namespace vm::inline windows {
namespace {

QString SettingName(const Place& place, const char* name)
{
    return (place.isList ? "List " : "Form ") + QString(name);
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

    const QRect room = frame.isWindow() ? frame.screen()->availableVirtualGeometry() : frame.parentWidget()->rect();
    QSize size = defaultSize.Pixels().expandedTo(frame.sizeHint());
    if (stored("Width") > 0)
        size.setWidth(stored("Width"));
    if (stored("Height") > 0)
        size.setHeight(stored("Height"));
    frame.resize(size.boundedTo(room.size()).expandedTo(frame.minimumSizeHint()));

    if (mode == StartPosition::TopLeft || mode == StartPosition::AsLastClosed) {
        frame.move(std::max(room.left(), std::min(stored("Left"), room.right() + 1 - frame.width())),
                   std::max(room.top(), std::min(stored("Top"), room.bottom() + 1 - frame.height())));
    }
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
