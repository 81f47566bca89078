/*
 * Cuts query text into tokens and reads the date literals in it. Lexer::Next drops leading blanks
 * and chooses the kind of token by the first character; a Take method then removes the token from
 * the front of m_rest, which holds what is still unread. WithDatesWritten uses the same
 * ReadDateLiteral, so both agree on what is a date. Errors go through ThrowSyntax, which never
 * returns, and the code after its calls relies on that.
 */
#include "platform/database/Lexer.h"

#include "platform/database/Conversion.h"
#include "platform/database/DatabaseError.h"
#include "platform/values/Dates.h"

#include <QRegularExpression>

namespace vm::inline database::engine {
namespace {

// Answers false past the end, so callers can look ahead without checking the length.
bool IsDigitAt(QStringView text, qsizetype place)
{
    return place < text.size() && text[place] >= u'0' && text[place] <= u'9';
}

qsizetype EndOfDigits(QStringView text, qsizetype place)
{
    while (IsDigitAt(text, place))
        ++place;
    return place;
}

}

namespace {

const QRegularExpression& MonthFirstFigures()
{
    static const QRegularExpression figures(QStringLiteral(R"(^(\d\d?)[/-](\d\d?)[/-](\d{4}|\d\d)(\s.*)?$)"));
    return figures;
}

}

bool IsMonthFirstDate(const QString& text)
{
    return MonthFirstFigures().match(text).hasMatch();
}

std::optional<Moment> ReadDateLiteral(const QString& text)
{
    const auto match = MonthFirstFigures().match(text);
    if (!match.hasMatch())
        return ParseMomentOfAnyLocale(text);

    int month = match.captured(1).toInt();
    int day = match.captured(2).toInt();
    int year = match.captured(3).toInt();
    // A first figure above 12 cannot be a month, so 25/3/2027 is read as 25 March.
    if (month > 12)
        std::swap(month, day);
    // Years of two figures run from 1930 to 2029: 29 gives 2029 and 30 gives 1930.
    if (match.capturedLength(3) == 2)
        year += year < 30 ? 2000 : 1900;
    return ParseMoment(QString::asprintf("%04d-%02d-%02d", year, month, day) + match.captured(4));
}

bool IsWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

void ThrowSyntax(const QString& problem)
{
    throw DatabaseError(DatabaseError::Syntax, QStringLiteral("Syntax error in the query: %1.").arg(problem));
}

Token Lexer::Next()
{
    m_rest = m_rest.trimmed();
    if (m_rest.isEmpty())
        return {};
    const QChar first = m_rest.front();
    if (first == u'[')
        return {Token::BracketedName, TakeEnclosed(u']').toString()};
    if (first == u'\'' || first == u'"')
        return TakeText();
    if (first == u'#')
        return TakeDate();
    // Must come before the word test, because digits are word characters too. A point starts a
    // number only when a digit follows: .5 is a number, a lone point a symbol.
    if (IsDigitAt(m_rest, first == u'.' ? 1 : 0))
        return TakeNumber();
    if (IsWordCharacter(first))
        return {Token::Word, Take(std::ranges::find_if_not(m_rest, IsWordCharacter) - m_rest.begin()).toString()};
    return TakeSymbol();
}

QStringView Lexer::Take(qsizetype length)
{
    return std::exchange(m_rest, m_rest.sliced(length)).first(length);
}

QStringView Lexer::TakeEnclosed(QChar close)
{
    const qsizetype end = m_rest.indexOf(close, 1);
    if (end < 0)
        ThrowSyntax(QStringLiteral("%1 lacks its closing %2").arg(m_rest.left(40), close));
    return Take(end + 1).sliced(1, end - 1);
}

Token Lexer::TakeText()
{
    const QChar quote = m_rest.front();
    QString text = TakeEnclosed(quote).toString();
    // A quote straight after the closing one was a doubled quote: 'O''Brien' is taken as O, then
    // as a quote and Brien.
    while (m_rest.startsWith(quote))
        text.append(quote).append(TakeEnclosed(quote));
    return {Token::Constant, text, text};
}

Token Lexer::TakeDate()
{
    const QString text = TakeEnclosed(u'#').trimmed().toString();
    const auto moment = ReadDateLiteral(text);
    if (!moment)
        ThrowSyntax(QStringLiteral("#%1# is not a date").arg(text));
    return {Token::Constant, text, *moment};
}

Token Lexer::TakeNumber()
{
    qsizetype end = EndOfDigits(m_rest, 0);
    if (m_rest.sliced(end).startsWith(u'.'))
        end = EndOfDigits(m_rest, end + 1);
    // The "e" is taken only if a digit follows, directly or after a sign: 1.5e-3 is one number,
    // while 2e gives 2 and leaves the "e" for the next token.
    if (const QStringView after = m_rest.sliced(end); after.startsWith(u'e', Qt::CaseInsensitive)) {
        const int digitsAt = after.sliced(1).startsWith(u'-') || after.sliced(1).startsWith(u'+') ? 2 : 1;
        if (IsDigitAt(after, digitsAt))
            end += EndOfDigits(after, digitsAt);
    }
    const QString text = Take(end).toString();
    bool isRead = false;
    // Whole numbers are tried first, so 2 stays whole and 2.0 becomes a double. A whole number too
    // large for 64 bits also becomes a double.
    if (const qint64 whole = text.toLongLong(&isRead); isRead)
        return {Token::Constant, text, whole};
    const double number = text.toDouble(&isRead);
    if (!isRead)
        ThrowSyntax(QStringLiteral("%1 is not a number").arg(text));
    return {Token::Constant, text, number};
}

Token Lexer::TakeSymbol()
{
    // Pairs are tried first, or "<=" would come out as "<" and "=".
    for (const QStringView pair : {u"<=", u">=", u"<>"}) {
        if (m_rest.startsWith(pair))
            return {Token::Symbol, Take(2).toString()};
    }
    if (!QStringView(u"=<>+-*/&(),.?;").contains(m_rest.front()))
        ThrowSyntax(QStringLiteral("'%1' has no meaning here").arg(m_rest.front()));
    return {Token::Symbol, Take(1).toString()};
}

}
