/*
 * Feeds small maps to parsePlayerMap and readPlayerMap and checks the status, planet count, plot
 * list and star date they leave behind. A map is a star date line, a universe size line, then one
 * line of number, x, y and status per planet. The fixture sets up gameBase and one player anew for
 * each test. Most tests hand text to the parser through parse(); the later ones write real files
 * and go through readPlayerMap. Plot list and star date carry over between the parses of one test,
 * so loops empty the list where its size matters.
 */
#include "playermap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "allocationlimit.h"
#include "playerdata.h"
#include "testsupport.h"

namespace {

using vxtest::MemoryFile;
using vxtest::noiseBytes;
using vxtest::readWholeFile;
using vxtest::ScratchDir;

const std::string mapName = "beta.map";

// Player 2 of a game of 50 planets in a universe of 30 cells, tech level 3 in area 1 (spy
// range 8), with a planet table and the star date 1200.
class PlayerMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameModel();
        gameBase.maxMapSize = 30;
        gameBase.maxPlanets = 50;
        gameBase.starDate = 1200;
        player.number = 2;
        player.techLevel[1] = 3;
        player.planetData.resize(50);
    }
    void TearDown() override { resetGameModel(); }

    // The stream lives only for this call, so what a test checks afterwards is what the parser
    // stored in player, count and gameBase. The default strict of 0 lets a map of another date
    // through with a warning.
    FileStatus parse(const std::string& text, int16_t strict = 0)
    {
        MemoryFile file(text);
        return parsePlayerMap(file.get(), &player, count, strict, mapName);
    }

    // findMapPlanet looks an entry up by its number and says nothing about its place, so tests of
    // the order need this walk over the entries.
    std::vector<int16_t> numbersInList() const
    {
        std::vector<int16_t> numbers;
        for (const auto& entry : player.plotList.entries) numbers.push_back(entry->number);
        return numbers;
    }

    Player player;
    // Starts at -1, a value no parse should leave: a count of 0 after a failed first parse must
    // have been written by the parser.
    int count = -1;
};

}  // namespace

// The fourth number is the status: 0 unknown, 1 neutral, 2 own, 4 enemy. Only the own planet gets
// a spy range (8 for tech level 3) and the player's number as owner; the enemy's owner stays 0
// because the file doesn't name it. Forts are not in the map, so they stay at -1.
TEST_F(PlayerMapTest, PlanetLinesMakeEntriesInTheOrderOfTheLines)
{
    ASSERT_EQ(parse("1200\n30\n7 3 4 1\n5 10 12 2\n9 30 1 4\n8 1 1 0\n"), fsOk);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(numbersInList(), (std::vector<int16_t>{7, 5, 9, 8}));

    struct Expected {
        int16_t number, x, y;
        uint16_t status;
        int16_t spyRange, owner;
    };
    const Expected expected[] = {
        {7, 3, 4, psNeutral, 0, 0},
        {5, 10, 12, psOwn, 8, 2},
        {9, 30, 1, psEnemy, 0, 0},
        {8, 1, 1, psUnknown, 0, 0},
    };
    for (const Expected& e : expected) {
        const MapPlanet* entry = findMapPlanet(&player, e.number);
        ASSERT_NE(entry, nullptr) << e.number;
        EXPECT_EQ(entry->x, e.x) << e.number;
        EXPECT_EQ(entry->y, e.y) << e.number;
        EXPECT_EQ(entry->status, e.status) << e.number;
        EXPECT_EQ(entry->spyRange, e.spyRange) << e.number;
        EXPECT_EQ(entry->owner, e.owner) << e.number;
        EXPECT_EQ(entry->forts, -1) << e.number;
    }
    EXPECT_EQ(gameBase.starDate, 1200);
}

TEST_F(PlayerMapTest, AMapOfTheGameBasesDateIsReadSilently)
{
    vxtest::StderrCapture captured;
    EXPECT_EQ(parse("1200\r\n30\r\n5 10 12 2\r\n"), fsOk);
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(count, 1);
}

