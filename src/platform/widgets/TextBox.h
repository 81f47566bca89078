#pragma once

#include <QLineEdit>

namespace vm::inline widgets {

/// A box of one line. It asks for the room that what it holds takes, up to a point, but is content with little, so
/// that a form of many boxes fits a small screen; a box of figures, though, is never narrower than its figure, so
/// that no window can be made so narrow that it shows another number.
class TextBox : public QLineEdit {
public:
    /// What the box holds, as its field's type says; a figure stands at the right, a moment at the left, and neither
    /// is ever cut.
    enum class Holds { Words, Figure, Money, Moment };

    explicit TextBox(Holds holds = Holds::Words, QWidget* parent = nullptr);

    Holds Kind() const { return m_holds; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    /// The width of the box when its text takes `textWidth`.
    int WidthFor(int textWidth) const;

    Holds m_holds;
};

/// A box that shows a figure or moment which the user reads but does not type, as `ShownBox` shows a text.
TextBox* ShownFigure(const QString& name, TextBox::Holds holds);

}
