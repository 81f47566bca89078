#pragma once

#include <QStringList>

namespace vm::inline values {

/// One row as texts, by 1-based field position. The empty text stands for Null.
class RecordValues {
public:
    RecordValues() = default;
    explicit RecordValues(int fieldCount) : m_texts(fieldCount) {}
    RecordValues(std::initializer_list<QString> texts) : m_texts(texts) {}

    int Count() const { return static_cast<int>(m_texts.size()); }
    const QStringList& Texts() const { return m_texts; }

    /// A position beyond the row reads as empty.
    QString operator[](int position) const { return m_texts.value(position - 1); }
    /// Grows the row to hold `position`.
    QString& operator[](int position)
    {
        if (position > Count())
            m_texts.resize(position);
        return m_texts[position - 1];
    }

    bool operator==(const RecordValues&) const = default;

private:
    QStringList m_texts;
};

}
