#include "platform/widgets/TextBox.h"

#include "platform/widgets/Look.h"
#include "platform/widgets/Tag.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace vm::inline widgets {

TextBox::TextBox(Holds holds, QWidget* parent) : QLineEdit(parent), m_holds(holds)
{
    if (m_holds != Holds::Words) {
        if (m_holds != Holds::Moment)
            setAlignment(Qt::AlignRight);
        // The least width follows the figure, typed or set.
        connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
    }
}

int TextBox::WidthFor(int textWidth) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins() + contentsMargins();
    // The line edit keeps two pixels on either side of its text, and one more for the cursor.
    const QSize contents(textWidth + margins.left() + margins.right() + 5, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

QSize TextBox::sizeHint() const
{
    const int digit = fontMetrics().horizontalAdvance('0');
    const int height = QLineEdit::sizeHint().height();
    switch (m_holds) {
    case Holds::Money:
        // Room for every digit of the largest amount.
        return {std::max(WidthFor(fontMetrics().horizontalAdvance(QStringLiteral("-99999999999.9999"))),
                         minimumSizeHint().width()),
                height};
    case Holds::Figure:
    case Holds::Moment:
        return {std::max(digit * 14, minimumSizeHint().width()), height};
    case Holds::Words:
        break;
    }
    // A box of words asks for the room that the text it was given takes, such as a long account name, up to a point.
    if (maxLength() <= 20)
        return {digit * 14, height};
    return {std::max(digit * 26, std::min(fontMetrics().horizontalAdvance(text()) + 16, digit * 44)), height};
}

QSize TextBox::minimumSizeHint() const
{
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 8;
    const int figure = m_holds == Holds::Words ? 0 : WidthFor(fontMetrics().horizontalAdvance(text()));
    return {std::max(least, figure), QLineEdit::minimumSizeHint().height()};
}

TextBox* ShownFigure(const QString& name, TextBox::Holds holds)
{
    auto* box = Named(new TextBox(holds), name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    TintLocked(*box);
    return box;
}

}
