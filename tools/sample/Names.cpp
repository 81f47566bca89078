/*
 * Builds invented firms, people, addresses and telephone numbers from short word lists. FirmAt
 * draws nothing at random: it works a firm out from its index alone, so the same index gives the
 * same firm again. The other makers take their choices from the caller's Random, so their results
 * depend on the draws made before. The lists are set up at program start, so no firm or person may
 * be asked for while another file's globals are still being built.
 */
#include "sample/Names.h"

#include <QStringList>

namespace vm::sample {
namespace {

// Splits at each single space, so a literal that runs over several lines needs a space at the end
// of each line but the last. A double space would add an empty word.
QStringList Words(const char* text)
{
    return QString::fromUtf8(text).split(' ');
}

const QStringList NameStarts =
    Words("Alder Amber Ash Beck Birch Bram Brook Cald Clay Cran Dale Dun East Elm Fair Fern Glen Gold Green Hazel "
          "High Holm Iver Kel Kings Lang Lin Mar Mill New North Oak Pen Quen Raven Red Rose Sand Stan Thorn Ul Vale "
          "Wen West Whit Wood Yar Zen");
const QStringList NameEnds = Words("bank borough bourne bridge bury by combe cote croft den field ford gate ham hurst "
                                   "leigh mere mont ridge side stead ton well wick");
const QStringList LegalForms{" Ltd", "", " Group", " & Co"};

struct Trade {
    const char* name;
    const char* industry;
};

constexpr Trade Trades[] = {
    {"Academy", "Education"},       {"Accountants", "Finance"},
    {"Architects", "Professional"}, {"Bakeries", "Retail"},
    {"Builders", "Construction"},   {"Care", "Health"},
    {"Catering", "Hospitality"},    {"Consulting", "Professional"},
    {"Couriers", "Transport"},      {"Dairies", "Agriculture"},
    {"Dental", "Health"},           {"Design", "Media"},
    {"Electronics", "Technology"},  {"Engineering", "Manufacturing"},
    {"Estates", "Professional"},    {"Farms", "Agriculture"},
    {"Foods", "Manufacturing"},     {"Freight", "Transport"},
    {"Homes", "Construction"},      {"Hotels", "Hospitality"},
    {"Insurance", "Finance"},       {"Interiors", "Retail"},
    {"Legal", "Professional"},      {"Logistics", "Transport"},
    {"Motors", "Retail"},           {"Opticians", "Health"},
    {"Packaging", "Manufacturing"}, {"Publishing", "Media"},
    {"Software", "Technology"},     {"Textiles", "Manufacturing"},
    {"Training", "Education"},      {"Travel", "Hospitality"},
};

const QStringList WomensNames =
    Words("Abigail Aisha Alice Amelia Anna Bethany Caroline Charlotte Chloë Claire Eleanor Emily Fatima Fiona Freya "
          "Grace Hannah Helen Isla Joanna Julia Karen Laura Lucy Maria Megan Mei Naomi Nadia Olivia Priya Rachel "
          "Rebecca Ruth Sarah Siân Sophie Tessa Yasmin Zoe");
const QStringList MensNames =
    Words("Adam Alistair Andrew Arjun Ben Callum Charles Colin David Dominic Edward Ethan Gareth George Hamza Henry "
          "Ian Jack James Jonathan Kwame Liam Luke Marcus Martin Matthew Neil Oliver Omar Owen Patrick Paul Peter "
          "Richard Robert Samuel Simon Thomas Tomasz William");
const QStringList Surnames =
    Words("Abbott Adeyemi Ahmed Allen Bailey Baker Barnes Bell Bennett Brooks Burton Campbell Carter Chapman Chen "
          "Clarke Cole Collins Cooper Davies Dawson Dixon Doyle Edwards Ellis Evans Fisher Fletcher Foster Fraser "
          "Gibson Graham Grant Gray Griffiths Gupta Hall Harper Harris Hayes Holmes Hughes Hunt Hussain Jackson "
          "Jenkins Kaur Kelly Khan Knight Kowalski Lambert Lawson Lewis Lloyd Marsh Mason Mills Mitchell Moore Morgan "
          "Murphy Murray Nguyen Nicholson O'Brien O'Connor Osborne Palmer Parker Pearson Phillips Powell Price Quinn "
          "Reid Reynolds Roberts Rossi Russell Santos Shah Shaw Singh Stewart Sutton Taylor Turner Vaughan Walker "
          "Walsh Ward Watson Webb Wilson Young");

const QStringList StreetNames = Words("Albion Bridge Canal Castle Chapel Church Commercial Foundry High King Market "
                                      "Meadow Mill Orchard Park Priory Queen Riverside Station Victoria Wharf");
// Road stands twice, so it makes up a third of the choices.
const QStringList StreetKinds = Words("Street Road Road Lane Way Court");

struct Town {
    const char* name;
    const char* county;
    const char* postArea;
    const char* territory;
};

constexpr Town Towns[] = {
    {"Bath", "Somerset", "BA", "West"},         {"Birmingham", "West Midlands", "B", "Central"},
    {"Brighton", "East Sussex", "BN", "South"}, {"Cambridge", "Cambridgeshire", "CB", "East"},
    {"Canterbury", "Kent", "CT", "South"},      {"Chester", "Cheshire", "CH", "North"},
    {"Colchester", "Essex", "CO", "East"},      {"Derby", "Derbyshire", "DE", "Central"},
    {"Exeter", "Devon", "EX", "West"},          {"Gloucester", "Gloucestershire", "GL", "West"},
    {"Guildford", "Surrey", "GU", "South"},     {"Ipswich", "Suffolk", "IP", "East"},
    {"Leeds", "West Yorkshire", "LS", "North"}, {"Leicester", "Leicestershire", "LE", "Central"},
    {"Norwich", "Norfolk", "NR", "East"},       {"Oxford", "Oxfordshire", "OX", "Central"},
    {"Preston", "Lancashire", "PR", "North"},   {"Reading", "Berkshire", "RG", "South"},
    {"Swindon", "Wiltshire", "SN", "West"},     {"York", "North Yorkshire", "YO", "North"},
};

QStringList TownNames()
{
    QStringList names;
    for (const Town& town : Towns)
        names << town.name;
    return names;
}

// FirmAt picks by position, so the order of the loops is part of its result: the first 48 names
// end in "bank", the next 48 in "borough".
QStringList CoinedNames()
{
    QStringList names;
    for (const QString& end : NameEnds) {
        for (const QString& start : NameStarts)
            names << start + end;
    }
    return names;
}

/// The text's letters in lower case, without accents.
QString Plain(const QString& text)
{
    // Form D splits an accented letter into the letter and a separate mark. The mark is not a
    // letter, so the filter drops it along with spaces and apostrophes: "Siân" becomes "sian" and
    // "O'Brien" becomes "obrien".
    return text.normalized(QString::NormalizationForm_D).toLower().removeIf([](QChar c) { return !c.isLetter(); });
}

}

QString Person::EmailAt(const QString& domain) const
{
    return Plain(firstName) + '.' + Plain(surname) + '@' + domain;
}

Firm FirmAt(int index)
{
    // There are few familiar names, so they go to the first firms, where the small office has the benefit of them.
    static const QStringList familiar = Surnames + StreetNames + TownNames();
    static const QStringList coined = CoinedNames();
    // Four in five of the first 3,000 indexes take a familiar stem, the rest a coined one. The 137
    // familiar stems allow 137 * 32 * 4 = 17,536 combinations and the 1,152 coined ones 147,456.
    // The stride shares no factor with either number, which has to stay true when a list changes
    // length.
    const QStringList& stems = index < 3000 && index % 5 != 0 ? familiar : coined;

    // A stride that shares no factor with the number of combinations visits each of them once, in a scattered order.
    constexpr qint64 Stride = 91'139;
    // The product is worked out in 64 bits, since it passes the range of int from index 23,563 on.
    qint64 combination = index * Stride;
    const auto take = [&](const auto& choices) -> const auto&
    {
        // Takes one digit of the combination, with the list's length as its base, and leaves the
        // rest for the next list. Index 1 gives 91,139: 91,139 % 137 = 34 is Griffiths, then 665 %
        // 32 = 25 is Opticians, then 20 % 4 = 0 is Ltd.
        const qint64 choice = combination % std::ssize(choices);
        combination /= std::ssize(choices);
        return choices[choice];
    };
    const QString& stem = take(stems);
    const Trade& trade = take(Trades);
    // The domain leaves out the legal form, so firms that differ only in that share a domain.
    return {.name = stem + ' ' + trade.name + take(LegalForms),
            .industry = trade.industry,
            .domain = Plain(stem) + '-' + Plain(trade.name) + ".example"};
}

Person AnyPerson(Random& random)
{
    const bool isWoman = random.OneIn(2);
    return {.honorific = random.OneIn(15) ? "Dr"
                         : isWoman        ? "Ms"
                                          : "Mr",
            .firstName = random.Pick(isWoman ? WomensNames : MensNames),
            .surname = random.Pick(Surnames)};
}

Address AnyAddress(Random& random)
{
    static const QStringList units = Words("AB DF EH GL JN LP NQ PR QS RT SU TW WX XY");
    const Town& town = random.Pick(Towns);
    const int house = random.Between(1, 180);
    const QString& street = random.Pick(StreetNames);
    const QString district = town.postArea + QString::number(random.Between(1, 19));
    const int sector = random.Between(1, 9);
    // Braced initializers run from left to right and each makes at most one draw, so the random
    // sequence does not depend on the compiler. Two draws within one expression could change
    // places.
    return {.street = QStringLiteral("%1 %2 %3").arg(house).arg(street, random.Pick(StreetKinds)),
            .city = town.name,
            .county = town.county,
            .postCode = district + ' ' + QString::number(sector) + random.Pick(units),
            .territory = town.territory};
}

QString AnyTelephone(Random& random)
{
    return "01632 " + QString::number(random.Between(200'000, 999'999));
}

QString AnyMobile(Random& random)
{
    // There are just 1,000 possible numbers, so repeats are certain in a long list and the number
    // cannot serve as a key.
    return "07700 " + QString::number(random.Between(900'000, 900'999));
}

}
