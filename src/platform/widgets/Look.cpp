/*
 * Gives the program its icons, its outlines and a few ready-made widgets. `ApplyLook` chooses the
 * icon set once, from the palette of that moment, so the palette must be in place before it; it
 * also installs `LookStyle`, which takes its colours from the palette of each control as it
 * paints. The helpers after it map commands to icons, convert colours, mark boxes as locked and
 * size memos. `BusyPointer` changes the pointer for as long as it lives, using a picture shared by
 * all of its kind.
 */
#include "platform/widgets/Look.h"

#include "platform/widgets/Tag.h"

#include <QApplication>
#include <QBitmap>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTreeWidget>
#include <QWidget>

#include <cmath>

namespace vm::inline widgets {
namespace {

/// The outline of a control: it shows on the window and on the rows of a list alike, and in the highlight colour
/// while the control has the focus. A disabled one may fade.
QColor OutlineOf(const QStyleOption& option, bool showsFocus)
{
    const QPalette& colours = option.palette;
    const QColor window = colours.color(QPalette::Window);
    const QColor ink = colours.color(QPalette::WindowText);
    // Tested before the focus, so a disabled control never gets the highlight colour.
    if (!(option.state & QStyle::State_Enabled))
        return Between(window, ink, 0.35);
    if (showsFocus && option.state & QStyle::State_HasFocus)
        return ReadableOn(colours.color(QPalette::Highlight), window, 3.2);
    // Fitted to the window first and then to the base, the ground of list rows; the later call has
    // the last word.
    return ReadableOn(ReadableOn(Between(window, ink, 0.5), window, 3.2), colours.color(QPalette::Base), 3.2);
}

/// The desktop's style, with outlines that show on the window in any palette: some styles mix them from the window's
/// colour alone, which leaves an unticked box, or an empty text box, all but invisible on it.
class LookStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The indicators are drawn here entirely, without the desktop's style. Frames are drawn by
        // that style first and get the outline on top.
        switch (element) {
        case PE_IndicatorCheckBox:
        case PE_IndicatorItemViewItemCheck:
            DrawIndicator(*option, *painter, false);
            break;
        case PE_IndicatorRadioButton:
            DrawIndicator(*option, *painter, true);
            break;
        case PE_FrameLineEdit:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            // A box inside a combo or spin box has that control's outline.
            if (!(widget && widget->parentWidget() &&
                  (widget->parentWidget()->inherits("QComboBox") ||
                   widget->parentWidget()->inherits("QAbstractSpinBox"))))
                DrawOutline(*option, *painter, true);
            break;
        case PE_Frame:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            DrawOutline(*option, *painter, false);
            break;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // The outline must come after the style's own drawing, which would cover it. It also
        // serves the text box inside, which goes without one above.
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ComboBox || control == CC_SpinBox)
            DrawOutline(*option, *painter, true);
    }

private:
    static void DrawOutline(const QStyleOption& option, QPainter& painter, bool rounded)
    {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(OutlineOf(option, true), 1));
        if (rounded) {
            painter.setRenderHint(QPainter::Antialiasing);
            // A pen one pixel wide straddles its path, so the path runs half a pixel inside: in a
            // box 20 wide it goes from 0.5 to 19.5 and fills pixels 0 and 19 exactly.
            painter.drawRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        } else {
            // Without antialiasing `drawRect` paints one pixel more than the width it is given, so
            // 19 is passed for a box 20 wide.
            painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter.restore();
    }

