/*
 * Checks the game-base reader by parsing small text files built in memory and comparing both the
 * returned status and the fields left in a GameBase. Many cases start from one good game of 45
 * lines, swap or cut a line, and pass through parseLines and parseText to parseGameBase; the last
 * tests reach the same parser through readGameBase and files on disk. The reader stores line by
 * line, so several tests look at the fields after a failure, and values set before the read show
 * what it leaves alone. Planet and map entries also depend on the global gameBase, which is why
 * the fixture resets the model around each test.
 */
#include "gamebase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fileio.h"
#include "playerdata.h"
#include "testsupport.h"

namespace {

using vxtest::cutTo;
using vxtest::joinLines;
using vxtest::MemoryFile;
using vxtest::noiseBytes;
using vxtest::readWholeFile;
using vxtest::ScratchDir;
using vxtest::withByte;

// A small game in the writer's form: 3 players, 2 ship types. Line numbers (from 1) used below:
// 1 version, 2 game id, 3 own player, 4 home planet, 5 universe size, 6 planets, 7 maxTF,
// 8 players, 9-11 player lines, 12 ship-type count, 13-14 ship types, 15-26 cost table,
// 27-35 volume table, 36-45 tech-level table.
std::vector<std::string> goodLines()
{
    // The size label is split into two literals because a hex escape takes every hex digit that
    // follows: the "e" of the next piece would otherwise join \x9E.
    std::vector<std::string> lines = {
        "2.50  Ben\x94tigte VX-Kay Version",
        "RIGEL7  Kennung der VX-Runde",
        "2  Spielernummer",
        "17  Heimatplanet",
        "40  Gr\x94\x9E"
        "e des Universums",
        "120  Anzahl Planeten",
        "12  Maximale Anz. TF",
        "3  Anzahl Spieler",
        "Anna Vega",
        "Tomas  Tomas Kerr",
        "Mira Belloc",
        "2  Anzahl Schiffstypen",
        "10 20 30 100 50",
        "1 2 3 15 7",
    };
    // Twelve different values, so that a table filled from the wrong line or shifted by one shows
    // up in the comparison.
    for (int v : {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60})
        lines.push_back(std::to_string(v) + " Kosten");
    for (int v = 1; v <= 9; ++v) lines.push_back(std::to_string(v) + " Volumen");
    // The last value, 25600, needs more than eight bits, unlike the costs and volumes above: the
    // tech levels are kept as 16-bit numbers.
    for (int v : {0, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600})
        lines.push_back(std::to_string(v) + " Techlevel");
    return lines;
}

// The 14 lines of the initial list plus 12 costs, 9 volumes and 10 tech levels. The cut test
// relies on this number to recognise the last line.
constexpr size_t lineCount = 45;

FileStatus parseText(const std::string& text, GameBase& base)
{
    // The MemoryFile must outlive the parse, as the reader works on the stream it hands out.
    MemoryFile file(text);
    return parseGameBase(file.get(), base);
}

FileStatus parseLines(const std::vector<std::string>& lines, GameBase& base)
{
    return parseText(joinLines(lines), base);
}

// The good game with one line replaced (numbered from 1).
std::vector<std::string> withLine(size_t number, const std::string& text)
{
    std::vector<std::string> lines = goodLines();
    lines.at(number - 1) = text;
    return lines;
}

// GoogleTest builds a new fixture object for each test, so base starts out fresh; the global model
// does not, and has to be reset by hand on both sides of a test.
class GameBaseTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameModel(); }
    void TearDown() override { resetGameModel(); }
    GameBase base;
};

}  // namespace

