// The input loop: the game base and the home player, matching and loading further players,
// identification through home planets, boundary points per player, the renderer call and the
// clean-up.
#include <filesystem>

#include "drivertest.h"

namespace {

// The plot fields that most map checks need. Forts, defence and planet data are compared directly
// where a test is about them.
struct Entry {
    int16_t number, x, y;
    uint16_t status;
    int16_t spyRange;
    bool operator==(const Entry&) const = default;
};

// Makes a failed comparison of plots readable in GoogleTest's report.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{" << e.number << " (" << e.x << "," << e.y << ") " << e.status << " " << e.spyRange
        << "}";
}

std::vector<Entry> entries(const std::vector<MapPlanet>& plot)
{
    std::vector<Entry> result;
    for (const MapPlanet& m : plot) result.push_back({m.number, m.x, m.y, m.status, m.spyRange});
    return result;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

using InputLoop = DriverTest;

TEST_F(InputLoop, GameAloneDrawsTheHomeMapUnderItsStem)
{
    writeHomeGame();
    EXPECT_EQ(runDriver({"game"}), "");

    EXPECT_EQ(renderCall.calls, 1);
    // The renderer gets the bare stem. The extension is handed to the driver separately and
    // appears in its error messages.
    EXPECT_EQ(renderCall.outName, "game");
    EXPECT_TRUE(renderCall.playerIsHome);
    EXPECT_TRUE(renderCall.playerInTable);
    EXPECT_EQ(renderCall.number, 1);
    EXPECT_EQ(renderCall.name, "Anna");
    EXPECT_EQ(renderCall.fileBase, "game");
    // The event list came before the map: the own planet has the spy range of tech level 3.
    EXPECT_EQ(entries(renderCall.plot),
              (std::vector<Entry>{{10, 10, 10, 2, 8}, {11, 12, 9, 1, 0}, {12, 3, 4, 0, 0}}));
    // Players without an input of their own are in the table too. Their fileBase is empty, which
    // leaves the blank at the end of their entries.
    EXPECT_EQ(renderCall.table,
              (std::vector<std::string>{"1 Anna game", "2 Tomas ", "3 Mira Belloc "}));
    // Status and spy range follow the planet number, so planet 10 shows 2 and 8 as in the plot
    // above.
    EXPECT_EQ(readWholeFile("game.mps"),
              "planet 10 2 8 0 -1\nplanet 11 1 0 0 -1\nplanet 12 0 0 0 -1\n");

    // Everything the run loaded is released.
    EXPECT_TRUE(gameBase.players.empty());
    // The pointer must be cleared along with the records, or it would point at released memory.
    EXPECT_EQ(homePlayer, nullptr);
}

TEST_F(InputLoop, PlayerWhoseMapIsMissingKeepsTheRecordsOfItsMapInfoFile)
{
    writeHomeGame();
    // There is an event list but no tomas.map on purpose, so the planets can come only from the
    // map-info file below.
    writeWholeFile("tomas.vln", "0 100 0 0\n");
    writeWholeFile("tomas.mps", "planet 20 2 5 0 -1\nr 11 6\ni 40 1 2 3\nboader 4 5 0\n");
    // The home map holds planets 10 to 12: a record of another planet goes, as always.
    writeWholeFile("game.mps", "planet 33 1 0 0 -1\nplanet 11 1 4 0 -1\n");

    EXPECT_EQ(runDriver({"game", "tomas"}), "warning: can't find map file for tomas\n");

    // The short lines come back in the long form: r 11 6 puts 6 in the spy range place, and i 40 1
    // 2 3 fills the last three numbers. Neither gives a status, which is written as -1.
    EXPECT_EQ(readWholeFile("tomas.mps"),
              "planet 20 2 5 0 -1\nplanet 11 -1 6 0 -1\nplanet 40 -1 1 2 3\nboader 4 5 0\n");
    // Planet 11 keeps the spy range 4 of the old record, although a fresh run gives it 0.
    EXPECT_EQ(readWholeFile("game.mps"),
              "planet 10 2 8 0 -1\nplanet 11 1 4 0 -1\nplanet 12 0 0 0 -1\n");
    // Without a map Tomas adds nothing to the drawn planets.
    EXPECT_EQ(renderCall.plot.size(), 3u);
}

TEST_F(InputLoop, DirectoryPartStaysAndAnyExtensionIsCut)
{
    writeWholeFile("maps/game.vxk", gameBaseText({.players = {"Anna", "Tomas"}}));
    writeWholeFile("maps/game.vln", "0 100 0 0\n");
    writeWholeFile("maps/game.map", "100\n20\n10 10 10 2\n");
    // No file game.xyz exists. The extension is dropped, and the driver puts its own behind the
    // stem for each file it reads.
    EXPECT_EQ(runDriver({"maps/game.xyz"}), "");
    EXPECT_EQ(renderCall.outName, "maps/game");
    EXPECT_EQ(renderCall.fileBase, "maps/game");
    EXPECT_TRUE(fileExists("maps/game.mps"));
}

TEST_F(InputLoop, OutputNameFromTheLastOptionWhereverItStands)
{
    writeHomeGame();
    // The renderer is called after the last argument, so an -o behind the input still counts and a
    // later one replaces an earlier one.
    for (const auto& args : {std::vector<std::string>{"-o", "out", "game"},
                             std::vector<std::string>{"game", "-o", "out"},
                             std::vector<std::string>{"-o", "first", "game", "-o", "out"}}) {
        newProcess();
        runDriver(args);
        EXPECT_EQ(renderCall.outName, "out") << args[0];
    }
    newProcess();
    runDriver({"-o", "-", "game"});
    EXPECT_EQ(renderCall.outName, "-");
}

TEST_F(InputLoop, MatchedPlayerIsLoadedAndJoined)
{
    writeHomeGame();
    writeTomas();
    EXPECT_EQ(runDriver({"game", "tomas"}), "");
    EXPECT_EQ(renderCall.table,
              (std::vector<std::string>{"1 Anna game", "2 Tomas tomas", "3 Mira Belloc "}));
    // Tomas's map moved into Anna's frame through planet 11 and merged in planet order.
    EXPECT_EQ(entries(renderCall.plot),
              (std::vector<Entry>{
                  {10, 10, 10, 2, 8}, {11, 12, 9, 1, 0}, {12, 3, 4, 0, 0}, {20, 14, 9, 2, 5}}));
    // His file lists the planets of his own map, not the joined ones. Planet 20 has spy range 5
    // and not 8, since his event list lacks the technology line that Anna's has.
    EXPECT_EQ(readWholeFile("tomas.mps"), "planet 20 2 5 0 -1\nplanet 11 1 0 0 -1\n");
}

TEST_F(InputLoop, PlayersMatchOnEightCharactersWithoutCase)
{
    // tableEntry ends with the input as typed: the match looks at eight characters, but fileBase
    // keeps the whole name and its case.
    writeHomeGame();
    struct Case {
        const char* input;
        const char* tableEntry;
        size_t slot;
    } cases[] = {
        {"TOMAS", "2 Tomas TOMAS", 1},
        {"mira_bel", "3 Mira Belloc mira_bel", 2},
        {"mira_belloc_2", "3 Mira Belloc mira_belloc_2", 2},
    };
    for (const Case& c : cases) {
        newProcess();
        // Tomas's files serve for Mira Belloc as well, because the match depends on the name of
        // the input alone.
        writeTomas(c.input);
        EXPECT_EQ(runDriver({"game", c.input}), "") << c.input;
        // Stops the test here if the table is shorter, since the next line indexes into it.
        ASSERT_EQ(renderCall.table.size(), 3u);
        EXPECT_EQ(renderCall.table[c.slot], c.tableEntry);
    }
}

TEST_F(InputLoop, SecondInputOfAPlayerIsSkipped)
{
    writeHomeGame();
    writeTomas();
    // With its extension cut, tomas.map is the same stem again.
    EXPECT_EQ(runDriver({"game", "tomas", "tomas.map"}), "warning: player tomas specified twice\n");
    newProcess();
    // -q stands first because an option affects only what is read after it.
    EXPECT_EQ(runDriver({"-q", "game", "tomas", "tomas"}), "");
    // The home player's name: skipped without a word.
    newProcess();
    // There are no files named Anna or anna. Both inputs match the home player, already loaded
    // from game, and are dropped before a file is looked for.
    EXPECT_EQ(runDriver({"game", "Anna", "anna.map"}), "");
    EXPECT_EQ(renderCall.fileBase, "game");
}

TEST_F(InputLoop, UnknownInputGetsARecordOfItsOwn)
{
    writeHomeGame();
    // The directory part keeps the name from matching, and neither event list names the owner of a
    // planet, so the record stays unidentified.
    writeTomas("other/tomas");
    EXPECT_EQ(runDriver({"game", "other/tomas"}), "warning: player other/tomas not found\n");
    // Nothing identified it: it stays outside the table, its map-info file is still written.
    EXPECT_EQ(renderCall.table,
              (std::vector<std::string>{"1 Anna game", "2 Tomas ", "3 Mira Belloc "}));
    EXPECT_EQ(readWholeFile("other/tomas.mps"), "planet 20 2 5 0 -1\nplanet 11 1 0 0 -1\n");
    // Planet 20 is missing from the drawn map, although planet 11 would link the two maps.
    EXPECT_EQ(entries(renderCall.plot).size(), 3u);

    newProcess();
    EXPECT_EQ(runDriver({"-q", "game", "other/tomas"}), "");
}

TEST_F(InputLoop, UnidentifiedRecordStillCountsAsAnotherMap)
{
    writeHomeGame();
    writeTomas("other/tomas");
    EXPECT_FALSE(contains(runDriver({"-v", "game"}), "join maps\n"));
    newProcess();
    // The record is not in the table, so the decision to join cannot rest on the table alone.
    EXPECT_TRUE(contains(runDriver({"-v", "game", "other/tomas"}), "join maps\n"));
}

TEST_F(InputLoop, NewRecordIsIdentifiedByTheOwnerOfAHomePlanetItSees)
{
    writeHomeGame();
    writeTomas();
    // The stranger's own lists say who owns Tomas's home planet 20: player 3.
    writeWholeFile("far/stranger.vln", "0 100 0 0\n3 20 3 0\n");
    writeWholeFile("far/stranger.map", "100\n20\n30 10 10 2\n20 12 12 4\n");
    // The warning gives the input with its directory, the notice the bare name. Owner 3 is the
    // third player of the game base, Mira Belloc.
    EXPECT_EQ(runDriver({"game", "tomas", "far/stranger"}),
              "warning: player far/stranger not found\n"
              "notice: real name of stranger was Mira Belloc\n");
    EXPECT_EQ(renderCall.table, (std::vector<std::string>{"1 Anna game", "2 Tomas tomas",
                                                          "3 Mira Belloc far/stranger"}));
}

TEST_F(InputLoop, IdentificationTakesThePlayersOwnDataAndPassesOverUnownedPlanets)
{
    writeWholeFile("game.vxk", gameBaseText({.players = {"Anna", "Tomas", "Mira Belloc"}}));
    // Anna knows her home planet 10 only as unowned.
    writeWholeFile("game.vln", "0 100 0 0\n3 10 0 0\n");
    writeWholeFile("game.map", "100\n20\n10 10 10 2\n20 15 15 4\n");
    // The one line in the three event lists that gives planet 20 an owner: player 2, Tomas. The
    // stranger can be identified only if the lists of players already loaded are consulted.
    writeWholeFile("tomas.vln", "0 100 0 0\n3 20 2 0\n");
    writeWholeFile("tomas.map", "100\n20\n20 10 10 2\n10 5 5 4\n");
    // The stranger sees planet 10 first, then Tomas's home planet 20, and knows neither owner.
    writeWholeFile("far/stranger.vln", "0 100 0 0\n");
    // Planet 10 comes first, but its owner is 0. The search has to go on to planet 20 instead of
    // giving up there.
    writeWholeFile("far/stranger.map", "100\n20\n10 6 6 4\n20 11 11 2\n");
    EXPECT_EQ(runDriver({"game", "tomas", "far/stranger"}),
              "warning: player far/stranger not found\n"
              "notice: real name of stranger was Tomas\n");
    // The stranger took Tomas's place; Tomas's own record is gone.
    EXPECT_EQ(renderCall.table,
              (std::vector<std::string>{"1 Anna game", "2 Tomas far/stranger", "3 Mira Belloc "}));
}

TEST_F(InputLoop, RecordIdentifiedAsTheHomePlayerLeavesTheDrawnMapInPlace)
{
    writeHomeGame();
    const std::string longName = "a_very_long_stranger_name";
    // Planet 10 is given to player 1, so the stranger turns out to be Anna, whose record is
    // already the home player.
    writeWholeFile("far/" + longName + ".vln", "0 100 0 0\n3 10 1 0\n");
    writeWholeFile("far/" + longName + ".map", "100\n20\n10 10 10 4\n11 12 9 1\n");
    // The notice cuts the name to 20 characters, a_very_long_stranger, while the warning and the
    // table entry keep all of it.
    EXPECT_EQ(runDriver({"game", "far/" + longName}),
              "warning: player far/" + longName +
                  " not found\n"
                  "notice: real name of a_very_long_stranger was Anna\n");
    EXPECT_TRUE(renderCall.playerIsHome);
    // The stranger's record has taken slot 0. The record being drawn is now reached through
    // homePlayer and not through the table, so a clean-up that walks the table alone would miss
    // it.
    EXPECT_FALSE(renderCall.playerInTable);
    EXPECT_EQ(renderCall.fileBase, "game");
    EXPECT_EQ(renderCall.table,
              (std::vector<std::string>{"1 Anna far/" + longName, "2 Tomas ", "3 Mira Belloc "}));
    EXPECT_TRUE(gameBase.players.empty());
    EXPECT_EQ(homePlayer, nullptr);
}

TEST_F(InputLoop, NatDefOptionLoadsTheListsOfLaterInputsOnly)
{
    writeHomeGame();
    writeTomas();
    // game is read before -m is scanned, so its missing lists are not looked for and draw no
    // warning.
    EXPECT_EQ(runDriver({"game", "-m", "tomas"}),
              "warning: can't find a bas or nas file for tomas\n"
              "warning: can't find a pln or plb file for tomas\n");
    newProcess();
    // The mirror case: -m covers both inputs, but the -q between them silences the warnings for
    // tomas.
    EXPECT_EQ(runDriver({"-m", "game", "-q", "tomas"}),
              "warning: can't find a bas or nas file for game\n"
              "warning: can't find a pln or plb file for game\n");
}

TEST_F(InputLoop, ListsOfTheHomePlayerFillThePlotEntries)
{
    writeHomeGame();
    // The last two numbers are the defence 7 and the 4 forts that the plot entry must show. No bas
    // or nas file is written, which is why one warning remains.
    writeWholeFile("game.pln", planetLine(11, 12, 9, 0, 7, 4));
    const std::string err = runDriver({"-m", "game"});
    EXPECT_EQ(err, "warning: can't find a bas or nas file for game\n");
    ASSERT_EQ(renderCall.plot.size(), 3u);
    EXPECT_EQ(renderCall.plot[1].natDef, 7);
    EXPECT_EQ(renderCall.plot[1].forts, 4);
    EXPECT_NE(renderCall.plot[1].planetData, nullptr);
}

TEST_F(InputLoop, NormalMapSkipsThePlotListRefreshAndSaveMemoryDropsThePlanetData)
{
    writeHomeGame();
    writeWholeFile("game.vln", "0 100 0 0\n101 1 5 3\n1 11 5 0\n");
    runDriver({"game"});
    ASSERT_EQ(renderCall.plot.size(), 3u);
    EXPECT_EQ(renderCall.plot[1].forts, 5);
    EXPECT_NE(renderCall.plot[1].planetData, nullptr);

    // The map-info file of the first run would hand the forts back.
    newProcess();
    std::remove("game.mps");
    runDriver({"-n", "game"});
    // With the refresh skipped, the entry shows no fort count, which is written as -1.
    EXPECT_EQ(renderCall.plot[1].forts, -1);

    newProcess();
    std::remove("game.mps");
    runDriver({"-M", "game"});
    // The forts are there although the planet data is gone, so the refresh has to come before the
    // data is dropped.
    EXPECT_EQ(renderCall.plot[1].forts, 5);
    EXPECT_EQ(renderCall.plot[1].planetData, nullptr);
}

TEST_F(InputLoop, ProgressLinesOnlyForInputsBehindTheVerboseOption)
{
    writeHomeGame();
    writeTomas();
    // Options act from their place onwards: game is read silently, tomas with progress lines.
    const std::string err = runDriver({"game", "-v", "tomas"});
    EXPECT_FALSE(contains(err, "game.vln")) << err;
    EXPECT_TRUE(contains(err, "reading tomas.vln ...\n")) << err;
}

TEST_F(InputLoop, ViewOptionsReachThePipelineAndTheRenderer)
{
    writeHomeGame();
    // All options stand behind the input and still count, since the map is drawn after the last
    // argument. The offset 2 1 even moves planets that were already read: planet 10 goes from (10,
    // 10) to (12, 11).
    runDriver(
        {"game", "-r", "-g", "-x", "-S", "-s", "50", "-f", "Times", "-c", "3", "-t", "2", "1"});
    EXPECT_EQ(renderCall.optSpyRanges, 1);
    EXPECT_EQ(renderCall.optRaster, 1);
    EXPECT_EQ(renderCall.plotStatus, 0);
    EXPECT_EQ(renderCall.optScouted, 1);
    EXPECT_DOUBLE_EQ(renderCall.mapScale, 0.5);
    EXPECT_EQ(renderCall.fontName, "Times");
    EXPECT_EQ(renderCall.optCircles, 1);
    EXPECT_EQ(renderCall.radii, (std::vector<int16_t>{3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(renderCall.mapOffset.x, 2);
    EXPECT_EQ(renderCall.mapOffset.y, 1);
    // The origin moved every planet by the offset.
    EXPECT_EQ(entries(renderCall.plot),
              (std::vector<Entry>{{10, 12, 11, 2, 8}, {11, 14, 10, 1, 0}, {12, 5, 5, 0, 0}}));
}

TEST_F(InputLoop, MapOffsetStartsAgainWithEveryRun)
{
    writeHomeGame();
    // Set after the fixture's reset and with no newProcess before the run, so it is the driver
    // itself that must clear the offset.
    mapOffset.x = 7;
    mapOffset.y = 7;
    runDriver({"game"});
    EXPECT_EQ(renderCall.mapOffset.x, 0);
    EXPECT_EQ(renderCall.mapOffset.y, 0);
}

TEST_F(InputLoop, AllMapsQueueComesBeforeTheNextArgument)
{
    writeHomeGame();
    // This map lies in a subdirectory, where -a does not find it. If the argument were taken
    // before the queue, it would be read as the game base and the run would fail.
    writeTomas("tomasdir/tomas");
    // Only game.map lies in the current directory: the queued stem is the first input.
    EXPECT_EQ(runDriver({"-a", "tomasdir/tomas"}), "warning: player tomasdir/tomas not found\n");
    EXPECT_EQ(renderCall.fileBase, "game");
    EXPECT_EQ(renderCall.outName, "game");
}

TEST_F(InputLoop, AllMapsLoadsEveryMapOnceAndKeepsLongStemsWhole)
{
    // The game base named after its player: the queued stem anna is the home player again.
    writeHomeGame("anna");
    writeTomas();
    // Longer than the eight characters used for matching. The full stem must appear in the warning
    // and in the name of the map-info file.
    const std::string longStem = "averyveryverylongplayername";
    writeTomas(longStem);
    // A single warning accounts for all three maps: anna is the home player, tomas matches player
    // 2, and the long name is unknown.
    EXPECT_EQ(runDriver({"anna", "-a"}), "warning: player " + longStem + " not found\n");
    EXPECT_EQ(renderCall.table[1], "2 Tomas tomas");
    EXPECT_TRUE(fileExists(longStem + ".mps"));
}

TEST_F(InputLoop, AllMapsStemsAreInputsWhateverTheirFirstCharacter)
{
    // The game base named after its player, so that the queued stem anna is skipped silently.
    writeHomeGame("anna");
    // The stem looks like the quiet option, which is the point of the test.
    writeTomas("-q");
    // Read as an option group, the stem -q would silence its own warning.
    EXPECT_EQ(runDriver({"anna", "-a"}), "warning: player -q not found\n");
    // Still 0, so the queued stem went to the loader and was not scanned as an option.
    EXPECT_EQ(renderCall.optQuiet, 0);
    EXPECT_EQ(readWholeFile("-q.mps"), "planet 20 2 5 0 -1\nplanet 11 1 0 0 -1\n");
}

// The fields of a boundary point as the renderer receives it, comparable as a whole.
struct Point {
    int16_t planet;
    double x, y;
    int16_t line;
    bool operator==(const Point&) const = default;
};

void PrintTo(const Point& p, std::ostream* os)
{
    *os << "{" << p.planet << ", " << p.x << ", " << p.y << ", " << p.line << "}";
}

std::vector<Point> points(const std::vector<Limes>& list)
{
    std::vector<Point> result;
    for (const Limes& l : list) result.push_back({l.planet, l.x, l.y, l.line});
    return result;
}

// The "boader" lines of a map-info file.
std::string boundaryLines(const std::string& mapInfo)
{
    // Collects each line with its newline, then searches on from that newline, so the result is
    // the boundary lines in file order with the planet lines left out.
    std::string lines;
    size_t at = 0;
    while ((at = mapInfo.find("boader", at)) != std::string::npos) {
        size_t end = mapInfo.find('\n', at);
        lines += mapInfo.substr(at, end - at + 1);
        at = end;
    }
    return lines;
}

class BoundaryPoints : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        writeHomeGame();
        writeTomas();
        // Planets 3 and 4 lie at different places in the two players' own frames.
        writeWholeFile("game.vln", "0 100 0 0\n101 1 5 3\n4 3 5 6\n4 4 7 8\n");
        writeWholeFile("tomas.vln", "0 100 0 0\n4 3 9 9\n4 4 11 12\n");
    }

    // Removes the map-info files as well, because boundary lines saved by one run are read back by
    // the next and would mix with its own points.
    std::string run(const std::vector<std::string>& args)
    {
        newProcess();
        std::remove("game.mps");
        std::remove("tomas.mps");
        return runDriver(args);
    }
};

TEST_F(BoundaryPoints, EveryPlayerReadAfterThemResolvesItsOwnCopy)
{
    EXPECT_EQ(run({"-lp", "3", "4", "game", "tomas"}), "");
    // Planet numbers have become coordinates by now: planet 3 is written as 5 6 for Anna and as 9
    // 9 for Tomas.
    EXPECT_EQ(boundaryLines(readWholeFile("game.mps")), "boader 5 6 0\nboader 7 8 0\n");
    EXPECT_EQ(boundaryLines(readWholeFile("tomas.mps")), "boader 9 9 0\nboader 11 12 0\n");
    // A resolved point carries planet 0, just like one given by coordinates. The drawn points are
    // the home player's.
    EXPECT_EQ(points(renderCall.limes), (std::vector<Point>{{0, 5, 6, 0}, {0, 7, 8, 0}}));
    EXPECT_EQ(renderCall.optBoundaries, 1);
}

TEST_F(BoundaryPoints, PointsAfterAnInputReachOnlyTheInputsBehindThem)
{
    // Points are copied to a player when it is read. Anna was read before -lp, so her list stays
    // empty.
    run({"game", "-lp", "3", "4", "tomas"});
    EXPECT_EQ(boundaryLines(readWholeFile("game.mps")), "");
    EXPECT_EQ(boundaryLines(readWholeFile("tomas.mps")), "boader 9 9 0\nboader 11 12 0\n");
    EXPECT_TRUE(renderCall.limes.empty());

    run({"game", "tomas", "-lp", "3", "4"});
    EXPECT_EQ(boundaryLines(readWholeFile("game.mps")), "");
    EXPECT_EQ(boundaryLines(readWholeFile("tomas.mps")), "");
    EXPECT_TRUE(renderCall.limes.empty());
    // The switch is global and set by the scan, even when no input is left to receive the points.
    EXPECT_EQ(renderCall.optBoundaries, 1);
}

TEST_F(BoundaryPoints, EachOptionIsALineAndCoordinatesNeedNoPlanetData)
{
    run({"-lk", "10.5", "20", "-3", "4", "-lp", "4", "3", "game"});
    EXPECT_EQ(boundaryLines(readWholeFile("game.mps")),
              "boader 10.5 20 0\nboader -3 4 0\nboader 7 8 1\nboader 5 6 1\n");
}

TEST_F(BoundaryPoints, PlanetWithoutKnownPositionIsNamed)
{
    // The unknown planet does not end the run, and planet 3 behind it draws no warning.
    EXPECT_EQ(run({"-lp", "33", "3", "game"}), "warning: position of planet 33 not known\n");
    EXPECT_EQ(run({"-q", "-lp", "33", "3", "game"}), "");
    // With -M the planet data of the planets on the map is gone before the points are resolved.
    writeWholeFile("game.vln", "0 100 0 0\n101 1 5 3\n4 11 12 9\n4 3 5 6\n");
    // Planet 11 is on the map, so its position goes with the planet data. Planet 3 is not on it
    // and can still be resolved.
    EXPECT_EQ(run({"-M", "-lp", "11", "3", "game"}), "warning: position of planet 11 not known\n");
}

using RunFailure = DriverTest;

TEST_F(RunFailure, LoadFailuresEndTheRunWithTheirMessage)
{
    writeHomeGame();
    writeTomas();
    // Two numbers where the other event lists have four on a line, which makes it a format error.
    writeWholeFile("bad.vln", "0 100\n");
    writeWholeFile("bad.map", "100\n20\n");
    writeWholeFile("worse.vln", "0 100 0 0\n");
    // The planet line breaks off after two of its four numbers.
    writeWholeFile("worse.map", "100\n20\n20 10\n");
    // In the second case -zr leaves the numbers alone, so 1 is taken as the game base. In the last
    // one -q removes the warning about the unknown player but not the format error.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"nothing"}, "can't open nothing.vxk\n"},
        {{"-zr", "1", "2", "3", "4"}, "can't open 1.vxk\n"},
        {{"game", "tomas", "bad"}, "warning: player bad not found\nformat error in bad.vln\n"},
        {{"game", "-q", "worse"}, "format error in worse.map\n"},
    };
    for (const Case& c : cases) {
        newProcess();
        // Runs in this process, so that the globals can be inspected after the failure.
        ChildRun run = runDriverFailing(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_EQ(run.err, c.message) << c.args[0];
        // The failed run is released: nothing is left behind it in this process.
        EXPECT_TRUE(gameBase.players.empty()) << c.args[0];
        EXPECT_EQ(homePlayer, nullptr) << c.args[0];
        // A load failure must end the run before anything is drawn.
        EXPECT_EQ(renderCall.calls, 0) << c.args[0];
    }
}

TEST_F(RunFailure, HomePlayerWithoutEventList)
{
    writeHomeGame();
    std::remove("game.vln");
    ChildRun run = runDriverFailing({"game"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "can't find a vln or vlb file for game\n");
    newProcess();
    // -q removes even this message, so the exit code is the only sign of the failure.
    run = runDriverFailing({"-q", "game"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
}

TEST_F(RunFailure, RendererFailuresNameTheOutputFile)
{
    writeHomeGame();
    // The message joins stem and extension, as in game.asc, but an output name that already has
    // its extension is not given a second one. fsReadError from the renderer gives exit code 0 and
    // no message.
    struct Case {
        FileStatus status;
        std::vector<std::string> args;
        const char* extension;
        int exitCode;
        const char* message;
    } cases[] = {
        {fsWriteError, {"game"}, ".ps", 1, "error writing game.ps\n"},
        {fsCannotCreate, {"game"}, ".ps", 1, "can't create game.ps\n"},
        {fsCannotCreate, {"game"}, ".asc", 1, "can't create game.asc\n"},
        {fsCannotCreate, {"-o", "out.ps", "game"}, ".ps", 1, "can't create out.ps\n"},
        {fsReadError, {"game"}, ".ps", 0, ""},
        {fsOk, {"game"}, ".ps", 0, ""},
    };
    for (const Case& c : cases) {
        newProcess();
        // newProcess leaves the recording alone, so without this line the call count would grow
        // from case to case and miss the expected 1.
        renderCall = RenderCall();
        renderResult = c.status;
        ChildRun run = runDriverFailing(c.args, c.extension);
        EXPECT_EQ(run.exitCode, c.exitCode) << int(c.status) << c.extension;
        EXPECT_EQ(run.err, c.message) << int(c.status) << c.extension;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(renderCall.calls, 1) << int(c.status) << c.extension;
    }
}

TEST_F(RunFailure, RendererOutOfMemoryEndsTheProgram)
{
    writeHomeGame();
    // This status is not returned as an exit code but ends the program, which is why the run needs
    // a child process.
    renderResult = fsNoMemory;
    ChildRun child = runDriverInChild({"game"});
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.err, "not enough memory\n");
    EXPECT_EQ(child.out, "");
}

TEST_F(RunFailure, DebugDumpThatCannotBeCreated)
{
    writeHomeGame();
    // Putting a file below debug.dat makes it a directory, so no file of that name can be opened
    // for writing.
    writeWholeFile("debug.dat/blocker", "");
    ChildRun run = runDriverFailing({"-q", "-dd", "game"});
    EXPECT_EQ(run.exitCode, 1);
    const std::string last = "can't create file debug.dat\n";
    // The sizes are unsigned: if the output were shorter than the message, the subtraction below
    // would wrap around.
    ASSERT_GE(run.err.size(), last.size());
    // Only the end is compared, because -dd also switches on progress lines, which come first.
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last);
    EXPECT_EQ(renderCall.calls, 0);
}

TEST_F(RunFailure, DebugDumpThatCannotBeWritten)
{
    if (!fileExists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    writeHomeGame();
    // On Linux this device can be opened, but writes to it fail as on a full disk. That gets the
    // dump past its creation and makes the writing fail.
    std::filesystem::create_symlink("/dev/full", "debug.dat");
    ChildRun run = runDriverFailing({"-q", "-dd", "game"});
    EXPECT_EQ(run.exitCode, 1);
    // The progress line in front of the error shows that the dump had got beyond opening the file.
    const std::string last = "writing debug.dat\nerror writing debug.dat\n";
    ASSERT_GE(run.err.size(), last.size());
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last);
    EXPECT_EQ(renderCall.calls, 0);
}

TEST_F(RunFailure, MapInfoFileThatCannotBeCreated)
{
    writeHomeGame();
    // A directory takes the name of the map-info file, so the driver cannot create it.
    writeWholeFile("game.mps/blocker", "");
    ChildRun run = runDriverFailing({"game"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "can't create game.mps\n");
    // The map-info file is written before the map is drawn, so its failure leaves the renderer
    // uncalled.
    EXPECT_EQ(renderCall.calls, 0);
}

}  // namespace
