#pragma once

#include "sample/Random.h"

#include <QString>

// Invented firms, people and places. Web addresses and telephone numbers come from ranges that are kept for fiction.
namespace vm::sample {

struct Firm {
    QString name;
    QString industry;
    QString domain;
};

struct Person {
    QString honorific;
    QString firstName;
    QString surname;

    QString Name() const { return firstName + ' ' + surname; }
    QString EmailAt(const QString& domain) const;
};

struct Address {
    QString street;
    QString city;
    QString county;
    QString postCode;
    QString territory;
};

/// Each index below 140,000 gives another firm.
Firm FirmAt(int index);
Person AnyPerson(Random& random);
Address AnyAddress(Random& random);
QString AnyTelephone(Random& random);
QString AnyMobile(Random& random);

}
