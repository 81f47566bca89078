#pragma once

#include "platform/values/CardNumbers.h"
#include "platform/values/Numbers.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace vm::inline database {

enum class FieldType {
    Boolean = 1,
    Byte,
    Integer,
    Long,
    Currency,
    Single,
    Double,
    Date,
    Binary,
    Text,
    LongBinary,
    Memo
};

/// Byte to Double.
bool IsNumeric(FieldType type);
/// Text and Memo.
bool IsTextual(FieldType type);
/// Whether the field holds figures, moments or text.
ValueKind KindOf(FieldType type);
struct FieldInfo;
/// As its type says, and a code where a text field is named as one: its name ends in "Code".
ValueKind KindOf(const FieldInfo& field);

/// What every read and every condition sees of a field. Only `Database::ReadSecret` sees more.
enum class Secrecy {
    None,
    /// Null.
    Password,
    /// A mask that ends in the stored text's last four characters. Writing such a mask leaves the field as it is.
    CardNumber,
};

/// How a card number is shown: asterisks, then its last four characters, also of a sealed one. No number gives no
/// mask.
inline QString MaskedCardNumber(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("************") + CardNumberLastFour(text);
}

inline bool IsCardMask(QStringView text)
{
    return text.startsWith(u"************") && text.size() <= 16;
}

struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
    /// The most characters that a Text field takes.
    int size = 0;
    bool required = false;
    bool allowZeroLength = false;
    bool autoNumber = false;
    /// What a new row holds when it is not given a value, as text; empty for Null.
    QString defaultValue;
    Secrecy secrecy = Secrecy::None;
    /// A computed column of a query that gives an amount with every digit of its exact decimal text (`ExactAmount`).
    bool isExactAmount = false;
};

struct TableInfo {
    QString name;
    std::vector<FieldInfo> fields;
    /// The key is the table's first fields, at most four; 0 for a table without a key.
    int keyFieldCount = 1;
    /// Further indexes, each as its fields' names.
    std::vector<QStringList> indexes;

    int FieldCount() const { return static_cast<int>(fields.size()); }
    /// The field at the 1-based position; throws when there is none.
    const FieldInfo& Field(int position) const;
    std::optional<int> PositionOf(QStringView fieldName) const;
};

}