TEST_F(PlayerMapTest, TheFirstMapSetsTheStarDate)
{
    // A star date of 0 means that no date is known yet, so the map's 1234 is taken over without a
    // warning.
    gameBase.starDate = 0;
    vxtest::StderrCapture captured;
    EXPECT_EQ(parse("1234\n30\n5 10 12 2\n"), fsOk);
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(gameBase.starDate, 1234);
}

// Without strict a differing date costs only a warning: both planets are read and gameBase keeps
// 1200.
TEST_F(PlayerMapTest, AMapOfAnotherDateWarnsAndIsReadInFull)
{
    vxtest::StderrCapture captured;
    EXPECT_EQ(parse("1199\n30\n5 10 12 2\n6 1 2 1\n"), fsOk);
    EXPECT_EQ(captured.text(), "warning: beta.map out of date (1199)\n");
    EXPECT_EQ(gameBase.starDate, 1200);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(player.plotList.size(), 2u);

    optQuiet = 1;
    captured.restart();
    // A negative date is still a number and so no format error; it differs from 1200, but optQuiet
    // holds the warning back.
    EXPECT_EQ(parse("-3\n30\n"), fsOk);
    EXPECT_EQ(captured.text(), "");
}

TEST_F(PlayerMapTest, StrictRefusesAnotherDateAndAddsNothing)
{
    EXPECT_EQ(parse("1199\n30\n5 10 12 2\n", 1), fsVersionMismatch);
    EXPECT_TRUE(player.plotList.empty());
    EXPECT_EQ(count, 0);

    // Under strict an unknown date of 0 is a mismatch too, and the map's date is not taken over as
    // it would be without strict.
    gameBase.starDate = 0;
    EXPECT_EQ(parse("1199\n30\n5 10 12 2\n", 1), fsVersionMismatch);
    EXPECT_EQ(gameBase.starDate, 0);
    EXPECT_TRUE(player.plotList.empty());

    // With equal dates the same text passes, which shows that the date alone caused the two
    // refusals.
    gameBase.starDate = 1199;
    EXPECT_EQ(parse("1199\n30\n5 10 12 2\n", 1), fsOk);
    EXPECT_EQ(player.plotList.size(), 1u);
}

TEST_F(PlayerMapTest, TheUniverseSizeMustEqualTheGameBases)
{
    struct Case {
        const char* line;
        FileStatus expected;
    };
    // Text behind the number is ignored, but a line that doesn't begin with a number is a format
    // error, not a mismatch. 286 is 30 + 256, so a comparison of the low 8 bits alone would
    // wrongly accept it.
    const Case cases[] = {
        {"30", fsOk},
        {"  30 Felder", fsOk},
        {"31", fsVersionMismatch},
        {"286", fsVersionMismatch},
        {"-30", fsVersionMismatch},
        {"x30", fsFormatError},
        {"", fsFormatError},
    };
    for (const Case& c : cases) {
        player.plotList = PlotList();
        EXPECT_EQ(parse("1200\n" + std::string(c.line) + "\n5 10 12 2\n"), c.expected) << c.line;
        EXPECT_EQ(player.plotList.size(), c.expected == fsOk ? 1u : 0u) << c.line;
    }
}

TEST_F(PlayerMapTest, TheTwoHeaderLinesAreNeeded)
{
    struct Case {
        const char* text;
        FileStatus expected;
    };
    // A header line that isn't there is a read error; one that is there without a leading number
    // is a format error. The last line needs no line end, so "1200\n30" is a complete map without
    // planets.
    const Case cases[] = {
        {"1200\n30\n", fsOk},
        {"1200\n30", fsOk},
        {"", fsReadError},
        {"1200\n", fsReadError},
        {"1200", fsReadError},
        {"\n30\n", fsFormatError},
        {"date 1200\n30\n", fsFormatError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.text), c.expected) << c.text;
        EXPECT_EQ(count, 0) << c.text;
    }
}

