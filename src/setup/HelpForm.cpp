/*
 * Builds a dialog of fixed help text, bold headings between notes, with an OK button that accepts
 * it. It takes no entries and stores nothing. The size is set last, because it depends on the
 * finished layout.
 */
#include "setup/HelpForm.h"

#include "platform/widgets/Layouts.h"
#include "platform/widgets/Look.h"

#include <QLabel>
#include <QPushButton>

namespace vm::setup {

namespace {

QLabel* Heading(const QString& text)
{
    // A heading is a note in bold, with 6 pixels above it to part it from the paragraph before.
    QLabel* label = Note(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(0, 6, 0, 0);
    return label;
}

}

HelpForm::HelpForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("HelpForm");
    setWindowTitle("User Setup Help");
    auto* ok = new QPushButton(StandardIcon("OK"), "&OK");
    ok->setObjectName("okf");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    Column{Note("The User Setup Details form is used to register you as a new user of the Velmora application.  The "
                "details that you supply are written to the Windows registry and to the selected Velmora database."),
           Note("You must supply the following information:"),
           Heading("Database Location"),
           Note("Use the controls on the left section of the form to identify the directory that contains the DATA.MDB "
                "database file.  This tells the Velmora application where to look for the database on start-up."),
           Note("Tip: You must double-click the Velmora\\Database directory"),
           Heading("User Details"),
           Note("Velmora requires that you login using a User ID and Password.  You should enter your preferred user "
                "id and password into the Set User Details section of the form."),
           Note("Tip:  You will need to enter your password twice (to confirm that it was entered correctly)."),
           Commands{ok}}
        .Fill(*this);
    // The width comes first, since the height of wrapped text follows from it: 80 average
    // characters of 7 pixels make 560, and heightForWidth() then asks the layout how tall the
    // notes become at 560.
    const int width = 80 * fontMetrics().averageCharWidth();
    resize(width, heightForWidth(width));
}

}
