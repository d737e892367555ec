#include "textformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

// The same through a template read once: the length first, then the text into a room of that
// length, beyond which nothing is written.
template <typename... Args>
std::string templated(const char* format, const Args&... args)
{
    const TextTemplate line(format);
    const TextArg list[] = {TextArg(args)..., TextArg(0)};
    char none = '#';
    const size_t length = line.format(&none, 0, list, sizeof...(Args));
    EXPECT_EQ(none, '#') << format;
    std::string out(length + 64, '#');
    EXPECT_EQ(line.format(out.data(), length, list, sizeof...(Args)), length) << format;
    EXPECT_EQ(out.substr(length), std::string(64, '#')) << format;
    return out.substr(0, length);
}

// printText's text, which a template of the same format gives too.
template <typename... Args>
std::string formatted(const char* format, const Args&... args)
{
    const std::string printed =
        vxtest::captureOutput([&](FILE* f) { EXPECT_TRUE(printText(f, format, args...)); });
    EXPECT_EQ(templated(format, args...), printed) << format;
    return printed;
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

TEST(PrintText, TheZeroFlagPadsInfinityAndNanWithBlanks)
{
    // printf gives zeros only before a number's digits: "inf" and "nan", with or without their
    // sign, get blanks before them.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double v : {inf, -inf, nan, -nan, 1.5, -1.5}) {
        for (const char* format : {"%08f", "%08.2f", "%08g", "%012.3g", "%-08f", "%8f", "%03f"})
            EXPECT_EQ(formatted(format, v), printed(format, v)) << format << " " << v;
    }
    EXPECT_EQ(formatted("[%08f|%08f]", -inf, nan), "[    -inf|     nan]");
}

TEST(PrintText, TextsLongerThanALineAreWrittenWhole)
{
    const std::string name(3000, 'n');
    const std::string expected = "[" + name + "|    7]\n";
    EXPECT_EQ(formatted("[%s|%5d]\n", name.c_str(), 7), expected);
    EXPECT_EQ(appended("[%s|%5d]\n", name.c_str(), 7), expected);
    EXPECT_EQ(formatted("%-3000d|", 5), "5" + std::string(2999, ' ') + "|");
}

TEST(TextTemplate, ATextCutByTheRoomGivesItsWholeLengthAndStaysInTheRoom)
{
    const TextTemplate line("51  %4d %4d %4d  Top 5:  %d. %-*s  %d (+%d)\n");
    const TextArg args[] = {2, 581, 27, 1, 21, "Mira Belloc", 581, 27};
    const std::string whole = "51     2  581   27  Top 5:  1. Mira Belloc            581 (+27)\n";
    for (size_t room = 0; room <= whole.size(); ++room) {
        std::string out(whole.size() + 32, '#');
        EXPECT_EQ(line.format(out.data(), room, args, std::size(args)), whole.size()) << room;
        EXPECT_EQ(out.substr(room), std::string(out.size() - room, '#')) << room;
    }
    std::string out(whole.size(), '#');
    line.format(out.data(), out.size(), args, std::size(args));
    EXPECT_EQ(out, whole);
}

TEST(TextWriter, GathersTheTextInBlocksAndWritesItWhole)
{
    // Far more than one block, with a line longer than a block among the short ones.
    const TextTemplate line("line %5d %s\n");
    const std::string huge(100000, 'h');
    std::string expected;
    const std::string output = vxtest::captureOutput([&](FILE* f) {
        TextWriter writer(f);
        for (int i = 0; i < 20000; ++i) {
            const char* text = i == 7000 ? huge.c_str() : "short";
            EXPECT_TRUE(writer.print(line, i, text)) << i;
            appendFormatted(expected, "line %5d %s\n", std::vector<TextArg>{i, text}.data(), 2);
        }
        EXPECT_TRUE(writer.flush());
    });
    EXPECT_EQ(output.size(), expected.size());
    EXPECT_EQ(output, expected);
}

TEST(TextWriter, AStreamThatTakesNoMoreFailsThePrintsAndTheFlush)
{
    const TextTemplate line("%d\n");
    vxtest::FullDiskStream full(100);
    TextWriter writer(full.get());
    std::string expected;
    int i = 0;
    while (i < 100000 && writer.print(line, i)) expected += std::to_string(i++) + "\n";
    EXPECT_LT(i, 100000);
    EXPECT_GT(expected.size(), 64u * 1024 - 16);  // the first block was filled
    EXPECT_FALSE(writer.flush());
    EXPECT_FALSE(writer.print(line, 1));
    EXPECT_EQ(full.written(), expected.substr(0, 100));
}

TEST(PrintText, AFullStreamIsReported)
{
    vxtest::FullDiskStream full(5);
    EXPECT_FALSE(printText(full.get(), "boader %g %g %d\n", 1.5, 2.0, 3));
    EXPECT_EQ(full.written(), "boade");
}

}  // namespace
