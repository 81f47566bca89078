#pragma once

#include <QString>

#include <optional>

// Numbers and truth values as text, and back. The decimal point is "." in every locale.
namespace vm::inline values {

/// The number at the start of `text`, blanks skipped; 0 when there is none.
double LeadingNumber(QStringView text);
/// `LeadingNumber`, rounded to a whole number.
qint64 LeadingInteger(QStringView text);
/// The number that the whole of `text` spells.
std::optional<double> ParseNumber(QStringView text);
std::optional<qint64> ParseInteger(QStringView text);
/// "True", "False", "Yes", "No" in any letter case, or a number, of which only 0 is false.
std::optional<bool> ParseBoolean(QStringView text);
/// A Boolean in the strict sense of a setting: "True" or "False" in any letter case, or a number.
std::optional<bool> ParseTrueOrFalse(QStringView text);
/// `ParseBoolean`, with anything unreadable counting as false.
bool IsTrue(QStringView text);

/// What a column or a cell holds, as its field says, never as its text looks: a figure (a number or an amount) is shown
/// whole, never broken; a moment is never broken inside its date or its time; a code (a product code, a post code)
/// stands on one line where there is room for it, and breaks as text only where there is none; any other text, a
/// telephone number among it, wraps.
enum class ValueKind { Text, Figure, Moment, Code };

/// Rounds as the number reads in decimals, halves away from zero: 1.005 gives 1.01.
double RoundTo(double number, int decimals);
/// The shortest plain form of up to 15 digits: "12.5", "3", "-0.25".
QString NumberText(double number);
/// Writes by a pattern ("0", "0.00", "#,##0.00;(#,##0.00)", "0%") or by a name ("Currency", "Fixed", "Standard",
/// "Percent", "Yes/No", "True/False", "On/Off", "General Number"). An empty pattern gives `NumberText`.
QString FormatNumber(double number, QStringView pattern);
class Money;
/// An amount by a pattern as `FormatNumber` writes it, with every digit of it, also beyond the fifteen of a double.
QString FormatAmount(Money amount, QStringView pattern);
class Exact;
/// An exact number by a pattern as `FormatAmount` writes it, rounded once, to the places that the pattern shows.
QString FormatExact(const Exact& number, QStringView pattern);

}
