/*
 * Checks the way of the map-info file from text into a player and back, and the handling of
 * boundary points. Planet records update entries already in the plot list, and boundary records
 * are appended to limes with their line numbers raised by nlines. readMapInfo then raises nlines
 * by the lines it found, so points from the command line must be added and counted before the file
 * is read. writeMapInfo replaces the file with the plot entries, any kept records and the points,
 * which is how knowledge gathers from run to run. Each case builds its own TestWorld, so nothing
 * carries over.
 */
#include "mapinfo.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "testworld.h"

namespace {

const std::string fixtures = VX_FIXTURES;

// Parses map-info text held in memory into the player.
void parseText(const std::string& text, Player* p, int* infos = nullptr, int16_t* maxLine = nullptr,
               std::vector<PlanetInfo>* records = nullptr)
{
    vxtest::MemoryFile in(text);
    int count = 0;
    int16_t lines = 0;
    // parseMapInfo reports the number of counted planet records and of lines through its reference
    // parameters and leaves nlines alone; adding the lines to it is left to readMapInfo. records
    // may be null when the caller doesn't want the planet records back.
    parseMapInfo(in.get(), p, count, lines, records);
    if (infos) *infos = count;
    if (maxLine) *maxLine = lines;
}

// Gives the text formatMapInfo writes, and fails the calling test if the function reports an
// error. kept stands for the records to be written behind the plot entries; null means none.
std::string formatted(const Player* p, const std::vector<PlanetInfo>* kept = nullptr)
{
    bool ok = false;
    std::string text = vxtest::captureOutput([&](FILE* out) { ok = formatMapInfo(out, p, kept); });
    EXPECT_TRUE(ok);
    return text;
}

std::string describeLimes(const std::vector<Limes>& list)
{
    std::string text;
    char part[96];
    for (const Limes& l : list) {
        std::snprintf(part, sizeof part, "%s%d:%g,%g/%d", text.empty() ? "" : " ", l.planet, l.x,
                      l.y, l.line);
        text += part;
    }
    return text;
}

// A point given by its planet number carries 0,0 until resolveLimesPlanets fills in the position;
// a point given by coordinates has planet 0.
TEST(AppendLimes, AppendsBehindTheLastPoint)
{
    std::vector<Limes> list;
    appendLimes(list, 3, 0.0, 0.0, 0);
    EXPECT_EQ(describeLimes(list), "3:0,0/0");
    appendLimes(list, 0, 1.5, -2.0, 1);
    EXPECT_EQ(describeLimes(list), "3:0,0/0 0:1.5,-2/1");
}

TEST(ApplyPlanetInfo, OwnRecordForAnEnemyPlanetGivesTheOwnSpyRange)
{
    // The own range for the tech level replaces whatever the growing rule left, so it may also
    // be smaller than the recorded or the entry's range.
    struct Case {
        int16_t techLevel, entrySpy, recordSpy, wantSpy;
    };
    // Level 4 gives 10 although the record says 7, level 0 gives 5, less than the recorded 7, and
    // level 1 gives 6, less than the entry's 9. The entry's status stays enemy, whatever the
    // record says.
    const Case cases[] = {{4, 0, 7, 10}, {0, 0, 7, 5}, {1, 9, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.techLevel << ", entry " << c.entrySpy
                                        << ", record " << c.recordSpy);
        TestWorld world(50, 2);
        Player* p = world.player(1);
        p->techLevel[1] = c.techLevel;
        MapPlanet* e = addEntry(p, 12, 5, 5, psEnemy);
        e->spyRange = c.entrySpy;

        applyPlanetInfo(p, 12, psOwn, c.recordSpy, 3, -1);

        EXPECT_EQ(e->status, psEnemy);
        EXPECT_EQ(e->spyRange, c.wantSpy);
        EXPECT_EQ(e->natDef, 3);
        EXPECT_EQ(e->forts, -1);
    }
}

TEST(ApplyPlanetInfo, EachFieldFollowsItsOwnRule)
{
    struct Case {
        const char* what;
        int16_t entrySpy, entryForts;
        uint8_t entryNatDef;
        int16_t status, spy, natDef, forts;
        int16_t wantSpy, wantForts;
        uint8_t wantNatDef;
    };
    // The spy range is the larger of the two, and forts are taken only while the entry has -1 for
    // unknown. natDef is cut to 8 bits before the test for 0: 259 gives 3 and is stored, 256 gives
    // 0 and leaves the 7 in place.
    const Case cases[] = {
        {"spy range only grows", 9, -1, 0, -1, 4, 0, -1, 9, -1, 0},
        {"a larger spy range is taken", 4, -1, 0, -1, 9, 0, -1, 9, -1, 0},
        {"unknown forts are taken", 0, -1, 0, 1, 0, 0, 6, 0, 6, 0},
        {"known forts stay", 0, 2, 0, 1, 0, 0, 6, 0, 2, 0},
        {"natDef 0 changes nothing", 0, -1, 7, 1, 0, 0, -1, 0, -1, 7},
        {"natDef keeps its low 8 bits", 0, -1, 7, 1, 0, 259, -1, 0, -1, 3},
        {"natDef of 256 has no low bits", 0, -1, 7, 1, 0, 256, -1, 0, -1, 7},
        {"own record against a neutral entry is no special case", 0, -1, 0, psOwn, 3, 0, -1, 3, -1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(50, 2);
        Player* p = world.player(1);
        MapPlanet* e = addEntry(p, 12, 5, 5, psNeutral);
        e->spyRange = c.entrySpy;
        e->forts = c.entryForts;
        e->natDef = c.entryNatDef;

        applyPlanetInfo(p, 12, c.status, c.spy, c.natDef, c.forts);

        EXPECT_EQ(e->spyRange, c.wantSpy);
        EXPECT_EQ(e->forts, c.wantForts);
        EXPECT_EQ(e->natDef, c.wantNatDef);
        EXPECT_EQ(e->status, psNeutral);
    }
}

// A record never adds an entry: planet 13 is not in the plot list, so the list keeps its single
// entry and planet 12 stays untouched.
TEST(ApplyPlanetInfo, PlanetNotOnTheMapIsIgnored)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 12, 5, 5);
    applyPlanetInfo(p, 13, psOwn, 7, 3, 4);
    EXPECT_EQ(p->plotList.size(), 1u);
    EXPECT_EQ(p->plotList.entries[0]->spyRange, 0);
}

