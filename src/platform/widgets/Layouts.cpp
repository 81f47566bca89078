/*
 * Turns nested declarations into Qt layouts. Each constructor hands its items to `Builder`, which
 * puts them into a box or grid layout and notes on the new item what its parent needs: whether it
 * takes spare height or width, and which labels stand in which label column. A row sets the label
 * columns of its items side by side; a column merges and aligns them. Items are copied freely, as
 * they hold plain pointers; `Item::Fill` finally gives the layout to a widget, which from then on
 * owns what is in it.
 */
#include "platform/widgets/Layouts.h"

#include "platform/widgets/Tag.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

#include <memory>

namespace vm::inline widgets {
namespace {

constexpr int LineSpacing = 6;
constexpr int BlockSpacing = 10;

/// A label that is as wide as the widest of its peers, whatever texts they are given later.
class AlignedLabel : public QLabel {
public:
    using Peers = QList<QPointer<AlignedLabel>>;
    using QLabel::QLabel;

    // Gives the labels one shared list in place of the one they had, so the last call wins. Inner
    // columns are built first; an outer one then aligns the same labels again along with its
    // others. Labels of another class are passed over.
    static void Align(const QList<QLabel*>& labels)
    {
        const auto peers = std::make_shared<Peers>();
        for (QLabel* label : labels) {
            if (auto* aligned = dynamic_cast<AlignedLabel*>(label)) {
                peers->append(aligned);
                aligned->m_peers = peers;
            }
        }
    }

    // Keeps a layout from squeezing a label below the common width.
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize sizeHint() const override
    {
        QSize size = QLabel::sizeHint();
        // Asks for `QLabel::sizeHint` by name: the overridden one would ask its peers in turn and
        // never end. A peer that has been deleted reads as null and no longer counts.
        for (const auto& peer : *m_peers) {
            if (peer)
                size.setWidth(std::max(size.width(), peer->QLabel::sizeHint().width()));
        }
        return size;
    }

private:
    // Empty until `Align` is called, which leaves the label its own width.
    std::shared_ptr<const Peers> m_peers = std::make_shared<Peers>();
};

// Searches depth first, in the order of the layout. Labels and other widgets without focus are
// passed over, as are spacers, which have neither layout nor widget.
QWidget* FirstControl(QLayout& layout)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        QWidget* control = item->layout() ? FirstControl(*item->layout()) : item->widget();
        if (control && control->focusPolicy() != Qt::NoFocus)
            return control;
    }
    return nullptr;
}

}

/// Puts items together; the one class that sees inside them.
class Builder {
public:
    static Item Label(QLabel* label, Item item)
    {
        item.m_label = label;
        // An item without a widget must have a layout here, so a `Stretch()` cannot be labelled. A
        // layout without a focusable control leaves the label with no buddy.
        label->setBuddy(item.m_widget ? item.m_widget : FirstControl(*item.m_layout));
        return item;
    }

    static Item Stretched(Item item, int share)
    {
        item.m_stretch = share;
        return item;
    }

    // Neither widget nor layout, but a stretch: that is how `IsSpace` knows it.
    static Item Space() { return Stretched(Item(), 1); }

    static void BuildColumn(Item& column, std::initializer_list<Item> items)
    {
        auto* layout = NewBox(column, QBoxLayout::TopToBottom, BlockSpacing);
        for (const Item& item : items) {
            // A tall item takes the room to spare by its policy; a stretch factor would let it fall below what it
            // needs.
            const int share = std::max<int>(item.m_stretch, item.m_tall);
            Add(*layout, item, item.m_stretch);
            // A `Stretch()` does not make the column tall, though it does keep the closing stretch
            // below from being added.
            column.m_tall |= share > 0 && !IsSpace(item);
            column.m_wide |= item.m_wide;
            column.m_labels.resize(std::max(column.m_labels.size(), item.m_labels.size()));
            // Label columns merge by position. With two rows of two forms each, list 0 gets the
            // labels of both left forms and list 1 those of both right ones.
            for (std::size_t index = 0; index < item.m_labels.size(); ++index)
                column.m_labels[index] += item.m_labels[index];
        }
        std::ranges::for_each(column.m_labels, AlignedLabel::Align);

        if (!column.m_tall && std::ranges::none_of(items, IsSpace)) {
            const bool endsWithCommands = items.size() > 0 && IsCommands(*std::rbegin(items));
            // The flag counts as 0 or 1. With three entries of which the last is `Commands`, the
            // stretch goes in at 2, above the buttons; otherwise at 3, below everything.
            layout->insertStretch(layout->count() - endsWithCommands, 1);
        }
    }