// The count tells how many planet lines were taken before the failure. In the second case "6 1 2"
// lacks its status, so parsing ends with count 1 and the good line of planet 7 is never reached. A
// line end that closes the last planet line is fine, but one more makes an empty line and an
// error.
TEST_F(PlayerMapTest, APlanetLineNeedsFourNumbersAndAnEmptyLineIsAFormatError)
{
    struct Case {
        const char* text;
        FileStatus expected;
        int count;
    };
    const Case cases[] = {
        {"1200\n30\n5 10 12 2\n\n", fsFormatError, 1},
        {"1200\n30\n5 10 12 2\n6 1 2\n7 1 1 1\n", fsFormatError, 1},
        {"1200\n30\n\n5 10 12 2\n", fsFormatError, 0},
        {"1200\n30\n5 10 x 2\n", fsFormatError, 0},
        {"1200\n30\n5 10 12 2\n \t\n", fsFormatError, 1},
        {"1200\n30\n5 10 12 2 99 Zusatz\n", fsOk, 1},
        {"1200\n30\n5,10,12,2\n", fsFormatError, 0},
    };
    for (const Case& c : cases) {
        player.plotList = PlotList();
        EXPECT_EQ(parse(c.text), c.expected) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
        // The planets before the failure stay in the plot list.
        EXPECT_EQ(player.plotList.size(), static_cast<size_t>(c.count)) << c.text;
    }
}

// The count goes by lines and the plot list by planets: three lines give count 3 but two entries,
// and planet 5 keeps its first place. Turning from own to enemy takes the spy range back from 8 to
// 0.
TEST_F(PlayerMapTest, ALaterLineForThePlanetReplacesTheValuesInPlace)
{
    ASSERT_EQ(parse("1200\n30\n5 10 12 2\n6 1 1 1\n5 20 22 4\n"), fsOk);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(numbersInList(), (std::vector<int16_t>{5, 6}));
    const MapPlanet* entry = findMapPlanet(&player, 5);
    EXPECT_EQ(entry->x, 20);
    EXPECT_EQ(entry->y, 22);
    EXPECT_EQ(entry->status, psEnemy);
    EXPECT_EQ(entry->spyRange, 0);
    EXPECT_EQ(entry->owner, 2);  // left from the own line before
}

// Planets 11 and 12 have owners in the planet table before the map is read. The status in the file
// still wins, while the entry stays linked to its planet data.
TEST_F(PlayerMapTest, TheFilesStatusReplacesTheDerivedOne)
{
    uint16_t isNew = 0;
    PlanetData* own = getPlanetData(&player, 11, &isNew);
    own->owner = 2;
    PlanetData* enemy = getPlanetData(&player, 12, &isNew);
    enemy->owner = 3;
    enemy->x = 4;
    enemy->y = 5;
    ASSERT_EQ(parse("1200\n30\n11 7 7 1\n12 4 5 0\n"), fsOk);
    const MapPlanet* ownEntry = findMapPlanet(&player, 11);
    EXPECT_EQ(ownEntry->status, psNeutral);
    EXPECT_EQ(ownEntry->spyRange, 0);
    EXPECT_EQ(ownEntry->owner, 2);  // the derived owner is left as it was
    EXPECT_EQ(ownEntry->planetData, own);
    const MapPlanet* enemyEntry = findMapPlanet(&player, 12);
    EXPECT_EQ(enemyEntry->status, psUnknown);
    EXPECT_EQ(enemyEntry->owner, 0);
    EXPECT_EQ(enemyEntry->planetData, enemy);
}

TEST_F(PlayerMapTest, NumbersAreKeptAsReadWithoutRangeTests)
{
    ASSERT_EQ(parse("1200\n30\n5 10 12 3\n0 1 1 2\n51 -1 300 7\n-4 65535 0 65535\n"), fsOk);
    EXPECT_EQ(count, 4);
    // Status 3 is none of the four values used above; it is stored as it is and gives no spy
    // range.
    const MapPlanet* odd = findMapPlanet(&player, 5);
    EXPECT_EQ(odd->status, 3);
    EXPECT_EQ(odd->spyRange, 0);

    // Planet 0 can't have a place in the table of planets 1 to 50, yet it gets an entry, and its
    // own status alone is enough for the spy range of 8.
    const MapPlanet* zero = findMapPlanet(&player, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->planetData, nullptr);
    EXPECT_EQ(zero->status, psOwn);
    EXPECT_EQ(zero->spyRange, 8);

    const MapPlanet* beyond = findMapPlanet(&player, 51);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->planetData, nullptr);
    EXPECT_EQ(beyond->x, -1);
    EXPECT_EQ(beyond->y, 300);
    EXPECT_EQ(beyond->status, 7);

    // 16-bit values: 65535 reads as -1.
    const MapPlanet* negative = findMapPlanet(&player, -4);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->x, -1);
    EXPECT_EQ(negative->status, 0xFFFF);
}

