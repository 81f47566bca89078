/*
 * Builds the About window: picture, title and version above a line, a disclaimer and two commands
 * below it. The constructor does all the work, and the commands act through the lambdas given to
 * them.
 */
#include "shell/About.h"

#include "shell/MessageNumbers.h"
#include "shell/SystemInformation.h"

#include "Product.h"

namespace vm::shell {
namespace {

QLabel* AboutText(const QString& name, const QString& tag, const QString& text)
{
    auto* label = Named(new QLabel(text), name, tag);
    label->setWordWrap(true);
    return label;
}

QFrame* Divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}

About::About() : Window({.name = "About", .caption = "About Velmora", .icon = "help-about", .size = Twips{7200, 4200}})
{
    auto* picture = Named(new QLabel, "picIcon");
    // Reuses the window's own icon, so that changing the icon above changes the picture too.
    picture->setPixmap(windowIcon().pixmap(64));
    picture->setAlignment(Qt::AlignTop);
    QLabel* title = AboutText("lblTitle", "Title", "Velmora");
    QFont large = title->font();
    large.setBold(true);
    // Scales the title from the label's own font: 10 points become 16.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    title->setFont(large);
    QLabel* disclaimer = AboutText("lblDisclaimer", "Warning", {});
    QLabel* version = AboutText("lblVersion", "Version", "Version %1");
    disclaimer->setMinimumWidth(400);

    // clang-format off
    Lay(Column{
        Row{picture, Grow(Column{title, AboutText("lblDescription", "Description", "Customer information system"),
                                 version})},
        Divider(),
        disclaimer,
        Commands{Command({"cmdSysInfo", "SystemInfo", "&System Info...", "computer"}, [] {
                     // The answer holds a value only when the start failed, and that value goes
                     // into the message.
                     if (const auto failure = StartSystemInformation())
                         ShowMessage(Msg::CannotStartSystemInfo, *failure);
                 }),
                 Stretch(),
                 Command({"cmdOK", "OK", "OK", "dialog-ok", true}, [this] { Close(); })}});
    // clang-format on
    if (version->text().contains("%1"))
        version->setText(version->text().arg(ProductVersion));
}

}
