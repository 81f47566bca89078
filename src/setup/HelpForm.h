/*
 * Declares a dialog whose constructor builds all of its content.
 */
#pragma once

#include <QDialog>

namespace vm::setup {

class HelpForm : public QDialog {
public:
    explicit HelpForm(QWidget* parent);
};

}
