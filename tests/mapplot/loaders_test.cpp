// The turn-file loaders: which form of a list they read and the one message of each failure.
#include <cstdint>
#include <filesystem>

#include "drivertest.h"
#include "loaders.h"
#include "mapinfoupdate.h"
#include "playerdata.h"

namespace {

// Takes the bytes as integers because binary lists hold zero bytes, at which a plain string
// literal would end. Values above 127 such as 0xFF pass through the cast to char as one byte.
std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// One binary planet record (66 bytes): planet number, x, y and owner, the rest 0.
std::string plbRecord(int number, int x, int y, int owner)
{
    // The planet number is stored high byte first, so planet 6 gives the bytes 0 and 6. x, y and
    // owner follow as one byte each and must fit in one.
    std::string record(66, '\0');
    record[0] = static_cast<char>(number >> 8);
    record[1] = static_cast<char>(number & 0xFF);
    record[2] = static_cast<char>(x);
    record[3] = static_cast<char>(y);
    record[4] = static_cast<char>(owner);
    return record;
}

// A binary base list of `records` records of 64 bytes, planet `number` at x, y.
std::string basFile(int records, int number, int x, int y)
{
    std::string file(static_cast<size_t>(records) * 64, '\0');
    // A record holds no planet number: its position is the number, counted from 1. Planet 6
    // therefore starts at byte 5 * 64 = 320. A number outside 1 to `records` leaves the file all
    // zero instead of writing past its end.
    if (number >= 1 && number <= records) {
        file[static_cast<size_t>(number - 1) * 64] = static_cast<char>(x);
        file[static_cast<size_t>(number - 1) * 64 + 1] = static_cast<char>(y);
    }
    return file;
}

// Starts each test with a loaded game base and a second player ready for the list loaders. The
// tests then write only the tomas.* files they need into the working directory.
class LoaderTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        writeHomeGame();
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // no test runs with `tomas` still null.
        ASSERT_EQ(loadGameBase("game", gameBase), 1);
        tomas = gameBase.players[1].get();
        // The loaders build file names and messages from this base: "tomas" leads to tomas.nas,
        // tomas.plb and so on.
        tomas->fileBase = "tomas";
        // The planet table gets one slot for each possible planet before a loader runs, since this
        // test, not the list loader, prepares it.
        tomas->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
    }

    // Runs one loader, checks its answer and returns what it wrote to stderr, so a test can
    // compare message and answer in a single line. The text is fetched while the capture is still
    // alive. A wrong answer is a non-fatal failure, so the message is still compared.
    template <typename Load>
    std::string capture(Load load, int expected)
    {
        StderrCapture capture;
        int answer = load();
        std::string err = capture.text();
        EXPECT_EQ(answer, expected);
        return err;
    }

    // Not owned: it points into gameBase.players and is valid only as long as that entry lives.
    Player* tomas = nullptr;
};

using GameBaseLoader = DriverTest;

// Uses the plain DriverTest fixture, so no game is loaded beforehand and each row supplies its own
// game.vxk. The rows show that the version must match in its written form: 2.5 is refused although
// it equals 2.50 as a number, while 2,50 is already a read error.
TEST_F(GameBaseLoader, EachFailureHasItsMessage)
{
    const std::string good = gameBaseText({.players = {"Anna", "Tomas"}});
    // Cutting 20 characters off the end leaves the head intact, so the version and player checks
    // pass and the failure comes from the tables running out. The next string does the opposite,
    // with one empty line too many.
    std::string truncated = good.substr(0, good.size() - 20);
    std::string extraLine = good + "\n";
    struct Case {
        const char* what;
        std::string content;  // empty: no file
        const char* message;
    } cases[] = {
        {"missing", "", "can't open game.vxk\n"},
        {"version 2.40", gameBaseText({.players = {"Anna", "Tomas"}, .version = "2.40"}),
         "wrong VXK-File Version in game (2.40); need 2.50\n"},
        {"version 2.5", gameBaseText({.players = {"Anna", "Tomas"}, .version = "2.5"}),
         "wrong VXK-File Version in game (2.5); need 2.50\n"},
        {"40 ship types", gameBaseText({.players = {"Anna", "Tomas"}, .shipTypes = 40}),
         "can handle only 39 types of ships\n"},
        {"one player", gameBaseText({.players = {"Anna"}}), "can handle only 50 players\n"},
        {"own player 0", gameBaseText({.players = {"Anna", "Tomas"}, .own = 0}),
         "illegal player number in game\n"},
        {"own player 3 of 2", gameBaseText({.players = {"Anna", "Tomas"}, .own = 3}),
         "illegal player number in game\n"},
        {"truncated", truncated, "error reading game.vxk\n"},
        {"comma in the version", "2,50" + good.substr(4), "error reading game.vxk\n"},
        {"a line after the tables", extraLine, "error reading game.vxk\n"},
    };
    for (const Case& c : cases) {
        // Clears what the previous row may have left in the model. The file is removed too,
        // because the row "missing" depends on there being none.
        resetGameModel();
        std::remove("game.vxk");
        if (!c.content.empty()) writeWholeFile("game.vxk", c.content);
        StderrCapture capture;
        int answer = loadGameBase("game", gameBase);
        EXPECT_EQ(capture.text(), c.message) << c.what;
        EXPECT_EQ(answer, 0) << c.what;
    }
}