// The first letter, large or small, chooses the record: b and l for boundary points, p for a
// planet with status, i for one without status, r for a spy range only. The rest of the word
// doesn't matter, as "ixyz" shows.
TEST(ParseMapInfo, RecordsByFirstLetterWithLinesBehindTheCommandLine)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    p->nlines = 2;
    MapPlanet* twelve = addEntry(p, 12, 5, 5, psEnemy);
    MapPlanet* fifteen = addEntry(p, 15, 6, 6, psNeutral);
    MapPlanet* sixteen = addEntry(p, 16, 7, 7, psNeutral);
    int infos = 0;
    int16_t maxLine = 0;

    parseText(
        "b 1.5 2.5 0\nBoader 3 4 0 l 5 6 1\n"
        "PLANET 12 1 3 4 5 r 15 9 ixyz 16 2 3 4\n",
        p, &infos, &maxLine);

    EXPECT_EQ(describeLimes(p->limes), "0:1.5,2.5/2 0:3,4/2 0:5,6/3");
    // One more than the highest line number in the file, which is 1; the numbers are counted
    // before they are shifted.
    EXPECT_EQ(maxLine, 2);
    EXPECT_EQ(infos, 2);  // r records are not counted
    EXPECT_EQ(p->nlines, 2);
    EXPECT_EQ(twelve->spyRange, 3);
    EXPECT_EQ(twelve->natDef, 4);
    EXPECT_EQ(twelve->forts, 5);
    EXPECT_EQ(fifteen->spyRange, 9);
    EXPECT_EQ(fifteen->forts, -1);
    EXPECT_EQ(sixteen->spyRange, 2);
    EXPECT_EQ(sixteen->natDef, 3);
    EXPECT_EQ(sixteen->forts, 4);
}

// xyz, 17, -3, zz, ## and 1.5 begin no record and are passed over singly, so the records between
// them are still found.
TEST(ParseMapInfo, UnknownWordsAreSkippedOneAtATime)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    MapPlanet* e = addEntry(p, 12, 5, 5);

    parseText("xyz 17 -3 boader 9 9 0 zz p 12 1 6 0 -1 ## 1.5\n", p);

    EXPECT_EQ(describeLimes(p->limes), "0:9,9/0");
    EXPECT_EQ(e->spyRange, 6);
}