    static void DrawIndicator(const QStyleOption& option, QPainter& painter, bool round)
    {
        const QPalette& colours = option.palette;
        const QColor window = colours.color(QPalette::Window);
        const QColor base = colours.color(QPalette::Base);
        const QColor text = colours.color(QPalette::Text);
        const bool enabled = option.state & QStyle::State_Enabled;
        // The highlight shows only when the focus came by keyboard; a box that was clicked keeps
        // the ordinary outline.
        const QColor outline = OutlineOf(option, option.state & QStyle::State_KeyboardFocusChange);
        // Disabled goes before pressed: a disabled box has the window's colour, a pressed one is
        // tinted towards the text, others have the base.
        const QColor ground = !enabled ? window : option.state & QStyle::State_Sunken ? Between(base, text, 0.2) : base;
        const QColor mark = enabled ? text : Between(window, text, 0.5);

        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(option.rect.width(), option.rect.height());
        // The largest square at the top left: an area of 16 by 20 gives a box of 16 by 16, less
        // the half pixel on each side for the pen.
        const QRectF box = QRectF(QRect(option.rect.topLeft(), QSize(side, side))).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(ground);
        if (round)
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box, 2, 2);

        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        if (round && option.state & QStyle::State_On) {
            painter.drawEllipse(box.center(), side * 0.22, side * 0.22);
        } else if (!round && option.state & QStyle::State_NoChange) {
            // A partly ticked box gets a bar, 8 by 2.56 for a side of 16. This state is tested
            // before `State_On`, so a bar never comes with a tick.
            painter.drawRect(QRectF(box.left() + side * 0.25, box.center().y() - side * 0.08, side * 0.5, side * 0.16));
        } else if (!round && option.state & QStyle::State_On) {
            QPainterPath tick;
            // Three points in shares of the side: for 16 they lie at (3.52, 8), (6.72, 11.52) and
            // (12.48, 4.48) from the corner of the box.
            tick.moveTo(box.left() + side * 0.22, box.top() + side * 0.50);
            tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
            tick.lineTo(box.left() + side * 0.78, box.top() + side * 0.28);
            // With a brush the open path would be filled as a triangle.
            painter.setBrush(Qt::NoBrush);
            // The pen grows with the box, 2.24 for a side of 16, but stays at 1.5 for sides of 10
            // or less.
            painter.setPen(QPen(mark, std::max(1.5, side * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(tick);
        }
        painter.restore();
    }
};

// Shared by `UsePicture` and each `BusyPointer`. It is a `QImage` because, unlike a pixmap, that
// may exist before the application object does.
QImage& BusyPicture()
{
    static QImage picture;
    return picture;
}

}

void ApplyLook()
{
    const QStringList iconFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory);
    // Appended, so the paths already known are searched first.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() + iconFolders);

    // One set for every icon: a desktop theme that lacks some would mix its own with others, coloured beside
    // monochrome, and a monochrome one may not show on a dark ground.
    const QString breeze = IsDark(QApplication::palette()) ? "breeze-dark" : "breeze";
    QIcon::setThemeName(breeze);
    QIcon::setFallbackThemeName(breeze);
    // Comes after the theme names, since `Icon` looks in the current theme.
    QApplication::setWindowIcon(Icon("x-office-address-book"));

    // The test keeps a second call from wrapping the style again. The new style is given a name,
    // not the old object, because `setStyle` may delete the old one; from the name it makes a base
    // style of its own.
    if (!dynamic_cast<LookStyle*>(QApplication::style()))
        QApplication::setStyle(new LookStyle(QApplication::style()->name()));
}

QIcon Icon(const QString& name)
{
    return QIcon::fromTheme(name);
}

QIcon StandardIcon(const QString& command)
{
    // Keys must be in lower case and without '&' or '.', as the lookup below strips those:
    // "&Find..." becomes "find" and gives "edit-find".
    static const QHash<QString, QString> icons{
        {"add", "list-add"},
        {"apply", "dialog-ok-apply"},
        {"browse", "document-open-folder"},
        {"cancel", "dialog-cancel"},
        {"clear", "edit-clear"},
        {"close", "dialog-close"},
        {"copy", "edit-copy"},
        {"delete", "edit-delete"},
        {"dial", "call-start"},
        {"edit", "document-edit"},
        {"export", "document-export"},
        {"filter", "view-filter"},
        {"find", "edit-find"},
        {"help", "help-contents"},
        {"import", "document-import"},
        {"letter", "mail-send"},
        {"load", "document-open"},
        {"new", "document-new"},
        {"ok", "dialog-ok"},
        {"open", "document-open"},
        {"preview", "document-print-preview"},
        {"print", "document-print"},
        {"refresh", "view-refresh"},
        {"remove", "list-remove"},
        {"run", "media-playback-start"},
        {"save", "document-save"},
        {"search", "edit-find"},
        {"select", "dialog-ok"},
        {"send", "mail-send"},
    };
    const auto found = icons.find(command.toLower().remove('&').remove('.'));
    return found == icons.end() ? QIcon() : Icon(*found);
}