    static void BuildRow(Item& row, std::initializer_list<Item> items)
    {
        const bool holdsForms = std::ranges::any_of(items, [](const Item& item) { return !item.m_labels.empty(); });
        auto* layout = NewBox(row, QBoxLayout::LeftToRight, holdsForms ? 2 * BlockSpacing : LineSpacing);
        for (const Item& item : items) {
            Add(*layout, item, item.m_stretch);
            // Unlike in a column, a stretch does not count here, since in a row it shares out
            // width.
            row.m_tall |= item.m_tall;
            row.m_wide |= item.m_wide;
            // Appended, not merged: forms beside each other keep separate label columns, which a
            // column around the row lines up with those above and below.
            row.m_labels.insert(row.m_labels.end(), item.m_labels.begin(), item.m_labels.end());
        }
    }

    static void BuildForm(Item& form, const std::vector<Item>& items)
    {
        auto* grid = new QGridLayout;
        grid->setContentsMargins({});
        grid->setHorizontalSpacing(BlockSpacing);
        grid->setVerticalSpacing(LineSpacing);
        // The controls take the spare width; the labels keep theirs.
        grid->setColumnStretch(1, 1);
        form.m_wide = true;
        form.m_labels.resize(1);

        int line = 0;
        for (const Item& item : items) {
            if (item.m_label) {
                // Beside a tall control the label stands at the top, 4 pixels down, instead of
                // halfway along it.
                item.m_label->setContentsMargins(0, item.m_tall ? 4 : 0, 0, 0);
                grid->addWidget(item.m_label, line, 0, item.m_tall ? Qt::AlignTop : Qt::Alignment());
                form.m_labels.front() += item.m_label;
            }
            if (item.m_widget)
                grid->addWidget(item.m_widget, line, 1);
            else if (item.m_layout)
                grid->addLayout(item.m_layout, line, 1);
            const int share = std::max<int>(item.m_stretch, item.m_tall);
            grid->setRowStretch(line++, item.m_stretch);
            form.m_tall |= share > 0;
        }
        // `line` is now the first unused row. Its stretch takes the spare height, so the lines
        // above stay together.
        if (!form.m_tall)
            grid->setRowStretch(line, 1);
        form.m_layout = grid;
    }

    static void BuildGroup(Item& group, QGroupBox* box, const Item& contents)
    {
        // The labels inside are not passed on to the group, so they do not line up with forms
        // outside the frame.
        contents.Fill(*box);
        group.m_widget = box;
        group.m_tall = contents.m_tall;
        group.m_wide = true;
    }

    static void BuildCommands(Item& commands, std::initializer_list<Item> buttons)
    {
        auto* layout = NewBox(commands, QBoxLayout::LeftToRight, LineSpacing);
        // `IsCommands` knows the row by this name; without it a column would put its closing
        // stretch below the buttons.
        layout->setObjectName("Commands");
        if (std::ranges::none_of(buttons, IsSpace))
            layout->addStretch(1);
        for (const Item& button : buttons)
            Add(*layout, button, button.m_stretch);
    }

    static void BuildTabs(Item& item, QTabWidget* widget, std::initializer_list<Tab> tabs)
    {
        for (const Tab& tab : tabs) {
            if (!tab.contents.m_widget && !tab.contents.m_layout)
                continue;
            auto* page = new QWidget;
            SetTag(*page, tab.tag);
            // The wrapping column makes short contents gather at the top of the page.
            Column{tab.contents}.Fill(*page);
            widget->setTabToolTip(widget->addTab(page, tab.caption), tab.toolTip);
        }
        // The constructor reads the size policy of the tab widget, which expands both ways by
        // default, so tabs count as tall and wide.
        item = Item(widget);
    }

private:
    static bool IsSpace(const Item& item) { return !item.m_widget && !item.m_layout && item.m_stretch > 0; }
    static bool IsCommands(const Item& item) { return item.m_layout && item.m_layout->objectName() == "Commands"; }

