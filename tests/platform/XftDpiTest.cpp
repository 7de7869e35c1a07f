// The density the X11 display reads from the desktop's Xft.dpi, and the k
// that gives.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/Scaling.h"
#include "platform/fltk/XftDpi.h"
#include "tests/support/TempFolder.h"

namespace {

// As Xft reads the value: whatever number its start spells, in any of the
// forms strtod takes.
TEST(XftDpiTest, GivesTheKOfTheNumberTheValueStartsWith)
{
    struct {
        const char* Dpi;
        int Scale;
    } const cases[] = {
        {nullptr, 1},  {"96", 1},      {"120", 1},     {"143", 1},     {"143.9", 1},  {"144", 2},
        {"192", 2},    {"239.9", 2},   {"240", 3},     {"288", 3},     {"336", 4},    {"400", 4},
        {"100000", 4}, {"", 1},        {"high", 1},    {"-192", 1},    {"nan", 1},    {" 288\t", 3},
        {"1.92e2", 2}, {"+192", 2},    {"192dpi", 2},  {"\n\t192", 2}, {"192.5.3", 2}, {"0x100", 3},
        {".24e3", 3},  {"1e3", 4},     {"inf", 4},     {"dpi192", 1},  {"+-192", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(XftDpi(c.Dpi)), c.Scale) << "Xft.dpi " << (c.Dpi ? c.Dpi : "absent");
}

// A program may run under a locale that writes 1,5; Xft.dpi is read as in C.
TEST(XftDpiTest, ReadsTheValueAsInCWhateverTheProcesssLocale)
{
    TempFolder folder;
    std::string command = "localedef -i de_DE -f ISO-8859-1 '" + (folder.Path() / "de_DE").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    setenv("LOCPATH", folder.Path().c_str(), 1);
    ASSERT_NE(setlocale(LC_NUMERIC, "de_DE"), nullptr);
    double comma = std::strtod("1,5", nullptr);

    double dpi = XftDpi("1.5e2");

    setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    ASSERT_EQ(comma, 1.5) << "the locale writes 1,5";
    EXPECT_EQ(dpi, 150);
}

}  // namespace