// A word that doesn't fit is not used up: it ends the record and is then looked at as the possible
// start of the next one. In "planet 12 boader 1 2 0" the word boader ends the planet record and
// begins the boundary point.
TEST(ParseMapInfo, IncompleteRecordIsIgnoredAndTheScanGoesOnWithTheWordThatStoppedIt)
{
    struct Case {
        const char* what;
        const char* text;
        const char* wantLimes;
        int16_t wantSpy;
        int wantInfos;
    };
    // A p record needs five numbers, and "planet 12 2 7" has three. The l record takes whole
    // coordinates only, so "l 1.5 2 0" is dropped where b would accept it. The word inf ends its b
    // record and then starts an i record by its first letter, which ends in turn at the next b for
    // want of numbers.
    const Case cases[] = {
        {"planet record cut at the end", "boader 1 2 0\nplanet 12 2 7", "0:1,2/0", 0, 0},
        {"boader record cut at the end", "planet 12 1 7 0 -1\nboader 1 2", "", 7, 1},
        {"text where a number belongs", "planet 12 boader 1 2 0 planet 12 1 8 0 -1", "0:1,2/0", 8,
         1},
        {"real where an integer belongs", "p 12 1.5 8 0 -1 l 1.5 2 0 l 1 2 0", "0:1,2/0", 0, 0},
        {"number with trailing text", "r 12 9x b 1 2 0", "0:1,2/0", 0, 0},
        {"infinite coordinate", "b inf 2 0 b nan 2 0 b 1e999 2 0 b 3 4 0", "0:3,4/0", 0, 0},
        {"letter alone at the end", "b 1 2 0 r", "0:1,2/0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(50, 2);
        Player* p = world.player(1);
        MapPlanet* e = addEntry(p, 12, 5, 5);
        int infos = -1;

        parseText(c.text, p, &infos);

        EXPECT_EQ(describeLimes(p->limes), c.wantLimes);
        EXPECT_EQ(e->spyRange, c.wantSpy);
        EXPECT_EQ(infos, c.wantInfos);
    }
}

TEST(ParseMapInfo, IntegersKeepTheirLowSixteenBits)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    MapPlanet* e = addEntry(p, 12, 5, 5);

    // 65548 is 65536 + 12 and 65545 is 65536 + 9, so the record gives planet 12 the range 9. In
    // the same way 65537 and -65535 both become 1, and 70000 becomes 70000 - 65536 = 4464.
    parseText("r 65548 65545 l 65537 -65535 70000", p);

    EXPECT_EQ(e->spyRange, 9);
    EXPECT_EQ(describeLimes(p->limes), "0:1,1/4464");
}

TEST(ParseMapInfo, LongWordsCountByTheirFirstCharacterAndAreNoNumbers)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    MapPlanet* e = addEntry(p, 12, 5, 5);
    // 5000 zeros and a 7 would make the number 7 if the whole word were read.
    const std::string longNumber = std::string(5000, '0') + "7";

    parseText("r 12 " + longNumber + " b" + std::string(5000, 'z') + " 1 2 0 r 12 " +
                  std::string(20, '0') + "4",
              p);

    EXPECT_EQ(describeLimes(p->limes), "0:1,2/0");
    // The spy range only grows, so a 7 taken from the long word would still stand here. The 4
    // shows that the long word was refused and that 20 leading zeros are no obstacle.
    EXPECT_EQ(e->spyRange, 4);
}

TEST(ParseMapInfo, RealsAreDecimalNumbers)
{
    // Each word stands as the y of a boundary point whose x was read already: a word that is no
    // real drops the record whole, and the scan goes on with that word.
    struct Case {
        const char* word;
        bool real;
        double value;
    };
    const Case cases[] = {
        {"7", true, 7.0},
        {"-7", true, -7.0},
        {"+2", true, 2.0},
        {"1.", true, 1.0},
        {".5", true, 0.5},
        {"-.5", true, -0.5},
        {"1.25", true, 1.25},
        {"0.1", true, 0.1},
        {"00012.50", true, 12.5},
        {"1e5", true, 1e5},
        {"1E-3", true, 1e-3},
        {"2e+2", true, 200.0},
        {"+.5E1", true, 5.0},
        {"3.14159265358979323846264338327950288", true, 3.14159265358979323846264338327950288},
        {"1e-400", true, 0.0},  // too small for a double: 0, as strtod reads it
        {"0x10", false, 0},
        {"0X1p3", false, 0},
        {"0x1p3", false, 0},
        {"inf", false, 0},
        {"-inf", false, 0},
        {"INFINITY", false, 0},
        {"nan", false, 0},
        {"NaN(1)", false, 0},
        {"1e999", false, 0},
        {"-1e999", false, 0},
        {".", false, 0},
        {"+", false, 0},
        {"-.", false, 0},
        {"e5", false, 0},
        {".e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1e5.5", false, 0},
        {"1.5.2", false, 0},
        {"1,5", false, 0},
        {"+-1", false, 0},
        {"--1", false, 0},
        {"1f", false, 0},
        {"1d2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        TestWorld world(50, 2);
        Player* p = world.player(1);

        // The 3 is the line number if the word is a real. If it isn't, the word and the 3 belong
        // to no complete record, and the point 5,6 shows that the scan found its way back.
        parseText(std::string("b 1 ") + c.word + " 3 b 5 6 0", p);

        if (c.real) {
            ASSERT_EQ(p->limes.size(), 2u);
            EXPECT_EQ(p->limes[0].x, 1.0);
            // Compared without tolerance: the reader must round a decimal text to the same double
            // as the compiler does for the literal in the table.
            EXPECT_EQ(p->limes[0].y, c.value);
            EXPECT_EQ(p->limes[0].line, 3);
        } else {
            EXPECT_EQ(describeLimes(p->limes), "0:5,6/0");
        }
    }
}

TEST(ParseMapInfo, ADigitWordBeyondTheWordLimitIsNoNumber)
{
    // A word longer than the reader keeps is cut; the part kept of this one would read as 0.
    const std::string longNumber = std::string(5000, '0') + "1";
    // The long word stands in turn for each number of a b record and for the first and last of an
    // l record. The point 3,4 behind it must be the only one left.
    const std::string texts[] = {
        "b " + longNumber + " 2 0", "b 1 " + longNumber + " 0", "b 1 2 " + longNumber,
        "l " + longNumber + " 2 0", "l 1 2 " + longNumber,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 12));
        TestWorld world(50, 2);
        Player* p = world.player(1);

        parseText(text + " b 3 4 1", p);

        EXPECT_EQ(describeLimes(p->limes), "0:3,4/1");
    }
}