    static QBoxLayout* NewBox(Item& owner, QBoxLayout::Direction direction, int spacing)
    {
        auto* layout = new QBoxLayout(direction);
        layout->setContentsMargins({});
        layout->setSpacing(spacing);
        owner.m_layout = layout;
        return layout;
    }

    // A labelled item makes two entries, the label first: above its control in a column, before it
    // in a row.
    static void Add(QBoxLayout& layout, const Item& item, int share)
    {
        if (item.m_label)
            layout.addWidget(item.m_label);
        if (item.m_widget)
            layout.addWidget(item.m_widget, share);
        else if (item.m_layout)
            layout.addLayout(item.m_layout, share);
        else if (IsSpace(item))
            layout.addStretch(share);
    }
};

Item::Item(QWidget* control) : m_widget(control)
{
    if (control) {
        // Read once: a size policy changed after the item was made is not noticed.
        m_tall = control->sizePolicy().expandingDirections().testFlag(Qt::Vertical);
        m_wide = control->sizePolicy().expandingDirections().testFlag(Qt::Horizontal);
    }
}

Item::Item(QLayout* layout) : m_layout(layout) {}

void Item::Fill(QWidget& parent) const
{
    // A bare control or a labelled item has no layout of its own to give, so a column is put
    // around it. The temporary `Column` may go, as only its layout pointer is kept.
    QLayout* layout = m_layout && !m_label ? m_layout : Column{*this}.m_layout;
    // The builders set margins to nothing, so only the outermost layout has any. `parent` must not
    // have a layout yet, or Qt keeps the old one.
    layout->setContentsMargins(BlockSpacing, BlockSpacing, BlockSpacing, BlockSpacing);
    parent.setLayout(layout);
}

QWidget* Item::Panel() const
{
    auto* panel = new QWidget;
    Fill(*panel);
    panel->layout()->setContentsMargins({});
    // Hands on what the layout knew: an `Item` made from the panel reads this policy and comes out
    // as tall and wide as the original.
    panel->setSizePolicy(m_wide ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                         m_tall ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    return panel;
}

QLabel* FormLabel(const QString& text, const QString& tag)
{
    auto* label = Named(new AlignedLabel(text), "FieldLabel", tag);
    label->setTextFormat(Qt::PlainText);
    return label;
}

Item Phrase(std::initializer_list<QLabel*> labels)
{
    auto* line = new QHBoxLayout;
    line->setContentsMargins({});
    for (QLabel* label : labels) {
        // A layout has one spacing, so the font of the last label decides it.
        line->setSpacing(label->fontMetrics().horizontalAdvance(' '));
        line->addWidget(label);
    }
    line->addStretch(1);
    return line;
}

Item Labelled(QLabel* label, const Item& item)
{
    return Builder::Label(label, item);
}

Item Labelled(const QString& text, const Item& item, const QString& tag)
{
    return Labelled(FormLabel(text, tag), item);
}

Item Grow(Item item, int share)
{
    return Builder::Stretched(std::move(item), share);
}

Item Stretch()
{
    return Builder::Space();
}

QLabel* Note(const QString& text, const QString& tag)
{
    auto* note = Named(new QLabel(text), tag, tag);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    return note;
}

Column::Column(std::initializer_list<Item> items)
{
    Builder::BuildColumn(*this, items);
}

Row::Row(std::initializer_list<Item> items)
{
    Builder::BuildRow(*this, items);
}

Form::Form(const std::vector<Item>& items)
{
    Builder::BuildForm(*this, items);
}

Group::Group(const QString& title, const QString& tag, const Item& contents, const QString& name)
{
    Builder::BuildGroup(*this, Named(new QGroupBox(title), name.isEmpty() ? tag : name, tag), contents);
}

Commands::Commands(std::initializer_list<Item> buttons)
{
    Builder::BuildCommands(*this, buttons);
}

Tabs::Tabs(std::initializer_list<Tab> tabs) : Tabs(new QTabWidget, tabs) {}

Tabs::Tabs(QTabWidget* widget, std::initializer_list<Tab> tabs)
{
    // A name that the caller has already given stays.
    if (widget->objectName().isEmpty())
        widget->setObjectName("TabStrip1");
    Builder::BuildTabs(*this, widget, tabs);
}

}
