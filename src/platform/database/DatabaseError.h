#pragma once

#include <QString>

#include <stdexcept>

namespace vm::inline database {

/// The one error that the engine layer throws. Rules throw it too, to refuse a write and roll it back.
class DatabaseError : public std::runtime_error {
public:
    enum Code {
        Failed = 3000,
        DuplicateKey = 3022,
        FileNotFound = 3024,
        ReadOnly = 3027,
        PathNotFound = 3044,
        DiskFull = 3026,
        UnknownField = 3061,
        Syntax = 3075,
        UnknownTable = 3078,
        TooLong = 3163,
        RowNotFound = 3167,
        Busy = 3260,
        Required = 3314,
        /// A rule of the database itself, such as a trigger, refused the write.
        Refused = 3317,
        ZeroLength = 3315,
        UnknownFormat = 3343,
        Conversion = 3421,
        Damaged = 3428,
        TypeMismatch = 3464,
    };

    DatabaseError(int number, const QString& text) : std::runtime_error(text.toStdString()), m_number(number) {}

    int Number() const { return m_number; }
    QString Text() const { return QString::fromUtf8(what()); }
    /// The text, then the number in parentheses.
    QString Description() const { return QStringLiteral("%1 (%2)").arg(Text(), QString::number(m_number)); }
    bool MeansDamagedFile() const { return m_number == UnknownFormat || m_number == Damaged; }

private:
    int m_number;
};

}