// The plain success case, with the own player in the middle of the table: number 2 is entry 1, so
// a mix-up of number and index would give the planets to a neighbour.
TEST_F(GameBaseTest, AGoodFileFillsEveryField)
{
    ASSERT_EQ(parseLines(goodLines(), base), fsOk);

    EXPECT_EQ(base.versionMajor, 2);
    EXPECT_EQ(base.versionMinor, 50);
    EXPECT_EQ(base.gameId, "RIGEL7");
    EXPECT_EQ(base.ownPlayer, 2);
    EXPECT_EQ(base.maxMapSize, 40);
    EXPECT_EQ(base.maxPlanets, 120);
    EXPECT_EQ(base.maxTF, 12);
    EXPECT_EQ(base.nplayers, 3);
    EXPECT_EQ(base.nshiptypes, 2);
    // No line of the file holds a star date, so a new GameBase keeps its 0.
    EXPECT_EQ(base.starDate, 0);

    ASSERT_EQ(base.players.size(), 3u);
    const char* names[] = {"Anna Vega", "Tomas", "Mira Belloc"};
    // Only the second player line has two blanks in it, and so only that player gets a real name.
    const char* realNames[] = {"", "Tomas Kerr", ""};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(base.players[i], nullptr);
        EXPECT_EQ(base.players[i]->number, i + 1);
        EXPECT_EQ(base.players[i]->name, names[i]);
        EXPECT_EQ(base.players[i]->realName, realNames[i]);
    }
    const Player& own = *base.players[1];
    EXPECT_EQ(own.homePL, 17);
    ASSERT_EQ(own.planetData.size(), 120u);
    // The table is sized by the number of planets, but its slots stay empty: the game base tells
    // how many planets there are, not what is known of them.
    for (const auto& slot : own.planetData) EXPECT_EQ(slot, nullptr);
    // Only the own player gets a planet table and a home planet from the game base.
    EXPECT_TRUE(base.players[0]->planetData.empty());
    EXPECT_EQ(base.players[0]->homePL, 0);
    EXPECT_TRUE(base.players[2]->planetData.empty());

    const uint8_t cost[12] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    const uint8_t volume[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const int16_t tech[10] = {0, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(base.costTable[i], cost[i]) << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(base.volumeTable[i], volume[i]) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(base.techLevelTable[i], tech[i]) << i;
}

// A ship-type line gives only level 0 of cost and value; levels 1 to 9 are derived. The cost drops
// by a tenth of level 0 per level, 100 to 90 and on to 10. The value grows by 2, then 3, then 4
// and so on, whatever the cost: 50, 52, 55, 59 up to 104.
TEST_F(GameBaseTest, ShipTypesDeriveCostsAndValuesOfLevelsOneToNine)
{
    std::vector<std::string> lines = goodLines();
    lines[11] = "4  Anzahl Schiffstypen";
    // Entry 14 is the first cost line, so the two extra types go in right behind the two of the
    // good game and become numbers 3 and 4.
    lines.insert(lines.begin() + 14, {"7 8 9 32767 32760", "0 0 0 -15 0"});
    ASSERT_EQ(parseLines(lines, base), fsOk);
    ASSERT_EQ(base.nshiptypes, 4);

    struct Expected {
        int16_t base1, base2, base3;
        std::array<int16_t, 10> cost, value;
    };
    // The cost rows fix the rounding of the reduction. For 15 at level 1 the reduction 1.5 counts
    // as 1 and leaves 14; for 32767 it is 3276.7, counts as 3277 and leaves 29490. For -15 at
    // level 2 the reduction of -3 counts as -2 and leaves -13. The third value row wraps at level
    // 3: 32760 + 9 is 32769, stored as -32767.
    const Expected expected[] = {
        {10,
         20,
         30,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         {50, 52, 55, 59, 64, 70, 77, 85, 94, 104}},
        {1, 2, 3, {15, 14, 12, 11, 9, 8, 6, 5, 3, 2}, {7, 9, 12, 16, 21, 27, 34, 42, 51, 61}},
        // The cost steps need 32 bits (32767 * 9 * 10); the value wraps in 16 bits.
        {7,
         8,
         9,
         {32767, 29490, 26214, 22937, 19660, 16384, 13107, 9830, 6553, 3277},
         {32760, 32762, 32765, -32767, -32762, -32756, -32749, -32741, -32732, -32722}},
        // Divisions truncate toward zero.
        {0,
         0,
         0,
         {-15, -14, -13, -11, -10, -8, -7, -5, -4, -2},
         {0, 2, 5, 9, 14, 20, 27, 35, 44, 54}},
    };
    for (int t = 0; t < 4; ++t) {
        const ShipType* type = findShipType(base, t + 1);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->base1, expected[t].base1);
        EXPECT_EQ(type->base2, expected[t].base2);
        EXPECT_EQ(type->base3, expected[t].base3);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(type->cost[k], expected[t].cost[k]) << "type " << t + 1 << " level " << k;
            EXPECT_EQ(type->value[k], expected[t].value[k]) << "type " << t + 1 << " level " << k;
        }
    }
    // Ship types are numbered from 1, so with four types both 0 and 5 lie outside and the lookup
    // gives null.
    EXPECT_EQ(findShipType(base, 0), nullptr);
    EXPECT_EQ(findShipType(base, 5), nullptr);
}

// Versions from 2.41 to 2.50 are accepted here, and the minor part is a whole number, not a
// decimal fraction: "2.5" is minor 5 and too old. A line of the wrong form is a format error, a
// well-formed one out of range a version mismatch.
TEST_F(GameBaseTest, VersionLineIsTwoUnsignedPartsAroundAPoint)
{
    struct Case {
        const char* line;
        FileStatus expected;
        int16_t major, minor;
    };
    // Blanks may stand before the major number and after the point but not before the point. A
    // missing major number counts as 0 if the point is there, as in ".50". For 258 the low byte is
    // 258 - 256 = 2, so that line passes as 2.50.
    const Case cases[] = {
        {"2.41  Version", fsOk, 2, 41},
        {"2.50", fsOk, 2, 50},
        {"2. 50", fsOk, 2, 50},
        {" \t2.\t45x", fsOk, 2, 45},
        {"258.50", fsOk, 2, 50},  // each part keeps its low 8 bits
        {"2.40", fsVersionMismatch, 2, 40},
        {"2.51", fsVersionMismatch, 2, 51},
        {"2.5", fsVersionMismatch, 2, 5},
        {".50", fsVersionMismatch, 0, 50},
        {"3.0", fsVersionMismatch, 3, 0},
        {"2,50", fsFormatError, 2, 0},
        {"x2.50", fsFormatError, 0, 0},
        {"2 .50", fsFormatError, 2, 0},
        {"", fsFormatError, 0, 0},
        {"-2.50", fsFormatError, 0, 0},
    };
    // The parts are compared after a refusal too: they are stored as they are read, so "2,50"
    // leaves major 2 behind although the line fails.
    for (const Case& c : cases) {
        GameBase fresh;
        EXPECT_EQ(parseLines(withLine(1, c.line), fresh), c.expected) << c.line;
        EXPECT_EQ(fresh.versionMajor, c.major) << c.line;
        EXPECT_EQ(fresh.versionMinor, c.minor) << c.line;
    }
}

// Blanks and tabs both end the word and are skipped in front of it. A line without a word is no
// error: the read goes on and the earlier id stays.
TEST_F(GameBaseTest, GameIdIsTheFirstWordCutToTwentyCharacters)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"RIGEL7  Kennung der VX-Runde", "RIGEL7"},
        {" \tX-9\tlabel", "X-9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ  Kennung", "ABCDEFGHIJKLMNOPQRST"},
        {"", "OLD"},
        {"   ", "OLD"},
    };
    for (const Case& c : cases) {
        GameBase fresh;
        // Set beforehand so that an id left alone can be told from one emptied by the reader.
        fresh.gameId = "OLD";
        EXPECT_EQ(parseLines(withLine(2, c.line), fresh), fsOk) << c.line;
        EXPECT_EQ(fresh.gameId, c.expected) << c.line;
    }
}

