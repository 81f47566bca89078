#pragma once

#include "platform/database/Catalogue.h"
#include "platform/values/Moment.h"
#include "platform/values/Money.h"
#include "platform/values/RecordValues.h"

#include <map>
#include <variant>
#include <vector>

namespace vm::inline database {

/// An amount that a query worked out exactly and that is not yet rounded, as the digits of its decimal text: a
/// product of money and a quantity, say. It is rounded once, where it is shown.
struct ExactAmount {
    QString digits;

    bool operator==(const ExactAmount&) const = default;
};

/// One field's value, or Null. Written to a field or compared with one, it is converted to the field's type or refused.
class Value {
public:
    using Data = std::variant<std::monostate, bool, qint64, double, Money, Moment, QString, ExactAmount>;

    Value() = default;
    Value(bool truth) : m_data(truth) {}
    Value(int number) : m_data(qint64{number}) {}
    Value(qint64 number) : m_data(number) {}
    Value(double number) : m_data(number) {}
    Value(Money amount) : m_data(amount) {}
    Value(ExactAmount amount) : m_data(std::move(amount)) {}
    Value(Moment moment) : m_data(moment) {}
    Value(QDate date) : m_data(Moment(date)) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}

    bool IsNull() const { return m_data.index() == 0; }
    const Data& Held() const { return m_data; }

    /// The form in which values travel: Null is empty, yes/no "-1" or "0", a date in the general form. It reads back
    /// as the same value.
    QString Text() const;
    /// By a number or date pattern, whichever suits the value; a text and an empty pattern give `Text`.
    QString Format(QStringView pattern) const;

    // Null and unreadable values read as false, as 0, or as no moment.
    bool Bool() const;
    qint64 Integer() const;
    double Number() const;
    /// None for a number that money cannot hold.
    std::optional<Money> Amount() const;
    std::optional<Moment> When() const;

    bool operator==(const Value&) const = default;

private:
    Data m_data;
};

/// `value` as `field` would store it; the empty text is Null. Throws when the field's type or size refuses it.
Value ConvertFor(const FieldInfo& field, const Value& value);
/// Whether `ConvertFor` takes the value.
bool FieldCanHold(const FieldInfo& field, const Value& value);

/// The values of a table's key fields, in order.
using Key = std::vector<Value>;
/// The values for a statement's `?` marks, in order.
using Parameters = std::vector<Value>;
/// Values to write, by 1-based position.
using FieldValues = std::map<int, Value>;

namespace engine {
class RowReader;
}

/// A row as it was read.
class Record {
public:
    Record() = default;
    explicit Record(std::vector<Value> values) : m_values(std::move(values)) {}

    int Count() const { return static_cast<int>(m_values.size()); }
    /// By 1-based position; Null beyond the row.
    const Value& operator[](int position) const;
    RecordValues Texts() const;

private:
    friend class engine::RowReader;

    std::vector<Value> m_values;
};

}
