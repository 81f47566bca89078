/*
 * Checks how text becomes numbers, how numbers are rounded and written, and how money keeps its
 * four decimals. Reading comes in a lenient form, which takes the number a text starts with, and a
 * strict one, which refuses a text that is not wholly a number. Most tests run a table of cases
 * and name the failing entry in the message.
 */
#include "platform/values/Numbers.h"
#include "platform/values/Money.h"

namespace vm {

TEST(Numbers, LeadingNumberReadsAsFarAsItCan)
{
    // An exponent mark without digits is left out, so "7e" is 7. A number too large for a double
    // gives 0, not infinity, and so does a text that starts with no digits.
    const std::pair<QString, double> cases[] = {{" 12.5kg", 12.5}, {"-.5", -0.5}, {"+3", 3},      {"1,5", 1},
                                                {"2e3", 2000},     {"7e", 7},     {"1.2.3", 1.2}, {"x1", 0},
                                                {"nan", 0},        {"1e999", 0},  {"", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(LeadingNumber(text), number) << qPrintable(text);
    EXPECT_EQ(LeadingInteger(u"-2.5 days"), -3);
    // This is 2^53 + 1, which a double cannot hold, so an integer must not be read by way of one.
    EXPECT_EQ(LeadingInteger(u"9007199254740993"), 9'007'199'254'740'993);
}

TEST(Numbers, ParsingNeedsTheWholeText)
{
    for (const QString text : {"", " ", "-", ".", "+-1", "12kg", "1,5", "1 2", "inf", "1e999"})
        EXPECT_FALSE(ParseNumber(text)) << qPrintable(text);
    EXPECT_EQ(ParseNumber(u" -1.25 "), -1.25);
    // A fraction of zeros still makes a whole number, while 12.5 is refused rather than rounded.
    EXPECT_EQ(ParseInteger(u"12.00"), 12);
    EXPECT_FALSE(ParseInteger(u"12.5"));
    EXPECT_FALSE(ParseInteger(u"99999999999999999999"));
    EXPECT_EQ(ParseBoolean(u"NO"), false);
    EXPECT_EQ(ParseBoolean(u"-1"), true);
    EXPECT_FALSE(ParseBoolean(u"maybe").has_value());
}

TEST(Numbers, HalvesRoundAwayFromZeroAsDecimals)
{
    EXPECT_EQ(RoundTo(12.345, 2), 12.35);
    // The double nearest to 1.005 lies just below it, so rounding the binary value would give
    // -1.00. The decimal that was typed decides instead.
    EXPECT_EQ(RoundTo(-1.005, 2), -1.01);
    EXPECT_EQ(RoundTo(9.995, 2), 10);
    EXPECT_EQ(RoundTo(0.005, 2), 0.01);
    EXPECT_EQ(RoundTo(0.0009, 2), 0);
}

TEST(Numbers, AreWrittenByPatternOrName)
{
    // A value that rounds to zero loses its minus sign. Sections split at semicolons, but not at
    // one within quotes, and the third section serves zero.
    const std::tuple<double, QString, QString> cases[] = {
        {0.1 + 0.2, "", "0.3"},
        {-0.00025, "General Number", "-0.00025"},
        {1e18, "", "1000000000000000000"},
        {2.5, "0", "3"},
        {1.005, "0.00", "1.01"},
        {-0.001, "0.00", "0.00"},
        {7, "000", "007"},
        {0.5, "#.0#", ".5"},
        {999999.999, "standard", "1,000,000.00"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {0, R"(0;-0;"none; 0")", "none; 0"},
        {0.285, "0%", "29%"},
        {5551234, "000-0000", "555-1234"},
        {3, R"(0.0 \h)", "3.0 h"},
        {-1234.5, "Currency", "-£1,234.50"},
        {-1, "Yes/No", "Yes"},
        {0, "Yes/No", "No"},
    };
    for (const auto& [number, pattern, text] : cases)
        EXPECT_EQ(FormatNumber(number, pattern), text) << qPrintable(pattern);
}

TEST(Money, StaysExactToFourDecimals)
{
    for (const QString text : {"0.00", "-0.05", "12.345", "0.0001", "98765432109.8765"})
        EXPECT_EQ(Money::FromText(text)->Text(), text);
    EXPECT_EQ(Money::FromNumber(-1.005)->RoundedToCents().Text(), "-1.01");
    // The product is 3.49825, whose half in the fifth decimal goes up.
    EXPECT_EQ(Money::FromNumber(19.99)->Times(0.175)->Text(), "3.4983");
}

TEST(Money, HoldsWhatARealKeepsToTheLastDigitAndRefusesTheRestWithoutCapping)
{
    // Fifteen significant digits, four of them decimals: what a REAL and SQLite's text of it keep exactly.
    const struct {
        double number;
        std::optional<QString> text;
    } cases[] = {
        {99'999'999'999.9999, "99999999999.9999"},
        {-99'999'999'999.9999, "-99999999999.9999"},
        {33'333'333'333.33, "33333333333.33"},
        {0.00005, "0.0001"},
        {100'000'000'000.0, std::nullopt},
        {33'333'333'333'333.33, std::nullopt},
        {-1e300, std::nullopt},
        {qInf(), std::nullopt},
        {qQNaN(), std::nullopt},
    };
    for (const auto& [number, text] : cases) {
        const auto money = Money::FromNumber(number);
        // Stops the test on a mismatch, since the text is read from the optional next.
        ASSERT_EQ(money.has_value(), text.has_value()) << number;
        if (text) {
            EXPECT_EQ(money->Text(), *text);
        }
    }
    EXPECT_EQ(Money::FromText(u"33333333333333.33"), std::nullopt);
    EXPECT_EQ(Money::FromText(u"12 apples"), Money::FromNumber(12));
    EXPECT_EQ(Money::FromText(u""), Money());

    // Sums are exact to the last cent, and one beyond what money holds says so.
    const Money third = *Money::FromText(u"33333333333.33");
    EXPECT_EQ((third + third + third).Text(), "99999999999.99");
    EXPECT_TRUE((third + third + third).IsHeld());
    // A sum returns plain money, so only IsHeld tells that 133333333333.32 is too much. Times
    // returns an empty optional for the same amount.
    EXPECT_FALSE((third + third + third + third).IsHeld());
    EXPECT_EQ(third.Times(3)->Text(), "99999999999.99");
    EXPECT_EQ(third.Times(4), std::nullopt);

    // A sum that is only shown, such as a report's, shows every digit, past the fifteen of a double.
    const Money sum = third + third + third + third + third + third + third + third + third + third + third + third;
    EXPECT_EQ(FormatAmount(sum, u"#,##0.00"), "399,999,999,999.96");
    // The amount is 1234567890123.4567, shown to the cent as .46.
    EXPECT_EQ(FormatAmount(Money::FromTenThousandths(12'345'678'901'234'567), u"0.00"), "1234567890123.46");
    EXPECT_EQ(FormatAmount(-Money::FromTenThousandths(12'345'678'901'234'567), u"#,##0.00;(#,##0.00)"),
              "(1,234,567,890,123.46)");
    EXPECT_EQ(FormatAmount(*Money::FromNumber(0.5), u"0%"), "50%");
}

}
