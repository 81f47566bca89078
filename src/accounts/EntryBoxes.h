#pragma once

#include "foundation/windows/Window.h"
#include "platform/system/Desktop.h"

#include <QStringList>

class QComboBox;

namespace vm::accounts {

/// A date box for the dates of offers and plans, which lie between 1980 and 2050 and may be empty.
QWidget* OfferDateBox();
/// The field shows its typed number in `pattern` once the user has left it; text that is no number gives 0.
void ShowAsNumber(Window& window, int position, const QString& pattern = "0.00");

/// A file for a record to name, asked of the user: from the data folder when `current` is empty, else from there.
std::optional<QString> ChooseFile(const QString& current);
/// Opens or prints the file that a record names, as its path stands or within the data folder. Empty does nothing.
void OpenNamedFile(const QString& storedName, FileAction action);

}
