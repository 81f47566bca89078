#pragma once

#include "platform/values/Moment.h"

#include <QDateTime>

#include <optional>

// Conversions that the three file formats share.
namespace vm::inline mailstore {

/// Text in the named character set. Without a usable name: UTF-8 if it is that, else Western European.
QString DecodeText(const QByteArray& bytes, const QByteArray& charset = {});
/// What a reader sees of an HTML text.
QString PlainTextOfHtml(QString html);

/// The form in which items keep dates: "2026-03-01T09:30:00", on the local clock. Empty for an invalid time.
QString IsoText(Moment moment);
QString IsoText(const QDateTime& time);
/// A day without a time of day: "2026-03-01".
QString IsoDayText(QDate date);
bool IsDayOnly(const QString& isoText);
/// Reads either form; a day alone is its midnight.
std::optional<Moment> FromIsoText(const QString& text);

QString BooleanText(bool truth);
/// A text as one line of a list or a header shows it: each line break a blank, every other character as it was.
QString OneLine(QString text);
/// The texts that are not empty, joined.
QString JoinFilled(QStringList texts, const QString& separator);
/// The trimmed entries of a list with commas.
QStringList ListEntries(const QString& list);

struct Person {
    QString name;
    /// Empty for somebody who is only named.
    QString address;
};

/// Reads "Ann Lee <ann@example.org>; bob@example.org; Carl", and the single "Ann Lee [smtp:ann@example.org]".
QList<Person> ParsePeople(const QString& text);
QString PeopleText(const QList<Person>& people);

}
