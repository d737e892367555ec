// The generator of the sample game: its options, its determinism and the exact forms of the
// files it writes.
#include "samplegame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "fileio.h"
#include "largestgame.h"
#include "testsupport.h"

namespace {

using vxtest::largestGame;
using vxtest::splitLines;

// Reads a signed 16-bit word stored high byte first, so bytes 04 D8 give 4 * 256 + 216 = 1240. The
// casts to uint8_t keep a byte above 127 from being sign-extended into the other half; the outer
// cast turns FF FF into -1. Both at and at + 1 must lie inside the string.
int word(const std::string& bytes, size_t at)
{
    return static_cast<int16_t>((static_cast<uint8_t>(bytes[at]) << 8) |
                                static_cast<uint8_t>(bytes[at + 1]));
}

// Player numbers start at 1 and the vector at 0. The reference points into the game, so the game
// must outlive it.
const PlayerTruth& playerOf(const SampleGame& game, int number)
{
    return game.players[static_cast<size_t>(number - 1)];
}

}  // namespace

TEST(GameSetupCheck, RefusesSetupsOutsideTheGamesLimits)
{
    struct Case {
        const char* what;
        void (*change)(GameSetup&);
        std::string message;
    };
    const Case cases[] = {
        {"one player", [](GameSetup& s) { s.players = 1; },
         "the number of players must lie between 2 and 50"},
        {"51 players", [](GameSetup& s) { s.players = 51; },
         "the number of players must lie between 2 and 50"},
        {"universe 9", [](GameSetup& s) { s.universe = 9; },
         "the universe size must lie between 10 and 255"},
        {"universe 256", [](GameSetup& s) { s.universe = 256; },
         "the universe size must lie between 10 and 255"},
        {"fewer than 4 planets a player", [](GameSetup& s) { s.planets = 15; },
         "the number of planets must lie between 16 (4 per player) and 1600"},
        {"more planets than cells", [](GameSetup& s) { s.planets = 1601; },
         "the number of planets must lie between 16 (4 per player) and 1600"},
        {"more than 32767 planets", [](GameSetup& s) { s.universe = 255, s.planets = 32768; },
         "the number of planets must lie between 16 (4 per player) and 32767"},
        {"owner 0", [](GameSetup& s) { s.owner = 0; },
         "the owner must be one of the players 1 to 4"},
        {"owner beyond the players", [](GameSetup& s) { s.owner = 5; },
         "the owner must be one of the players 1 to 4"},
        {"40 ship types", [](GameSetup& s) { s.shipTypes = 40; },
         "the number of ship types must lie between 0 and 39"},
        {"star date 0", [](GameSetup& s) { s.starDate = 0; },
         "the star date must lie between 1 and 32767"},
        {"view radius beyond half the universe", [](GameSetup& s) { s.viewRadius = 21; },
         "the view radius must lie between 0 and 20"},
        {"game id of two words", [](GameSetup& s) { s.gameId = "two words"; },
         "the game id must be one word of 1 to 20 characters"},
        {"game id of 21 characters", [](GameSetup& s) { s.gameId = std::string(21, 'g'); },
         "the game id must be one word of 1 to 20 characters"},
    };
    EXPECT_EQ(checkGameSetup(GameSetup{}), "");
    EXPECT_EQ(checkGameSetup(largestGame()), "");
    for (const Case& c : cases) {
        GameSetup setup;
        c.change(setup);
        EXPECT_EQ(checkGameSetup(setup), c.message) << c.what;
    }
}

TEST(SampleGame, TheSameSetupGivesTheSameBytesAndAnotherSeedAnotherGame)
{
    // Generation and rendering both run twice from scratch, so a difference in either step would
    // show up in the bytes.
    std::vector<GameFile> first = renderGame(makeGame(GameSetup{}));
    std::vector<GameFile> second = renderGame(makeGame(GameSetup{}));
    // The sizes are asserted before the loop, because it indexes both lists with the same i.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].name;
    }
    GameSetup other;
    other.seed = 2;
    std::vector<GameFile> third = renderGame(makeGame(other));
    ASSERT_EQ(third.size(), first.size());
    EXPECT_NE(third[1].bytes, first[1].bytes);  // the first player's map
}

