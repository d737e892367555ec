/*
 * Checks the PostScript that writePsTrailer emits, driven by the globals mapSize and optNormalMap.
 * The fixture resets the globals before and after each test, so a size set by one test cannot
 * reach the next. Two tests compare the entire text; the others look for the lines that change at
 * particular sizes.
 */
#include "pstrailer.h"

#include <gtest/gtest.h>

#include "mapoptions.h"
#include "pagetest.h"

namespace {

class PsTrailer : public ::testing::Test {
protected:
    void SetUp() override { resetPsState(); }
    void TearDown() override { resetPsState(); }

    std::string trailer()
    {
        return captureOutput([](FILE* out) { writePsTrailer(out); });
    }
};

const char* const closing =
    "\nshowpage\n\n%%PageTrailer\n%%Trailer\n%%Pages: 1 1\n%%BoundingBox:36 427 559 770\n";

TEST_F(PsTrailer, ScaleOfThirtyCellsIsWrittenInFull)
{
    // Heights scale with the size: 30 * 0.15 gives 4.5 for the axis, 30 * 0.2 gives the shift of
    // 6, and the clip band runs from 2.25 up to the axis.
    mapSize = 30;
    std::string expected =
        "0.1 setlinewidth\n"
        "\ninitclip 0 -6.00000 translate\n"
        "newpath\n0 2.25000 moveto\n31 0 rlineto\n0 2.25000 rlineto\n-31 0 rlineto\n"
        "0 -2.25000 rlineto\nclip\n";
    for (int r = 6; r <= 30; r += 2)
        expected += "newpath 0.5 4.50000 " + std::to_string(r) + " 0 360 arc stroke\n";
    expected +=
        "initclip\n"
        "newpath 0.5 4.50000 0.30000 0 360 arc stroke\n"
        "newpath 0.5 4.50000 0.09000 0 360 arc fill\n"
        "newpath 6.5 4.50000 moveto 30.5 4.50000 lineto stroke\n"
        "newpath 10.5 4.50000 moveto (10) center show stroke\n"
        "newpath 20.5 4.50000 moveto (20) center show stroke\n"
        "newpath 30.0 4.50000 moveto (30) center show stroke\n";
    EXPECT_EQ(trailer(), expected + closing);
}

TEST_F(PsTrailer, LabelsAndArcsStopAtTheShownSize)
{
    mapSize = 35;
    const std::string page = trailer();
    // With 35 cells the 30 label sits at 30.5; at size 30, where it meets the edge, it is expected
    // at 30.0.
    EXPECT_NE(page.find("newpath 30.5 5.25000 moveto (30) center show stroke\n"),
              std::string::npos);
    // The initclip right behind radius 34 proves that it is the last arc, as 36 would exceed 35.
    EXPECT_NE(page.find("newpath 0.5 5.25000 34 0 360 arc stroke\ninitclip\n"), std::string::npos);
    EXPECT_EQ(page.find("(40)"), std::string::npos);
}

// The axis starts at 6.5 and ends at size + 0.5, so for size 5 it is expected to run backwards, to
// 5.5.
TEST_F(PsTrailer, SmallSquaresHaveNoLabelsAndBelowSixNoArcs)
{
    struct Case {
        int16_t size;
        bool arcs;
        const char* axis;
    } cases[] = {
        {9, true, "newpath 6.5 1.35000 moveto 9.5 1.35000 lineto stroke\n"},
        {6, true, "newpath 6.5 0.90000 moveto 6.5 0.90000 lineto stroke\n"},
        {5, false, "newpath 6.5 0.75000 moveto 5.5 0.75000 lineto stroke\n"},
        {1, false, "newpath 6.5 0.15000 moveto 1.5 0.15000 lineto stroke\n"},
    };
    for (const Case& c : cases) {
        mapSize = c.size;
        const std::string page = trailer();
        EXPECT_EQ(page.find(" 6 0 360 arc stroke\n") != std::string::npos, c.arcs) << c.size;
        EXPECT_NE(page.find(c.axis), std::string::npos) << c.size;
        EXPECT_EQ(page.find("center show"), std::string::npos) << c.size;
    }
}

TEST_F(PsTrailer, SymbolStyleWritesOnlyTheClosingLines)
{
    mapSize = 30;
    optNormalMap = 1;
    EXPECT_EQ(trailer(), closing);
}

TEST_F(PsTrailer, ShownSizeBelowOneIsDrawnAsOneCell)
{
    mapSize = 0;
    EXPECT_NE(trailer().find("\ninitclip 0 -0.20000 translate\n"), std::string::npos);
}

}  // namespace
