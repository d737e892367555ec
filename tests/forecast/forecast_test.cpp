/*
 * Checks the points forecast at three levels: the conversion of a population into points, the
 * table of each planet, and the summary over all planets. A test of the Forecast class places
 * planets in the test game, sets the tech levels by round, writes the tables and the summary into
 * a captured stream and compares the whole text. Levels, points and output file are globals, so
 * they are reset before and after each test. The expected numbers fit a growth in hundredths of
 * 110 + level * (level + 3) - natDef, cut to whole inhabitants.
 */
#include "forecast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forecasttest.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

using vxtest::joinLines;

const std::string tableHeading = "Runde TL Bev\x94lkerung  Punkte";

class Forecast : public ::testing::Test {
protected:
    void SetUp() override { resetForecast(); }
    void TearDown() override { resetForecast(); }

    // An own planet (player 1) with a position, its population and defence.
    PlanetData* ownPlanet(int number, int population, int natDef = 0, int owner = 1)
    {
        // Both coordinates are nonzero, so the planet has a position; a test that needs one
        // without sets x or y to 0 through the returned pointer. Populations up to 32767 and
        // natDef up to 255 survive the casts unchanged.
        PlanetData* planet = game.addPlanet(1, number, 10, 12, owner);
        planet->population = static_cast<int16_t>(population);
        planet->natDef = static_cast<uint8_t>(natDef);
        return planet;
    }

    void setLevels(const std::vector<int16_t>& levels)
    {
        // Rounds beyond the list keep what the reset left there, so a forecast over roundCount
        // rounds needs roundCount + 1 levels.
        for (size_t r = 0; r < levels.size(); ++r) techLevelByRound[r] = levels[r];
    }

    // The tables and the summary of rounds 0 to roundCount, as the file holds them.
    std::string forecastText(int16_t roundCount)
    {
        return vxtest::captureOutput([&](FILE* stream) {
            // forecastFile owns its stream, so the stream is only lent to it for the two writers
            // and released again; otherwise it would be closed twice.
            forecastFile.file.reset(stream);
            writePlanetForecasts(roundCount);
            writeForecastSummary(roundCount);
            std::fflush(stream);
            // captureOutput closes the stream itself.
            static_cast<void>(forecastFile.file.release());
        });
    }

    vxtest::TestGame game;
};