// One blank belongs to the name; two or more end it, and the real name starts at the next
// character that is no blank. Names are cut to 20 characters and real names to 25.
TEST_F(GameBaseTest, PlayerLineSplitsNameAndRealNameAtTwoBlanks)
{
    struct Case {
        std::string line;
        std::string name, realName;
    };
    // "Alpha  " and "Alpha" differ: two blanks with nothing behind them empty the real name, while
    // a line without them leaves the earlier one. A carriage return ends the line's text, so the
    // two blanks behind it in the \r case do not count.
    const Case cases[] = {
        {"Alpha  Beta Gamma", "Alpha", "Beta Gamma"},
        {"Alpha Beta", "Alpha Beta", "kept"},
        {"Alpha   Beta", "Alpha", "Beta"},
        {"  Alpha", "", "Alpha"},
        {"", "", "kept"},
        {"Alpha  ", "Alpha", ""},
        {"Alpha\tBeta", "Alpha\tBeta", "kept"},
        {"Alpha\rBeta  Gamma", "Alpha", "kept"},
        {std::string(25, 'n'), std::string(20, 'n'), "kept"},
        {"Alpha  " + std::string(30, 'r'), "Alpha", std::string(25, 'r')},
    };
    for (const Case& c : cases) {
        GameBase fresh;
        // A player record made before the read is reused by the reader, which is what lets "kept"
        // survive. The other two players are created by the read itself.
        fresh.players.push_back(std::make_unique<Player>());
        fresh.players[0]->realName = "kept";
        ASSERT_EQ(parseLines(withLine(9, c.line), fresh), fsOk) << c.line;
        EXPECT_EQ(fresh.players[0]->name, c.name) << c.line;
        EXPECT_EQ(fresh.players[0]->realName, c.realName) << c.line;
    }
}

// Values wrap instead of being refused. The 8-bit fields keep the low byte, 300 - 256 = 44, while
// a tech level keeps 16 bits with its sign. A plus sign is accepted.
TEST_F(GameBaseTest, NumbersAreSignedSixteenBitAndEightBitFieldsKeepTheLowByte)
{
    std::vector<std::string> lines = goodLines();
    lines[2] = "257  Spielernummer";  // player 1
    lines[4] = "300  Universe";       // 44
    lines[6] = "  +300 TF";           // 44
    lines[14] = "257 Kosten";         // 1
    lines[15] = "-1 Kosten";          // 255
    lines[26] = "511 Volumen";        // 255
    lines[35] = "-5 Techlevel";
    lines[36] = "70000 Techlevel";  // 70000 - 65536
    ASSERT_EQ(parseLines(lines, base), fsOk);
    EXPECT_EQ(base.ownPlayer, 1);
    // With own player 257 read as 1, the home planet and the planet table go to the first player
    // instead of the second.
    EXPECT_EQ(base.players[0]->homePL, 17);
    EXPECT_EQ(base.players[0]->planetData.size(), 120u);
    EXPECT_EQ(base.maxMapSize, 44);
    EXPECT_EQ(base.maxTF, 44);
    EXPECT_EQ(base.costTable[0], 1);
    // -1 in an unsigned byte is 255, the same as the low byte of 511 below.
    EXPECT_EQ(base.costTable[1], 255);
    EXPECT_EQ(base.volumeTable[0], 255);
    EXPECT_EQ(base.techLevelTable[0], -5);
    EXPECT_EQ(base.techLevelTable[1], 4464);
}

TEST_F(GameBaseTest, ANumericLineWithoutANumberIsAFormatError)
{
    // The single numbers of the head, then the first and last line of the cost table (15, 26), the
    // volume table (27, 35) and the tech levels (36, 45).
    const size_t numericLines[] = {3, 4, 5, 6, 7, 8, 12, 15, 26, 27, 35, 36, 45};
    for (size_t number : numericLines) {
        // The number has to come first on the line, and a sign must touch its digits: "- 5" is no
        // number, nor is the 5 behind a word.
        for (const char* text : {"x 12", "", "- 5", "Kosten 5"}) {
            GameBase fresh;
            EXPECT_EQ(parseLines(withLine(number, text), fresh), fsFormatError)
                << "line " << number << ": " << text;
        }
    }
}

// Fewer than five numbers, or a word among them, fail the line; whatever follows the fifth number
// is ignored.
TEST_F(GameBaseTest, AShipTypeLineNeedsFiveNumbers)
{
    EXPECT_EQ(parseLines(withLine(13, "10 20 30 100"), base), fsFormatError);
    GameBase other;
    EXPECT_EQ(parseLines(withLine(14, "1 2 3 x 7"), other), fsFormatError);
    GameBase more;
    ASSERT_EQ(parseLines(withLine(14, "1 2 3 15 7 99 Zusatz"), more), fsOk);
    EXPECT_EQ(more.shipTypes[1].value[0], 7);
}

TEST_F(GameBaseTest, AShortShipTypeLineKeepsTheNumbersReadBeforeTheGap)
{
    // Markers in fields the short line must not reach: base3 stands right at the gap, cost[1]
    // would be overwritten if the levels were derived.
    base.shipTypes[1].base3 = 55;
    base.shipTypes[1].cost[1] = 66;
    EXPECT_EQ(parseLines(withLine(14, "-4 9 x 15 7"), base), fsFormatError);
    const ShipType& type = base.shipTypes[1];
    EXPECT_EQ(type.base1, -4);
    EXPECT_EQ(type.base2, 9);
    EXPECT_EQ(type.base3, 55);
    EXPECT_EQ(type.cost[0], 0);
    EXPECT_EQ(type.value[0], 0);
    EXPECT_EQ(type.cost[1], 66);               // no levels derived from a short line
    EXPECT_EQ(base.shipTypes[0].cost[1], 90);  // the whole line before it
}

TEST_F(GameBaseTest, HomePlanetMustLieWithinThePlanets)
{
    struct Case {
        const char* home;
        const char* planets;
        FileStatus expected;
    };
    const Case cases[] = {
        {"1", "120", fsOk},           {"120", "120", fsOk},
        {"0", "120", fsFormatError},  {"121", "120", fsFormatError},
        {"-3", "120", fsFormatError}, {"1", "0", fsFormatError},
        {"1", "-5", fsFormatError},
    };
    for (const Case& c : cases) {
        GameBase fresh;
        // A value no case would store, so that a count written before the check would show.
        fresh.maxPlanets = 7;
        std::vector<std::string> lines = goodLines();
        lines[3] = c.home;
        lines[5] = c.planets;
        EXPECT_EQ(parseLines(lines, fresh), c.expected) << c.home << " of " << c.planets;
        // A refused home planet leaves the number of planets as it was.
        EXPECT_EQ(fresh.maxPlanets, c.expected == fsOk ? 120 : 7) << c.home << " of " << c.planets;
    }
}

