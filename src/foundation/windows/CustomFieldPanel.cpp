#include "foundation/windows/CustomFieldPanel.h"

#include "platform/widgets/Twips.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace vm::inline windows {
namespace {

constexpr int TwipsPerCharacter = 100;
/// The widest a text box may be where the panel has no more room than this.
constexpr int UsualWidthLimit = 4035;
constexpr int OtherBoxWidth = 1000;
/// Room kept free at the right of the widest box.
constexpr int RightMargin = 300;

}

CustomFieldPanel::CustomFieldPanel(QWidget* rows, const QLabel* label) : m_label(label)
{
    setObjectName("CustomPanel");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(rows);
    rows->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void CustomFieldPanel::AddTextBox(QWidget& box, int fieldSize)
{
    // A box too narrow for the frame and one character would show nothing at all.
    const int least = box.fontMetrics().horizontalAdvance('W') + 12;
    m_textBoxes.push_back({&box, least, std::max(PixelsOf(qint64(fieldSize) * TwipsPerCharacter), least)});
    AlignLeft(box);
    FitTextBoxes();
}

void CustomFieldPanel::AddOtherBox(QWidget& box)
{
    box.setFixedWidth(std::max(PixelsOf(OtherBoxWidth), box.minimumSizeHint().width()));
    AlignLeft(box);
}

void CustomFieldPanel::AlignLeft(QWidget& box)
{
    // In a form, a box narrower than its column would stand in the middle of it.
    for (QGridLayout* grid : widget()->findChildren<QGridLayout*>())
        grid->setAlignment(&box, Qt::AlignLeft | Qt::AlignVCenter);
}

void CustomFieldPanel::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    FitTextBoxes();
}

void CustomFieldPanel::FitTextBoxes()
{
    // The boxes start where the labels' column ends.
    const auto* grid = widget() ? widget()->findChild<QGridLayout*>() : nullptr;
    const int left = (m_label ? m_label->sizeHint().width() : 0) + (grid ? grid->horizontalSpacing() : 0);
    const int room = viewport()->width();
    const int limit =
        room > PixelsOf(UsualWidthLimit) ? room - left - PixelsOf(RightMargin) : PixelsOf(UsualWidthLimit);
    for (const TextBox& text : m_textBoxes) {
        if (text.box)
            text.box->setFixedWidth(std::max(std::min(text.wanted, limit), text.least));
    }
}

}
