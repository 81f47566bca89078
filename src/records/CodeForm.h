#pragma once

#include "foundation/data/Lookups.h"
#include "foundation/windows/Window.h"

class QLineEdit;

namespace vm::records {

/// A row of Lookup Tables.
struct CodeTable {
    QString name;
    QString displayName;
    bool hasColours = false;
    bool hasPictures = false;
};

/// The dialog that edits one row of a code table.
class CodeForm : public Window {
public:
    /// Without `code` it adds a row.
    CodeForm(const CodeTable& table, const std::optional<QString>& code);

private:
    void ShowRow(const QString& code);
    void ShowColour();
    void ChooseColour();
    void ShowPicture();
    void Save();

    QString m_table;
    std::optional<QString> m_loadedCode;
    /// None until one has been loaded or chosen.
    std::optional<qint64> m_colour;
    QLineEdit* m_code;
    QLineEdit* m_description;
    QComboBox* m_pictureFile;
    QLabel* m_picture;
    QFrame* m_colourSample;
};

}
