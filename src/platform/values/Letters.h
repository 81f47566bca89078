#pragma once

#include <QString>

// The characters of a text as the readers of dates see them: whole code points, digits of every script.
namespace vm::inline values {

inline char32_t FirstCodePoint(QStringView text)
{
    if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text.isEmpty() ? U'\0' : text[0].unicode();
}

inline char32_t LastCodePoint(QStringView text)
{
    const qsizetype size = text.size();
    if (size > 1 && text[size - 2].isHighSurrogate() && text[size - 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[size - 2], text[size - 1]);
    return text.isEmpty() ? U'\0' : text[size - 1].unicode();
}

/// The UTF-16 units that `point` takes.
inline qsizetype Units(char32_t point)
{
    return QChar::requiresSurrogates(point) ? 2 : 1;
}

/// A decimal digit of any script: 0 to 9, or -1.
inline int DigitValue(char32_t point)
{
    return QChar::category(point) == QChar::Number_DecimalDigit ? QChar::digitValue(point) : -1;
}

inline bool IsDigit(char32_t point)
{
    return DigitValue(point) >= 0;
}

inline bool IsLetterOrMark(char32_t point)
{
    return QChar::isLetter(point) || QChar::isMark(point);
}

}