TEST_F(GameBaseTest, AUniverseOfSizeZeroIsRefused)
{
    // The size is checked after it is cut to its low byte: 256 becomes 0 and is refused as well.
    for (const char* size : {"0", "256"}) {
        GameBase fresh;
        fresh.maxMapSize = 9;
        EXPECT_EQ(parseLines(withLine(5, size), fresh), fsFormatError) << size;
        EXPECT_EQ(fresh.maxMapSize, 9) << size;
        EXPECT_TRUE(fresh.players.empty()) << size;
    }
}

// The count is checked before the own player's number: own player 2 of 1 player reports the bad
// count, not the bad number. One player is too few and 51 are too many.
TEST_F(GameBaseTest, PlayerCountAndOwnPlayerAreChecked)
{
    struct Case {
        const char* own;
        const char* players;
        FileStatus expected;
        int16_t nplayers;
    };
    // Own player 256 has the low byte 0 and fails like a plain 0; 4 lies one past the three
    // players.
    const Case cases[] = {
        {"2", "1", fsBadPlayerCount, 1},
        {"2", "51", fsBadPlayerCount, 51},
        {"2", "-2", fsBadPlayerCount, -2},
        {"0", "3", fsBadPlayerNumber, 3},
        {"4", "3", fsBadPlayerNumber, 3},
        {"256", "3", fsBadPlayerNumber, 3},
        {"3", "3", fsOk, 3},
    };
    for (const Case& c : cases) {
        GameBase fresh;
        std::vector<std::string> lines = goodLines();
        lines[2] = c.own;
        lines[7] = c.players;
        EXPECT_EQ(parseLines(lines, fresh), c.expected) << c.own << " of " << c.players;
        // The number of players is stored even when it is refused; no table is made then.
        EXPECT_EQ(fresh.nplayers, c.nplayers);
        EXPECT_EQ(fresh.players.empty(), c.expected != fsOk) << c.own << " of " << c.players;
    }
}

// The upper limit itself. The three players of the good game and 47 more make 50, so the last
// record, number 50, holds the name "Player 47".
TEST_F(GameBaseTest, FiftyPlayersAreAccepted)
{
    std::vector<std::string> lines = goodLines();
    lines[7] = "50";
    std::vector<std::string> names;
    for (int i = 1; i <= 47; ++i) names.push_back("Player " + std::to_string(i));
    // Entry 11 is the ship-type count; inserting before it puts the new names right behind the
    // third player.
    lines.insert(lines.begin() + 11, names.begin(), names.end());
    ASSERT_EQ(parseLines(lines, base), fsOk);
    ASSERT_EQ(base.players.size(), 50u);
    EXPECT_EQ(base.players[49]->name, "Player 47");
    EXPECT_EQ(base.players[49]->number, 50);
}

TEST_F(GameBaseTest, ShipTypeCountIsAtMostThirtyNine)
{
    std::vector<std::string> none = goodLines();
    none[11] = "0  Anzahl Schiffstypen";
    // Both ship-type lines have to go with the count, or the reader would take them for the first
    // two cost lines.
    none.erase(none.begin() + 12, none.begin() + 14);
    ASSERT_EQ(parseLines(none, base), fsOk);
    EXPECT_EQ(base.nshiptypes, 0);
    // The first cost shows that the reader went straight from the count to the cost table.
    EXPECT_EQ(base.costTable[0], 5);
    EXPECT_EQ(findShipType(base, 1), nullptr);

    std::vector<std::string> full = goodLines();
    full[11] = "39";
    full.erase(full.begin() + 12, full.begin() + 14);
    // The highest accepted count, with one line for each type; number 39 must be found and 40 not.
    full.insert(full.begin() + 12, 39, "1 1 1 10 10");
    GameBase all;
    ASSERT_EQ(parseLines(full, all), fsOk);
    EXPECT_NE(findShipType(all, 39), nullptr);
    EXPECT_EQ(findShipType(all, 40), nullptr);

    // The count keeps its low 8 bits: 296 is 40, while 295 would be 39.
    for (const char* count : {"40", "296"}) {
        GameBase tooMany;
        EXPECT_EQ(parseLines(withLine(12, count), tooMany), fsTooManyShipTypes) << count;
        EXPECT_EQ(tooMany.nshiptypes, 40) << count;  // stored all the same
        // The refused count of 40 is in the field, yet type 40 is still not found: the lookup
        // cannot be led past the last type by the stored count alone.
        EXPECT_EQ(findShipType(tooMany, 40), nullptr);
    }
}

TEST_F(GameBaseTest, TheFileEndsAfterTheLastTechLevelLine)
{
    ASSERT_EQ(parseText(joinLines(goodLines(), "\n", false), base), fsOk);
    GameBase crlf;
    EXPECT_EQ(parseText(joinLines(goodLines(), "\r\n"), crlf), fsOk);
    // The carriage return must not end up in the name, which would otherwise differ from the one
    // read with plain line feeds.
    EXPECT_EQ(crlf.players[2]->name, "Mira Belloc");

    // Even an empty line or a single blank behind the last tech level fails the read. This catches
    // files with a longer table, whose first lines would fit.
    for (const char* extra : {"", " ", "0 Techlevel"}) {
        std::vector<std::string> lines = goodLines();
        lines.push_back(extra);
        GameBase fresh;
        EXPECT_EQ(parseLines(lines, fresh), fsFormatError) << "'" << extra << "'";
    }
}