TEST(SampleGame, WritesTheOwnersGameBaseFourFilesOfEveryPlayerAFleetListAndATechRecord)
{
    std::vector<GameFile> files = renderGame(makeGame(GameSetup{}));
    std::vector<std::string> names;
    for (const GameFile& f : files) names.push_back(f.name);
    // The order is part of the check: the owner's game base, four files for each player by number,
    // then the fleet list, the tech record and the readme, 1 + 4 * 4 + 3 = 20 names. Players 1 and
    // 3 have binary event lists and text planet lists, players 2 and 4 the reverse, and only
    // player 3 has a binary base list, so each of these formats occurs in the sample.
    const std::vector<std::string> expected = {
        "mira_bel.vxk", "aldebara.map", "aldebara.vlb", "aldebara.pln", "aldebara.nas",
        "mira_bel.map", "mira_bel.vln", "mira_bel.plb", "mira_bel.nas", "kestrel_.map",
        "kestrel_.vlb", "kestrel_.pln", "kestrel_.bas", "orsolya.map",  "orsolya.vln",
        "orsolya.plb",  "orsolya.nas",  "mira_bel.fln", "aldebara.doc", "README.md",
    };
    EXPECT_EQ(names, expected);
}

TEST(SampleGame, PlayerStemsAreTheFirstEightCharactersOfTheirNamesAndAllDiffer)
{
    SampleGame game = makeGame(largestGame());
    std::set<std::string> stems;
    for (const PlayerTruth& p : game.players) {
        EXPECT_EQ(p.stem, makeFileStem(p.name)) << p.name;
        EXPECT_LE(p.name.size(), 20u) << p.name;
        stems.insert(p.stem);
    }
    EXPECT_EQ(stems.size(), game.players.size());
    EXPECT_EQ(playerOf(game, 2).stem, "mira_bel");
}

TEST(SampleGame, PlanetsLieOnDistinctCellsAndEveryPlayerOwnsItsHome)
{
    for (const GameSetup& setup : {GameSetup{}, largestGame()}) {
        SampleGame game = makeGame(setup);
        std::set<std::pair<int, int>> cells;
        for (const PlanetTruth& p : game.planets) {
            EXPECT_GE(p.x, 1);
            EXPECT_LE(p.x, setup.universe);
            EXPECT_GE(p.y, 1);
            EXPECT_LE(p.y, setup.universe);
            cells.insert({p.x, p.y});
        }
        EXPECT_EQ(cells.size(), game.planets.size());
        for (const PlayerTruth& p : game.players) {
            ASSERT_FALSE(p.own.empty());
            EXPECT_EQ(p.own.front(), p.home);
            for (int n : p.own) EXPECT_EQ(game.planets[static_cast<size_t>(n - 1)].owner, p.number);
        }
    }
}

// The arguments are a coordinate, the home's coordinate on the same axis and the universe size.
// The home moves to size / 2, rounded down, and the others keep their distance from it, wrapping
// within 1 to size. For 28 with home 7 in a universe of 40 that is 28 - 7 + 20 = 41, which wraps
// to 1; for 1 with home 40 it is -19, which wraps to 21. The odd size 41 puts the home at 20.
TEST(FrameCoordinates, TheHomePlanetLandsInTheCentreAndTheRestWraps)
{
    EXPECT_EQ(frameCoord(7, 7, 40), 20);
    EXPECT_EQ(frameCoord(8, 7, 40), 21);
    EXPECT_EQ(frameCoord(27, 7, 40), 40);
    EXPECT_EQ(frameCoord(28, 7, 40), 1);
    EXPECT_EQ(frameCoord(1, 40, 40), 21);
    EXPECT_EQ(frameCoord(6, 6, 41), 20);
    EXPECT_EQ(frameCoord(255, 1, 255), 126);
}

