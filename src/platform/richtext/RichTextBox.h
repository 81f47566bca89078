#pragma once

#include <QTextEdit>

namespace vm::inline richtext {

/// An editor for stored rich text. Tab moves the focus unless `setTabChangesFocus(false)` is called.
class RichTextBox : public QTextEdit {
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    /// The text that was set, unchanged, until it is edited; then RTF, or nothing for an empty document.
    QString RtfText() const;
    void SetRtfText(const QString& rtfOrPlain);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString m_loaded;
};

}
