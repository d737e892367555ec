/*
 * Checks the text map from its blank grid to the finished string: where symbols and numbers land,
 * which letter an owner gets, how blank borders are cut and how the full and zoomed views differ.
 * The map tests fill the home player's plot list, then compare either the trimmed text with its
 * legend or the raw grid, where absolute cells count. In a view of side s, a planet at (x, y),
 * after the view's shift, has its symbol in row 2(s - y), column 2(x - 1), and its number in the
 * row below. Options and plot list are shared state, so they are set before drawing.
 */
#include "ascmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapoptions.h"
#include "mapview.h"
#include "testsupport.h"
#include "textmaptest.h"

namespace {

using vxtest::joinLines;

// The drawn grid of the home player's map in the current view, before trimming.
AscGrid drawnGrid(const Player& home, AscLetters& letters)
{
    // One view serves both steps: its side sets the size of the grid and its shift moves what is
    // plotted. It is taken at the time of the call, so a test that changes mapSize must do so
    // first.
    const AscView view = ascView();
    AscGrid grid = makeAscGrid(view.side);
    plotAscMap(grid, home, view, letters);
    return grid;
}

AscGrid drawnGrid(const Player& home)
{
    // The letters start empty on each call, so no owner keeps a letter from an earlier drawing.
    AscLetters letters;
    return drawnGrid(home, letters);
}

// A row of `width` blanks with `text` from `column` on.
std::string row(int width, int column, const std::string& text)
{
    // The row keeps its width only while column plus text length stays within it; a longer text
    // would lengthen the row. Text "123" at column 7 of 10 just fits.
    std::string r(static_cast<size_t>(width), ' ');
    r.replace(static_cast<size_t>(column), text.size(), text);
    return r;
}

using AscMap = TextMapTest;

TEST(AscGridShape, HasTwoRowsAndFourColumnsMoreThanTwiceTheSide)
{
    // Side 20 gives 2 * 20 + 2 = 42 rows of 2 * 20 + 4 = 44 columns. Side 0 still has the margin
    // of 2 rows and 4 columns, but a negative side gives no rows.
    EXPECT_EQ(makeAscGrid(20), AscGrid(42, std::string(44, ' ')));
    EXPECT_EQ(makeAscGrid(255), AscGrid(512, std::string(514, ' ')));
    EXPECT_EQ(makeAscGrid(0), AscGrid(2, std::string(4, ' ')));
    EXPECT_TRUE(makeAscGrid(-1).empty());
}

TEST_F(AscMap, WholeMapPlacesSymbolsAboveTheirNumbers)
{
    // kai becomes player 2, after the home player. Planet 13 at (5, 1) has its symbol in row 2 *
    // (5 - 1) = 8, column 8, and its number from column 7 of row 9. Planet 1 stands in column 0,
    // so trimming takes nothing from the left.
    makeGame(5, {"kai"});
    plot(1, 1, 5, psOwn, 1);
    plot(2, 3, 3, psNeutral);
    plot(13, 5, 1, psEnemy, 2);
    const std::string expected = joinLines({
                                     "*",
                                     "1",
                                     "",
                                     "",
                                     "    @",
                                     "   2",
                                     "",
                                     "",
                                     "        k",
                                     "       13",
                                 }) +
                                 legendOf(false, false, "k: kai\n");
    EXPECT_EQ(formatAscMap(*home), expected);
}

TEST_F(AscMap, EmptyMapIsTheLegendAlone)
{
    EXPECT_EQ(formatAscMap(*home), legendOf(false, false));
    // A plot entry of unknown position draws nothing either.
    plot(4, 0, 3, psNeutral);
    // Position (3, 0) would fall in row 2 * (5 - 0) = 10, which is inside the 12 rows, so the
    // entry must be skipped for its 0 and not merely cut at the edge.
    plot(5, 3, 0, psNeutral);
    EXPECT_EQ(formatAscMap(*home), legendOf(false, false));
}

TEST_F(AscMap, NumberStartsOneColumnLeftOfTheSymbolButNeverLeftOfColumnZero)
{
    // 45 at x = 2 has its symbol in column 2 and its number from column 1. 123 at x = 1 would
    // start at column -1 and is moved to 0. The last two rows stay blank, because y = 1 ends in
    // row 5.
    makeGame(3);
    plot(123, 1, 1, psNeutral);
    plot(45, 2, 2, psNeutral);
    plot(6, 3, 3, psNeutral);
    const AscGrid expected = {
        row(10, 4, "@"), row(10, 3, "6"),   row(10, 2, "@"), row(10, 1, "45"),
        row(10, 0, "@"), row(10, 0, "123"), row(10, 0, ""),  row(10, 0, ""),
    };
    EXPECT_EQ(drawnGrid(*home), expected);
}

TEST_F(AscMap, LaterPlanetWinsTheColumnsWhereNumbersOverlap)
{
    // Planets in neighbouring columns of the row y = 1 (symbol row 8, number row 9), in plot-list
    // order: a left number overlaps its right neighbour's from three characters on, or from two
    // when the left planet stands at x = 1.
    struct Case {
        int left, right;  // planet numbers, the left one first in the list
        int x;            // the left planet's column; the right one stands at x + 1
        bool rightFirst;  // the right planet comes first in the list
        std::string numbers;
    } cases[] = {
        {123, 9, 3, false, "129"}, {123, 9, 3, true, "123"},        {12, 3, 3, false, "123"},
        {45, 7, 1, false, "47"},   {45, 7, 1, true, "45"},          {4, 5, 1, false, "45"},
        {7, 45, 1, false, "745"},  {-32768, 1, 2, false, "-31768"},
    };
    for (const Case& c : cases) {
        clearPlotList(home->plotList);
        if (c.rightFirst) plot(c.right, c.x + 1, 1, psNeutral);
        plot(c.left, c.x, 1, psNeutral);
        if (!c.rightFirst) plot(c.right, c.x + 1, 1, psNeutral);
        const AscGrid grid = drawnGrid(*home);
        // For 123 at x = 3 the number covers columns 3 to 5, and the 9 of its neighbour belongs in
        // column 5. Whichever is drawn later keeps that column, giving "129" or "123".
        const int numberColumn = c.x == 1 ? 0 : 2 * (c.x - 1) - 1;
        EXPECT_EQ(grid[8], row(14, 2 * (c.x - 1), "@ @")) << c.left << " " << c.right;
        EXPECT_EQ(grid[9], row(14, numberColumn, c.numbers)) << c.left << " " << c.right;
    }
}

TEST(AscOwnerLetter, SecondOwnerOfALetterTakesItsCapitalAndTheThirdTheNextLetter)
{
    // The case of the name plays no part: the small letter is tried first, then its capital, then
    // the next letter. karl finds k and K taken and gets l; lars finds l and L taken and gets m.
    AscLetters letters;
    EXPECT_EQ(ownerLetter(letters, 4, "kai"), 'k');
    EXPECT_EQ(ownerLetter(letters, 2, "Kurt"), 'K');
    EXPECT_EQ(ownerLetter(letters, 3, "karl"), 'l');
    EXPECT_EQ(ownerLetter(letters, 5, "Lena"), 'L');
    EXPECT_EQ(ownerLetter(letters, 6, "lars"), 'm');
    // An owner keeps its letter and takes no second one.
    EXPECT_EQ(ownerLetter(letters, 2, "Kurt"), 'K');
    EXPECT_EQ(ownerLetter(letters, 7, "Mia"), 'M');
    // The tables hold owner numbers, not counts: owner 4 has k and owner 2 has K. playerLetter is
    // the reverse table, indexed by owner - 1, with 0 for an owner that has no letter.
    EXPECT_EQ(letters.lowerUsed['k' - 'a'], 4);
    EXPECT_EQ(letters.upperUsed['k' - 'a'], 2);
    EXPECT_EQ(letters.lowerUsed['l' - 'a'], 3);
    EXPECT_EQ(letters.playerLetter[1], 'K');
    EXPECT_EQ(letters.playerLetter[0], 0);
}

TEST(AscOwnerLetter, SearchStartsAtTheNamesFirstLetter)
{
    // Digits, blanks and other characters before the first plain letter are passed over, and a
    // name without such a letter starts the search at a.
    struct Case {
        const char* name;
        char letter;
    } cases[] = {
        {"3rd Wing", 'r'}, {"  Zora", 'z'},    {"42", 'a'},
        {"", 'a'},         {"\x94rsted", 'r'},  // a code-page letter is no letter of the search
    };
    for (const Case& c : cases) {
        AscLetters letters;
        EXPECT_EQ(ownerLetter(letters, 1, c.name), c.letter) << c.name;
    }
}

TEST(AscOwnerLetter, SearchWrapsFromZBackToA)
{
    AscLetters letters;
    EXPECT_EQ(ownerLetter(letters, 1, "zed"), 'z');
    EXPECT_EQ(ownerLetter(letters, 2, "Zack"), 'Z');
    // With z and Z taken the search goes on at a. Later zyx passes z, Z, a and A before it finds
    // b.
    EXPECT_EQ(ownerLetter(letters, 3, "zoe"), 'a');
    EXPECT_EQ(ownerLetter(letters, 4, "Anton"), 'A');
    EXPECT_EQ(ownerLetter(letters, 5, "zyx"), 'b');
}

TEST(AscOwnerLetter, FiftyOwnersOfOneLetterAllGetALetter)
{
    AscLetters letters;
    std::string seen;
    for (int owner = 1; owner <= maxPlayers; ++owner) {
        const char letter = ownerLetter(letters, owner, "yeti");
        ASSERT_NE(letter, 0) << owner;
        EXPECT_EQ(seen.find(letter), std::string::npos) << letter;
        seen += letter;
    }
    // Fifty owners use up 25 pairs of small and capital letters: y, z, then a to w. The last four
    // are therefore v, V, w and W, and x stays free.
    EXPECT_EQ(seen.substr(0, 6), "yYzZaA");
    EXPECT_EQ(seen.substr(46), "vVwW");
}

TEST(AscOwnerLetter, NoLetterWhenAllAreTakenOrTheOwnerHasNoEntry)
{
    AscLetters letters;
    // Owners outside 1 to maxPlayers have no entry in playerLetter, so they get 0 and claim
    // nothing, as the untouched entry of k shows.
    EXPECT_EQ(ownerLetter(letters, 0, "kai"), 0);
    EXPECT_EQ(ownerLetter(letters, maxPlayers + 1, "kai"), 0);
    EXPECT_EQ(letters.lowerUsed['k' - 'a'], 0);
    // With all letters held by a number that is no player's, the search has to end after one round
    // and return 0, leaving the owner's entry empty.
    letters.lowerUsed.fill(99);
    letters.upperUsed.fill(99);
    EXPECT_EQ(ownerLetter(letters, 3, "kai"), 0);
    EXPECT_EQ(letters.playerLetter[2], 0);
}

TEST_F(AscMap, LettersFollowThePlotListAndTheLegendThePlayerNumbers)
{
    makeGame(5, {"karl", "Kurt", "kai", "Olga"});
    plot(1, 1, 1, psEnemy, 4);  // kai
    plot(2, 2, 1, psEnemy, 3);  // Kurt
    plot(3, 3, 1, psEnemy, 2);  // karl
    plot(4, 4, 1, psEnemy, 4);  // kai again
    // Drawing hands out letters in plot order: kai gets k, Kurt K and karl l. The legend goes by
    // player number, so karl, player 2, comes first. Olga has no planet on the map and gets no
    // line.
    const std::string expected =
        joinLines({"k K l k", "12 3 4"}) + legendOf(false, false, "l: karl\nK: Kurt\nk: kai\n");
    EXPECT_EQ(formatAscMap(*home), expected);
}

TEST_F(AscMap, OwnerAndStatusChooseTheSymbol)
{
    makeGame(10, {"Tomas", "Mira"});
    // Owner 3 from the planet data when the entry's owner is 0.
    MapPlanet* known = plot(10, 1, 1, psEnemy, 0);
    known->planetData = game->addPlanet(1, 10, 1, 1, 3);
    plot(11, 2, 1, psOwn, 1);      // own
    plot(12, 3, 1, psOwn, 2);      // own on Tomas's map: an enemy planet here
    plot(13, 4, 1, psNeutral, 2);  // neutral, whatever the owner
    plot(14, 5, 1, psUnknown, 0);  // unknown
    plot(15, 6, 1, 3, 2);          // any other status
    plot(16, 7, 1, 0xFFFF, 2);     // any other status
    plot(17, 8, 1, psEnemy, 0);    // no owner
    plot(18, 9, 1, psEnemy, 4);    // owner beyond nplayers
    plot(19, 10, 1, psEnemy, -1);  // owner outside every table
    AscLetters letters;
    // The same letters go from the drawing to the legend, which can only list what the drawing
    // recorded. Row 18 is the symbol row of y = 1 at side 10.
    const AscGrid grid = drawnGrid(*home, letters);
    EXPECT_EQ(grid[18], row(24, 0, "m * t @ ? ? ? ^ ^ ^"));
    EXPECT_TRUE(letters.unknownOwner);
    EXPECT_EQ(ascLegend(letters), legendOf(false, true, "t: Tomas\nm: Mira\n"));
}

TEST_F(AscMap, EmptyPlayerSlotIsAnUnknownOwner)
{
    makeGame(5, {"Tomas"});
    // Number 2 is still within the player count, but without a player there is no name to choose a
    // letter by, so the planet gets the caret.
    gameBase.players[1].reset();
    plot(7, 2, 2, psEnemy, 2);
    EXPECT_EQ(formatAscMap(*home), joinLines({" ^", "7"}) + legendOf(false, true));
}

TEST_F(AscMap, UnknownOwnerLineOnlyWhenACaretIsDrawn)
{
    struct Case {
        int x, y;
        int plotStatusOption;
        bool drawn;
    } cases[] = {
        {3, 3, 1, true},    // drawn
        {3, 0, 1, false},   // position unknown: skipped
        {3, 7, 1, false},   // above the grid: not drawn
        {-1, 3, 1, false},  // left of the grid: not drawn
        {3, 3, 0, false},   // -x: drawn as "?"
    };
    for (const Case& c : cases) {
        clearPlotList(home->plotList);
        plotStatus = c.plotStatusOption;
        plot(9, c.x, c.y, psEnemy, 0);
        const std::string map = formatAscMap(*home);
        EXPECT_EQ(map.find("^: feindliche Planeten\n") != std::string::npos, c.drawn)
            << c.x << " " << c.y << " " << c.plotStatusOption;
        // This search covers the map as well as the legend, so a caret drawn without its legend
        // line is caught too.
        EXPECT_EQ(map.find('^') != std::string::npos, c.drawn);
    }
}

TEST_F(AscMap, PlanetOutsideTheGridTakesNoLetter)
{
    makeGame(5, {"Tomas", "Olga"});
    // Its row would be 2 * (5 - 9) = -8. If a letter were claimed before the cell is checked, the
    // legend would name Tomas without a planet of his on the map.
    plot(1, 2, 9, psEnemy, 2);  // above the grid
    plot(2, 2, 2, psEnemy, 3);
    EXPECT_EQ(formatAscMap(*home), joinLines({" o", "2"}) + legendOf(false, false, "o: Olga\n"));
}

TEST_F(AscMap, WithoutPlanetInformationEveryPlanetIsAQuestionMark)
{
    makeGame(5, {"Tomas"});
    // This setting outranks status and owner: even the own planet becomes "?", no letter is
    // claimed and no caret line appears.
    plotStatus = 0;
    plot(1, 1, 2, psOwn, 1);
    plot(2, 2, 2, psNeutral);
    plot(3, 3, 2, psEnemy, 2);
    plot(4, 4, 2, psEnemy, 0);
    EXPECT_EQ(formatAscMap(*home), joinLines({"? ? ? ?", "12 3 4"}) + legendOf(false, false));
}

TEST_F(AscMap, BoundariesAreDrawnOnlyWithTheirOptionAndPlanetsGoOverThem)
{
    plot(7, 2, 4, psNeutral);
    home->limes = {
        {0, 1.0, 4.0, 0}, {0, 4.0, 4.0, 0}, {0, 4.0, 2.0, 0}, {0, 1.0, 1.0, 1}, {0, 1.0, 1.0, 1}};
    EXPECT_EQ(formatAscMap(*home), joinLines({" @", "7"}) + legendOf(false, false));
    optBoundaries = 1;
    const std::string expected = joinLines({
                                     "  @",
                                     "+7+++++",
                                     "      +",
                                     "      +",
                                     "      +",
                                     "      +",
                                     "",
                                     "+",
                                 }) +
                                 legendOf(true, false);
    EXPECT_EQ(formatAscMap(*home), expected);
}

TEST_F(AscMap, TrimmingCutsTheSameColumnsOfEveryRow)
{
    makeGame(10);
    // Its symbol is in column 6 and its number in column 5, the leftmost mark of the grid, so five
    // columns go from every row.
    plot(7, 4, 8, psNeutral);
    plot(8, 6, 6, psNeutral);
    plot(123, 5, 3, psNeutral);
    // Columns 0 to 4 and the rows above 4 and below 15 are blank in the grid.
    const std::string expected = joinLines({
                                     " @",
                                     "7",
                                     "",
                                     "",
                                     "     @",
                                     "    8",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "   @",
                                     "  123",
                                 }) +
                                 legendOf(false, false);
    EXPECT_EQ(formatAscMap(*home), expected);
}

TEST(AscTrim, BlankGridGivesNoRows)
{
    EXPECT_TRUE(trimAscGrid(makeAscGrid(4)).empty());
    EXPECT_TRUE(trimAscGrid(AscGrid()).empty());
}

TEST(AscTrim, MarksDecideTheIndentationAndTheRowsKept)
{
    const AscGrid grid = {"      ", "   +  ", "      ", " 12   ", "      "};
    // Blank rows go only at the top and bottom; the one between the marks stays as an empty
    // string. Column 1 is the first in use, and blanks at the end of a row are dropped.
    EXPECT_EQ(trimAscGrid(grid), (std::vector<std::string>{"  +", "", "12"}));
}

TEST_F(AscMap, FullViewDrawsTheWholeUniverseWhateverMapSizeSays)
{
    // Only sizes from 1 to one less than the universe's side zoom. Zero, negative and larger sizes
    // fall back to the full side with no shift.
    struct Case {
        int16_t mapSize;
        AscView view;
    } cases[] = {{0, {5, 0}}, {5, {5, 0}}, {-3, {5, 0}}, {9, {5, 0}}, {4, {4, 1}}, {1, {1, 1}}};
    for (const Case& c : cases) {
        mapSize = c.mapSize;
        const AscView view = ascView();
        EXPECT_EQ(view.side, c.view.side) << c.mapSize;
        EXPECT_EQ(view.shift, c.view.shift) << c.mapSize;
    }
}

TEST_F(AscMap, ZoomedViewDrawsTheBoxOneCellFurtherRightAndUp)
{
    makeGame(10);
    mapSize = 3;
    // Zoomed positions count from 0, so (0, 0) is a real place here, not an unknown one. The shift
    // of 1 brings it to column 0 and symbol row 2 * (3 - 1) = 4.
    plot(1, 0, 0, psNeutral);
    plot(2, 2, 2, psNeutral);
    plot(3, 1, 0, psNeutral);
    home->limes = {{0, 0.0, 2.0, 0}, {0, 1.0, 2.0, 0}};
    optBoundaries = 1;
    const AscGrid expected = {
        row(10, 4, "@"),   row(10, 0, "+++2"), row(10, 0, ""), row(10, 0, ""),
        row(10, 0, "@ @"), row(10, 0, "13"),   row(10, 0, ""), row(10, 0, ""),
    };
    EXPECT_EQ(drawnGrid(*home), expected);
}

TEST_F(AscMap, ZoomOfThePipelineKeepsEveryPlanetOfTheBox)
{
    makeGame(50);
    plot(1, 10, 10, psNeutral);
    plot(2, 20, 14, psNeutral);
    plot(3, 15, 12, psNeutral);
    optQuiet = 1;
    // The planets span x from 10 to 20, which is 11 cells. Planet 2 is 10 cells right of planet 1
    // and 4 above it, hence 20 columns and 8 rows away.
    ASSERT_EQ(zoomMap(home), 11);
    const std::string expected = joinLines({
                                     "                    @",
                                     "                   2",
                                     "",
                                     "",
                                     "          @",
                                     "         3",
                                     "",
                                     "",
                                     "@",
                                     "1",
                                 }) +
                                 legendOf(false, false);
    EXPECT_EQ(formatAscMap(*home), expected);
}

TEST_F(AscMap, CellsOutsideTheGridAreNotDrawnAndNumbersEndAtTheRow)
{
    makeGame(3);
    // x = 5 lies beyond the side of 3, but the four extra columns still hold it: 2 * (5 - 1) = 8.
    // Its number starts at column 7, leaving room for three characters.
    plot(12345, 5, 1, psNeutral);   // column 8 of 10: drawn, its number cut at the row's end
    plot(-32768, 5, 2, psNeutral);  // the longest number, cut to three characters
    plot(3, 6, 1, psNeutral);       // column 10: outside
    plot(4, 1, 4, psNeutral);       // row -2: outside
    plot(5, 1, -1, psNeutral);      // row 8: outside
    plot(6, -2, 2, psNeutral);      // column -6: outside
    plot(7, 1, 3, psNeutral);
    const AscGrid expected = {
        row(10, 0, "@"), row(10, 0, "7"),   row(10, 8, "@"), row(10, 7, "-32"),
        row(10, 8, "@"), row(10, 7, "123"), row(10, 0, ""),  row(10, 0, ""),
    };
    EXPECT_EQ(drawnGrid(*home), expected);
}

}  // namespace