TEST(PointsForPopulation, TenPointsUpToTenThousandThenOneEveryTwoThousand)
{
    // Up to 10000 the points are population / 1000, above that 10 + (population - 10000) / 2000,
    // both cut toward zero: 11999 gives 10 + 0, 12000 gives 10 + 1, 32767 gives 10 + 11. Negative
    // populations follow the first rule, so -999 gives 0.
    struct Case {
        int16_t population, points;
    } cases[] = {
        {0, 0},      {999, 0},    {1000, 1},   {5000, 5},   {9999, 9},     {10000, 10},
        {10001, 10}, {11999, 10}, {12000, 11}, {30000, 20}, {32000, 21},   {32767, 21},
        {-1, 0},     {-999, 0},   {-1000, -1}, {-5500, -5}, {-32768, -32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointsForPopulation(c.population), c.points) << c.population;
}

TEST_F(Forecast, WorkedForecastGrowsTenPercentPlusTheTechLevelsGrowth)
{
    ownPlanet(7, 5000);
    setLevels({0, 1, 1});

    const std::string text = forecastText(2);

    EXPECT_EQ(text, vxtest::workedForecast(7));
    EXPECT_EQ(pointsByRound[0], 5);
    EXPECT_EQ(pointsByRound[1], 5);
    EXPECT_EQ(pointsByRound[2], 6);
}

TEST_F(Forecast, FallingPointsShowTheirLossAfterThePlusSign)
{
    // natDef 25 at tech level 0: every round keeps 85 hundredths of the one before.
    ownPlanet(2, 12000, 25);
    setLevels({0, 0, 0, 0});

    const std::string text = forecastText(3);

    // 8670 * 0.85 = 7369.5 is cut to 7369. The plus sign in the planet table is fixed text, so a
    // loss of one reads +-1, while the summary prints the number's own sign.
    EXPECT_EQ(text, joinLines({
                        "Planet:   2 Verteidigungsfaktor 25",
                        tableHeading,
                        " 0    0  12000        11 (+ 0)",
                        " 1    0  10200        10 (+-1)",
                        " 2    0   8670         8 (+-2)",
                        " 3    0   7369         7 (+-1)",
                        "",
                        "Runde TL Punkte",
                        " 0:   0     11    +0",
                        " 1:   0     10    -1",
                        " 2:   0      8    -2",
                        " 3:   0      7    -1",
                        "Summe:      36",
                    }));
}

TEST_F(Forecast, GrowthStopsAtThirtyThousand)
{
    // Tech level 9 with natDef 0 multiplies by 2.18: 13762 would become 30001, 13761 becomes
    // 29998.
    ownPlanet(1, 13762);
    ownPlanet(2, 13761);
    setLevels({9, 9, 9});

    const std::string text = forecastText(2);

    // 29998 earns 10 + 19998 / 2000 = 19 points. The summary adds both planets: 20 + 19 = 39 in
    // round 1, 17 more than the 22 of round 0.
    EXPECT_EQ(text, joinLines({
                        "Planet:   1 Verteidigungsfaktor 0",
                        tableHeading,
                        " 0    9  13762        11 (+ 0)",
                        " 1    9  30000        20 (+ 9)",
                        " 2    9  30000        20 (+ 0)",
                        "",
                        "Planet:   2 Verteidigungsfaktor 0",
                        tableHeading,
                        " 0    9  13761        11 (+ 0)",
                        " 1    9  29998        19 (+ 8)",
                        " 2    9  30000        20 (+ 1)",
                        "",
                        "Runde TL Punkte",
                        " 0:   9     22    +0",
                        " 1:   9     39   +17",
                        " 2:   9     40    +1",
                        "Summe:     101",
                    }));
}

TEST_F(Forecast, APopulationAboveTheCapStandsUnchangedInRoundZero)
{
    ownPlanet(4, 32000);
    setLevels({0, 0});

    const std::string text = forecastText(1);

    // Only growth is capped: 32000 * 1.10 = 35200 is held at 30000, which costs the planet a
    // point.
    EXPECT_EQ(text, joinLines({
                        "Planet:   4 Verteidigungsfaktor 0",
                        tableHeading,
                        " 0    0  32000        21 (+ 0)",
                        " 1    0  30000        20 (+-1)",
                        "",
                        "Runde TL Punkte",
                        " 0:   0     21    +0",
                        " 1:   0     20    -1",
                        "Summe:      41",
                    }));
}

TEST_F(Forecast, OnlyOwnPlanetsWithAPositionInPlanetNumberOrder)
{
    // Planet 9 is added before 5 to show the sorting. Planets 3, 4, 6 and 8 each miss one
    // condition and have 7000 inhabitants, so one that slipped in would add 7 points to the
    // summary.
    ownPlanet(9, 2000);
    ownPlanet(5, 1000);
    ownPlanet(3, 7000)->x = 0;
    ownPlanet(4, 7000)->y = 0;
    ownPlanet(6, 7000, 0, 2);
    ownPlanet(8, 7000, 0, 0);
    setLevels({0, 0});

    const std::string text = forecastText(1);

    EXPECT_EQ(text, joinLines({
                        "Planet:   5 Verteidigungsfaktor 0",
                        tableHeading,
                        " 0    0   1000         1 (+ 0)",
                        " 1    0   1100         1 (+ 0)",
                        "",
                        "Planet:   9 Verteidigungsfaktor 0",
                        tableHeading,
                        " 0    0   2000         2 (+ 0)",
                        " 1    0   2200         2 (+ 0)",
                        "",
                        "Runde TL Punkte",
                        " 0:   0      3    +0",
                        " 1:   0      3    +0",
                        "Summe:       6",
                    }));
}

TEST_F(Forecast, WithoutAnOwnPlanetOnlyTheSummaryWithNoPoints)
{
    ownPlanet(6, 7000, 0, 2);
    ownPlanet(3, 7000)->x = 0;
    setLevels({4, 4, 5});
    // A leftover of an earlier forecast: with no planet to count, round 1 must still show 0.
    pointsByRound[1] = 99;

    const std::string text = forecastText(2);

    EXPECT_EQ(text, joinLines({
                        "Runde TL Punkte",
                        " 0:   4      0    +0",
                        " 1:   4      0    +0",
                        " 2:   5      0    +0",
                        "Summe:       0",
                    }));
}

TEST_F(Forecast, AProductBelowTheSixteenBitsShowsItsLowSixteenBits)
{
    // natDef 255 at tech level 0 gives the multiplier -145: 30000 becomes -43500, whose low 16
    // bits read 22036; that grows on to -31952.
    ownPlanet(1, 30000, 255);
    setLevels({0, 0, 0});

    const std::string text = forecastText(2);

    // -43500 + 65536 = 22036. Then 22036 * -1.45 = -31952.2, cut to -31952, gives -31 points, 47
    // fewer than the 16 before.
    EXPECT_EQ(text, joinLines({
                        "Planet:   1 Verteidigungsfaktor 255",
                        tableHeading,
                        " 0    0  30000        20 (+ 0)",
                        " 1    0  22036        16 (+-4)",
                        " 2    0  -31952        -31 (+-47)",
                        "",
                        "Runde TL Punkte",
                        " 0:   0     20    +0",
                        " 1:   0     16    -4",
                        " 2:   0    -31   -47",
                        "Summe:       5",
                    }));
}

TEST_F(Forecast, EveryRoundGrowsByItsOwnTechLevel)
{
    // Levels 2, 5 and 0 with natDef 4: the multipliers 116, 146 and 106; the level of the last
    // round is shown but grows nothing that is written.
    ownPlanet(1, 3000, 4);
    setLevels({2, 5, 0, 7});

    const std::string text = forecastText(3);

    // 3480 * 1.46 = 5080.8 is cut to 5080 before the next step. The level in a row acts on the row
    // below it.
    EXPECT_EQ(text, joinLines({
                        "Planet:   1 Verteidigungsfaktor 4",
                        tableHeading,
                        " 0    2   3000         3 (+ 0)",
                        " 1    5   3480         3 (+ 0)",
                        " 2    0   5080         5 (+ 2)",
                        " 3    7   5384         5 (+ 0)",
                        "",
                        "Runde TL Punkte",
                        " 0:   2      3    +0",
                        " 1:   5      3    +0",
                        " 2:   0      5    +2",
                        " 3:   7      5    +0",
                        "Summe:      16",
                    }));
}

}  // namespace
