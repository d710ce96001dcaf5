/*
 * Checks the text a number or a date takes under a display mask. Each table pairs a value and a
 * mask with the expected text, and a parameterized test runs its body once per row under the
 * Brazilian Portuguese locale. Plain tests beside them cover a US locale and the mask-free float
 * format.
 */
#include "db/DisplayFormat.h"

#include <cmath>
#include <gtest/gtest.h>

using qalta::db::DisplayFormat;

namespace {

struct NumberCase {
    double value;
    const char* mask;
    const char* expected;
};

class NumberMasks : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberMasks, FormatUnderBrazilianLocale) {
    const NumberCase& c = GetParam();
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(DisplayFormat::formatFloat(c.value, QString::fromUtf8(c.mask), ptBR),
              QString::fromUtf8(c.expected))
        << c.value << " with " << c.mask;
}

// A mask may hold sections split by ';' for positive, negative and zero values: -5 under
// "0.00;(0.00)" takes the second and loses its minus sign, while -1234.5 under a single section
// keeps it. The double nearest 1.005 lies just below it, so rounding the exact binary value would
// give "1,00".
const NumberCase numberCases[] = {
    {1234.56, "###,##0.00", "1.234,56"},
    {0, "###,##0.00", "0,00"},
    {-1234.5, "###,##0.00", "-1.234,50"},
    {1234567.891, "#,###,###,##0.00;;0", "1.234.567,89"},
    {0, "#,###,###,##0.00;;0", "0"},
    {0.004, "#,###,###,##0.00;;0", "0"}, // rounds to zero: the zero section
    {-0.004, "###,##0.00", "0,00"},      // no "-0,00"
    {1234.5, "#########0.00", "1234,50"},
    {12.3456, "0.00", "12,35"},
    {1.005, "0.00", "1,01"}, // rounds as it reads, half away from zero
    {2.5, "0", "3"},
    {-2.5, "0", "-3"},
    {999.999, "###,##0.00", "1.000,00"}, // carry into a new group
    {0.5, "#.##", ",5"},
    {1, "#.##", "1"},
    {12, "000", "012"},
    {-5, "0.00;(0.00)", "(5,00)"},
    {1234, "R$ #,##0.00", "R$ 1.234,00"},
    {7, "0 'un'", "7 un"},
    {1000000, "#,##0", "1.000.000"},
    {1234.5, "0.00E+00", "1,23E+03"},
    {0.00012, "0.0E-0", "1,2E-4"},
    {1234.5, "", "1234,5"},           // no mask: general format
    {std::nan(""), "###,##0.00", ""}, // a NaN stored on the server is no figure: blank, never "NAN"
    {std::nan(""), "", ""},
};

// The prefix makes the suite's name Cases/NumberMasks, which keeps it apart from the plain TESTs
// named NumberMasks that do not use the fixture class.
INSTANTIATE_TEST_SUITE_P(Cases, NumberMasks, ::testing::ValuesIn(numberCases));

TEST(NumberMasks, SeparatorsComeFromTheLocale) {
    EXPECT_EQ(
        DisplayFormat::formatFloat(1234.56, "###,##0.00", QLocale(QLocale::English, QLocale::UnitedStates)),
        "1,234.56");
}

// The sum 0.1 + 0.2 is 0.30000000000000004 at 17 digits; at 15 the tail rounds away and "0,3" is
// left.
TEST(NumberMasks, GeneralFormatUsesFifteenDigits) {
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(DisplayFormat::generalFloat(0.1 + 0.2, ptBR), "0,3");
    EXPECT_EQ(DisplayFormat::generalFloat(1.0 / 3.0, ptBR), "0,333333333333333");
    EXPECT_EQ(DisplayFormat::generalFloat(1e20, ptBR), "1E20");
    EXPECT_EQ(DisplayFormat::generalFloat(-42, ptBR), "-42");
}

struct DateCase {
    QDateTime value;
    const char* mask;
    const char* expected;
};

class DateMasks : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateMasks, FormatDelphiStyle) {
    const DateCase& c = GetParam();
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(DisplayFormat::formatDateTime(c.value, QString::fromUtf8(c.mask), ptBR),
              QString::fromUtf8(c.expected))
        << c.mask;
}

// Day, month, minute and second have one digit so that padding shows, and hour 13 tells the
// 24-hour clock from am/pm. It must stand above the table, which copies it during static
// initialization.
const QDateTime afternoon(QDate(2024, 1, 5), QTime(13, 7, 9, 45));
const QDateTime midnight(QDate(2024, 1, 5), QTime(0, 0));

const DateCase dateCases[] = {
    {afternoon, "dd/mm/yyyy", "05/01/2024"},
    {afternoon, "d/m/yy", "5/1/24"},
    {afternoon, "dd/mm/yyyy hh:nn:ss", "05/01/2024 13:07:09"},
    {afternoon, "hh:mm", "13:07"}, // m right after an hour means minutes
    {afternoon, "hh:nn:ss.zzz", "13:07:09.045"},
    {afternoon, "hh:nn am/pm", "01:07 pm"},
    {afternoon, "dd 'de' mmmm 'de' yyyy", "05 de janeiro de 2024"},
    {afternoon, "", "05/01/2024 13:07:09"},
    {midnight, "", "05/01/2024"},
    {QDateTime(), "dd/mm/yyyy", ""},
    {QDateTime(QDate(1, 1, 1), QTime(0, 0)), "dd/mm/yyyy", "01/01/0001"},
    {QDateTime(QDate(999, 12, 31), QTime(0, 0)), "dd/mm/yyyy", "31/12/0999"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DateMasks, ::testing::ValuesIn(dateCases));

} // namespace