TEST(ParseMapInfo, WordsAcrossTheReadersBlocksReadAsInASmallFile)
{
    // A file of many records, blanks of every kind and length between the words, so that words
    // and their ends fall on every place of the blocks the file is read in; and one long word.
    std::string text;
    std::string spaces[] = {" ", "\t", "\r\n", "   ", "\n\n", "\v\f "};
    int planets = 0, points = 0;
    // Gaps repeat every 6 records and record kinds every 5, so within 30 records each gap meets
    // each kind. The word of 3000 letters goes between two records and is skipped like any unknown
    // word.
    for (int k = 0; text.size() < 300000; ++k) {
        const std::string& gap = spaces[k % 6];
        if (k % 5 == 0) {
            text += "boader" + gap + std::to_string(k % 50) + ".5" + gap + "7" + gap + "0" + gap;
            ++points;
        } else {
            text += "planet" + gap + std::to_string(k % 90 + 1) + gap + "1 0 0 -1" + gap;
            ++planets;
        }
        if (k == 7000) text += std::string(3000, 'x') + " ";
    }
    TestWorld world(50, 2);
    int infos = 0;
    parseText(text, world.player(1), &infos);
    // The plot list is empty here, so the count covers planet records whether or not their planet
    // is on the map.
    EXPECT_EQ(infos, planets);
    EXPECT_EQ(static_cast<int>(world.player(1)->limes.size()), points);
}

// The player's three lines shift the file's numbers -1 and -5 to 2 and -2. Neither is a line from
// 0 upwards, so nlines isn't raised.
TEST(ReadMapInfo, OnlyNegativeLineNumbersLeaveTheLineCount)
{
    TestWorld world(50, 2);
    ScratchDir dir;
    writeWholeFile(dir / "anna.mps", "boader 1 1 -1 boader 2 2 -5\n");
    Player* p = world.player(1);
    p->nlines = 3;

    EXPECT_EQ(readMapInfo(dir / "anna", p), fsOk);

    EXPECT_EQ(p->nlines, 3);
    EXPECT_EQ(describeLimes(p->limes), "0:1,1/2 0:2,2/-2");
}

// A player without a map-info file is normal, as on a first run, so the status is fsOk and even
// optVerbose prints nothing.
TEST(ReadMapInfo, MissingFileChangesAndPrintsNothing)
{
    TestWorld world(50, 2);
    ScratchDir dir;
    Player* p = world.player(1);
    p->nlines = 2;
    optVerbose = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(readMapInfo(dir / "nobody", p), fsOk);
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(p->nlines, 2);
    EXPECT_TRUE(p->limes.empty());
}

TEST(ReadMapInfo, FixtureIsReadWithProgressLines)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    p->techLevel[1] = 2;
    MapPlanet* twelve = addEntry(p, 12, 5, 5, psEnemy);
    addEntry(p, 14, 6, 6, psEnemy);
    optVerbose = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(readMapInfo(fixtures + "/player", p), fsOk);
    EXPECT_EQ(captured.text(), "reading " + fixtures + "/player.mps ... found 3 infos\n");

    EXPECT_EQ(twelve->spyRange, 7);
    EXPECT_EQ(p->nlines, 2);
    EXPECT_EQ(describeLimes(p->limes), "0:1.5,2.5/0 0:3,4/0 0:5,6/1");
}

