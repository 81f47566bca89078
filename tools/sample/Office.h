#pragma once

#include "platform/database/Database.h"
#include "sample/Random.h"

namespace vm::sample {

inline constexpr double TaxPercent = 20;

/// The sample's amounts are a shop's, far within what money holds.
inline Money Amount(double number)
{
    return *Money::FromNumber(number);
}
inline Money operator*(Money amount, double factor)
{
    return *amount.Times(factor);
}

struct User {
    QString id;
    Money chargeRate;
};

struct Product {
    QString code;
    QString description;
    Money price;
    Money cost;
    /// Equipment is entered in the customer's inventory; the rest is used up.
    bool isEquipment = false;
};

struct Supplier {
    QString name;
    QString contact;
    QString accountNo;
};

struct Account {
    QString name;
    QString number;
    QString salesRep;
    QString mainContact;
    QString telephone;
};

/// The office while it is being filled: what later rows need to know of earlier ones.
struct Office {
    Database& data;
    /// 1 for the small office, 100 for the large one.
    int scale = 1;
    QDate today;
    Random random;

    std::vector<User> users;
    QStringList campaigns;
    std::vector<Supplier> suppliers;
    std::vector<Product> products;
    /// The known account is the first.
    std::vector<Account> accounts;

    QDate Monday() const { return today.addDays(1 - today.dayOfWeek()); }
    QDate WorkingDayBetween(QDate first, QDate last);
    /// A quarter hour within the office's hours.
    Moment During(QDate day);
    const Product& AnyProduct(bool equipment);
    /// One of the users who do service work.
    const User& AnyEngineer();
    /// Lets the table's counter stand after `count` documents.
    void SetCounter(const QString& table, int count);
};

/// How the documents of one kind spread over time and accounts. Only `count` grows with the office.
struct Series {
    int count = 0;
    int ofKnownAccount = 0;
    int ofThisWeek = 0;
    /// How far back the oldest one lies.
    int days = 3 * 365;
};

struct Document {
    int number = 0;
    /// How many documents of the series are newer.
    int age = 0;
    QDate date;
    const Account& account;
};

using AddDocument = std::function<void(Office&, const Document&)>;

/// Calls `add` for each document of the series, oldest first.
void ForEach(Office& office, const Series& series, const AddDocument& add);
/// Likewise, and sets the counter of `table`.
void ForEachNumbered(Office& office, const QString& table, const Series& series, const AddDocument& add);

void AddFirm(Office& office);
void AddCatalogue(Office& office);
void AddAccounts(Office& office);
void AddSales(Office& office);
void AddService(Office& office);

}
