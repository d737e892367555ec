/*
 * Runs the program that turns one player's game base and the maps of his allies into a game base
 * for each ally, and checks exit code, messages and files. The tests write a small game into a
 * scratch directory, run the builder there in a child process and compare standard error line by
 * line. The written game bases are read back with the program's own reader and reduced to one line
 * of text. Two tests stay in the test process: one to see that the players are released, one to
 * call saveGameBase directly.
 */
#include "gamebasebuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamebase.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;
using vxtest::ChildRun;
using vxtest::directoryNames;
using vxtest::readWholeFile;
using vxtest::splitLines;

const std::string usage = "no input file.\n\nvxbuild v1.0 10.07.94\nUsage: vxbuild input\n";

// Tomas's map has his home planet 20 at the centre (10, 10) of the universe of 20, Mira Belloc's
// her planet 30; Kestrel Union has no map unless a test writes one.
const std::string ownerMap = "100\n20\n10 10 10 2\n11 12 9 1\n";
const std::string tomasMap = "100\n20\n20 10 10 2\n11 8 11 1\n";
const std::string miraMap = "100\n20\n30 10 10 2\n";
// A map that ends the run with a format error whenever it is read.
const std::string damagedMap = "100\n20\n5 x\n";

// Standard error of a run: the lines of the maps found in the current directory come in the
// order the directory delivers them, so they are compared sorted; the lines before them (the
// owner's game base and map) and after them (the writing and the missing home planets) in
// order.
void expectStderr(const std::string& err, const std::vector<std::string>& before,
                  std::vector<std::string> maps, const std::vector<std::string>& after)
{
    const std::vector<std::string> lines = splitLines(err);
    // Besides comparing the counts, this keeps the iterator ranges below inside the vector. ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(lines.size(), before.size() + maps.size() + after.size()) << err;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + before.size()), before);
    std::vector<std::string> found(lines.begin() + before.size(),
                                   lines.begin() + before.size() + maps.size());
    // Both sides are sorted, and duplicates stay, so a map that is read twice has to be listed
    // twice.
    std::sort(found.begin(), found.end());
    std::sort(maps.begin(), maps.end());
    EXPECT_EQ(found, maps) << err;
    EXPECT_EQ(std::vector<std::string>(lines.end() - after.size(), lines.end()), after);
    EXPECT_TRUE(err.empty() || err.back() == '\n');
}

// "own N home H" of a written game base and its game id and players, or the reader's status.
std::string describeGameBase(const std::string& stem)
{
    GameBase base;
    const FileStatus status = readGameBase(stem, base);
    // A failed read becomes text as well, so a comparison shows the status and players[] is never
    // touched.
    if (status != fsOk) return "status " + std::to_string(status);
    // Players are numbered from 1, so player n is at index n - 1.
    std::string text = "own " + std::to_string(base.ownPlayer) + " home " +
                       std::to_string(base.players[base.ownPlayer - 1]->homePL) + " " + base.gameId;
    for (const auto& p : base.players) text += "," + p->name;
    return text;
}

class GameBaseBuilder : public ::testing::Test {
protected:
    void SetUp() override { resetGameModel(); }
    void TearDown() override { resetGameModel(); }

    // The game "game": Anna (own, home planet 10), Tomas, Mira Belloc and Kestrel Union, a
    // universe of 20 and 40 planets, in the directory `at` below the scratch directory.
    void writeGame(const std::string& at = "", int shipTypes = 2) const
    {
        vxtest::GameBaseText text;
        text.players = {"Anna", "Tomas", "Mira Belloc", "Kestrel Union"};
        text.shipTypes = shipTypes;
        // The game base names Anna as the owner, and ownerMap puts her planet 10 at the centre.
        // Thirty ship types instead of two make the file large enough for the test with the full
        // disk.
        dir.write(at + "game.vxk", vxtest::gameBaseText(text));
        dir.write(at + "game.map", ownerMap);
    }