// Cuts the fixture at every length and puts six different bytes at every position. Whatever the
// damage, a point that gets through must have finite coordinates and planet 0, since the file
// gives positions and never planet numbers for points.
TEST(ReadMapInfo, DamagedCopiesOfTheFixtureAreReadWithoutHarm)
{
    const std::string good = readWholeFile(fixtures + "/player.mps");
    ASSERT_FALSE(good.empty());
    std::vector<std::string> damaged;
    for (size_t cut = 0; cut < good.size(); ++cut) damaged.push_back(good.substr(0, cut));
    for (size_t at = 0; at < good.size(); ++at) {
        for (char byte : {'\0', '\xff', '-', 'e', ' ', '9'}) {
            std::string changed = good;
            changed[at] = byte;
            damaged.push_back(changed);
        }
    }
    for (const std::string& text : damaged) {
        TestWorld world(50, 2);
        Player* p = world.player(1);
        addEntry(p, 12, 5, 5, psEnemy);
        addEntry(p, 14, 6, 6);
        parseText(text, p);
        for (const Limes& l : p->limes) {
            EXPECT_TRUE(std::isfinite(l.x) && std::isfinite(l.y)) << text;
            EXPECT_EQ(l.planet, 0);
        }
    }
    // Cut inside the last record: the two complete boundary points stay, the cut one goes.
    TestWorld world(50, 2);
    Player* p = world.player(1);
    parseText(good.substr(0, good.size() - 3), p);
    EXPECT_EQ(describeLimes(p->limes), "0:1.5,2.5/0 0:3,4/0");
}

TEST(FormatMapInfo, WritesPlanetLinesThenBoundaryLines)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    MapPlanet* e = addEntry(p, 12, 5, 5, psEnemy);
    e->spyRange = 8;
    e->natDef = 200;
    e->forts = -1;
    addEntry(p, 3, 1, 1, -1);
    // The writer gives only x, y and line, so the 7 of the last point is lost. This is why points
    // named by planet are resolved before writing. Coordinates have six significant digits:
    // 1234567 becomes 1.23457e+06.
    p->limes = {{0, 1.5, 2.5, 2}, {0, 3.0, 4.0, 2}, {0, 1234567.0, 0.1, 3}, {7, 0, 0, 0}};

    EXPECT_EQ(formatted(p),
              "planet 12 4 8 200 -1\n"
              "planet 3 -1 0 0 -1\n"
              "boader 1.5 2.5 2\n"
              "boader 3 4 2\n"
              "boader 1.23457e+06 0.1 3\n"
              "boader 0 0 0\n");
}

// The old record of planet 1 vanishes because the writer doesn't merge; old content survives only
// if readMapInfo has brought it into the player first. The directory listing shows that only the
// finished file is left.
TEST(WriteMapInfo, WritesTheFileAndLeavesNoTemporaryBehind)
{
    TestWorld world(50, 2);
    ScratchDir dir;
    Player* p = world.player(1);
    addEntry(p, 12, 5, 5, psOwn)->spyRange = 6;
    p->limes = {{0, 5.0, 6.0, 1}};
    writeWholeFile(dir / "anna.mps", "planet 1 1 1 1 1\n");
    optVerbose = 1;

    vxtest::StderrCapture captured;
    EXPECT_EQ(writeMapInfo(dir / "anna", p), fsOk);
    EXPECT_EQ(captured.text(), "writing " + (dir / "anna.mps") + "\n");

    EXPECT_EQ(readWholeFile(dir / "anna.mps"), "planet 12 2 6 0 -1\nboader 5 6 1\n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"anna.mps"});
}

TEST(WriteMapInfo, FileThatCannotBeCreatedOrReplacedIsReportedAsSuch)
{
    // A directory of the file's name cannot be replaced, and a directory that does not exist
    // takes no new file: both are "can't create", and the directory keeps what it held.
    TestWorld world(50, 2);
    ScratchDir dir;
    Player* p = world.player(1);
    addEntry(p, 12, 5, 5);
    std::filesystem::create_directory(dir.path() / "anna.mps");
    // The file inside would show if the directory had been emptied or replaced on the way to the
    // error.
    writeWholeFile(dir / "anna.mps/keep", "x");

    EXPECT_EQ(writeMapInfo(dir / "anna", p), fsCannotCreate);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "anna.mps"));
    EXPECT_EQ(readWholeFile(dir / "anna.mps/keep"), "x");
    // One single name in the directory means that the failed write left no temporary file beside
    // anna.mps.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    EXPECT_EQ(writeMapInfo(dir / "nodir/anna", p), fsCannotCreate);
}

