/*
 * Checks the text that formatGameBase prints for one player and the file that writeGameBase makes
 * of it. The cases fill a game base through SevenPlayerGame, TestGame or the parser, print it for
 * a chosen player and compare the result with hand-written lines, a read-back or a sample file.
 * Further cases make the stream, the disk or the target path fail and look at the status, the
 * messages on stderr and what is left in the directory. The global gameBase is shared between
 * cases, so the fixture resets the model on both sides of each one.
 */
#include "gamebasewriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio.h"
#include "gamebase.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

using vxtest::captureOutput;
using vxtest::joinLines;

// The o umlaut is spelled as the byte 0x94, so the comparison does not depend on the encoding of
// this source. The escape ends at the t, which is not a hex digit.
const std::string versionLine = "2.50  Ben\x94tigte VX-Kay Version";

// A game of 7 players and 12 ship types, every value different, as a loaded game base holds it;
// player 3 (Mira Belloc, with a second name that is not written) has home planet 41.
class SevenPlayerGame {
public:
    // game_ is a member and so is built before the body runs; the body then overwrites the global
    // gameBase that the writer is given.
    SevenPlayerGame()
        : game_({.players = 7,
                 .planets = 100,
                 .universe = 50,
                 .shipTypes = 12,
                 .names = {"Anna", "Tomas", "Mira Belloc", "Kestrel", "Orsolya", "Aldebaran League",
                           "Vega"},
                 .withPlanetTable = {}})
    {
        // Version 2.45 and star date 1240 are values that must not appear in the output: the
        // expected lines begin with 2.50 and have no line for the date.
        gameBase.versionMajor = 2;
        gameBase.versionMinor = 45;
        gameBase.gameId = "Sternwind";
        gameBase.starDate = 1240;
        gameBase.maxTF = 255;
        // Each field has its own formula, so a swapped column shows. Type 3 gets 3, 13, -3, cost
        // 300 and value 53, which is the expected line "3 13 -3 300 53".
        for (int i = 0; i < 12; ++i) {
            ShipType& type = gameBase.shipTypes[i];
            type.base1 = static_cast<int16_t>(i);
            type.base2 = static_cast<int16_t>(10 + i);
            type.base3 = static_cast<int16_t>(-i);
            type.cost[0] = static_cast<int16_t>(100 * i);
            type.value[0] = static_cast<int16_t>(50 + i);
            type.cost[1] = 9999;  // the derived levels are not written
        }
        // The tables reach the ends of their types: 255 and 200 would print as -1 and -56 if read
        // as signed bytes, and the tech levels run from -32768 to 32767.
        const uint8_t cost[12] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 255};
        const uint8_t volume[9] = {1, 2, 3, 4, 5, 6, 7, 8, 200};
        const int16_t tech[10] = {-32768, -1, 0, 100, 400, 800, 1600, 3200, 12800, 32767};
        for (int i = 0; i < 12; ++i) gameBase.costTable[i] = cost[i];
        for (int i = 0; i < 9; ++i) gameBase.volumeTable[i] = volume[i];
        for (int i = 0; i < 10; ++i) gameBase.techLevelTable[i] = tech[i];
        target().homePL = 41;
        target().realName = "Mira Belloc-Ashe";
        // Player 1 gets a home planet too, so a writer that took the wrong player would print 7
        // instead of 41.
        game_.player(1)->homePL = 7;
    }
    Player& target() const { return *game_.player(3); }

private:
    vxtest::TestGame game_;
};

