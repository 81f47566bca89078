#include "platform/widgets/Look.h"

#include "platform/widgets/Tag.h"

#include <QApplication>
#include <QBitmap>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QWidget>

namespace vm::inline widgets {
namespace {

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
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() + iconFolders);

    // One set for every icon: a desktop theme that lacks some would mix its own with others, coloured beside
    // monochrome, and a monochrome one may not show on a dark ground.
    const QString breeze = IsDark(QApplication::palette()) ? "breeze-dark" : "breeze";
    QIcon::setThemeName(breeze);
    QIcon::setFallbackThemeName(breeze);
    QApplication::setWindowIcon(Icon("x-office-address-book"));
}

QIcon Icon(const QString& name)
{
    return QIcon::fromTheme(name);
}

QIcon StandardIcon(const QString& command)
{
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
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

QColor TextColourOn(const QColor& background)
{
    return qGray(background.rgb()) < 128 ? Qt::white : Qt::black;
}

QColor ColourFromNumber(qint64 number)
{
    return {int(number & 0xFF), int(number >> 8 & 0xFF), int(number >> 16 & 0xFF)};
}

qint64 NumberFromColour(const QColor& colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

void TintLocked(QWidget& box, bool locked)
{
    QPalette palette;
    if (locked)
        palette.setColor(QPalette::Base, IsDark(palette) ? QColor(64, 62, 40) : QColor(255, 255, 192));
    box.setPalette(palette);
    if (locked && box.focusPolicy() & Qt::TabFocus)
        box.setFocusPolicy(Qt::ClickFocus);
    else if (!locked && box.focusPolicy() == Qt::ClickFocus)
        box.setFocusPolicy(Qt::StrongFocus);
}

QLineEdit* ShownBox(const QString& name, const QString& tag, const QString& text, Qt::FocusPolicy focus)
{
    auto* box = Named(new QLineEdit(text), name, tag);
    box->setReadOnly(true);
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
    switch (height) {
    case MemoHeight::Free:
        break;
    case MemoHeight::Fixed:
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
    return current && current->isSelected() ? current : nullptr;
}

QPixmap LoadPicture(const QString& path)
{
    QPixmap picture(path);
    if (!picture.isNull() && !picture.hasAlphaChannel())
        picture.setMask(picture.createMaskFromColor(Qt::magenta));
    return picture;
}

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(BusyPicture().isNull() ? QCursor(Qt::WaitCursor)
                                                           : QCursor(QPixmap::fromImage(BusyPicture())));
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

bool BusyPointer::UsePicture(const QString& path)
{
    BusyPicture() = QImage(path);
    return !BusyPicture().isNull();
}

}