TEST(GameBaseFile, IsTheBuildersFormWithTheCodePage437Labels)
{
    SampleGame game = makeGame(GameSetup{});
    std::vector<std::string> lines = splitLines(gameBaseText(game));
    const size_t players = game.players.size(), types = game.shipTypes.size();
    // With 4 players and 8 ship types this is 8 + 4 + 1 + 8 + 12 + 9 + 10 = 52 lines. The fixed
    // indexes below follow from it: player names from 8, the type count at 12, types from 13,
    // costs from 21, volumes from 33 and tech levels from 42 to 51.
    ASSERT_EQ(lines.size(), 8 + players + 1 + types + 12 + 9 + 10);
    EXPECT_EQ(lines[0], "2.50  Ben\x94tigte VX-Kay Version");
    EXPECT_EQ(lines[1], "Sternwind  Kennung der VX-Runde");
    EXPECT_EQ(lines[2], "2  Spielernummer");
    EXPECT_EQ(lines[3], std::to_string(playerOf(game, 2).home) + "  Heimatplanet");
    // The literal is split because a hex escape takes every hex digit that follows it, and the
    // letter e would be read as part of the escape.
    EXPECT_EQ(lines[4], std::string("40  Gr\x94\x9E") + "e des Universums");
    EXPECT_EQ(lines[5], "90  Anzahl Planeten");
    EXPECT_EQ(lines[6], std::to_string(game.maxTF) + "  Maximale Anz. TF");
    EXPECT_EQ(lines[7], "4  Anzahl Spieler");
    EXPECT_EQ(lines[8], "Aldebaran League");
    EXPECT_EQ(lines[11], "Orsolya");
    EXPECT_EQ(lines[12], "8  Anzahl Schiffstypen");
    // A ship type's row is five bare numbers without a label, unlike the header and table lines
    // around it.
    const ShipTypeRow& t = game.shipTypes[0];
    EXPECT_EQ(lines[13], std::to_string(t.base1) + " " + std::to_string(t.base2) + " " +
                             std::to_string(t.base3) + " " + std::to_string(t.cost) + " " +
                             std::to_string(t.value));
    EXPECT_EQ(lines[21], std::to_string(game.costTable[0]) + " Kosten");
    EXPECT_EQ(lines[33], std::to_string(game.volumeTable[0]) + " Volumen");
    EXPECT_EQ(lines[42], "0 Techlevel");
    EXPECT_EQ(lines[51], std::to_string(game.techLevelTable[9]) + " Techlevel");
}

TEST(PlayerMapFile, ListsTheViewInItsOwnFrameWithTheHomeAloneAtTheCentre)
{
    SampleGame game = makeGame(GameSetup{});
    for (const PlayerTruth& p : game.players) {
        std::vector<std::string> lines = splitLines(playerMapText(game, p));
        // Two header lines, the star date and the universe size, come before one line for each
        // planet in the player's view.
        ASSERT_EQ(lines.size(), 2 + p.view.size()) << p.name;
        EXPECT_EQ(lines[0], "1240");
        EXPECT_EQ(lines[1], "40");
        int atCentre = 0;
        for (size_t i = 2; i < lines.size(); ++i) {
            int n = 0, x = 0, y = 0, s = 0;
            ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %d %d %d", &n, &x, &y, &s), 4);
            // In a universe of 40 the centre of each player's frame is 20,20. Counting the hits
            // shows both that the home is there and that no second planet falls on the same place.
            if (x == 20 && y == 20) {
                ++atCentre;
                EXPECT_EQ(n, p.home);
                EXPECT_EQ(s, msOwn);
            }
        }
        EXPECT_EQ(atCentre, 1) << p.name;
    }
}

