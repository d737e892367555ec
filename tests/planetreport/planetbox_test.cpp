/*
 * Checks the planet box that printPlanetBox writes, character by character. A test fills a
 * PlanetData, boxLines prints it into a captured stream and splits the text, and the test compares
 * the whole box or picks one line by its index. The owner's name comes from the game that the
 * PlanetBox fixture sets up, so the result depends on that game as well as on the planet. The
 * forts shown come from the turn's snapshot, which the last test takes with snapshotTurn before it
 * prints.
 */
#include "planetbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playerdata.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

using vxtest::captureOutput;

// Index 0 is the title line; the tests pick 2 for position and owner, 6 for the forts and 22 for
// the factories, so a line added to the box shifts these numbers. The emptiness test comes first
// because back() on an empty string is undefined. Callers use at(), which throws if the box is too
// short.
std::vector<std::string> boxLines(const PlanetData& pd)
{
    const std::string text = captureOutput([&](FILE* out) { printPlanetBox(out, pd); });
    EXPECT_TRUE(!text.empty() && text.back() == '\n');
    return vxtest::splitLines(text);
}

class PlanetBox : public ::testing::Test {
protected:
    // Two players make 1 and 2 the valid owner numbers. As a member, the game is built anew for
    // each test, so renaming a player in one does not reach the next.
    vxtest::TestGame game{{.players = 2,
                           .planets = 40,
                           .universe = 20,
                           .shipTypes = 0,
                           .names = {"Anna", "Tomas"},
                           .withPlanetTable = {}}};
};

// The values differ from field to field for the most part, so that two swapped fields show up.
// Negative numbers stand where a sign has to fit into the column.
TEST_F(PlanetBox, EveryFieldStandsInItsPlace)
{
    PlanetData pd;
    pd.number = 7;
    pd.x = 255;
    pd.y = 3;
    pd.owner = 2;
    pd.population = 12345;
    pd.loyalty = 87;
    pd.forts = 55;  // the box shows the snapshot, prevForts
    pd.prevForts = 12;
    pd.natDef = 200;
    pd.shipsInSystem = 42;
    // Size, type and PE are the first, fourth and third values: {1, 9, 10, 3, 9} prints as 1, 3,
    // 10, and neither 9 appears. The third yard is left unset and still gets its row, with zeros.
    pd.shipyards[0] = {1, 9, 10, 3, 9};
    pd.shipyards[1] = {2, 0, -20, 5, 0};
    pd.minesMax = 10;
    pd.mines = 8;
    pd.minesKits = 2;
    pd.minesXpe = 150;
    pd.farmsMax = 20;
    pd.farms = 18;
    pd.farmsKits = 1;
    pd.farmsXpe = 75;
    pd.refineriesMax = 5;
    pd.refineries = 4;
    pd.refineriesKits = 0;
    pd.refineriesXpe = -3;
    // Factories have no maximum of their own to set. The box works it out from the population:
    // 12345 / 10 gives 1234.
    pd.factories = 300;
    pd.factoriesKits = 7;
    pd.productionUnits = 999;

    const std::string blank = "*                                                      *";
    const std::vector<std::string> expected = {
        "****************** Planet    7 *************************",
        blank,
        "* Position: 255,3     Besitzer: Tomas                  *",
        blank,
        "* Bevoelkerung: 12345 Loyalitaet: 87                   *",
        blank,
        "* Festungen: 12       Verteidigungsfaktor: 200         *",
        blank,
        "* Anzahl Schiffe im System: 42                         *",
        blank,
        "* Schiffsproduktion:   Werft Groesse S-Typ  PE         *",
        "*                      -----------------------         *",
        "*                        1        1     3    10        *",
        "*                        2        2     5   -20        *",
        "*                        3        0     0     0        *",
        blank,
        "*     Prod.-Anlagen   maximal  momentan  Kits  xPE     *",
        "*     --------------------------------------------     *",
        "*     Minen       ==>    10        8       2   150     *",
        "*     Landw.      ==>    20       18       1    75     *",
        "*     Raffinerien ==>     5        4       0    -3     *",
        blank,
        // A tenth of the population is wider than its field and widens the line.
        "*     Fabriken    ==>   1234      300       7           *",
        blank,
        "* Verfuegbare Produktionseinheiten: 999                *",
        blank,
        "********************************************************",
        "",
    };
    EXPECT_EQ(boxLines(pd), expected);
    for (size_t i = 0; i < expected.size() - 1; ++i)
        if (i != 22) {
            EXPECT_EQ(expected[i].size(), 56u) << i;
        }
}

