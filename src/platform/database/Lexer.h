#pragma once

#include "platform/database/Value.h"

namespace vm::inline database::engine {

struct Token {
    enum Kind { Word, BracketedName, Constant, Symbol, End };

    Kind kind = End;
    /// As it was written, but a name without its brackets.
    QString text;
    Value value;

    /// Whether this is the keyword or symbol, in any letter case.
    bool Is(QStringView spelling) const
    {
        return (kind == Word || kind == Symbol) && spelling.compare(text, Qt::CaseInsensitive) == 0;
    }
};

/// Cuts a text of the query dialect into tokens.
class Lexer {
public:
    explicit Lexer(QStringView text) : m_rest(text) {}

    /// Throws for what is no token.
    Token Next();

private:
    QStringView Take(qsizetype length);
    /// Takes the opening mark, the text up to `close`, and that mark; answers the text between.
    QStringView TakeEnclosed(QChar close);
    Token TakeText();
    Token TakeDate();
    Token TakeNumber();
    Token TakeSymbol();

    QStringView m_rest;
};

bool IsWordCharacter(QChar character);
/// What the text between the "#" marks of a date literal stands for. A statement means the same on every workstation,
/// so a date in figures has its month first whatever the locale, unless that number can only be a day; and a month's
/// name is read in the language of any locale, as other workstations may have stored it.
std::optional<Moment> ReadDateLiteral(const QString& text);
/// Whether the text of a date literal is in figures with the month first.
bool IsMonthFirstDate(const QString& text);
[[noreturn]] void ThrowSyntax(const QString& problem);

}