TEST(EventListFile, TextLinesCarryTheNumbersAndTheConvertersGermanDescription)
{
    SampleGame game = makeGame(GameSetup{});
    const PlayerTruth& p = playerOf(game, 2);
    std::vector<std::string> lines = splitLines(eventListText(game, p));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "0   1240    0    0  Sternzeit = 1240");
    char expected[128];
    std::snprintf(expected, sizeof expected, "4   %4d   20   20  Position Planet %d = 20,20",
                  p.home, p.home);
    EXPECT_EQ(lines[1], expected);
    std::snprintf(expected, sizeof expected, "3   %4d    2    0  Besitzer fuer Planet %d = 2 (%s)",
                  p.home, p.home, "Mira Belloc");
    EXPECT_EQ(lines[2], expected);
    int topFive = 0, anon = 0, tech = 0;
    for (const std::string& line : lines) {
        // rfind with position 0 only tests the start of the line. The code is padded to four
        // characters, so the blanks in the pattern keep 51 from matching a longer code.
        if (line.rfind("51  ", 0) == 0) {
            ++topFive;
            // The rank in the text must follow the order of the lines: the first line with code 51
            // says 1, the next 2, and so on.
            EXPECT_NE(line.find("Top 5:  " + std::to_string(topFive) + ". "), std::string::npos)
                << line;
        }
        if (line.rfind("52  ", 0) == 0) ++anon;
        if (line.rfind("101 ", 0) == 0) ++tech;
    }
    EXPECT_EQ(topFive, 4);
    EXPECT_EQ(anon, 4);
    // One line for each of the seven tech areas.
    EXPECT_EQ(tech, 7);
    // The numbers of a tech line are the area, its points and its level, while the German text
    // gives the level before the points. Area 1 stands sixth from the end, as it does when the
    // seven lines for areas 0 to 6 close the list.
    std::snprintf(expected, sizeof expected, "101    1 %4d %4d  Techlevel 1 = %d, %d PEs",
                  p.techPoints[1], p.techLevel[1], p.techLevel[1], p.techPoints[1]);
    EXPECT_EQ(lines[lines.size() - 6], expected);
}

TEST(EventListFile, BinaryRecordsAreTheTextLinesNumbersAndNeverHoldTheEndMark)
{
    SampleGame game = makeGame(largestGame());
    for (const PlayerTruth& p : game.players) {
        std::string bytes = eventListBinary(game, p);
        std::vector<std::string> lines = splitLines(eventListText(game, p));
        ASSERT_EQ(bytes.size(), 8 * lines.size()) << p.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            int code = 0, p1 = 0, p2 = 0, p3 = 0;
            ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %d %d %d", &code, &p1, &p2, &p3), 4);
            EXPECT_EQ(word(bytes, 8 * i), code);
            EXPECT_EQ(word(bytes, 8 * i + 2), p1);
            EXPECT_EQ(word(bytes, 8 * i + 4), p2);
            EXPECT_EQ(word(bytes, 8 * i + 6), p3);
        }
        for (size_t at = 0; at < bytes.size(); at += 2) ASSERT_NE(word(bytes, at), -1) << p.name;
    }
}

TEST(PlanetListFile, TextAndBinaryHoldTheSameRecordsFieldByField)
{
    SampleGame game = makeGame(GameSetup{});
    // Both forms are rendered for the same player here, whichever of them the generated game
    // writes to a file.
    const PlayerTruth& p = playerOf(game, 3);
    std::vector<std::string> lines = splitLines(planetListText(game, p));
    std::string bytes = planetListBinary(game, p);
    ASSERT_EQ(bytes.size(), 66 * lines.size());
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        // Extraction stops at the first token that is not a number, so stray text in a line also
        // shows up as a wrong field count.
        std::vector<int> fields{std::istream_iterator<int>(in), std::istream_iterator<int>()};
        ASSERT_EQ(fields.size(), 45u) << lines[i];
        size_t at = 66 * i;
        for (int f = 0; f < planetRecordFields; ++f) {
            // Fields are either two-byte signed words or single bytes. Of the single bytes only
            // the bonus is signed: a stored FF is -1 for the bonus and 255 for the others.
            int stored = recordFieldWidth(f) == 2 ? word(bytes, at)
                         : f == rfBonus           ? static_cast<int8_t>(bytes[at])
                                                  : static_cast<uint8_t>(bytes[at]);
            EXPECT_EQ(stored, fields[static_cast<size_t>(f)]) << "record " << i << " field " << f;
            // The fields are packed without gaps, so the offset moves on by each field's own
            // width. A wrong width would shift all fields after it.
            at += static_cast<size_t>(recordFieldWidth(f));
        }
        // Zero position and zero bonus together look like an empty record, which must not occur in
        // a planet list.
        EXPECT_FALSE(fields[rfX] == 0 && fields[rfY] == 0 && fields[rfBonus] == 0);
    }
}

