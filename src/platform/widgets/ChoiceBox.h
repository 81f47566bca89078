#pragma once

#include <QComboBox>

#include <functional>

namespace vm::inline widgets {

using Choices = std::function<QStringList()>;

/// An editable combo box that reads its list when it is first wanted, and keeps its text through that.
class ChoiceBox : public QComboBox {
public:
    explicit ChoiceBox(Choices choices, QWidget* parent = nullptr);

    /// Reads the list, unless it has entries already.
    void FillList();
    /// Empties the list, so that the next drop-down reads it again.
    void ForgetList();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SetList(const QStringList& entries);

    Choices m_choices;
};

}