// 400 lines of at least 18 bytes are far more than the 1000 bytes allowed, so the write must fail
// after it has begun. The old text and the single directory entry show that the target is replaced
// only after a complete write.
TEST(WriteMapInfo, RewriteThatFailsHalfWayKeepsTheOldFile)
{
    // A file-size limit lets the rewrite start and then fail, as a full disk would.
    TestWorld world(50, 2);
    ScratchDir dir;
    Player* p = world.player(1);
    for (int n = 1; n <= 400; ++n) addEntry(p, n, n % 50 + 1, n % 37 + 1, psNeutral);
    std::string old;
    for (int n = 1; n <= 100; ++n) old += "planet " + std::to_string(n) + " 2 5 0 -1\n";
    writeWholeFile(dir / "anna.mps", old);
    const std::string base = dir / "anna";

    // The size limit holds for a whole process, so it is set in a child and the test process can
    // go on writing files. std::_Exit ends the child without running destructors or exit handlers
    // and hands the status over as the exit code.
    const vxtest::ChildRun child = vxtest::runInChild([&] {
        vxtest::limitFileSize(1000);
        std::_Exit(writeMapInfo(base, p));
    });
    EXPECT_EQ(child.exitCode, fsWriteError);

    EXPECT_EQ(readWholeFile(dir / "anna.mps"), old);
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"anna.mps"});
}

TEST(WriteMapInfo, WriteErrorOfADeviceIsReported)
{
    // A map-info file that is a device is written directly; a write it refuses is reported.
    TestWorld world(50, 2);
    ScratchDir dir;
    Player* p = world.player(1);
    addEntry(p, 12, 5, 5);
    // /dev/full refuses each write as if the disk were full. The link must still be there
    // afterwards; a temporary file renamed over it would have replaced it.
    std::filesystem::create_symlink("/dev/full", dir.path() / "anna.mps");

    EXPECT_EQ(writeMapInfo(dir / "anna", p), fsWriteError);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "anna.mps"));
}

TEST(MapInfoFile, AccumulatesFromRunToRun)
{
    ScratchDir dir;
    const std::string base = dir / "tomas";
    {
        // Run 1: -lp 3 4 given; the planet list says planet 12 has 5 forts.
        TestWorld world(50, 2);
        Player* p = world.player(2);
        world.givePlanetTable(p->number);
        world.addPlanet(p->number, 3, 10, 11);
        world.addPlanet(p->number, 4, 12, 13);
        addEntry(p, 12, 20, 20, psEnemy)->forts = 5;
        appendLimes(p->limes, 3, 0, 0, 0);
        appendLimes(p->limes, 4, 0, 0, 0);
        p->nlines = 1;
        // Must come before the write: until then both points have planet numbers but the
        // coordinates 0,0, and the file keeps coordinates only. There is no file yet, so the read
        // below changes nothing.
        resolveLimesPlanets(p, p->limes);
        ASSERT_EQ(readMapInfo(base, p), fsOk);
        ASSERT_EQ(writeMapInfo(base, p), fsOk);
    }
    EXPECT_EQ(readWholeFile(base + ".mps"), "planet 12 4 0 0 5\nboader 10 11 0\nboader 12 13 0\n");
    {
        // Run 2: -lk 1 1 2 2 given, no planet list: forts come from the file, and the first
        // run's line follows this run's command-line line.
        TestWorld world(50, 2);
        Player* p = world.player(2);
        addEntry(p, 12, 20, 20, psEnemy);
        addEntry(p, 13, 21, 20, psNeutral);
        appendLimes(p->limes, 0, 1, 1, 0);
        appendLimes(p->limes, 0, 2, 2, 0);
        p->nlines = 1;
        ASSERT_EQ(readMapInfo(base, p), fsOk);
        EXPECT_EQ(p->nlines, 2);
        EXPECT_EQ(p->plotList.entries[0]->forts, 5);
        ASSERT_EQ(writeMapInfo(base, p), fsOk);
    }
    EXPECT_EQ(readWholeFile(base + ".mps"),
              "planet 12 4 0 0 5\nplanet 13 1 0 0 -1\n"
              "boader 1 1 0\nboader 2 2 0\nboader 10 11 1\nboader 12 13 1\n");
    {
        // Run 3: no command-line lines; the file's lines keep their numbers.
        TestWorld world(50, 2);
        Player* p = world.player(2);
        addEntry(p, 13, 21, 20, psNeutral);
        ASSERT_EQ(readMapInfo(base, p), fsOk);
        EXPECT_EQ(p->nlines, 2);
        ASSERT_EQ(writeMapInfo(base, p), fsOk);
    }
    // Planet 12 is not on this run's map, so its record is not written back and its 5 forts are
    // gone. The boundary points don't depend on the map and all stay.
    EXPECT_EQ(readWholeFile(base + ".mps"),
              "planet 13 1 0 0 -1\n"
              "boader 1 1 0\nboader 2 2 0\nboader 10 11 1\nboader 12 13 1\n");
}