// What the reader stores for each line of the good game (entry n - 1 for line n), printed: the
// fields the line sets, at the moment the line is read. The home planet and the own player's
// planet table are stored once the number of players is read, so they belong to line 8.
std::vector<std::string> storedByLine(const GameBase& base)
{
    std::vector<std::string> stored;
    auto add = [&stored](std::initializer_list<int> values) {
        // Numbers are printed as text, so that lines of different types can be kept in one vector
        // and a failed comparison shows readable values.
        std::string text;
        for (int v : values) text += std::to_string(v) + " ";
        stored.push_back(text);
    };
    add({base.versionMajor, base.versionMinor});
    stored.push_back(base.gameId);
    add({base.ownPlayer});
    add({});  // the home planet waits for the number of planets and of players
    add({base.maxMapSize});
    add({base.maxPlanets});
    add({base.maxTF});
    const size_t own = static_cast<size_t>(base.ownPlayer - 1);
    const Player* owner = own < base.players.size() ? base.players[own].get() : nullptr;
    // -1 stands for a missing owner, so that it differs from an owner with home planet 0 or an
    // empty planet table.
    add({base.nplayers, static_cast<int>(base.players.size()), owner ? owner->homePL : -1,
         owner ? static_cast<int>(owner->planetData.size()) : -1});
    for (size_t i = 0; i < 3; ++i) {
        const Player* p = i < base.players.size() ? base.players[i].get() : nullptr;
        stored.push_back(p ? p->name + "|" + p->realName : "|");
    }
    add({base.nshiptypes});
    // Only the two ship types of the good game are printed, all ten levels of each, since one line
    // sets them together.
    for (const ShipType& type : {base.shipTypes[0], base.shipTypes[1]}) {
        std::string text = std::to_string(type.base1) + " " + std::to_string(type.base2) + " " +
                           std::to_string(type.base3);
        for (int k = 0; k < 10; ++k)
            text += " " + std::to_string(type.cost[k]) + "/" + std::to_string(type.value[k]);
        stored.push_back(text);
    }
    for (uint8_t v : base.costTable) add({v});
    for (uint8_t v : base.volumeTable) add({v});
    for (int16_t v : base.techLevelTable) add({v});
    return stored;
}

// The good file cut at every byte, with either line end. A line the cut leaves out ends the read
// with fsReadError; a line it cuts short is read as it stands, and fails otherwise only where the
// table below says. Every line before the cut is stored, nothing behind it.
TEST_F(GameBaseTest, AFileCutAtAnyByteStoresTheLinesBeforeTheCut)
{
    // Cutting works on the same lines that are compared, so the expected values come from a full
    // read and need no second table.
    const std::vector<std::string> lines = goodLines();
    ASSERT_EQ(lines.size(), lineCount);
    struct CutLine {
        size_t line;                // numbered from 1
        size_t fromKept, upToKept;  // the bytes of it the cut keeps
        FileStatus status;
    };
    const CutLine cutLines[] = {
        {1, 1, 1, fsFormatError},                 // "2": no point after the major number
        {1, 2, 3, fsVersionMismatch},             // "2." and "2.5": the versions 2.00 and 2.05
        {6, 1, 2, fsFormatError},                 // 1 or 12 planets: the home planet 17 lies beyond
        {13, 1, 13, fsFormatError},               // a ship type of fewer than five numbers
        {14, 1, 9, fsFormatError},                // the same
        {lineCount, 1, std::string::npos, fsOk},  // the last line needs no line end
    };
    GameBase whole;
    ASSERT_EQ(parseLines(lines, whole), fsOk);
    const std::vector<std::string> good = storedByLine(whole);
    // A GameBase no line was read into: the expected state of the lines behind the cut.
    const std::vector<std::string> untouched = storedByLine(GameBase());

    for (const char* eol : {"\n", "\r\n"}) {
        const std::string text = joinLines(lines, eol);
        // The bound includes the full length, so the whole file is tried too. HasFailure ends the
        // loop at the first bad cut, as the later ones would mostly repeat the same message.
        for (size_t length = 0; length <= text.size() && !HasFailure(); ++length) {
            SCOPED_TRACE("cut to " + std::to_string(length) + " bytes, line end " +
                         std::to_string(std::strlen(eol)) + " bytes");
            const std::string cut = cutTo(text, length);
            // Counting the line feeds gives the line the cut falls in, and the last one marks its
            // start. A cut right behind a line feed belongs to the next line with 0 bytes kept,
            // which means that line is missing.
            const size_t lineStart = cut.rfind('\n') == std::string::npos ? 0 : cut.rfind('\n') + 1;
            const size_t line = static_cast<size_t>(std::count(cut.begin(), cut.end(), '\n')) + 1;
            const size_t kept = cut.size() - lineStart;
            FileStatus expected = fsReadError;
            if (length == text.size()) expected = fsOk;
            for (const CutLine& c : cutLines)
                if (c.line == line && kept >= c.fromKept && kept <= c.upToKept) expected = c.status;

            GameBase base;
            EXPECT_EQ(parseText(cut, base), expected)
                << "line " << line << ", " << kept << " bytes of it";
            const std::vector<std::string> stored = storedByLine(base);
            // The cut line itself is left out of both comparisons when part of it is there, since
            // it may hold a shorter number or name than the good game.
            for (size_t n = 1; n <= lineCount; ++n) {
                if (n < line) {
                    EXPECT_EQ(stored[n - 1], good[n - 1]) << "line " << n;
                } else if (n > line || kept == 0) {
                    EXPECT_EQ(stored[n - 1], untouched[n - 1]) << "line " << n;
                }
            }
            // A last line without its line end is read whole, whatever of it is left.
            if (line == lineCount && kept > 0) {
                // A cut to "256", for instance, must give 256 rather than an error or the old
                // value.
                EXPECT_EQ(base.techLevelTable[9], std::stoi(cut.substr(lineStart)));
            }
        }
    }
}