TEST(BaseListFile, TextCountsItsLinesAndBinaryHoldsOneRecordPerPlanet)
{
    SampleGame game = makeGame(GameSetup{});
    const PlayerTruth& p = playerOf(game, 3);
    std::string bytes = baseListBinary(game, p);
    // The binary base list has a 64-byte slot for each of the 90 planets, known or not. The slot's
    // place gives the planet number: planet n starts at 64 * (n - 1).
    ASSERT_EQ(bytes.size(), 64u * 90);
    for (int n = 1; n <= 90; ++n) {
        size_t at = 64 * static_cast<size_t>(n - 1);
        bool empty = bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 59] == 0;
        bool inView = std::find(p.view.begin(), p.view.end(), n) != p.view.end();
        // Planets outside the player's view keep an empty slot, and planets in view must not look
        // empty.
        EXPECT_EQ(empty, !inView) << "planet " << n;
    }
    std::vector<std::string> lines = splitLines(baseListText(game, p));
    ASSERT_EQ(lines.size(), 1 + p.view.size());
    EXPECT_EQ(lines[0], std::to_string(p.view.size()));
    // An unknown planet of the view: its forts are written as -1, in text and in binary.
    int unknown = 0;
    // The status list is indexed by the planet number itself, unlike the planets vector, which
    // needs n - 1.
    for (int n : p.view)
        if (p.status[static_cast<size_t>(n)] == msUnknown) {
            unknown = n;
            break;
        }
    // Planet numbers start at 1, so 0 can stand for none found. Without an unknown planet in view
    // the checks below would test nothing.
    ASSERT_NE(unknown, 0);
    EXPECT_EQ(word(bytes, 64 * static_cast<size_t>(unknown - 1) + 32), -1);
    // The last argument asks for the record as the base list holds it, true for the base list and
    // false for the planet list.
    PlanetRecord r = knownRecord(game, p, unknown, true);
    EXPECT_EQ(r[rfForts], -1);
    EXPECT_EQ(r[rfOwner], 0);
    EXPECT_EQ(r[rfScouted], 0);
}

TEST(BaseListFile, OwnPlanetsAreOneTurnOlderThanInThePlanetList)
{
    SampleGame game = makeGame(GameSetup{});
    const PlayerTruth& p = playerOf(game, 1);
    const int home = p.home;
    PlanetRecord now = knownRecord(game, p, home, false);
    PlanetRecord before = knownRecord(game, p, home, true);
    EXPECT_EQ(now[rfPopulation], game.planets[static_cast<size_t>(home - 1)].record[rfPopulation]);
    // The older population is nine tenths in integer arithmetic, rounded down: 101 would become
    // 909 / 10 = 90.
    EXPECT_EQ(before[rfPopulation], now[rfPopulation] * 9 / 10);
    // The record holds the position in the player's own frame, where the home is at 40 / 2 = 20 on
    // both axes.
    EXPECT_EQ(before[rfX], 20);
    EXPECT_EQ(before[rfY], 20);
    EXPECT_EQ(before[rfOwner], 1);
}

TEST(FleetListFile, TheOwnerHasTwoFleetsAnOwnPlanetInTheTextFormOfTheConverters)
{
    for (const GameSetup& setup : {GameSetup{}, largestGame()}) {
        SampleGame game = makeGame(setup);
        const PlayerTruth& owner = playerOf(game, setup.owner);
        EXPECT_EQ(&fleetPlayer(game), &owner);
        std::vector<std::string> lines = splitLines(fleetListText(game));
        const size_t expected = std::min<size_t>(200, 2 * owner.own.size());
        ASSERT_EQ(lines.size(), expected);
        int previous = 0, negative = 0;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            std::vector<int> fields{std::istream_iterator<int>(in), std::istream_iterator<int>()};
            ASSERT_EQ(fields.size(), 22u) << line;
            EXPECT_GT(fields[0], previous) << line;
            previous = fields[0];
            EXPECT_TRUE(std::binary_search(owner.view.begin(), owner.view.end(), fields[1]))
                << line;
            for (size_t f = 4; f < 22; ++f) {
                EXPECT_GE(fields[f], f == 11 ? -128 : 0) << line;
                EXPECT_LE(fields[f], f == 11 ? 127 : 255) << line;
            }
            if (fields[2] < 0 || fields[11] < 0) ++negative;
        }
        // The writer's negative words and signed byte are in the sample, so a conversion back
        // and forth meets them.
        EXPECT_GT(negative, 0);
    }
    EXPECT_EQ(splitLines(fleetListText(makeGame(largestGame()))).size(), 200u);
}