TEST_F(GameBaseLoader, GoodGameBaseIsSilent)
{
    writeWholeFile("game.vxk", gameBaseText({.players = {"Anna", "Tomas"}, .own = 2, .home = 7}));
    StderrCapture capture;
    EXPECT_EQ(loadGameBase("game", gameBase), 1);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(gameBase.ownPlayer, 2);
    // Player numbers start at 1 and the vector at 0, so own player 2 is players[1].
    EXPECT_EQ(gameBase.players[1]->homePL, 7);
}

using BaseListLoader = LoaderTest;

// The two files name different planets, 5 in the text form and 6 in the binary form. Finding 5 and
// not 6 proves which file was read and that the two are not merged.
TEST_F(BaseListLoader, TextFormComesFirst)
{
    writeWholeFile("tomas.nas", "1\n" + planetLine(5, 3, 4, 2));
    writeWholeFile("tomas.bas", basFile(40, 6, 7, 8));
    EXPECT_EQ(capture([&] { return loadBaseList(tomas); }, 1), "");
    // Fatal on purpose: the next line dereferences the same pointer.
    ASSERT_NE(getPlanetData(tomas, 5), nullptr);
    EXPECT_EQ(getPlanetData(tomas, 5)->inBaseList, 1);
    EXPECT_EQ(getPlanetData(tomas, 6), nullptr);
}

TEST_F(BaseListLoader, BinaryFormWhenTheTextFormIsMissing)
{
    writeWholeFile("tomas.bas", basFile(40, 6, 7, 8));
    EXPECT_EQ(capture([&] { return loadBaseList(tomas); }, 1), "");
    ASSERT_NE(getPlanetData(tomas, 6), nullptr);
    EXPECT_EQ(getPlanetData(tomas, 6)->x, 7);
}

// A missing list is no failure: the answer stays 1 with or without the warning. The second call
// differs only in optQuiet, so the silence can come from nothing else.
TEST_F(BaseListLoader, NeitherFormWarnsUnlessQuiet)
{
    EXPECT_EQ(capture([&] { return loadBaseList(tomas); }, 1),
              "warning: can't find a bas or nas file for tomas\n");
    optQuiet = 1;
    EXPECT_EQ(capture([&] { return loadBaseList(tomas); }, 1), "");
}

// A .nas file opens with its record count, so a 3 followed by one line fails. Planet numbers 0 and
// 41 lie just outside the game's 1 to 40. A .bas must hold a record for each planet: 39 * 64 =
// 2496 bytes are refused where 2560 are needed.
TEST_F(BaseListLoader, FailuresOfEitherForm)
{
    struct Case {
        const char* what;
        std::string nas, bas;  // empty: no file
        const char* message;
    } cases[] = {
        {"nas count differs", "3\n" + planetLine(5, 3, 4, 2), "", "error reading tomas.nas\n"},
        {"nas planet outside the game", "1\n" + planetLine(41, 3, 4, 2), "",
         "error reading tomas.nas\n"},
        {"bad nas, good bas", "1\n" + planetLine(0, 3, 4, 2), basFile(40, 6, 7, 8),
         "error reading tomas.nas\n"},
        {"bas one record short", "", basFile(39, 6, 7, 8), "format error in tomas.bas\n"},
    };
    for (const Case& c : cases) {
        std::remove("tomas.nas");
        std::remove("tomas.bas");
        if (!c.nas.empty()) writeWholeFile("tomas.nas", c.nas);
        if (!c.bas.empty()) writeWholeFile("tomas.bas", c.bas);
        EXPECT_EQ(capture([&] { return loadBaseList(tomas); }, 0), c.message) << c.what;
        // In the last row record 6 lies inside the 39 records present, yet planet 6 must not
        // appear: a file of the wrong length leaves no planet behind.
        EXPECT_EQ(getPlanetData(tomas, 6), nullptr) << c.what;  // the .bas was never read
    }
}

