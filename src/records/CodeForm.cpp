/*
 * Edits one row of a code table, or adds one when no code was given. ShowRow fills the controls
 * from the database, the colour and picture handlers keep the two samples in step with the
 * entries, and Save passes the whole row to SaveLookupRow. The colour lives in `m_colour`, as its
 * sample merely displays it, while the other values are read from their controls.
 */
#include "records/CodeForm.h"

#include "foundation/data/Documents.h"
#include "platform/widgets/Modal.h"

#include <QColorDialog>
#include <QLineEdit>

namespace vm::records {
namespace {

constexpr QSize SampleSize(48, 26);

}

CodeForm::CodeForm(const CodeTable& table, const std::optional<QString>& code)
    : Window({.name = "CodeForm",
              .windowKey = "Code Form",
              .caption = "Maintain Lookup Table",
              .size = Twips{7200, 1500}}),
      m_table(table.name), m_loadedCode(code), m_code(Named(new QLineEdit, "CodeString", "Code")),
      m_description(Named(new QLineEdit, "Description", "Description")),
      m_pictureFile(Named(new QComboBox, "PictureFile", "PictureFile")), m_picture(Named(new QLabel, "Image1")),
      m_colourSample(Named(new QFrame, "CodeColour"))
{
    const TableInfo fields = DataDb().Table(m_table);
    // Limits typing to what the table's own fields can hold, so the lengths follow the table's
    // design.
    m_code->setMaxLength(fields.Field(CodeTables::Code).size);
    m_description->setMaxLength(fields.Field(CodeTables::Description).size);
    m_pictureFile->setEditable(true);
    // A file name may be typed as well as picked, but typing one does not add it to the list.
    m_pictureFile->setInsertPolicy(QComboBox::NoInsert);
    m_pictureFile->addItems(QDir(DataFile("Pictures")).entryList({"*.bmp"}, QDir::Files));
    m_pictureFile->setCurrentIndex(-1);
    m_picture->setFixedSize(SampleSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_colourSample->setFixedSize(SampleSize);
    m_colourSample->setFrameShape(QFrame::Box);
    m_colourSample->setAutoFillBackground(true);

    QLabel* pictureLabel = FormLabel("Picture File:", "PictureFile");
    QPushButton* setColour = Command({"SetColour", "Colour", "C&olour...", "color-picker"}, [this] { ChooseColour(); });
    // clang-format off
    Lay(Column{
        Form{Labelled("Code:", m_code, "Code"),
             Labelled("Description:", m_description, "Description"),
             Labelled(pictureLabel, Row{Grow(m_pictureFile), m_picture})},
        Commands{setColour, m_colourSample, Stretch(),
                 Command({.name = "SaveDetails", .tag = "Save", .caption = "&Save", .isDefault = true}, [this] { Save(); }),
                 CloseCommand("Cancelf")}});
    // clang-format on
    if (!table.hasColours)
        std::ranges::for_each(QWidgetList{setColour, m_colourSample}, &QWidget::hide);
    // Controls that the table has no use for are hidden rather than left out, because ShowRow and
    // Save use them for every table.
    if (!table.hasPictures)
        std::ranges::for_each(QWidgetList{pictureLabel, m_pictureFile, m_picture}, &QWidget::hide);

    // Picking from the list and typing a name are reported by different signals, so both lead to
    // ShowPicture.
    On(m_pictureFile, &QComboBox::activated, [this] { ShowPicture(); });
    On(m_pictureFile->lineEdit(), &QLineEdit::editingFinished, [this] { ShowPicture(); });
    if (code)
        ShowRow(*code);
}

void CodeForm::ShowRow(const QString& code)
{
    // A code that is no longer in the table gives an empty record instead of an error.
    const Record row = DataDb().Find(m_table, {code}).value_or(Record());
    m_code->setText(code);
    m_description->setText(row[CodeTables::Description].Text());
    m_pictureFile->setEditText(row[CodeTables::PictureFile].Text());
    // Has to be set before ShowColour, which reads the colour without checking that there is one.
    m_colour = row[CodeTables::Colour].Integer();
    ShowPicture();
    ShowColour();
}

void CodeForm::ShowColour()
{
    QPalette palette;
    palette.setColor(QPalette::Window, ColourFromNumber(*m_colour));
    m_colourSample->setPalette(palette);
}

void CodeForm::ChooseColour()
{
    // Without a colour the dialog starts from number 0, the same value that Save would store.
    QColorDialog dialog(ColourFromNumber(m_colour.value_or(0)));
    dialog.setObjectName("CommonDialog1");
    if (RunModal(dialog, this) == Accepted) {
        m_colour = NumberFromColour(dialog.selectedColor());
        ShowColour();
    }
}

void CodeForm::ShowPicture()
{
    const QString path = PictureFile(m_pictureFile->currentText());
    // A name that leads to no file is removed from the box, so it is not saved with the row.
    if (!QFileInfo(path).isFile())
        m_pictureFile->clearEditText();
    const QPixmap picture = LoadPicture(path);
    // `boundedTo` takes the smaller width and height, so a picture fits if that changes nothing.
    // One of 40 by 20 is shown as it is; one of 96 by 26 is scaled to 48 by 13, keeping its
    // proportions. An empty picture counts as fitting and is not scaled.
    const bool fits = picture.size().boundedTo(SampleSize) == picture.size();
    m_picture->setPixmap(fits ? picture : picture.scaled(SampleSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CodeForm::Save()
{
    // The loaded code goes along with the row, as the user may have changed the code itself; it is
    // none when a row is being added.
    const CodeRow row{m_code->text(), m_description->text(), m_colour.value_or(0), m_pictureFile->currentText()};
    if (SaveLookupRow(m_table, row, m_loadedCode))
        accept();
}

}
