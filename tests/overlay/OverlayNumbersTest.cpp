/*
 * Pins down how numbers in overlay text are read and written, and that the user's locale has no
 * say in it. Tables pair texts with the values expected from the two parsers, while coordinates
 * are compared with snprintf as the reference. The last test takes a waypoint through symbol
 * block, plan and printout under a locale with a decimal comma. That locale holds for the whole
 * process, so TLocaleScope has to restore it before another test uses snprintf as its reference.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "overlay/OverlayBlocks.h"
#include "overlay/OverlayNumbers.h"
#include "overlay/OverlayUploadPlan.h"
#include "overlay/PlanPrinter.h"

namespace {

// The whole text has to be a number: "1 " and "1.2.3" fail although they start like one. The
// mantissa needs a digit on at least one side of the point, so "1.e2" is 100 and ".e2" is nothing.
// Overflow, as in "1e999", gives no value instead of infinity.
TEST(OverlayNumbers, DecimalsTakeSignPointAndExponentOnly) {
    const struct {
        const char* Text;
        std::optional<double> Value;
    } cases[] = {
        {"8.5", 8.5},          {".5", 0.5},
        {"5.", 5.0},           {"-0.25", -0.25},
        {"+2.5E-1", 0.25},     {"1e+2", 100.0},
        {"-999", -999.0},      {"12", 12.0},
        {"8,5", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt},   {".", std::nullopt},
        {"e5", std::nullopt},  {"1e", std::nullopt},
        {"1e+", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"0x10", std::nullopt},
        {"1 ", std::nullopt},  {"1.2.3", std::nullopt},
        {"--1", std::nullopt}, {"1e999", std::nullopt},
        {"+-1", std::nullopt}, {"-+1", std::nullopt},
        {"+.5", 0.5},          {"-.5e1", -5.0},
        {"1.e2", 100.0},       {".e2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.Text), c.Value) << '"' << c.Text << '"';
}

// Unlike ParseDecimal, this parser has no failure result. It stops at the first character that
// does not fit, so "3.9" gives 3, and text without leading digits gives 0. Values out of range
// stick to the nearest limit: "99999999999" gives 2147483647.
TEST(OverlayNumbers, IntegersReadTheirLeadingDigits) {
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* Text;
        std::int32_t Value;
    } cases[] = {
        {"42", 42}, {"-7", -7}, {"+5", 5},           {"12abc", 12},        {"3.9", 3},           {"abc", 0},
        {"", 0},    {"-", 0},   {"2147483647", Max}, {"99999999999", Max}, {"-2147483648", Min}, {"-99999999999", Min},
        {"+-5", 0}, {"--1", 0}, {"-0", 0},           {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.Text), c.Value) << '"' << c.Text << '"';
}

// The largest double has 309 digits before the point; with sign, point, eight decimals and the
// terminator that makes 320 characters, so 512 hold every finite value. The result follows the C
// locale in force.
std::string Printf8(double v) {
    char text[512];
    std::snprintf(text, sizeof text, "%.8f", v);
    return text;
}

TEST(OverlayNumbers, CoordinatesMatchPrintfInTheCLocale) {
    // Exact halves at the ninth decimal round to even, as printf does: 1/512 = 0.001953125.
    for (double v : {0.0,
                     -0.0,
                     -0.5,
                     51.25,
                     1e-9,
                     -1e-9,
                     0.000000005,
                     0.000000015,
                     179.999999995,
                     -180.0,
                     123456789.123456789,
                     1e300,
                     -999.0,
                     1.0 / 512,
                     3.0 / 512,
                     -5.0 / 512,
                     0x1p-30,
                     0x1p-80,
                     0x1p36 - 0.5,
                     0x1p36,
                     1e11 + 0.125,
                     4.9e-324,
                     1.7976931348623157e308}) {
        // The comparison is of text, so the sign of a zero counts: -1e-9 has to give
        // "-0.00000000". Of the exact halves, 1/512 goes down to 0.00195312 and 3/512 goes up to
        // 0.00585938.
        EXPECT_EQ(FormatCoordinate(v), Printf8(v)) << v;
    }
    // Values spread over every exponent a coordinate or its neighbours can have.
    std::mt19937_64 bits(20240611);
    // The exponent argument runs from -80 to 39, so magnitudes stay below 2^39. The fixed seed
    // makes a failure repeatable, and ASSERT stops at the first mismatch instead of reporting
    // thousands.
    for (int i = 0; i < 200'000; ++i) {
        const double v = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(bits), i % 120 - 80);
        ASSERT_EQ(FormatCoordinate(v), Printf8(v)) << v;
    }
}

// Switches C and C++ locales for one scope and puts both back on every way out.
class TLocaleScope {
public:
    // setlocale with a null name only asks for the current locale. Its result may be overwritten
    // by the next call, so it is copied into a string before the switch.
    explicit TLocaleScope(const char* name) : SavedC(std::setlocale(LC_ALL, nullptr)) {
        IsActive = std::setlocale(LC_ALL, name) != nullptr;
        if (IsActive) SavedCpp = std::locale::global(std::locale(name));
    }
    // Setting a named C++ locale as the global one also sets the C locale, so the saved C locale
    // has to be put back last.
    ~TLocaleScope() {
        if (IsActive) std::locale::global(SavedCpp);
        std::setlocale(LC_ALL, SavedC.c_str());
    }
    bool Active() const { return IsActive; }

private:
    std::string SavedC;
    std::locale SavedCpp;
    bool IsActive = false;
};

TEST(OverlayNumbers, CommaLocaleStillWritesAndReadsPoint) {
    TLocaleScope german("de_DE.UTF-8");
    if (!german.Active()) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
    char localised[32];
    std::snprintf(localised, sizeof localised, "%.1f", 8.5);
    // Without this check the test could pass under a locale that uses a point and would prove
    // nothing.
    ASSERT_STREQ(localised, "8,5") << "the locale does not use a decimal comma";

    TGarminWaypoint waypoint;
    waypoint.Latitude = 51.25;
    waypoint.Longitude = -0.5;
    const std::string block = PointSymbolBlock(1, waypoint);
    EXPECT_NE(block.find("XKoord=-0.50000000\r\nYKoord=51.25000000\r\n"), std::string::npos) << block;
    std::ostringstream printed;
    // The stream gets the comma locale as well, so PrintPlan has to format its numbers
    // independently of the stream it writes to.
    printed.imbue(std::locale());
    PrintPlan(PlanUpload(block + ClosingSection(1)), printed);
    EXPECT_EQ(printed.str(), "WP0000 51.25000000 -0.50000000\n");
}

}  // namespace
