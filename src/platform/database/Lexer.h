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
[[noreturn]] void ThrowSyntax(const QString& problem);

}