TEST_F(PlayerMapTest, SpyRangeOfAnOwnPlanetComesFromTechLevelOne)
{
    struct Case {
        int16_t level, range;
    };
    // Levels outside 0 to 9 take the nearest end of the table.
    const Case cases[] = {{0, 5}, {3, 8}, {4, 10}, {9, 28}, {10, 28}, {-1, 5}, {32767, 28}};
    for (const Case& c : cases) {
        player.plotList = PlotList();
        // The range is worked out while the line is read, so the level must be set before the
        // parse; a later change wouldn't reach the entry.
        player.techLevel[1] = c.level;
        ASSERT_EQ(parse("1200\n30\n5 10 12 2\n"), fsOk);
        EXPECT_EQ(player.plotList.entries[0]->spyRange, c.range) << c.level;
    }
}

TEST_F(PlayerMapTest, APlayerWithoutPlanetTableGetsEntriesWithoutPlanetData)
{
    player.planetData.clear();
    ASSERT_EQ(parse("1200\n30\n5 10 12 2\n"), fsOk);
    ASSERT_EQ(player.plotList.size(), 1u);
    EXPECT_EQ(player.plotList.entries[0]->planetData, nullptr);
    EXPECT_EQ(player.plotList.entries[0]->owner, 2);
}

// The date is stored before the size line is compared: 1300 replaces the 0, then 31 fails against
// 30, and nothing puts the old date back.
TEST_F(PlayerMapTest, AFailedReadKeepsTheStarDateItSet)
{
    gameBase.starDate = 0;
    EXPECT_EQ(parse("1300\n31\n"), fsVersionMismatch);
    EXPECT_EQ(gameBase.starDate, 1300);
}

TEST_F(PlayerMapTest, ReadPlayerMapOpensTheStemAndReportsProgress)
{
    ScratchDir scratch;
    scratch.write("beta.map", "1200\n30\n5 10 12 2\n6 1 1 1\n");
    const std::string stem = scratch / "beta";
    optVerbose = 1;
    vxtest::StderrCapture captured;
    EXPECT_EQ(readPlayerMap(&player, stem, 0), fsOk);
    EXPECT_EQ(captured.text(), "reading " + stem + ".map ... found 2 planets\n");
    EXPECT_EQ(player.plotList.size(), 2u);

    // The progress line is finished also when the parse fails, and the warning names the file.
    scratch.write("gamma.map", "1201\n30\n7 1 1 1\n\n");
    // The date warning falls into the middle of the open progress line. The count after it is 1,
    // for planet 7 was taken before the empty line ended the parse.
    const std::string gamma = scratch / "gamma";
    captured.restart();
    EXPECT_EQ(readPlayerMap(&player, gamma, 0), fsFormatError);
    EXPECT_EQ(captured.text(), "reading " + gamma + ".map ... warning: " + gamma +
                                   ".map out of date (1201)\nfound 1 planets\n");

    scratch.write("empty.map", "1200\n30\n");
    captured.restart();
    EXPECT_EQ(readPlayerMap(&player, scratch / "empty", 0), fsOk);
    EXPECT_EQ(captured.text(), "reading " + (scratch / "empty") + ".map ... found 0 planets\n");

    // A file that can't be opened leaves no progress line at all, even with optVerbose set. The
    // name of 520 characters is longer than common file systems allow.
    captured.restart();
    EXPECT_EQ(readPlayerMap(&player, scratch / "missing", 0), fsCannotOpen);
    EXPECT_EQ(readPlayerMap(&player, scratch / std::string(520, 'm'), 0), fsCannotOpen);
    EXPECT_EQ(captured.text(), "");
}