    // Runs vxbuild with the arguments in a child process, in the directory `at` below the
    // scratch directory; with a file-size limit every file it writes stops there, as on a full
    // disk.
    ChildRun runBuilder(const std::vector<std::string>& args, const std::string& at = "",
                        uint64_t fileSizeLimit = 0) const
    {
        // The child inherits the current directory, so relative names such as ../game are resolved
        // from there. The empty default for at is the scratch directory itself.
        vxtest::CurrentDirectory inDir(dir.path() / at);
        return vxtest::runInChild([&] {
            resetGameModel();
            // Zero means no limit.
            if (fileSizeLimit) vxtest::limitFileSize(fileSizeLimit);
            vxtest::ArgumentVector command("vxbuild", args);
            const int code = gameBaseBuilderMain(command.argc(), command.argv());
            // std::_Exit neither flushes streams nor runs exit handlers, so buffered output has to
            // be pushed out first.
            std::fflush(nullptr);
            std::_Exit(code);
        });
    }

    vxtest::ScratchDir dir;
};

// The list of players is the same in every game base of a game; only the own number and the home
// planet differ between these two.
const std::string tomasBase = "own 2 home 20 testgame,Anna,Tomas,Mira Belloc,Kestrel Union";
const std::string miraBase = "own 3 home 30 testgame,Anna,Tomas,Mira Belloc,Kestrel Union";

TEST_F(GameBaseBuilder, WithoutExactlyOneArgumentItShowsTheUsage)
{
    writeGame();
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"game", "x"}}) {
        const ChildRun run = runBuilder(args);
        // Wrong usage ends with 2, while failures during the work end with 1.
        EXPECT_EQ(run.exitCode, 2) << args.size();
        EXPECT_EQ(run.err, usage);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(directoryNames(dir.path()), (std::vector<std::string>{"game.map", "game.vxk"}));
}

TEST_F(GameBaseBuilder, OwnerFilesInAParentDirectoryAndMapsOfTheCurrentOne)
{
    writeGame();
    // A map belongs to the player whose name in lower case, cut to eight characters and with an
    // underscore for the blank, is its stem: mira_bel for Mira Belloc.
    dir.write("allies/tomas.map", tomasMap);
    dir.write("allies/mira_bel.map", miraMap);
    // The owner's own map and a map of nobody in the game are passed over unread.
    dir.write("allies/anna.map", damagedMap);
    dir.write("allies/nobody.map", damagedMap);
    dir.write("allies/tomas.vxk", "an older game base\n");

    const ChildRun run = runBuilder({"../game"}, "allies");
    EXPECT_EQ(run.exitCode, 0);
    // The closing lines follow the order of the players: Tomas, Mira Belloc, then Kestrel Union,
    // for whom no map supplied a planet at the centre.
    expectStderr(
        run.err, {"reading ../game.vxk ...", "reading ../game.map ... found 2 planets"},
        {"reading tomas.map ... found 2 planets", "reading mira_bel.map ... found 1 planets"},
        {"writing tomas.vxk ...", "writing mira_bel.vxk ...",
         "Heimatplanet von Kestrel Union nicht gefunden"});
    EXPECT_EQ(describeGameBase(dir / "allies/tomas"), tomasBase);
    EXPECT_EQ(describeGameBase(dir / "allies/mira_bel"), miraBase);
    // The old tomas.vxk has been replaced, and the output lies beside the maps, not beside the
    // owner's files one level up.
    EXPECT_EQ(directoryNames(dir.path() / "allies"),
              (std::vector<std::string>{"anna.map", "mira_bel.map", "mira_bel.vxk", "nobody.map",
                                        "tomas.map", "tomas.vxk"}));
    EXPECT_EQ(directoryNames(dir.path()),
              (std::vector<std::string>{"allies", "game.map", "game.vxk"}));
}

TEST_F(GameBaseBuilder, TheInputLosesItsExtensionAndAMapKeepsTheCaseOfItsName)
{
    writeGame();
    dir.write("TOMAS.MAP", tomasMap);
    // The map reader names the file it asks for, stem and ".map"; it finds it whatever its case.
    const ChildRun run = runBuilder({"game.vxk"});
    EXPECT_EQ(run.exitCode, 0);
    // TOMAS.MAP belongs to Tomas whatever the case of its name. The game base takes the stem as
    // found, TOMAS, and a lower-case extension.
    EXPECT_EQ(run.err,
              "reading game.vxk ...\nreading game.map ... found 2 planets\n"
              "reading TOMAS.map ... found 2 planets\nwriting TOMAS.vxk ...\n"
              "Heimatplanet von Mira Belloc nicht gefunden\n"
              "Heimatplanet von Kestrel Union nicht gefunden\n");
    EXPECT_EQ(describeGameBase(dir / "TOMAS"), tomasBase);
}