// Owner 0 is nobody and prints as dashes. Numbers above the two players print as question marks,
// up to 255, the largest an owner can hold, so the number has to be checked before it is used to
// look up a name.
TEST_F(PlanetBox, TheOwnerTextNamesPlayersOfTheGameOnly)
{
    struct Case {
        uint8_t owner;
        std::string line;
    } cases[] = {
        {0, "* Position:   1,2     Besitzer: ----                   *"},
        {1, "* Position:   1,2     Besitzer: Anna                   *"},
        {2, "* Position:   1,2     Besitzer: Tomas                  *"},
        {3, "* Position:   1,2     Besitzer: ???                    *"},
        {255, "* Position:   1,2     Besitzer: ???                    *"},
    };
    for (const Case& c : cases) {
        PlanetData pd;
        pd.x = 1;
        pd.y = 2;
        pd.owner = c.owner;
        // The braces turn the owner into an int; a uint8_t would be printed as a character.
        EXPECT_EQ(boxLines(pd).at(2), c.line) << int{c.owner};
    }
    // A name of twenty characters fills the field.
    game.player(2)->name = "Aldebaran League Two";
    PlanetData pd;
    pd.owner = 2;
    EXPECT_EQ(boxLines(pd).at(2), "* Position:   0,0     Besitzer: Aldebaran League Two   *");
}

// Division drops the fraction towards zero: -15 gives -1, not -2, and -9 gives a 0 without a sign.
// The last two rows are the ends of the 16-bit range; -3276 needs five places and pushes the rest
// of the line two columns to the right.
TEST_F(PlanetBox, TheFactoriesMaximumIsATenthInSixteenBitDivision)
{
    struct Case {
        int16_t population;
        std::string line;
    } cases[] = {
        {12345, "*     Fabriken    ==>   1234        0       0           *"},
        {-15, "*     Fabriken    ==>    -1        0       0           *"},
        {9, "*     Fabriken    ==>     0        0       0           *"},
        {-9, "*     Fabriken    ==>     0        0       0           *"},
        {32767, "*     Fabriken    ==>   3276        0       0           *"},
        {-32768, "*     Fabriken    ==>   -3276        0       0           *"},
    };
    for (const Case& c : cases) {
        PlanetData pd;
        pd.population = c.population;
        EXPECT_EQ(boxLines(pd).at(22), c.line) << c.population;
    }
}

// Forts of -1 mean unknown. The box prints prevForts, so the value has to pass through
// snapshotTurn first, which turns -1 into 0 and carries 12 over unchanged. The planet is added to
// the game because the snapshot is taken for a player and not for a loose record.
TEST_F(PlanetBox, UnknownFortsShowAsNoneAfterTheSnapshot)
{
    struct Case {
        int16_t forts;
        std::string line;
    } cases[] = {
        {-1, "* Festungen: 0        Verteidigungsfaktor: 0           *"},
        {12, "* Festungen: 12       Verteidigungsfaktor: 0           *"},
        {0, "* Festungen: 0        Verteidigungsfaktor: 0           *"},
    };
    for (const Case& c : cases) {
        PlanetData* pd = game.addPlanet(1, 5, 3, 4, 1);
        // Ends the test before the null pointer would be used.
        ASSERT_NE(pd, nullptr);
        pd->forts = c.forts;
        snapshotTurn(game.player(1));
        EXPECT_EQ(boxLines(*pd).at(6), c.line) << c.forts;
    }
}

}  // namespace