// What a letter doesn't give is filled in: r and i have status -1, and r also has natDef 0 and
// forts -1. The records come back as read, so natDef 300 isn't cut to 8 bits yet. Four records are
// handed back, but the count is 3 because r isn't counted.
TEST(ParseMapInfo, PlanetRecordsAreHandedBackInFileOrderWithTheValuesOfTheirLetter)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    const std::string text =
        "r 12 9\np 7 2 3 300 4\nboader 1 2 0\ni 5 6 7 -1\nPLANET 9 4 1 0 2\nr 12\nxyz 3\n";
    int infos = 0;
    std::vector<PlanetInfo> records;

    parseText(text, p, &infos, nullptr, &records);

    // An incomplete record ("r 12" without its spy range) is no record.
    std::vector<std::string> seen;
    for (const PlanetInfo& r : records)
        seen.push_back(std::to_string(r.number) + " " + std::to_string(r.status) + " " +
                       std::to_string(r.spyRange) + " " + std::to_string(r.natDef) + " " +
                       std::to_string(r.forts));
    EXPECT_EQ(seen, (std::vector<std::string>{"12 -1 9 0 -1", "7 2 3 300 4", "5 -1 6 7 -1",
                                              "9 4 1 0 2"}));
    EXPECT_EQ(infos, 3);
    EXPECT_EQ(describeLimes(p->limes), "0:1,2/0");
}

// Kept records are not merged with the plot entries: planet 12 is written once from its entry and
// once from its record. The natDef of 300 is written as 300 - 256 = 44.
TEST(FormatMapInfo, KeptRecordsFollowThePlotEntriesAheadOfTheBoundaryPoints)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    addEntry(p, 12, 5, 5, psEnemy);
    p->limes = {{0, 1.5, 2.5, 2}};
    const std::vector<PlanetInfo> kept = {{7, 2, 3, 300, 4}, {12, -1, 9, 0, -1}};

    // A natDef is written by its low 8 bits, the only ones that count when it is read back.
    EXPECT_EQ(formatted(p, &kept),
              "planet 12 4 0 0 -1\n"
              "planet 7 2 3 44 4\n"
              "planet 12 -1 9 0 -1\n"
              "boader 1.5 2.5 2\n");
}

TEST(MapInfoFile, PlayerWithoutAMapKeepsEveryPlanetRecordFromRunToRun)
{
    ScratchDir dir;
    const std::string base = dir / "tomas";
    writeWholeFile(base + ".mps",
                   "planet 12 4 0 0 5\ni 13 2 3 -1\nr 14 6\nboader 10 11 0\nplanet 15 1 0 0 -1\n");
    const std::string kept =
        "planet 12 4 0 0 5\nplanet 13 -1 2 3 -1\nplanet 14 -1 6 0 -1\nplanet 15 1 0 0 -1\n"
        "boader 10 11 0\n";
    // The first run turns the i and r records into full planet lines with status -1. The second
    // reads that text and must write it again unchanged, so repeated runs don't alter the file
    // further.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // No map: the plot list is empty, so the records are all the file knows.
        TestWorld world(50, 2);
        Player* p = world.player(2);
        std::vector<PlanetInfo> records;
        ASSERT_EQ(readMapInfo(base, p, &records), fsOk);
        ASSERT_EQ(writeMapInfo(base, p, &records), fsOk);
        EXPECT_EQ(readWholeFile(base + ".mps"), kept);
    }
    {
        // With a map the records of planets that are not on it are dropped, as always.
        TestWorld world(50, 2);
        Player* p = world.player(2);
        addEntry(p, 13, 21, 20, psNeutral);
        ASSERT_EQ(readMapInfo(base, p), fsOk);
        ASSERT_EQ(writeMapInfo(base, p), fsOk);
    }
    // Planet 13 takes its status 1 from the map's entry and its spy range 2 and natDef 3 from the
    // file.
    EXPECT_EQ(readWholeFile(base + ".mps"), "planet 13 1 2 3 -1\nboader 10 11 0\n");
}

TEST(ResolveLimesPlanets, PlacesKnownPlanetsAndWarnsAboutTheOthers)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    world.givePlanetTable(p->number);
    world.addPlanet(p->number, 3, 10, 11);
    world.addPlanet(p->number, 5, 0, 11);  // position not known
    // Planet 3 is known and its points get 10,11 and planet 0. Planet 33 was never added, and
    // planet 5 has x 0, which counts as no position; both keep their number and bring a warning.
    // The point with planet 0 already has its coordinates and is passed over.
    std::vector<Limes> list = {
        {3, 0, 0, 0}, {0, 7.5, 8.5, 0}, {33, 0, 0, 0}, {5, 0, 0, 1}, {3, 0, 0, 1}};

    vxtest::StderrCapture captured;
    resolveLimesPlanets(p, list);
    EXPECT_EQ(captured.text(),
              "warning: position of planet 33 not known\n"
              "warning: position of planet 5 not known\n");
    EXPECT_EQ(describeLimes(list), "0:10,11/0 0:7.5,8.5/0 33:0,0/0 5:0,0/1 0:10,11/1");
}