// The 59 lines of the game base of SevenPlayerGame written for player `number` with home planet
// `home`: 8 header lines, 7 names, the ship-type count, 12 ship types and 12 + 9 + 10 table
// lines.
std::vector<std::string> sevenPlayerLines(int number, int home)
{
    // The size line is split into two literals behind 0x9E because the next letter, e, is a hex
    // digit and would be taken into the escape.
    return {
        versionLine,
        "Sternwind  Kennung der VX-Runde",
        std::to_string(number) + "  Spielernummer",
        std::to_string(home) + "  Heimatplanet",
        "50  Gr\x94\x9E"
        "e des Universums",
        "100  Anzahl Planeten",
        "255  Maximale Anz. TF",
        "7  Anzahl Spieler",
        "Anna",
        "Tomas",
        "Mira Belloc",
        "Kestrel",
        "Orsolya",
        "Aldebaran League",
        "Vega",
        "12  Anzahl Schiffstypen",
        "0 10 0 0 50",
        "1 11 -1 100 51",
        "2 12 -2 200 52",
        "3 13 -3 300 53",
        "4 14 -4 400 54",
        "5 15 -5 500 55",
        "6 16 -6 600 56",
        "7 17 -7 700 57",
        "8 18 -8 800 58",
        "9 19 -9 900 59",
        "10 20 -10 1000 60",
        "11 21 -11 1100 61",
        "0 Kosten",
        "5 Kosten",
        "10 Kosten",
        "15 Kosten",
        "20 Kosten",
        "25 Kosten",
        "30 Kosten",
        "35 Kosten",
        "40 Kosten",
        "45 Kosten",
        "50 Kosten",
        "255 Kosten",
        "1 Volumen",
        "2 Volumen",
        "3 Volumen",
        "4 Volumen",
        "5 Volumen",
        "6 Volumen",
        "7 Volumen",
        "8 Volumen",
        "200 Volumen",
        "-32768 Techlevel",
        "-1 Techlevel",
        "0 Techlevel",
        "100 Techlevel",
        "400 Techlevel",
        "800 Techlevel",
        "1600 Techlevel",
        "3200 Techlevel",
        "12800 Techlevel",
        "32767 Techlevel",
    };
}

class GameBaseWriter : public ::testing::Test {
protected:
    void SetUp() override { resetGameModel(); }
    void TearDown() override { resetGameModel(); }
};

TEST_F(GameBaseWriter, SevenPlayersAndTwelveShipTypesGiveFiftyNineLines)
{
    SevenPlayerGame game;
    // The status is checked inside the lambda, since captureOutput hands back just the printed
    // text.
    const std::string written = captureOutput(
        [&](FILE* out) { EXPECT_EQ(formatGameBase(out, game.target(), gameBase), fsOk); });

    const std::vector<std::string> expected = sevenPlayerLines(3, 41);
    // Guards the hand-written list itself: 8 + 7 + 1 + 12 + 31 = 59. ASSERT stops here if a line
    // was dropped from it, before the long text comparison.
    ASSERT_EQ(expected.size(), 59u);
    EXPECT_EQ(written, joinLines(expected));
}

TEST_F(GameBaseWriter, WithoutShipTypesTheCostTableFollowsTheCount)
{
    vxtest::TestGame game;
    gameBase.nshiptypes = 0;
    game.player(2)->homePL = 5;
    const std::string written =
        captureOutput([&](FILE* out) { formatGameBase(out, *game.player(2), gameBase); });
    EXPECT_NE(written.find("Player 3\n0  Anzahl Schiffstypen\n0 Kosten\n"), std::string::npos)
        << written;
    // 8 header lines, 3 player names, the count line and 12 + 9 + 10 = 31 table lines make 43; the
    // 12 + 9 + 10 part does not shrink with the number of ship types.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 8 + 3 + 1 + 31);
}

TEST_F(GameBaseWriter, TheVersionIsTwoFiftyWhateverTheLoadedOne)
{
    // The last version has a blank behind the point and must still be parsed.
    for (const char* version : {"2.41", "2.45", "2.50", "2. 49"}) {
        // A new local base per version keeps values of the previous round out of the next one.
        GameBase base;
        vxtest::MemoryFile file(vxtest::gameBaseText({{"Anna", "Tomas"}, 1, 10, version}));
        ASSERT_EQ(parseGameBase(file.get(), base), fsOk) << version;
        const std::string written =
            captureOutput([&](FILE* out) { formatGameBase(out, *base.players[1], base); });
        EXPECT_EQ(written.substr(0, written.find('\n')), versionLine) << version;
    }
}