TEST_F(BaseListLoader, AnEmptyTextFormIsAReadError)
{
    // Written directly, since an empty string in the table above means no file. A .nas of zero
    // bytes counts as present, so the good .bas beside it is not used as a fallback.
    writeWholeFile("tomas.nas", "");
    writeWholeFile("tomas.bas", basFile(40, 6, 7, 8));
    EXPECT_EQ(capture([&] { return loadBaseList(tomas); }, 0), "error reading tomas.nas\n");
}

using PlanetListLoader = LoaderTest;

// The extra newline after the record is what spoils the text form. Its failure is final: the
// loader answers 0 and planet 6, which only the valid .plb holds, stays unknown.
TEST_F(PlanetListLoader, BadTextFormIsReportedAndTheBinaryFormNotRead)
{
    writeWholeFile("tomas.pln", planetLine(5, 3, 4, 2) + "\n");
    writeWholeFile("tomas.plb", plbRecord(6, 7, 8, 2));
    EXPECT_EQ(capture([&] { return loadPlanetList(tomas); }, 0), "format error in tomas.pln\n");
    EXPECT_EQ(getPlanetData(tomas, 6), nullptr);
}

TEST_F(PlanetListLoader, BinaryFormWhenTheTextFormIsMissing)
{
    writeWholeFile("tomas.plb", plbRecord(6, 7, 8, 2));
    EXPECT_EQ(capture([&] { return loadPlanetList(tomas); }, 1), "");
    ASSERT_NE(getPlanetData(tomas, 6), nullptr);
    EXPECT_EQ(getPlanetData(tomas, 6)->y, 8);
}

TEST_F(PlanetListLoader, BadBinaryForm)
{
    // Two whole records, 132 bytes, so the length is right and the fault is planet number 0 in the
    // second. One bad record fails the load even after a good one.
    writeWholeFile("tomas.plb", plbRecord(6, 7, 8, 2) + plbRecord(0, 1, 1, 2));
    EXPECT_EQ(capture([&] { return loadPlanetList(tomas); }, 0), "format error in tomas.plb\n");
}

TEST_F(PlanetListLoader, NeitherFormWarnsUnlessQuiet)
{
    EXPECT_EQ(capture([&] { return loadPlanetList(tomas); }, 1),
              "warning: can't find a pln or plb file for tomas\n");
    optQuiet = 1;
    EXPECT_EQ(capture([&] { return loadPlanetList(tomas); }, 1), "");
}

TEST_F(PlanetListLoader, NeitherPlanetListNorBaseListGivesTwoWarnings)
{
    std::string err;
    {
        // One capture spans both loaders, so the comparison also fixes the order of the warnings.
        // The block ends the capture before the result is checked.
        StderrCapture c;
        EXPECT_EQ(loadBaseList(tomas), 1);
        EXPECT_EQ(loadPlanetList(tomas), 1);
        err = c.text();
    }
    EXPECT_EQ(err,
              "warning: can't find a bas or nas file for tomas\n"
              "warning: can't find a pln or plb file for tomas\n");
}

using EventListLoader = LoaderTest;

TEST_F(EventListLoader, BinaryFormWhenTheTextFormIsMissing)
{
    // Four 16-bit numbers, high byte first: 101, 1, 5, 4, the same record as the text line "101 1
    // 5 4". The second number picks the techLevel entry and the last is the value stored there.
    writeWholeFile("tomas.vlb", bytes({0, 101, 0, 1, 0, 5, 0, 4}));
    EXPECT_EQ(capture([&] { return loadEventList(tomas, 0); }, 1), "");
    EXPECT_EQ(tomas->techLevel[1], 4);
}