TEST_F(GameBaseTest, ALongLineIsTakenApartAndItsRestReadAsTheNextLine)
{
    // A player line of 256 characters: its last character is read as the next player's line.
    std::vector<std::string> lines = goodLines();
    // The reader takes at most 255 characters at a time: the 254 letters and the Y. The Z and the
    // line end are left over and count as a line of their own.
    lines[8] = std::string(254, 'a') + "YZ";
    // Tomas's line goes, since the leftover Z takes its place; with it the file would hold one
    // line too many and the ship-type count would be read from a name.
    lines.erase(lines.begin() + 9);
    ASSERT_EQ(parseLines(lines, base), fsOk);
    EXPECT_EQ(base.players[0]->name, std::string(20, 'a'));
    EXPECT_EQ(base.players[1]->name, "Z");
    EXPECT_EQ(base.players[2]->name, "Mira Belloc");

    // 254 characters still fit on one line.
    std::vector<std::string> fits = goodLines();
    // 2 + 252 characters are 254, and with the line end 255, just what is taken at once. One line
    // stays one line, and the rest of the file does not shift.
    fits[1] = "ID" + std::string(252, ' ');
    GameBase other;
    EXPECT_EQ(parseLines(fits, other), fsOk);
}

// A failed read is not rolled back: a caller that gets an error has a GameBase filled up to the
// failing line.
TEST_F(GameBaseTest, FieldsStoredBeforeAFailureStayStored)
{
    std::vector<std::string> lines = goodLines();
    lines[13] = "1 2";
    EXPECT_EQ(parseLines(lines, base), fsFormatError);
    EXPECT_EQ(base.gameId, "RIGEL7");
    EXPECT_EQ(base.maxPlanets, 120);
    EXPECT_EQ(base.nshiptypes, 2);
    // The first ship type was complete, so its levels were derived before the second one failed.
    EXPECT_EQ(base.shipTypes[0].cost[9], 10);
    ASSERT_EQ(base.players.size(), 3u);
    EXPECT_EQ(base.players[2]->name, "Mira Belloc");
}

// Players are updated in place, so pointers to them stay valid over a second read. Only what the
// file holds changes; the own player's planet table is the exception, as it is made anew and
// empty.
TEST_F(GameBaseTest, ASecondReadReusesThePlayersAndGivesTheOwnPlayerAnEmptyTable)
{
    ASSERT_EQ(parseLines(goodLines(), base), fsOk);
    Player* first = base.players[0].get();
    Player* own = base.players[1].get();
    first->fileBase = "anna";
    first->techLevel[1] = 4;
    // The first player gets no table from the game base, so it needs one here before a planet can
    // be created in it.
    first->planetData.resize(120);
    uint16_t isNew = 0;
    // getPlanetData is given a player but no GameBase. As this test reads into its own base, the
    // planet count of the global one has to be set separately.
    gameBase.maxPlanets = 120;
    ASSERT_NE(getPlanetData(first, 5, &isNew), nullptr);
    ASSERT_NE(getPlanetData(own, 7, &isNew), nullptr);
    own->fileBase = "tomas";
    own->nplanets = 1;
    base.starDate = 1201;
    base.anonymousScores[3] = 77;

    std::vector<std::string> lines = goodLines();
    lines[3] = "33";
    // This line brings a real name where there was none, and the next drops one. The first is
    // stored; the second leaves the old real name in place.
    lines[8] = "Anna  Anna Vega";
    lines[9] = "Tomas T.";
    ASSERT_EQ(parseLines(lines, base), fsOk);

    ASSERT_EQ(base.players.size(), 3u);
    EXPECT_EQ(base.players[0].get(), first);
    EXPECT_EQ(base.players[1].get(), own);
    EXPECT_EQ(first->name, "Anna");
    EXPECT_EQ(first->realName, "Anna Vega");
    EXPECT_EQ(first->fileBase, "anna");
    EXPECT_EQ(first->techLevel[1], 4);
    // Planet 5 sits in slot 4. Another player's table is not touched by the read.
    EXPECT_NE(first->planetData[4], nullptr);
    EXPECT_EQ(own->name, "Tomas T.");
    EXPECT_EQ(own->realName, "Tomas Kerr");  // the line holds no second name
    EXPECT_EQ(own->homePL, 33);
    EXPECT_EQ(own->fileBase, "tomas");
    EXPECT_EQ(own->nplanets, 1);
    ASSERT_EQ(own->planetData.size(), 120u);
    // Planet 7 was created in slot 6 before the second read; the slot is empty again although the
    // table has the same size.
    EXPECT_EQ(own->planetData[6], nullptr);
    // Neither the star date nor the scores have a line in the file, so a read keeps them.
    EXPECT_EQ(base.starDate, 1201);
    EXPECT_EQ(base.anonymousScores[3], 77);
}

TEST_F(GameBaseTest, ALaterGameBaseWithMorePlayersGrowsTheTable)
{
    ASSERT_EQ(parseLines(goodLines(), base), fsOk);
    // Taken before the table grows: the vector may move its entries, but the record they point to
    // must stay the same one.
    Player* third = base.players[2].get();
    third->fileBase = "mira";

    std::vector<std::string> lines = goodLines();
    lines[7] = "5";
    // The new names go in before the ship-type count, as players 4 and 5.
    lines.insert(lines.begin() + 11, {"Dana", "Emil  Emil Roth"});
    ASSERT_EQ(parseLines(lines, base), fsOk);
    ASSERT_EQ(base.players.size(), 5u);
    EXPECT_EQ(base.players[2].get(), third);
    EXPECT_EQ(third->fileBase, "mira");
    // The added players are blank apart from their number and the names from their lines; no
    // planet table, as neither is the own player.
    for (int i = 3; i < 5; ++i) {
        ASSERT_NE(base.players[i], nullptr);
        EXPECT_EQ(base.players[i]->number, i + 1);
        EXPECT_TRUE(base.players[i]->fileBase.empty());
        EXPECT_TRUE(base.players[i]->planetData.empty());
        EXPECT_EQ(base.players[i]->homePL, 0);
    }
    EXPECT_EQ(base.players[4]->name, "Emil");
    EXPECT_EQ(base.players[4]->realName, "Emil Roth");

    // A later one with fewer players keeps the table and its records.
    std::vector<std::string> fewer = goodLines();
    fewer[7] = "2";
    fewer.erase(fewer.begin() + 10);
    ASSERT_EQ(parseLines(fewer, base), fsOk);
    // From here on nplayers is 2 while the table holds 5, so the size of the table does not tell
    // how many players the current game has.
    EXPECT_EQ(base.nplayers, 2);
    ASSERT_EQ(base.players.size(), 5u);
    EXPECT_EQ(base.players[4]->name, "Emil");
}

