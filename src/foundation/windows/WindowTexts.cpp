/*
 * Puts texts from the definitions data onto widgets and actions by matching Tags. Both entry
 * points walk the window's descendants, look up the texts for a Tag and hand them to Apply, which
 * treats tab pages apart from other objects. Form definitions match the case-folded Tag, field
 * definitions the Tag read as a position number. An empty caption leaves the designed one in
 * place.
 */
#include "foundation/windows/WindowTexts.h"

#include "platform/widgets/Tag.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace vm::inline windows {
namespace {

void SetCaption(QObject& object, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(&object))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(&object))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(&object))
        group->setTitle(caption);
    else if (auto* action = qobject_cast<QAction*>(&object))
        action->setText(caption);
}

bool ApplyTabDefinitions(QWidget& page, const ItemTexts& texts)
{
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent. A widget that is not a page there gets -1 and is handled as an ordinary
    // control.
    auto* tabs = qobject_cast<QTabWidget*>(page.parent() ? page.parent()->parent() : nullptr);
    const int index = tabs ? tabs->indexOf(&page) : -1;
    if (index < 0)
        return false;
    if (!texts.caption.isEmpty())
        tabs->setTabText(index, texts.caption);
    tabs->setTabToolTip(index, texts.toolTip);
    return true;
}

void Apply(QObject& object, const ItemTexts& texts)
{
    auto* widget = qobject_cast<QWidget*>(&object);
    if (widget && ApplyTabDefinitions(*widget, texts))
        return;
    if (!texts.caption.isEmpty())
        SetCaption(object, texts.caption);
    // Set by property name, because QWidget and QAction both have toolTip and visible but share no
    // base class that declares them.
    if (!texts.toolTip.isEmpty() && !qobject_cast<QLabel*>(&object))
        object.setProperty("toolTip", texts.toolTip);
    if (texts.hidden)
        object.setProperty("visible", false);
}

}

void ApplyFormDefinitions(QWidget& window, const QString& windowKey)
{
    const QHash<QString, ItemTexts> captions = CaptionsOf(windowKey);
    if (const QString title = captions.value("caption").caption; !title.isEmpty())
        window.setWindowTitle(title);

    for (QObject* object : window.findChildren<QObject*>()) {
        const QString tag = TagOf(*object).toCaseFolded();
        if (!tag.isEmpty() && captions.contains(tag))
            Apply(*object, captions[tag]);
    }
}

void ApplyFieldDefinitions(QWidget& window, const std::map<int, FieldTexts>& fields)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // A Tag that is not a number converts to 0, which matches nothing unless the map holds a
        // position 0.
        const auto field = fields.find(TagOf(*control).toInt());
        if (field == fields.end())
            continue;
        // A field's caption also heads its grid column, so it is plain words, without a colon or a mnemonic.
        ItemTexts texts = field->second;
        texts.caption.replace("&", "&&");
        if (qobject_cast<QLabel*>(control) && !texts.caption.isEmpty())
            texts.caption = WithColon(texts.caption);
        Apply(*control, texts);
    }
}

QString WithColon(const QString& caption)
{
    QString text = caption;
    // "Name  " becomes "Name:", "Name: " becomes "Name:" without a second colon, and a caption of
    // blanks gives an empty text.
    while (text.endsWith(' '))
        text.chop(1);
    return text.isEmpty() || text.endsWith(':') ? text : text + ':';
}

}
