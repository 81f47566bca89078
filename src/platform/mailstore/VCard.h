#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// The syntax of vCard 2.1, 3.0 and 4.0: bytes to fields and back. Any bytes may be given; nothing here throws.
namespace vm::inline mailstore {

struct CardParameter {
    /// In capitals. The bare words of version 2.1 are given their proper name.
    QString name;
    QString value;
};

struct CardField {
    /// The "item1" of "item1.TEL".
    QString group;
    /// In capitals.
    QString name;
    QList<CardParameter> parameters;
    /// Decoded to text, with its backslash escapes still in place.
    QString value;
    /// The field as it was read, which is what gets written. Whoever changes the field clears it.
    QByteArray source;

    QString Parameter(const QString& parameter) const;
    /// The words of all its TYPE parameters, in capitals.
    QStringList Types() const;
};

struct VCard {
    QString version = "3.0";
    /// All between BEGIN and END, the version included.
    std::vector<CardField> fields;
    /// False for a card that breaks off before its END.
    bool complete = true;

    QString Escaped(QString text) const;
    QString Unescaped(QStringView value) const;
};

std::vector<VCard> ReadCards(const QByteArray& bytes);
QByteArray WriteCard(const VCard& card);

/// Cuts a value at each `separator` that no backslash protects.
QStringList SplitValue(const QString& value, QChar separator);

}