TEST_F(GameBaseWriter, AFileReadsBackWithTheTargetAsOwner)
{
    // The source is a loaded game base of version 2.41, with a second name, levels derived from
    // level 0 and a star date.
    std::vector<std::string> lines = sevenPlayerLines(1, 7);
    lines[0] = "2.41  Ben\x94tigte VX-Kay Version";
    // Index 9 is the second name, behind 8 header lines and "Anna". The text behind the two blanks
    // is read as the second name, which the written file must then lack.
    lines[9] = "Tomas  Tomas Kerr";
    const std::string source = joinLines(lines);
    vxtest::MemoryFile file(source);
    ASSERT_EQ(parseGameBase(file.get(), gameBase), fsOk);
    // Set after parsing, because the text carries no star date; the read-back therefore finds 0.
    gameBase.starDate = 1240;
    Player& tomas = *gameBase.players[1];
    // The source names player 1 as owner with home planet 7. Writing for Tomas must turn that into
    // player 2 and planet 41.
    tomas.homePL = 41;
    tomas.fileBase = "tomas";

    vxtest::ScratchDir dir;
    ASSERT_EQ(writeGameBase(tomas, dir / "tomas"), fsOk);
    GameBase back;
    ASSERT_EQ(readGameBase(dir / "tomas", back), fsOk);

    EXPECT_EQ(back.versionMajor, 2);
    EXPECT_EQ(back.versionMinor, 50);
    EXPECT_EQ(back.gameId, "Sternwind");
    EXPECT_EQ(back.ownPlayer, 2);
    EXPECT_EQ(back.starDate, 0);
    EXPECT_EQ(back.maxMapSize, 50);
    EXPECT_EQ(back.maxPlanets, 100);
    EXPECT_EQ(back.maxTF, 255);
    EXPECT_EQ(back.nplayers, 7);
    ASSERT_EQ(back.players.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(back.players[i]->number, static_cast<int16_t>(i + 1));
        EXPECT_EQ(back.players[i]->name, gameBase.players[i]->name);
        EXPECT_EQ(back.players[i]->realName, "") << i;
    }
    // The file has a single home planet line, that of the owner. Player 1 had planet 7 in the
    // source and comes back with 0.
    EXPECT_EQ(back.players[1]->homePL, 41);
    EXPECT_EQ(back.players[1]->planetData.size(), 100u);
    EXPECT_EQ(back.players[0]->homePL, 0);
    ASSERT_EQ(back.nshiptypes, 12);
    for (int i = 0; i < 12; ++i) {
        const ShipType& was = gameBase.shipTypes[i];
        const ShipType& is = back.shipTypes[i];
        EXPECT_EQ(is.base1, was.base1);
        EXPECT_EQ(is.base2, was.base2);
        EXPECT_EQ(is.base3, was.base3);
        // The file holds level 0 alone. The other levels agree because both bases were parsed and
        // derived them from the same level 0; with the 9999 that SevenPlayerGame sets by hand this
        // would fail.
        for (int k = 0; k < techLevels; ++k) {
            EXPECT_EQ(is.cost[k], was.cost[k]) << i << " " << k;
            EXPECT_EQ(is.value[k], was.value[k]) << i << " " << k;
        }
    }
    for (int i = 0; i < 12; ++i) EXPECT_EQ(back.costTable[i], gameBase.costTable[i]) << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(back.volumeTable[i], gameBase.volumeTable[i]) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(back.techLevelTable[i], gameBase.techLevelTable[i]) << i;
}

TEST_F(GameBaseWriter, TheSampleGameBaseComesBackByteForByte)
{
    // The sample is written by the sample generator, a writer of its own: both must agree.
    const std::string sample = std::string(VX_EXAMPLES) + "/mira_bel";
    ASSERT_EQ(readGameBase(sample, gameBase), fsOk);
    // ownPlayer counts from 1 and the vector from 0. The ASSERT above keeps a failed read from
    // reaching this index.
    const Player& owner = *gameBase.players[static_cast<size_t>(gameBase.ownPlayer - 1)];
    const std::string written =
        captureOutput([&](FILE* out) { EXPECT_EQ(formatGameBase(out, owner, gameBase), fsOk); });
    EXPECT_EQ(written, vxtest::readWholeFile(sample + ".vxk"));
}

