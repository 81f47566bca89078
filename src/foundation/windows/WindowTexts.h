#pragma once

#include "foundation/data/Definitions.h"

class QWidget;

// Captions, tooltips and hidden flags are data. Whatever has no row keeps the text that it was designed with.
namespace vm::inline windows {

/// Gives the window its caption, and its controls, tabs and menu items the texts that their Tags name.
void ApplyFormDefinitions(QWidget& window, const QString& windowKey);

/// Gives the labels and controls whose Tag is a field position the texts of that field.
void ApplyFieldDefinitions(QWidget& window, const std::map<int, FieldTexts>& fields);

/// The text of a label beside its box: ending in one colon, after the words, whatever spaces the caption ends in.
QString WithColon(const QString& caption);

}