TEST_F(EventListLoader, TextFormComesFirst)
{
    // The forms differ only in the last number, 6 here and 4 in the binary file, so the stored
    // level tells which one was read.
    writeWholeFile("tomas.vln", "101 1 5 6\n");
    writeWholeFile("tomas.vlb", bytes({0, 101, 0, 1, 0, 5, 0, 4}));
    EXPECT_EQ(capture([&] { return loadEventList(tomas, 0); }, 1), "");
    EXPECT_EQ(tomas->techLevel[1], 6);
}

TEST_F(EventListLoader, FailuresOfEitherForm)
{
    // Three numbers where a record needs four. The level staying 0 shows that neither the short
    // record nor the valid .vlb took effect.
    writeWholeFile("tomas.vln", "101 1 5\n");
    writeWholeFile("tomas.vlb", bytes({0, 101, 0, 1, 0, 5, 0, 4}));
    EXPECT_EQ(capture([&] { return loadEventList(tomas, 0); }, 0), "format error in tomas.vln\n");
    EXPECT_EQ(tomas->techLevel[1], 0);

    // The text form has to go first, or the loader would stop at it again and never reach the
    // binary one.
    std::remove("tomas.vln");
    // The first record starts with 0xFFFF in place of 101 and the second is valid, so a single bad
    // record is enough for the answer 0.
    writeWholeFile("tomas.vlb", bytes({0xFF, 0xFF, 0, 1, 0, 5, 0, 4, 0, 101, 0, 1, 0, 5, 0, 4}));
    EXPECT_EQ(capture([&] { return loadEventList(tomas, 0); }, 0), "format error in tomas.vlb\n");
}

// The isHome argument decides the outcome: with 0 a missing list is a warning and the answer 1,
// with 1 it is an error and the answer 0. Quiet mode removes the text in both cases but leaves the
// answer alone, so a caller must test the answer and not rely on output.
TEST_F(EventListLoader, MissingListStopsOnlyTheDrawnPlayer)
{
    Player* anna = gameBase.players[0].get();
    // A base name unlike the player's own shows that the message prints fileBase.
    anna->fileBase = "nobody";
    struct Case {
        Player* player;
        int isHome;
        int quiet;
        int answer;
        const char* message;
    } cases[] = {
        {tomas, 0, 0, 1, "warning: can't find a vln or vlb file for tomas\n"},
        {anna, 1, 0, 0, "can't find a vln or vlb file for nobody\n"},
        {tomas, 0, 1, 1, ""},
        {anna, 1, 1, 0, ""},
    };
    for (const Case& c : cases) {
        optQuiet = c.quiet;
        EXPECT_EQ(capture([&] { return loadEventList(c.player, c.isHome); }, c.answer), c.message);
    }
}

using PlayerMapLoader = LoaderTest;

// A missing map still answers 1, while a damaged one answers 0. The mismatch row differs from a
// good head only in its second line, 21 instead of 20. The good row stands last so that the checks
// after the loop follow a successful load.
TEST_F(PlayerMapLoader, EachFailureHasItsMessage)
{
    struct Case {
        const char* what;
        std::string content;  // empty: no file
        int answer;
        const char* message;
    } cases[] = {
        {"missing", "", 1, "warning: can't find map file for tomas\n"},
        {"one line", "100\n", 0, "error reading tomas.map\n"},
        {"other universe size", "100\n21\n", 0, "Version mismatch in tomas.map\n"},
        {"empty planet line", "100\n20\n20 10 10 2\n\n", 0, "format error in tomas.map\n"},
        {"good", "100\n20\n20 10 10 2\n", 1, ""},
    };
    for (const Case& c : cases) {
        std::remove("tomas.map");
        if (!c.content.empty()) writeWholeFile("tomas.map", c.content);
        EXPECT_EQ(capture([&] { return loadPlayerMap(tomas); }, c.answer), c.message) << c.what;
    }
    ASSERT_NE(findMapPlanet(tomas, 20), nullptr);
    EXPECT_EQ(findMapPlanet(tomas, 20)->x, 10);
}

// Unlike the warnings for the base, planet and event lists, this one is not silenced by optQuiet.
TEST_F(PlayerMapLoader, MissingMapWarnsEvenWhenQuiet)
{
    optQuiet = 1;
    EXPECT_EQ(capture([&] { return loadPlayerMap(tomas); }, 1),
              "warning: can't find map file for tomas\n");
}

using MapInfoUpdate = LoaderTest;

