#include "textformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "testsupport.h"

namespace {

template <typename... Args>
std::string formatted(const char* format, const Args&... args)
{
    return vxtest::captureOutput([&](FILE* f) { EXPECT_TRUE(printText(f, format, args...)); });
}

// The same without a stream, for the many values of the table.
template <typename... Args>
std::string appended(const char* format, const Args&... args)
{
    std::string out;
    const TextArg list[] = {TextArg(args)...};
    appendFormatted(out, format, list, sizeof...(Args));
    return out;
}

template <typename... Args>
std::string printed(const char* format, const Args&... args)
{
    char buffer[4096];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

TEST(PrintText, WritesTheBytesOfPrintfForTheWritersFormats)
{
    // The formats of the page and of the map-info file, with values at their edges.
    EXPECT_EQ(formatted("planet %d %d %d %d %d\n", 12, -1, 5, 255, -32768),
              printed("planet %d %d %d %d %d\n", 12, -1, 5, 255, -32768));
    EXPECT_EQ(formatted("%.5f %.5f moveto (\\%d) show\n", 0.5, -1e-7, 77),
              printed("%.5f %.5f moveto (\\%d) show\n", 0.5, -1e-7, 77));
    EXPECT_EQ(formatted("100%% %s %c %u\n", "Anna", 'K', 65535u), "100% Anna K 65535\n");
    EXPECT_EQ(formatted("%d", int16_t{-5}), "-5");
    EXPECT_EQ(formatted("%u", uint16_t{40000}), "40000");
    EXPECT_EQ(formatted("%ld", 2147483648L), printed("%ld", 2147483648L));

    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> wide(-3e5, 3e5);
    const double edges[] = {0.0,
                            -0.0,
                            0.000005,
                            0.0000049999,
                            2.5e-6,
                            1e-5,
                            123456.789,
                            1e300,
                            -1e-300,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::nan(""),
                            0.1 + 0.2};
    for (int i = 0; i < 20000 + static_cast<int>(std::size(edges)); ++i) {
        double v = i < static_cast<int>(std::size(edges)) ? edges[i] : wide(random);
        if (i % 3 == 1) v = std::round(v * 8) / 8 + 0.5;  // cells and halves, as on the page
        if (i % 7 == 2) v /= 1e6;
        // Odd multiples of 1/64 lie exactly halfway between two numbers of five decimals (and
        // quarters between two of one decimal): the C library rounds such a tie to the even one.
        if (i % 11 == 3) v = static_cast<double>(2 * (i % 4000) - 3999) / 64.0;
        if (i % 13 == 4) v = static_cast<double>(2 * (i % 400) - 399) / 4.0;
        for (const char* format : {"%.5f", "%g", "%.5g", "%.1f", "%.0f", "%.9f"})
            ASSERT_EQ(appended(format, v), printed(format, v)) << format << " " << v;
    }
}

TEST(PrintText, WidthsAndFlagsPadAsPrintfDoes)
{
    // The planet report's fields and the raster's labels, with values that fit and that do not.
    for (int v : {0, 7, -7, 42, 999, 1000, -32768, 12345, 65535}) {
        for (const char* format : {"%4d", "%-4d", "%3d,%-3d", "%02d", "%-5d|", "%2d", "%05d"})
            EXPECT_EQ(formatted(format, v, v), printed(format, v, v)) << format << " " << v;
    }
    for (const char* name : {"", "Anna", "Aldebaran League Corp", "exactly twenty-one ch"}) {
        EXPECT_EQ(formatted("* %-*s  *\n", 21, name), printed("* %-*s  *\n", 21, name)) << name;
        EXPECT_EQ(formatted("[%*s]", -8, name), printed("[%*s]", -8, name)) << name;
        EXPECT_EQ(formatted("[%8s|%.3s]", name, name), printed("[%8s|%.3s]", name, name)) << name;
    }
    EXPECT_EQ(formatted("%8.3f|%-8.1f|%08.2f", -1.5, 2.25, -3.125),
              printed("%8.3f|%-8.1f|%08.2f", -1.5, 2.25, -3.125));
}

TEST(PrintText, AFullStreamIsReported)
{
    vxtest::FullDiskStream full(5);
    EXPECT_FALSE(printText(full.get(), "boader %g %g %d\n", 1.5, 2.0, 3));
    EXPECT_EQ(full.written(), "boade");
}

}  // namespace