TEST_F(GameBaseTest, ATableLeftPartialIsCompletedByTheNextRead)
{
    // What a failed allocation of a Player leaves: a table with positions without a record.
    base.players.resize(3);
    base.players[0] = std::make_unique<Player>();
    base.players[0]->fileBase = "anna";
    ASSERT_EQ(parseLines(goodLines(), base), fsOk);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(base.players[i], nullptr) << i;
        EXPECT_EQ(base.players[i]->number, i + 1);
    }
    EXPECT_EQ(base.players[0]->fileBase, "anna");
    // The own player was one of the gaps, so its record has to be made before the home planet and
    // table are stored in it.
    EXPECT_EQ(base.players[1]->planetData.size(), 120u);
}

// A read replaces the own player's planet table, and a map entry that still pointed into the old
// one would be left dangling. Entries are cleared by the table they point into, not by the list
// they are in, so both lists have to be searched.
TEST_F(GameBaseTest, PlotEntriesLosePlanetDataOfAReplacedTable)
{
    ASSERT_EQ(parseLines(goodLines(), base), fsOk);
    gameBase.maxPlanets = 120;
    Player* other = base.players[0].get();
    Player* own = base.players[1].get();
    other->planetData.resize(120);
    uint16_t isNew = 0;
    // Owner 2 is the own player, which makes the entry found for planet 7 below an own planet with
    // status psOwn.
    getPlanetData(own, 7, &isNew)->owner = 2;
    getPlanetData(other, 8, &isNew);
    MapPlanet* ownEntry = findMapPlanet(own, 7, &isNew);
    MapPlanet* otherEntry = findMapPlanet(own, 8, &isNew);
    ASSERT_NE(ownEntry->planetData, nullptr);
    ASSERT_EQ(ownEntry->status, psOwn);
    // An entry of another player's list may point into the own player's table (after a join).
    auto moved = std::make_unique<MapPlanet>(*ownEntry);
    MapPlanet* movedEntry = appendMapPlanet(other->plotList, std::move(moved));
    // The other entry of the own list points into the other player's table.
    otherEntry->planetData = getPlanetData(other, 8);
    ASSERT_NE(otherEntry->planetData, nullptr);

    ASSERT_EQ(parseLines(goodLines(), base), fsOk);
    EXPECT_EQ(ownEntry->planetData, nullptr);
    EXPECT_EQ(movedEntry->planetData, nullptr);
    // Planet 8 is slot 7 of a table the read does not replace, so this link must survive.
    EXPECT_EQ(otherEntry->planetData, other->planetData[7]);
    EXPECT_EQ(ownEntry->status, psOwn);  // the entry itself stays as it was
}

// Formats a game with the writer's format strings and reads it back, with values at the edges of
// the ranges, so that neither side's form can drift unnoticed.
TEST_F(GameBaseTest, TheWritersFormReadsBackToTheValuesItWasWrittenFrom)
{
    struct Written {
        int own, home, size, planets, maxTF;
        const char* gameId;
        std::vector<std::string> names;
        std::vector<std::array<int, 5>> ships;
        std::array<int, 12> cost;
        std::array<int, 9> volume;
        std::array<int, 10> tech;
    };
    // The first game takes the extremes: size 255, 32767 planets, tech levels from -32768 to 32767
    // and a name with a byte above 127. The second is the smallest one: two players, one planet,
    // size 1, no ship types and tables of zeros.
    const Written written[] = {
        {3,
         41,
         255,
         32767,
         0,
         "VX-Runde_17",
         {"Anna Vega", "Bo", "Tomas", "Mira Belloc", "Quentin Fairweather", "F",
          "\x8E"
          "rger"},
         {{1, 2, 3, 100, 50}, {-1, -2, -3, 15, 7}, {32767, -32768, 0, 0, -32768}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255},
         {255, 0, 1, 2, 3, 4, 5, 6, 7},
         {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 32767}},
        {1, 1, 1, 1, 255, "X", {"One", "Two"}, {}, {}, {}, {}},
    };
    for (const Written& w : written) {
        // The lines exactly as the game-base writer puts them, code page 437 labels included.
        std::string text;
        // Longer than any line put here; snprintf would cut a longer one without a word, and the
        // comparison would then fail for the wrong reason.
        char buffer[300];
        auto put = [&](const char* format, auto... values) {
            std::snprintf(buffer, sizeof buffer, format, values...);
            text += buffer;
        };
        put("%d.%d  Ben\x94tigte VX-Kay Version\n", 2, 50);
        put("%s  Kennung der VX-Runde\n", w.gameId);
        put("%d  Spielernummer\n", w.own);
        put("%d  Heimatplanet\n", w.home);
        put("%d  Gr\x94\x9E"
            "e des Universums\n",
            w.size);
        put("%d  Anzahl Planeten\n", w.planets);
        put("%d  Maximale Anz. TF\n", w.maxTF);
        put("%d  Anzahl Spieler\n", static_cast<int>(w.names.size()));
        // A name is written without a second part, which is why an empty real name is expected of
        // every new player below.
        for (const std::string& name : w.names) put("%s\n", name.c_str());
        put("%d  Anzahl Schiffstypen\n", static_cast<int>(w.ships.size()));
        for (const auto& s : w.ships) put("%d %d %d %d %d\n", s[0], s[1], s[2], s[3], s[4]);
        for (int v : w.cost) put("%d Kosten\n", v);
        for (int v : w.volume) put("%d Volumen\n", v);
        for (int v : w.tech) put("%d Techlevel\n", v);

        GameBase read;
        ASSERT_EQ(parseText(text, read), fsOk) << w.gameId;
        EXPECT_EQ(read.versionMajor, 2);
        EXPECT_EQ(read.versionMinor, 50);
        EXPECT_EQ(read.gameId, w.gameId);
        EXPECT_EQ(read.ownPlayer, w.own);
        EXPECT_EQ(read.maxMapSize, w.size);
        EXPECT_EQ(read.maxPlanets, w.planets);
        EXPECT_EQ(read.maxTF, w.maxTF);
        ASSERT_EQ(read.nplayers, static_cast<int>(w.names.size()));
        for (size_t i = 0; i < w.names.size(); ++i) {
            EXPECT_EQ(read.players[i]->name, w.names[i]);
            EXPECT_EQ(read.players[i]->realName, "");
            EXPECT_EQ(read.players[i]->number, static_cast<int>(i + 1));
        }
        EXPECT_EQ(read.players[static_cast<size_t>(w.own - 1)]->homePL, w.home);
        ASSERT_EQ(static_cast<size_t>(read.nshiptypes), w.ships.size());
        for (size_t i = 0; i < w.ships.size(); ++i) {
            const ShipType& t = read.shipTypes[i];
            // The extra parentheses keep the commas in the braces from splitting the macro's
            // arguments. The fourth and fifth number of a line are level 0 of cost and value,
            // which are stored unchanged.
            EXPECT_EQ((std::array<int, 5>{t.base1, t.base2, t.base3, t.cost[0], t.value[0]}),
                      w.ships[i]);
        }
        for (int i = 0; i < 12; ++i) EXPECT_EQ(read.costTable[i], w.cost[i]);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(read.volumeTable[i], w.volume[i]);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(read.techLevelTable[i], w.tech[i]);
    }
}