TEST(TechRecordFile, TwoHeaderLinesThenFourTurnsEndingAtTheStarDateWithThePlayersLevels)
{
    SampleGame game = makeGame(GameSetup{});
    // The tech record belongs to player 1, not to the owner of the game base, who is player 2 in
    // the default setup.
    const PlayerTruth& p = techRecordPlayer(game);
    EXPECT_EQ(p.number, 1);
    std::vector<std::string> lines = splitLines(techRecordText(game, p));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Techlevel-Protokoll Aldebaran League, Runde Sternwind");
    int greatest[7] = {};
    int date = 0;
    for (size_t i = 2; i < lines.size(); ++i) {
        int levels[7] = {}, a = 0, b = 0, c = 0;
        long points = 0;
        // Each %1d takes a single digit, so the seven levels are read one by one even if no blanks
        // separate them. Twelve conversions are the date, the points, three numbers and seven
        // levels.
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%4d %ld %d %d %d  %1d %1d %1d %1d %1d %1d %1d",
                              &date, &points, &a, &b, &c, &levels[0], &levels[1], &levels[2],
                              &levels[3], &levels[4], &levels[5], &levels[6]),
                  12)
            << lines[i];
        EXPECT_EQ(date, 1240 - static_cast<int>(lines.size() - 1 - i));
        for (int k = 0; k < 7; ++k) greatest[k] = std::max(greatest[k], levels[k]);
    }
    EXPECT_EQ(date, 1240);
    // The greatest level over the four turns must equal the player's level: no turn may exceed it
    // and at least one must reach it.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(greatest[k], p.techLevel[k]) << "area " << k;
}

TEST(SampleGame, ViewsGrowUntilTheyJoinAndAWideViewShowsEveryPlanet)
{
    GameSetup wide;
    wide.viewRadius = 20;
    SampleGame game = makeGame(wide);
    EXPECT_EQ(game.viewRadius, 20);
    // Coordinates wrap, so in a universe of 40 no planet is more than 20 cells away on either
    // axis, and a radius of 20 shows all 90.
    for (const PlayerTruth& p : game.players) EXPECT_EQ(p.view.size(), 90u) << p.name;

    SampleGame sample = makeGame(GameSetup{});
    int spy = 0;
    for (const PlayerTruth& p : sample.players) spy = std::max(spy, spyRangeAt(p.techLevel[1]));
    // With the radius left at its default, the generator's choice must exceed the largest spy
    // range of any player by at least 2, yet stay below the 20 that would show everything.
    EXPECT_GE(sample.viewRadius, spy + 2);
    EXPECT_LT(sample.viewRadius, 20);
}

TEST(GameFiles, AreWrittenIntoANewDirectoryAndAFailureIsReported)
{
    // Neither the directory nor its parent exists after the cleanup, so the writer has to create
    // both levels. The process id in the name keeps test runs at the same time apart.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("vx_mkgame_" + std::to_string(::getpid())) / "sub";
    std::filesystem::remove_all(dir.parent_path());
    // The explicit length keeps the four zero bytes; without it the string would end at the first
    // one and be empty.
    std::vector<GameFile> files = {{"a.map", "1\n40\n"}, {"b.vlb", std::string("\0\0\0\0", 4)}};
    std::string error;
    ASSERT_TRUE(writeGameFiles(files, dir.string(), error)) << error;
    std::ifstream in(dir / "b.vlb", std::ios::binary);
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, files[1].bytes);

    // A directory below a plain file cannot be made.
    std::string blocked = (dir / "a.map" / "x").string();
    EXPECT_FALSE(writeGameFiles(files, blocked, error));
    EXPECT_EQ(error, "can't create directory " + blocked);
    std::filesystem::remove_all(dir.parent_path());
}

// On Linux /dev/full can be opened, but writing to it fails as on a full disk. The directory /dev
// and the file name full together give that path, and the existing directory must not count as an
// error.
TEST(GameFiles, AFullDiskIsAWriteError)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    std::vector<GameFile> files = {{"full", std::string(100000, 'x')}};
    std::string error;
    EXPECT_FALSE(writeGameFiles(files, "/dev", error));
    EXPECT_EQ(error, "error writing /dev/full");
}
