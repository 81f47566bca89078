/*
 * Shows a random line of the tip file, with a new draw for each press of Next Tip, and stores the
 * state of the check box as "1" or "0" when it is clicked. The constructor loads the tips once
 * into m_tips, from which ShowRandomTip then draws, so a change to the file shows up in the next
 * window.
 */
#include "shell/Tip.h"

#include "platform/system/Settings.h"
#include "shell/Tips.h"

#include <QCheckBox>
#include <QRandomGenerator>

namespace vm::shell {
namespace {

const QString ShowTipsSetting = "Show Tips at Startup";

QString MissingFileText()
{
    const QString file = "TIPOFDAY.TXT";
    return "That the " + file + " file was not found? \r\n\r\nCreate a text file named " + file +
           " using NotePad with 1 tip per line. Then place it in the same directory as the application. ";
}

}

Tip::Tip(const QString& fileName)
    : Window({.name = "Tip", .caption = "Tip of the Day", .icon = "help-hint", .size = Twips{6600, 3600}}),
      m_tip(Named(new QLabel, "lblTipText"))
{
    auto* picture = Named(new QLabel, "Picture1");
    picture->setPixmap(Icon("help-hint").pixmap(48));
    picture->setAlignment(Qt::AlignTop);
    auto* heading = Named(new QLabel("Did you know..."), "Label1", "DidYouKnow");
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Plain text keeps a tip with angle brackets or ampersands from being read as markup.
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setMinimumSize(360, 96);
    auto* showAtStart = Named(new QCheckBox("&Show Tips at Startup"), "chkLoadTipsAtStartup", "ShowTips");
    showAtStart->setChecked(true);

    // clang-format off
    Lay(Column{
        Row{picture, Grow(Column{heading, Grow(m_tip)})},
        Commands{showAtStart, Stretch(),
                 Command({"cmdNextTip", "NextTip", "&Next Tip", "go-next"}, [this] { ShowRandomTip(); }),
                 Command({"cmdOK", "OK", "OK", "dialog-ok", true}, [this] { Close(); })}});
    // clang-format on
    On(showAtStart, &QCheckBox::clicked,
       [showAtStart] { SaveSetting("Options", ShowTipsSetting, showAtStart->isChecked() ? "1" : "0"); });

    // An empty file still gives a list, so the tip then stays blank; the message is for a file
    // that could not be read.
    if (const auto tips = LoadTips(fileName.isEmpty() ? TipFile() : fileName)) {
        m_tips = *tips;
        ShowRandomTip();
    } else {
        m_tip->setText(MissingFileText());
    }
}

void Tip::ShowRandomTip()
{
    // bounded(n) yields 0 to n - 1, so an empty list has no index to draw. The same tip may come
    // twice in a row.
    if (!m_tips.isEmpty())
        m_tip->setText(m_tips[QRandomGenerator::global()->bounded(static_cast<int>(m_tips.size()))]);
}

}
