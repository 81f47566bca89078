#pragma once

#include <QPointer>
#include <QScrollArea>

#include <vector>

class QLabel;

namespace vm::inline windows {

/// The rows of a table's custom fields on their own tab, one below the other, scrolling where they do not fit. A text
/// box is as wide as its field's size asks, 100 twips a character, within the room that the panel has at its right; a
/// box of any other kind is 1000 twips wide, or what it needs to show a value where that is more.
class CustomFieldPanel : public QScrollArea {
public:
    /// `rows` holds the labelled boxes, in a form whose labels all share the width of `label`, if there is one.
    CustomFieldPanel(QWidget* rows, const QLabel* label);

    void AddTextBox(QWidget& box, int fieldSize);
    void AddOtherBox(QWidget& box);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AlignLeft(QWidget& box);
    void FitTextBoxes();

    QPointer<const QLabel> m_label;
    struct TextBox {
        QPointer<QWidget> box;
        /// In pixels: the least that shows a character, and what the field's size asks.
        int least = 0;
        int wanted = 0;
    };
    std::vector<TextBox> m_textBoxes;
};

}