// The caller passes a stem and readGameBase adds ".vxk". The progress line goes to stderr, with
// the full name, and only while optVerbose is set.
TEST_F(GameBaseTest, ReadGameBaseOpensTheStemWithItsExtensionAndReportsProgress)
{
    optVerbose = 1;
    const std::string stem = std::string(VX_FIXTURES) + "/rigel";
    vxtest::StderrCapture captured;
    ASSERT_EQ(readGameBase(stem, gameBase), fsOk);
    EXPECT_EQ(captured.text(), "reading " + stem + ".vxk ...\n");
    EXPECT_EQ(gameBase.gameId, "RIGEL7");
    EXPECT_EQ(gameBase.players[1]->name, "Tomas");
    EXPECT_EQ(gameBase.players[1]->realName, "Tomas Kerr");
    EXPECT_EQ(gameBase.players[2]->name, "Mira Belloc");
    EXPECT_EQ(gameBase.techLevelTable[9], 25600);

    optVerbose = 0;
    // Drops the first message, so that the empty text below speaks for the quiet read alone.
    captured.restart();
    GameBase quiet;
    EXPECT_EQ(readGameBase(stem, quiet), fsOk);
    EXPECT_EQ(captured.text(), "");
}

TEST_F(GameBaseTest, ReadGameBaseFindsANameThatDiffersInCase)
{
    ScratchDir scratch;
    // Upper-case name and carriage returns together, the form a file has when it comes from a DOS
    // machine; the lower-case stem must still find it.
    scratch.write("RIGEL.VXK", joinLines(goodLines(), "\r\n"));
    EXPECT_EQ(readGameBase(scratch / "rigel", base), fsOk);
    EXPECT_EQ(base.gameId, "RIGEL7");
}

TEST_F(GameBaseTest, ReadGameBaseThatCannotOpenSaysSoAndPrintsNothing)
{
    optVerbose = 1;
    vxtest::StderrCapture captured;
    EXPECT_EQ(readGameBase(std::string(VX_FIXTURES) + "/missing", base), fsCannotOpen);
    // A file name of 524 characters with its extension is more than common file systems take. It
    // must end as an ordinary open error, the same as a missing file.
    EXPECT_EQ(readGameBase(std::string(VX_FIXTURES) + "/" + std::string(520, 'r'), base),
              fsCannotOpen);
    // Even with optVerbose set, nothing is announced for a file that did not open.
    EXPECT_EQ(captured.text(), "");
    EXPECT_TRUE(base.players.empty());
}

TEST_F(GameBaseTest, ForeignAndDamagedFilesGiveAStatus)
{
    const std::string good = readWholeFile(std::string(VX_FIXTURES) + "/rigel.vxk");
    ASSERT_EQ(parseText(good, base), fsOk);

    const std::string zeroFirst = withByte(good, 0, '\0');
    // Only the digit is overwritten. A zero byte ends the text of the line, so the label behind it
    // is not seen and the number is missing.
    const std::string zeroCount = withByte(good, good.find("3  Anzahl Spieler"), '\0');
    const std::string zeroName = withByte(good, good.find("Tomas"), '\0');
    struct Case {
        const char* what;
        std::string bytes;
        FileStatus expected;
    };
    // The player map fails at once, as its first line "1200" has no point for a version. The same
    // zero byte that breaks a numeric line is accepted in a player line, where an empty name is
    // allowed.
    const Case cases[] = {
        {"a player map", "1200\n30\n5 10 12 2\n", fsFormatError},
        {"a zero byte before the version", zeroFirst, fsFormatError},
        {"a zero byte for the number of players", zeroCount, fsFormatError},
        {"a zero byte starting a player line", zeroName, fsOk},
    };
    for (const Case& c : cases) {
        GameBase fresh;
        EXPECT_EQ(parseText(c.bytes, fresh), c.expected) << c.what;
    }
    GameBase named;
    ASSERT_EQ(parseText(zeroName, named), fsOk);
    EXPECT_EQ(named.players[1]->name, "");

    // Fixed seeds give the same noise on each run, so a failure can be repeated from the number in
    // the message.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        GameBase fresh;
        EXPECT_NE(parseText(noiseBytes(seed, 3000), fresh), fsOk) << seed;
        // Noise after a good head reaches the player lines and tables.
        GameBase headed;
        // Noise alone tends to fail at the version line. The text before "Anna" is the eight lines
        // of the head, so here the noise is read as player lines and the counts before it are
        // valid.
        EXPECT_NE(parseText(good.substr(0, good.find("Anna")) + noiseBytes(seed, 3000), headed),
                  fsOk)
            << seed;
    }
}