bool IsDark(const QPalette& palette)
{
    // Compares the two colours with each other, not with a fixed limit: white under black text is
    // 255 against 0, so not dark.
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

QColor ColourFromNumber(qint64 number)
{
    // Red is in the lowest byte: 33023 is 0x80FF, which gives red 255, green 128 and blue 0. Bits
    // above the third byte are dropped.
    return {int(number & 0xFF), int(number >> 8 & 0xFF), int(number >> 16 & 0xFF)};
}

qint64 NumberFromColour(const QColor& colour)
{
    // The reverse of `ColourFromNumber`: 255 and 128 << 8 make 33023 again. Transparency is not
    // kept.
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

void TintLocked(QWidget& box, bool locked)
{
    // A new palette has no colours set of its own, so giving it to an unlocked box takes the tint
    // away and lets it follow the application again.
    QPalette palette;
    if (locked)
        palette.setColor(QPalette::Base, IsDark(palette) ? QColor(64, 62, 40) : QColor(255, 255, 192));
    box.setPalette(palette);
    // A locked box leaves the tab order but can still be clicked; one without focus stays so. The
    // former policy is not stored: on unlocking, any box that takes focus by click only gets
    // `StrongFocus`, even one that had `WheelFocus` before.
    if (locked && box.focusPolicy() & Qt::TabFocus)
        box.setFocusPolicy(Qt::ClickFocus);
    else if (!locked && box.focusPolicy() == Qt::ClickFocus)
        box.setFocusPolicy(Qt::StrongFocus);
}

QLineEdit* ShownBox(const QString& name, const QString& tag, const QString& text, Qt::FocusPolicy focus)
{
    auto* box = Named(new QLineEdit(text), name, tag);
    box->setReadOnly(true);
    // Set before `TintLocked`, which reads the policy and may change it.
    box->setFocusPolicy(focus);
    TintLocked(*box);
    return box;
}

QPlainTextEdit* MemoBox(int lines, MemoHeight height)
{
    auto* box = new QPlainTextEdit;
    box->setTabChangesFocus(true);
    // The lines of text and the box's frame and margins.
    const int pixels = box->fontMetrics().lineSpacing() * lines + 12;
    // With a line spacing of 17, three lines come to 63 pixels.
    switch (height) {
    case MemoHeight::Free:
        break;
    case MemoHeight::Fixed:
        // This limits the height but leaves the size policy alone, by which an `Item` still counts
        // the box as tall.
        box->setFixedHeight(pixels);
        break;
    case MemoHeight::AtLeast:
        box->setMinimumHeight(pixels);
        break;
    case MemoHeight::AtMost:
        box->setMaximumHeight(pixels);
        break;
    }
    return box;
}

QTreeWidgetItem* ChosenItem(const QTreeWidget& list)
{
    QTreeWidgetItem* current = list.currentItem();
    // Qt keeps a current item even after its selection is cleared, so being current is not enough.
    return current && current->isSelected() ? current : nullptr;
}

QPixmap LoadPicture(const QString& path)
{
    QPixmap picture(path);
    // Magenta stands for transparent only in pictures without transparency of their own. One that
    // failed to load is returned null.
    if (!picture.isNull() && !picture.hasAlphaChannel())
        picture.setMask(picture.createMaskFromColor(Qt::magenta));
    return picture;
}

BusyPointer::BusyPointer()
{
    // Qt stacks these pointers, so nested ones work as long as each is taken back once. Given no
    // hot spot, a picture points with its middle.
    QApplication::setOverrideCursor(BusyPicture().isNull() ? QCursor(Qt::WaitCursor)
                                                           : QCursor(QPixmap::fromImage(BusyPicture())));
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

bool BusyPointer::UsePicture(const QString& path)
{
    // The old picture goes even when the new one cannot be read; pointers made after that are the
    // standard wait cursor.
    BusyPicture() = QImage(path);
    return !BusyPicture().isNull();
}

}