TEST_F(GameBaseBuilder, AStemWithASecondDotIsCutAgain)
{
    writeGame();
    // tomas.turn5.map gives the stem tomas, so tomas.map is read for it, and once more for
    // itself; mira_bel.old.map gives mira_bel, which has no map.
    dir.write("tomas.turn5.map", damagedMap);
    dir.write("tomas.map", tomasMap);
    dir.write("mira_bel.old.map", damagedMap);

    const ChildRun run = runBuilder({"game"});
    EXPECT_EQ(run.exitCode, 0);
    // The two equal lines come from two directory entries that share the stem tomas. The damaged
    // contents of the names with a second dot are not read, or the run would have ended with a
    // format error. Tomas still gets just one game base.
    expectStderr(run.err, {"reading game.vxk ...", "reading game.map ... found 2 planets"},
                 {"reading tomas.map ... found 2 planets", "reading tomas.map ... found 2 planets",
                  "warning: can't find map file for mira_bel"},
                 {"writing tomas.vxk ...", "Heimatplanet von Mira Belloc nicht gefunden",
                  "Heimatplanet von Kestrel Union nicht gefunden"});
    EXPECT_EQ(describeGameBase(dir / "tomas"), tomasBase);
    EXPECT_FALSE(vxtest::fileExists(dir.path() / "mira_bel.vxk"));
}