TEST_F(MapInfoUpdate, MissingFileIsCreatedSilently)
{
    writeTomas();
    // The map has to be loaded first, because its planets, 20 and 11, supply the records of the
    // new file.
    ASSERT_EQ(loadPlayerMap(tomas), 1);
    StderrCapture capture;
    updateMapInfo("tomas", tomas);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(readWholeFile("tomas.mps"), "planet 20 2 5 0 -1\nplanet 11 1 0 0 -1\n");
}

// Without a map the old file is the only source, so its records are kept and rewritten in the long
// form. "i 11 3 4 2" lacks the second field and becomes "planet 11 -1 3 4 2"; "r 30 7" becomes
// "planet 30 -1 7 0 -1", with -1, 0 and -1 for what it lacks. The boader line passes through
// unchanged.
TEST_F(MapInfoUpdate, MissingMapKeepsThePlanetRecordsOfTheFile)
{
    writeWholeFile("tomas.mps", "p 20 2 5 0 -1\ni 11 3 4 2\nr 30 7\nboader 1 2 0\n");
    // Starts as the opposite of the expected result, so the loader itself must set it. The next
    // test starts from true for the same reason.
    bool missing = false;
    ASSERT_EQ(loadPlayerMap(tomas, missing), 1);
    ASSERT_TRUE(missing);
    StderrCapture capture;
    EXPECT_EQ(updateMapInfo("tomas", tomas, missing), 1);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(readWholeFile("tomas.mps"),
              "planet 20 2 5 0 -1\nplanet 11 -1 3 4 2\nplanet 30 -1 7 0 -1\nboader 1 2 0\n");
}

// With a map, its planets decide the list: 30 is dropped, 11 is added with default values, and 20
// keeps its record. The boader line survives because it is no planet record.
TEST_F(MapInfoUpdate, WithAMapRecordsOfPlanetsNotOnItAreDropped)
{
    writeTomas();
    writeWholeFile("tomas.mps", "p 20 2 5 0 -1\nr 30 7\nboader 1 2 0\n");
    bool missing = true;
    ASSERT_EQ(loadPlayerMap(tomas, missing), 1);
    ASSERT_FALSE(missing);
    EXPECT_EQ(updateMapInfo("tomas", tomas, missing), 1);
    EXPECT_EQ(readWholeFile("tomas.mps"), "planet 20 2 5 0 -1\nplanet 11 1 0 0 -1\nboader 1 2 0\n");
}

TEST_F(MapInfoUpdate, FileThatCannotBeReplacedEndsTheRun)
{
    // A directory in the way of the new file is "can't create", as the player sees it; the
    // answer 0 ends the run.
    writeWholeFile("tomas.mps/blocker", "");
    EXPECT_EQ(capture([&] { return updateMapInfo("tomas", tomas); }, 0),
              "can't create tomas.mps\n");
}

TEST_F(MapInfoUpdate, FileThatCannotBeWrittenEndsTheRunAndKeepsTheOldFile)
{
    // A file-size limit below the new file's size fails the rewrite as a full disk would.
    writeTomas();
    ASSERT_EQ(loadPlayerMap(tomas), 1);
    writeWholeFile("tomas.mps", "planet 20 2 5 0 -1\n");
    // The size limit applies to a whole process, so it is set in a child and cannot hinder the
    // files of later tests. At 25 bytes it lies between the old file of 19 bytes and the new one
    // of 38, so the write begins and then fails partway.
    ChildRun child = runInChild([&] {
        vxtest::limitFileSize(25);
        // The child's exit code is the answer: 0 ends the run.
        std::_Exit(updateMapInfo("tomas", tomas));
    });
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.err, "error writing tomas.mps\n");
    EXPECT_EQ(readWholeFile("tomas.mps"), "planet 20 2 5 0 -1\n");
    // No file whose name starts with ".vx" may remain, so a failed rewrite has to clear away its
    // temporary file. rfind with position 0 returns 0 exactly when the name has that prefix.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().filename().string().rfind(".vx", 0), 0u) << entry.path();
}

TEST_F(MapInfoUpdate, OutOfMemoryMessage)
{
    // Runs in a child because outOfMemory ends the process, which would otherwise take the whole
    // test run with it.
    ChildRun child = runInChild([] { outOfMemory(); });
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.err, "not enough memory\n");
}

}  // namespace
