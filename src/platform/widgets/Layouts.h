#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <vector>

class QLabel;
class QLayout;
class QTabWidget;
class QWidget;

// The form builder: nested declarations that read like the picture. Tab order is the order of declaration.
//
//     Column{Form{Labelled("Name:", name)},
//            Row{Group{"Postal", "Address1", Form{...}}, Group{"Delivery", "Address2", Form{...}}},
//            Grow(grid),
//            Commands{save, close}}
namespace vm::inline widgets {

/// Anything that can stand in a layout: a control, perhaps with its label, or a layout of such.
class Item {
public:
    Item(QWidget* control);
    Item(QLayout* layout);

    /// Makes the item the contents of `parent`.
    void Fill(QWidget& parent) const;
    /// A widget without margins that holds the item, for showing, hiding or stacking it as one.
    QWidget* Panel() const;

protected:
    Item() = default;

private:
    friend class Builder;

    QWidget* m_widget = nullptr;
    QLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
    /// Its share of spare room, in whichever direction its parent runs.
    int m_stretch = 0;
    /// Whether it takes spare height, and spare width, of its own accord.
    bool m_tall = false;
    bool m_wide = false;
    /// The labels of its forms, column by column, so that forms which stand above each other line up.
    std::vector<QList<QLabel*>> m_labels;
};

/// `item` with a label in front, which is the buddy of its first control. The label takes the Tag, if any.
Item Labelled(const QString& text, const Item& item, const QString& tag = {});
/// A label for `Labelled`, for callers who keep hold of it.
QLabel* FormLabel(const QString& text, const QString& tag = {});
Item Labelled(QLabel* label, const Item& item);
/// `item` takes that share of the spare room.
Item Grow(Item item, int share = 1);
/// Spare room.
Item Stretch();
/// A paragraph of plain text that wraps.
QLabel* Note(const QString& text, const QString& tag = {});
/// Labels that read as one sentence, such as a count and its words: a space apart, at the left.
Item Phrase(std::initializer_list<QLabel*> labels);

/// Items below each other. Without a tall item (a memo, a list, tabs) they gather at the top, `Commands` at the foot.
struct Column : Item {
    Column(std::initializer_list<Item> items);
};

/// Items beside each other, each with the width it needs; forms, groups and boxes share what is left evenly.
struct Row : Item {
    Row(std::initializer_list<Item> items);
};

/// Labelled items below each other, their labels in one column. An item without a label stands under the controls.
struct Form : Item {
    Form(std::initializer_list<Item> items) : Form(std::vector(items)) {}
    explicit Form(const std::vector<Item>& items);
};

/// A titled frame; `tag` is the key of its title.
struct Group : Item {
    Group(const QString& title, const QString& tag, const Item& contents, const QString& name = {});
};

/// A row of buttons at the right; those before a `Stretch()` stand at the left.
struct Commands : Item {
    Commands(std::initializer_list<Item> buttons);
};

struct Tab {
    QString caption;
    QString tag;
    /// A null widget leaves the tab out.
    Item contents;
    QString toolTip;
};

struct Tabs : Item {
    Tabs(std::initializer_list<Tab> tabs);
    /// For a window that keeps hold of its tab widget.
    Tabs(QTabWidget* widget, std::initializer_list<Tab> tabs);
};

}
