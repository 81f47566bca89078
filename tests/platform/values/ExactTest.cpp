/*
 * Checks arithmetic on typed decimal numbers, in which products, sums and percentages stay exact
 * and only the closing call for cents, money or a plain number rounds. Each result is compared as
 * text, so a stray last digit shows. A value too large for money comes back as an empty optional,
 * and one too large for the exact type itself is marked as beyond.
 */
#include "platform/values/Exact.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

TEST(Exact, WorksProductsAndSumsOfTypedNumbersWithoutRoundingUntilAsked)
{
    const auto money = [](const char* text) { return *Money::FromText(QString(text)); };
    const auto cents = [](const Exact& exact) { return exact.ToCents() ? exact.ToCents()->Text() : QString("none"); };
    // 0.333 x 45.15 is 15.03495: a cent, not a ten-thousandth first.
    EXPECT_EQ(cents(Exact(0.333) * Exact(45.15)), "15.03");
    EXPECT_EQ((Exact(0.333) * Exact(45.15)).ToMoney()->Text(), "15.035");
    // 1 x 10.01 less 0.05 % is 10.004995.
    const Exact gross = Exact(1.0) * Exact(10.01);
    // Rounded to ten-thousandths on the way, 10.004995 would become 10.005 and then 10.01.
    EXPECT_EQ(cents(gross - Exact(0.05).Percent() * gross), "10.00");
    // Halves go away from zero, also below it.
    EXPECT_EQ(cents(Exact(-1.005)), "-1.01");
    EXPECT_EQ(cents(Exact(0.125) + Exact(-0.12)), "0.01");
    // A tenth added ten times is one.
    Exact tenths;
    for (int i = 0; i < 10; ++i)
        tenths += Exact(0.1);
    EXPECT_EQ(tenths.Number(), 1.0);
    // Forty-five digits, 11,111,111,111.111077...: past 38 the furthest decimals give way, not those that money keeps.
    const Exact third(0.333333333333333);
    EXPECT_EQ((third * third * Exact(99999999999.9999)).ToMoney()->Text(), "11111111111.1111");
    EXPECT_EQ((Exact(money("99999999999.9999")) + Exact(0.0001)).ToMoney(), std::nullopt);
    // The amount itself is held, but its cents would round up to 100000000000.00, past the limit.
    EXPECT_EQ(Exact(money("99999999999.9999")).ToCents(), std::nullopt);
    EXPECT_TRUE((Exact(1e30) * Exact(1e30)).IsBeyond());
    EXPECT_TRUE((Exact(1e30) * Exact(1e30) + Exact(1.0)).IsBeyond());
    EXPECT_TRUE(Exact(INFINITY).IsBeyond());
    EXPECT_TRUE(std::isnan(Exact(NAN).Number()));
}

TEST(Exact, MoneyTimesAFactorIsRoundedOnce)
{
    // The exact product is 26411211529.58495, sixteen digits with a half in the fifth decimal,
    // which goes up to .5850.
    EXPECT_EQ(Money::FromText(u"921632115.35")->Times(28.657)->Text(), "26411211529.585");
    EXPECT_EQ(Money::FromNumber(99999999999.9999)->Times(1.0001), std::nullopt);
}

TEST(Exact, AQuotientIsKeptInTheTenThousandthsThatShowItsCents)
{
    const auto kept = [](double amount, qint64 divisor) {
        const auto money = Exact(amount).Over(divisor).ToMoneyShowingItsCents();
        return money ? money->Text() : QString("none");
    };
    EXPECT_EQ(kept(10, 3), "3.3333");
    EXPECT_EQ(kept(-0.0005, 2), "-0.0003");
    // 30.0699 / 2 is 15.03495: not 15.035, which shows as 15.04.
    EXPECT_EQ(kept(30.0699, 2), "15.0349");
    // The rule mirrors below zero: the kept amount moves towards zero so that it still shows as
    // -15.03.
    EXPECT_EQ(kept(-30.0699, 2), "-15.0349");
    EXPECT_EQ(kept(30.07, 2), "15.035");
    EXPECT_EQ(kept(1, 0), "none");
}

}
}