TEST(ResolveLimesPlanets, StartsAtTheGivenPointAndIsQuietWithQuiet)
{
    TestWorld world(50, 2);
    Player* p = world.player(1);
    world.givePlanetTable(p->number);
    world.addPlanet(p->number, 3, 10, 11);
    std::vector<Limes> list = {{3, 0, 0, 0}, {3, 0, 0, 1}, {99, 0, 0, 1}};
    optQuiet = 1;

    vxtest::StderrCapture captured;
    // The start index 1 leaves the first point alone although planet 3 is known, so a caller can
    // resolve just the points it has added.
    resolveLimesPlanets(p, list, 1);
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(describeLimes(list), "3:0,0/0 0:10,11/1 99:0,0/1");

    // The second player has no planet table, so no position can be found and the point keeps its
    // planet number.
    Player* noTable = world.player(2);
    resolveLimesPlanets(noTable, list);
    EXPECT_EQ(list[0].planet, 3);
}

// The other lines keep their numbers 1 and 2, with no closing of the gap at 0. Removing a line
// that isn't there changes nothing.
TEST(RemoveLimesLine, RemovesEveryPointOfTheLine)
{
    std::vector<Limes> list = {{0, 1, 1, 0}, {0, 2, 2, 1}, {0, 3, 3, 0}, {0, 4, 4, 2}};
    removeLimesLine(list, 0);
    EXPECT_EQ(describeLimes(list), "0:2,2/1 0:4,4/2");
    removeLimesLine(list, 7);
    EXPECT_EQ(list.size(), 2u);
}

TEST(DropSharedStretch, RemovesTheFirstLinesStretchAlongTheNextLine)
{
    struct Case {
        const char* what;
        std::vector<Limes> points;
        int16_t nlines;
        int boundaries;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"two shared points go",
         {{0, 1, 1, 0},
          {0, 2, 2, 0},
          {0, 3, 3, 0},
          {0, 4, 4, 0},
          {0, 2, 2, 1},
          {0, 3, 3, 1},
          {0, 9, 9, 1}},
         2,
         1,
         "0:1,1/0 0:4,4/0 0:2,2/1 0:3,3/1 0:9,9/1"},
        {"one shared point stays",
         {{0, 1, 1, 0}, {0, 2, 2, 0}, {0, 5, 5, 0}, {0, 2, 2, 1}, {0, 3, 3, 1}},
         2,
         1,
         "0:1,1/0 0:2,2/0 0:5,5/0 0:2,2/1 0:3,3/1"},
        {"stretch at the end of the first line",
         {{0, 1, 1, 0}, {0, 2, 2, 0}, {0, 3, 3, 0}, {0, 2, 2, 1}, {0, 3, 3, 1}, {0, 4, 4, 1}},
         2,
         1,
         "0:1,1/0 0:2,2/1 0:3,3/1 0:4,4/1"},
        {"without boundaries nothing happens",
         {{0, 2, 2, 0}, {0, 3, 3, 0}, {0, 2, 2, 1}, {0, 3, 3, 1}},
         2,
         0,
         "0:2,2/0 0:3,3/0 0:2,2/1 0:3,3/1"},
        {"a single line is left alone",
         {{0, 2, 2, 0}, {0, 3, 3, 0}, {0, 2, 2, 1}, {0, 3, 3, 1}},
         1,
         1,
         "0:2,2/0 0:3,3/0 0:2,2/1 0:3,3/1"},
        {"no line 0 at the head",
         {{0, 2, 2, 1}, {0, 3, 3, 1}, {0, 2, 2, 2}, {0, 3, 3, 2}},
         3,
         1,
         "0:2,2/1 0:3,3/1 0:2,2/2 0:3,3/2"},
        {"no next line", {{0, 2, 2, 0}, {0, 3, 3, 0}}, 2, 1, "0:2,2/0 0:3,3/0"},
        {"the walk stops at the end of the next line",
         {{0, 2, 2, 0}, {0, 3, 3, 0}, {0, 4, 4, 0}, {0, 2, 2, 1}, {0, 3, 3, 2}},
         3,
         1,
         "0:2,2/0 0:3,3/0 0:4,4/0 0:2,2/1 0:3,3/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(50, 2);
        Player* p = world.player(1);
        p->limes = c.points;
        p->nlines = c.nlines;
        optBoundaries = c.boundaries;

        dropSharedStretch(p);

        EXPECT_EQ(describeLimes(p->limes), c.want);
    }
}

}  // namespace