TEST_F(PlayerMapTest, ReadPlayerMapEndsTheProgressLineWhenMemoryRunsOut)
{
    // The plot list's index of planet 32000 needs a table of 32768 entries, which the limit
    // refuses: the container throws, and the program would end with "not enough memory".
    ScratchDir scratch;
    scratch.write("beta.map", "1200\n30\n1 1 1 1\n2 2 2 1\n32000 3 3 1\n4 4 4 1\n");
    const std::string stem = scratch / "beta";
    optVerbose = 1;
    vxtest::StderrCapture captured;
    {
        // The limit holds only within this block, so that the strings built for the check below
        // can be allocated again. The exception leaves readPlayerMap, but the progress line is
        // still ended; its count of 3 includes planet 32000, whose entry failed.
        const memorytest::AllocationLimit limit(128 * 1024);
        EXPECT_THROW(readPlayerMap(&player, stem, 0), std::bad_alloc);
    }
    EXPECT_EQ(captured.text(), "reading " + stem + ".map ... found 3 planets\n");
}

TEST_F(PlayerMapTest, ReadPlayerMapFindsAnUpperCaseName)
{
    ScratchDir scratch;
    scratch.write("BETA.MAP", "1200\r\n30\r\n5 10 12 2\r\n");
    EXPECT_EQ(readPlayerMap(&player, scratch / "beta", 0), fsOk);
    EXPECT_EQ(player.plotList.size(), 1u);
}

// 32767 is the largest planet number that fits in 16 bits. Odd planets are own in both table and
// file, even ones are neutral.
TEST_F(PlayerMapTest, AMapOfEveryPlanetReadsWhole)
{
    gameBase.maxPlanets = 32767;
    gameBase.maxMapSize = 255;
    player.planetData.resize(32767);
    uint16_t isNew = 0;
    // The counter is an int because an int16_t could never exceed 32767 and the loop wouldn't end.
    for (int n = 1; n <= 32767; n += 2)
        getPlanetData(&player, static_cast<int16_t>(n), &isNew)->owner = 2;

    std::string text = "1200\n255\n";
    // x runs from 1 to 255 and y grows by one every 255 planets. The last line is "32767 128 129
    // 2", since 32767 is 128 * 255 + 127.
    for (int n = 1; n <= 32767; ++n)
        text += std::to_string(n) + " " + std::to_string(n % 255 + 1) + " " +
                std::to_string(n / 255 + 1) + " " + std::to_string(n % 2 ? 2 : 1) + "\r\n";
    ScratchDir scratch;
    scratch.write("all.map", text);

    ASSERT_EQ(readPlayerMap(&player, scratch / "all", 0), fsOk);

    ASSERT_EQ(player.plotList.size(), 32767u);
    EXPECT_EQ(player.plotList.entries.front()->number, 1);
    EXPECT_EQ(player.plotList.entries.back()->number, 32767);
    const MapPlanet* last = findMapPlanet(&player, 32767);
    EXPECT_EQ(last->x, 32767 % 255 + 1);
    EXPECT_EQ(last->y, 32767 / 255 + 1);
    EXPECT_EQ(last->status, psOwn);
    EXPECT_EQ(last->planetData, player.planetData[32766]);
    EXPECT_EQ(findMapPlanet(&player, 32766)->status, psNeutral);
}

TEST_F(PlayerMapTest, ForeignAndDamagedFilesGiveAStatus)
{
    optQuiet = 1;
    const std::string gameBaseFile = readWholeFile(std::string(VX_FIXTURES) + "/rigel.vxk");
    EXPECT_EQ(parse(gameBaseFile), fsFormatError);

    // The length is given because a string made from the literal alone would end at the zero byte.
    // Only 5 and 10 stand before that byte, too few for a planet line.
    std::string zeroInLine("1200\n30\n5 10\0 12 2\n", 19);
    EXPECT_EQ(parse(zeroInLine), fsFormatError);

    // Noise is tried as a whole file and behind a good header, so that the header lines and the
    // planet lines both meet it.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        EXPECT_NE(parse(noiseBytes(seed, 3000)), fsOk) << seed;
        EXPECT_NE(parse("1200\n30\n" + noiseBytes(seed, 3000)), fsOk) << seed;
    }
}