TEST_F(GameBaseBuilder, PlayersWithoutAHomePlanetGetNoGameBaseAndFailNothing)
{
    writeGame();
    // Kestrel Union's map has no planet at its centre.
    dir.write("kestrel_.map", "100\n20\n40 3 3 2\n");
    // The centre of a universe of 20 is (10, 10), so planet 40 at (3, 3) is no home planet. A
    // missing home planet costs its player the game base but leaves the exit code at 0.
    const ChildRun run = runBuilder({"game"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "reading game.vxk ...\nreading game.map ... found 2 planets\n"
              "reading kestrel_.map ... found 1 planets\n"
              "Heimatplanet von Tomas nicht gefunden\n"
              "Heimatplanet von Mira Belloc nicht gefunden\n"
              "Heimatplanet von Kestrel Union nicht gefunden\n");
    EXPECT_EQ(directoryNames(dir.path()),
              (std::vector<std::string>{"game.map", "game.vxk", "kestrel_.map"}));
}

TEST_F(GameBaseBuilder, ARunReleasesEveryPlayerItLoaded)
{
    writeGame();
    dir.write("tomas.map", tomasMap);
    vxtest::CurrentDirectory inDir(dir.path());
    std::string program = "vxbuild";
    std::string stem = "game";
    // The program is called directly, since its effect on the globals of this process is what
    // counts. argv needs writable characters and a closing null pointer, hence the two named
    // strings.
    char* argv[] = {program.data(), stem.data(), nullptr};
    vxtest::StderrCapture err;
    EXPECT_EQ(gameBaseBuilderMain(2, argv), 0);
    EXPECT_NE(err.text().find("writing tomas.vxk ...\n"), std::string::npos);
    EXPECT_TRUE(gameBase.players.empty());
    EXPECT_EQ(homePlayer, nullptr);
}

TEST_F(GameBaseBuilder, AGameBaseThatCannotBeLoadedEndsTheRun)
{
    // An empty gameBase stands for no file at all. The others are a file with the number 2.40
    // where 2.50 is needed, and one that ends after that first line.
    struct Case {
        std::string gameBase, err;
    } cases[] = {
        {"", "can't open game.vxk\n"},
        {vxtest::gameBaseText({{"Anna", "Tomas"}, 1, 10, "2.40"}),
         "reading game.vxk ...\nwrong VXK-File Version in game (2.40); need 2.50\n"},
        {"2.50\n", "reading game.vxk ...\nerror reading game.vxk\n"},
    };
    dir.write("tomas.map", tomasMap);
    for (const Case& c : cases) {
        // Takes away the file of the case before; removing a file that does not exist is no error
        // here.
        fs::remove(dir.path() / "game.vxk");
        if (!c.gameBase.empty()) dir.write("game.vxk", c.gameBase);
        const ChildRun run = runBuilder({"game"});
        EXPECT_EQ(run.exitCode, 1) << c.err;
        EXPECT_EQ(run.err, c.err);
        // tomas.map is there in each case, so only the failed load keeps his game base from being
        // written.
        EXPECT_FALSE(vxtest::fileExists(dir.path() / "tomas.vxk"));
    }
}

TEST_F(GameBaseBuilder, AMapThatCannotBeLoadedEndsTheRun)
{
    // Tomas's map disagrees with the owner's on the universe, 30 against 20, or breaks off within
    // a planet, or the owner's own map is damaged. Unlike a missing home planet, each of these
    // ends the whole run.
    struct Case {
        std::string ownerMap, tomasMap, lastLine;
    } cases[] = {
        {ownerMap, "100\n30\n20 15 15 2\n", "Version mismatch in tomas.map"},
        {ownerMap, "100\n20\n20 10\n", "format error in tomas.map"},
        {damagedMap, tomasMap, "format error in game.map"},
    };
    for (const Case& c : cases) {
        // Renews the owner's files before the two maps are overwritten with those of the case.
        writeGame();
        dir.write("game.map", c.ownerMap);
        dir.write("tomas.map", c.tomasMap);
        const ChildRun run = runBuilder({"game"});
        EXPECT_EQ(run.exitCode, 1) << c.lastLine;
        // Only the last line is compared, because the reading lines before it differ from case to
        // case.
        const std::vector<std::string> lines = splitLines(run.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
        EXPECT_FALSE(vxtest::fileExists(dir.path() / "tomas.vxk"));
    }
}

TEST_F(GameBaseBuilder, AMissingOwnerMapIsOnlyAWarning)
{
    writeGame();
    fs::remove(dir.path() / "game.map");
    dir.write("tomas.map", tomasMap);
    const ChildRun run = runBuilder({"game"});
    EXPECT_EQ(run.exitCode, 0);
    // Tomas's own map supplies his home planet, so his game base does not depend on the owner's
    // map.
    EXPECT_EQ(run.err,
              "reading game.vxk ...\nwarning: can't find map file for game\n"
              "reading tomas.map ... found 2 planets\nwriting tomas.vxk ...\n"
              "Heimatplanet von Mira Belloc nicht gefunden\n"
              "Heimatplanet von Kestrel Union nicht gefunden\n");
    EXPECT_EQ(describeGameBase(dir / "tomas"), tomasBase);
}

TEST_F(GameBaseBuilder, AGameBaseThatCannotBeCreatedFailsTheRunButNotTheOthers)
{
    writeGame();
    dir.write("tomas.map", tomasMap);
    dir.write("mira_bel.map", miraMap);
    // A directory of that name keeps the file from being created, also for a user who may write
    // everywhere.
    fs::create_directory(dir.path() / "tomas.vxk");

    const ChildRun run = runBuilder({"game"});
    EXPECT_EQ(run.exitCode, 1);
    // Mira Belloc comes after Tomas and still gets her file; the failure only shows in the exit
    // code at the end.
    expectStderr(
        run.err, {"reading game.vxk ...", "reading game.map ... found 2 planets"},
        {"reading tomas.map ... found 2 planets", "reading mira_bel.map ... found 1 planets"},
        {"can't create tomas.vxk", "writing mira_bel.vxk ...",
         "Heimatplanet von Kestrel Union nicht gefunden"});
    EXPECT_TRUE(fs::is_directory(dir.path() / "tomas.vxk"));
    EXPECT_EQ(describeGameBase(dir / "mira_bel"), miraBase);
}

TEST_F(GameBaseBuilder, AFullDiskKeepsEveryOldGameBaseAndFailsTheRun)
{
    // Thirty ship types make each game base larger than the limit, which standard error stays
    // below.
    writeGame("", 30);
    dir.write("tomas.map", tomasMap);
    dir.write("mira_bel.map", miraMap);
    dir.write("tomas.vxk", "an older game base\n");
    const size_t limit = 400;
    // The results hold the same players and ship types as this input, so its size tells whether
    // they will run into the limit.
    ASSERT_GT(readWholeFile(dir / "game.vxk").size(), limit);

    const ChildRun run = runBuilder({"game"}, "", limit);
    EXPECT_EQ(run.exitCode, 1);
    expectStderr(
        run.err, {"reading game.vxk ...", "reading game.map ... found 2 planets"},
        {"reading tomas.map ... found 2 planets", "reading mira_bel.map ... found 1 planets"},
        {"writing tomas.vxk ...", "error writing tomas.vxk", "writing mira_bel.vxk ...",
         "error writing mira_bel.vxk", "Heimatplanet von Kestrel Union nicht gefunden"});
    // The old contents survive a write that failed halfway. For Mira Belloc, who had no game base,
    // the listing below shows that neither a partial file nor a scratch file remains.
    EXPECT_EQ(readWholeFile(dir / "tomas.vxk"), "an older game base\n");
    EXPECT_EQ(directoryNames(dir.path()),
              (std::vector<std::string>{"game.map", "game.vxk", "mira_bel.map", "tomas.map",
                                        "tomas.vxk"}));
}

// The sample game base with another player's number and home planet in lines 3 and 4.
std::string sampleFor(const std::string& sample, int number, int home)
{
    std::vector<std::string> lines = splitLines(sample);
    // at() throws if the sample has fewer lines than expected. The words after the number belong
    // to the file, since the results are compared byte for byte.
    lines.at(2) = std::to_string(number) + "  Spielernummer";
    lines.at(3) = std::to_string(home) + "  Heimatplanet";
    return vxtest::joinLines(lines);
}

TEST_F(GameBaseBuilder, TheSampleGameGivesEveryAllyItsGameBase)
{
    // The samples are copied, so the game bases are written into the scratch directory and not
    // among the examples.
    for (const auto& entry : fs::directory_iterator(VX_EXAMPLES))
        fs::copy_file(entry.path(), dir.path() / entry.path().filename());
    // Read before the run, to show at the end that the owner's game base was not rewritten.
    const std::string sample = readWholeFile(dir / "mira_bel.vxk");

    const ChildRun run = runBuilder({"mira_bel"});
    EXPECT_EQ(run.exitCode, 0);
    expectStderr(
        run.err, {"reading mira_bel.vxk ...", "reading mira_bel.map ... found 53 planets"},
        {"reading aldebara.map ... found 55 planets", "reading kestrel_.map ... found 52 planets",
         "reading orsolya.map ... found 43 planets"},
        {"writing aldebara.vxk ...", "writing kestrel_.vxk ...", "writing orsolya.vxk ..."});
    // Apart from the player's number and home planet, each result must equal the owner's game base
    // exactly.
    EXPECT_EQ(readWholeFile(dir / "aldebara.vxk"), sampleFor(sample, 1, 34));
    EXPECT_EQ(readWholeFile(dir / "kestrel_.vxk"), sampleFor(sample, 3, 86));
    EXPECT_EQ(readWholeFile(dir / "orsolya.vxk"), sampleFor(sample, 4, 75));
    EXPECT_EQ(readWholeFile(dir / "mira_bel.vxk"), sample);
}

TEST(SaveGameBase, ReportsEachFailureWithTheStemAndTheExtension)
{
    vxtest::TestGame game;
    vxtest::ScratchDir dir;
    Player& tomas = *game.player(2);
    tomas.homePL = 5;

    tomas.fileBase = dir / "tomas";
    vxtest::StderrCapture written;
    // saveGameBase returns 1 for success and 0 for failure, the reverse of an exit code.
    EXPECT_EQ(saveGameBase(tomas), 1);
    EXPECT_EQ(written.text(), "");
    EXPECT_EQ(describeGameBase(dir / "tomas"), "own 2 home 5 testgame,Player 1,Player 2,Player 3");

    tomas.fileBase = dir / "missing/tomas";
    vxtest::StderrCapture cannotCreate;
    EXPECT_EQ(saveGameBase(tomas), 0);
    EXPECT_EQ(cannotCreate.text(), "can't create " + tomas.fileBase + ".vxk\n");

    tomas.fileBase = dir / "tomas";
    const ChildRun full = vxtest::runInChild([&] {
        vxtest::limitFileSize(50);
        // The return value travels as the exit code, so the 0 expected below means that the save
        // failed.
        std::_Exit(saveGameBase(tomas));
    });
    EXPECT_EQ(full.exitCode, 0);
    EXPECT_EQ(full.err, "error writing " + tomas.fileBase + ".vxk\n");
    // Still the game base of the first save: the failed one has not damaged it.
    EXPECT_EQ(describeGameBase(dir / "tomas"), "own 2 home 5 testgame,Player 1,Player 2,Player 3");
}

}  // namespace