TEST_F(GameBaseWriter, AWriteThatFailsIsReported)
{
    SevenPlayerGame game;
    const std::string whole =
        captureOutput([&](FILE* out) { formatGameBase(out, game.target(), gameBase); });
    // The rooms cut the text at different depths: 40 ends right behind "Sternwind", since the
    // first line takes 31 bytes, and size - 1 loses just the final newline, where an error can
    // surface as late as the flush.
    for (size_t room : {size_t{0}, size_t{1}, size_t{40}, whole.size() / 2, whole.size() - 1}) {
        vxtest::FullDiskStream full(room);
        EXPECT_EQ(formatGameBase(full.get(), game.target(), gameBase), fsWriteError) << room;
        EXPECT_EQ(full.written(), whole.substr(0, room));
    }
    // Room for exactly the whole text is the other side of the boundary and must succeed.
    vxtest::FullDiskStream roomy(whole.size());
    EXPECT_EQ(formatGameBase(roomy.get(), game.target(), gameBase), fsOk);
    EXPECT_EQ(roomy.written(), whole);
}

TEST_F(GameBaseWriter, ReplacesTheOldFileAndTellsWhatItWrites)
{
    SevenPlayerGame game;
    vxtest::ScratchDir dir;
    const std::string target = dir.write("mira.vxk", "old game base\n");
    const std::string whole =
        captureOutput([&](FILE* out) { formatGameBase(out, game.target(), gameBase); });

    optVerbose = 1;
    vxtest::StderrCapture err;
    // The path is given without a suffix; writeGameBase adds .vxk and so hits the old file.
    EXPECT_EQ(writeGameBase(game.target(), dir / "mira"), fsOk);
    EXPECT_EQ(err.text(), "writing " + target + " ...\n");
    EXPECT_EQ(vxtest::readWholeFile(target), whole);

    optVerbose = 0;
    vxtest::StderrCapture quiet;
    EXPECT_EQ(writeGameBase(game.target(), dir / "mira"), fsOk);
    EXPECT_EQ(quiet.text(), "");
    // A single name in the directory shows that the replacement left no scratch file behind.
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"mira.vxk"});
}

TEST_F(GameBaseWriter, AFullDiskKeepsTheOldFileAndLeavesNoScratchFile)
{
    SevenPlayerGame game;
    vxtest::ScratchDir dir;
    const std::string target = dir.write("mira.vxk", "old game base\n");
    optVerbose = 1;
    // The size limit applies to the whole process, so the write runs in a child and the test
    // program keeps its own limit.
    const vxtest::ChildRun child = vxtest::runInChild([&] {
        // The 8 header lines take 183 bytes and the names follow, so a limit of 200 bytes is
        // reached inside "Mira Belloc".
        vxtest::limitFileSize(200);
        // The status travels as the exit code. _Exit runs no destructors, so dir is torn down in
        // the parent alone, after the checks below.
        std::_Exit(writeGameBase(game.target(), dir / "mira"));
    });
    EXPECT_EQ(child.exitCode, fsWriteError);
    // The message is expected although the write fails, because the output could be created; the
    // next case, where it cannot, expects silence.
    EXPECT_EQ(child.err, "writing " + target + " ...\n");
    EXPECT_EQ(vxtest::readWholeFile(target), "old game base\n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"mira.vxk"});
}

TEST_F(GameBaseWriter, ATargetThatCannotBeCreatedIsCannotCreate)
{
    SevenPlayerGame game;
    vxtest::ScratchDir dir;
    // A directory in place of the target file cannot be replaced by a file, and it must survive
    // the attempt.
    std::filesystem::create_directory(dir.path() / "mira.vxk");
    optVerbose = 1;
    vxtest::StderrCapture err;
    EXPECT_EQ(writeGameBase(game.target(), dir / "mira"), fsCannotCreate);
    EXPECT_EQ(writeGameBase(game.target(), dir / "missing/mira"), fsCannotCreate);
    // The name alone has maxFileNameLength characters, so the directory in front and the suffix
    // behind take the path beyond that length.
    EXPECT_EQ(writeGameBase(game.target(), dir / std::string(maxFileNameLength, 'm')),
              fsCannotCreate);
    EXPECT_EQ(err.text(), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "mira.vxk"));
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"mira.vxk"});
}

}  // namespace
