#include "planetreport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "testgame.h"
#include "testsupport.h"

namespace {

using vxtest::ChildRun;
using vxtest::planetLine;
using vxtest::splitLines;

// The first line of every box of a report.
std::vector<std::string> boxHeads(const std::string& report)
{
    std::vector<std::string> heads;
    for (const std::string& line : splitLines(report))
        if (line.rfind("****************** Planet", 0) == 0) heads.push_back(line);
    return heads;
}

std::string head(int number)
{
    char text[64];
    std::snprintf(text, sizeof text, "****************** Planet %4d *************************",
                  number);
    return text;
}

// The lines of the box of one planet in a report, none when it has no box.
std::vector<std::string> boxOf(const std::string& report, int number)
{
    const std::vector<std::string> lines = splitLines(report);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == head(number))
            return std::vector<std::string>(lines.begin() + i,
                                            lines.begin() + std::min(i + 28, lines.size()));
    return {};
}

class PlanetReport : public ::testing::Test {
protected:
    // The game "game" of Anna (own, player 1) and Tomas, 40 planets: Anna's base list knows
    // planets 5 (her own, 9 forts) and 12 (forts unknown), her planet list Tomas's planet 3, and
    // her event list gives planet 12 six forts and puts planet 20 at (8, 9).
    void writeGame(const std::string& stem = "game") const
    {
        dir.write(stem + ".vxk", vxtest::gameBaseText({{"Anna", "Tomas"}, 1, 5}));
        dir.write(stem + ".nas", "2\n" + planetLine(5, 3, 4, 1, 7, 9) + planetLine(12, 6, 7, 0));
        dir.write(stem + ".pln", planetLine(3, 1, 2, 2));
        dir.write(stem + ".vln", "0 100 0 0\n1 12 6 0\n4 20 8 9\n");
    }

    // Runs vxinfo with the arguments in a child process in the scratch directory; with a
    // file-size limit standard output (a file) fills up there, as on a full disk.
    ChildRun runReport(const std::vector<std::string>& args, uint64_t fileSizeLimit = 0) const
    {
        vxtest::CurrentDirectory inDir(dir.path());
        return vxtest::runInChild([&] {
            resetGameModel();
            if (fileSizeLimit) vxtest::limitFileSize(fileSizeLimit);
            vxtest::ArgumentVector command("vxinfo", args);
            const int code = planetReportMain(command.argc(), command.argv());
            std::fflush(nullptr);
            std::_Exit(code);
        });
    }

    vxtest::ScratchDir dir;
};

TEST_F(PlanetReport, WithoutArgumentsNothingHappens)
{
    const ChildRun run = runReport({});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(PlanetReport, EveryKnownPlanetGetsItsBoxInPlanetOrder)
{
    writeGame();
    const ChildRun run = runReport({"game"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "reading game.vxk ...\nreading game.nas ... found 2 planets\n"
              "reading game.pln ... \nreading game.vln ...\n");
    EXPECT_EQ(boxHeads(run.out), (std::vector<std::string>{head(3), head(5), head(12), head(20)}));
    EXPECT_EQ(splitLines(run.out).size(), 4u * 28u);

    const std::vector<std::string> three = boxOf(run.out, 3);
    ASSERT_EQ(three.size(), 28u);
    EXPECT_EQ(three[2], "* Position:   1,2     Besitzer: Tomas                  *");
    // The base list's forts of planet 5; planet 12's unknown forts replaced by the event's.
    const std::vector<std::string> five = boxOf(run.out, 5);
    ASSERT_EQ(five.size(), 28u);
    EXPECT_EQ(five[2], "* Position:   3,4     Besitzer: Anna                   *");
    EXPECT_EQ(five[6], "* Festungen: 9        Verteidigungsfaktor: 7           *");
    const std::vector<std::string> twelve = boxOf(run.out, 12);
    ASSERT_EQ(twelve.size(), 28u);
    EXPECT_EQ(twelve[2], "* Position:   6,7     Besitzer: ----                   *");
    EXPECT_EQ(twelve[6], "* Festungen: 6        Verteidigungsfaktor: 0           *");
    // Planet 20 is known from the event list alone: its forts are unknown and show as 0.
    const std::vector<std::string> twenty = boxOf(run.out, 20);
    ASSERT_EQ(twenty.size(), 28u);
    EXPECT_EQ(twenty[2], "* Position:   8,9     Besitzer: ----                   *");
    EXPECT_EQ(twenty[6], "* Festungen: 0        Verteidigungsfaktor: 0           *");
}

TEST_F(PlanetReport, APlayerThatKnowsNoPlanetGetsNoBox)
{
    dir.write("game.vxk", vxtest::gameBaseText({{"Anna", "Tomas"}}));
    const ChildRun run = runReport({"game"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "reading game.vxk ...\nwarning: can't find a bas or nas file for game\n"
              "warning: can't find a pln or plb file for game\n"
              "warning: can't find a vln or vlb file for game\n");
}

TEST_F(PlanetReport, WithoutBaseListThePlanetAndEventListsStillReport)
{
    writeGame();
    std::remove((dir / "game.nas").c_str());
    const ChildRun run = runReport({"game"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "reading game.vxk ...\nwarning: can't find a bas or nas file for game\n"
              "reading game.pln ... \nreading game.vln ...\n");
    EXPECT_EQ(boxHeads(run.out), (std::vector<std::string>{head(3), head(12), head(20)}));
}

TEST_F(PlanetReport, AFailingStemPrintsNoBoxAndTheNextStemGoesOn)
{
    writeGame("good");
    writeGame("badbase");
    // Planet 99 lies outside the game's 40 planets.
    dir.write("badbase.nas", "1\n" + planetLine(99, 1, 1, 0));
    const ChildRun run = runReport({"missing", "badbase", "game.vxk", "-v", "good"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "can't open missing.vxk\n"
              "reading badbase.vxk ...\nreading badbase.nas ... found 0 planets\n"
              "error reading badbase.nas\n"
              "can't open game.vxk.vxk\n"
              "can't open -v.vxk\n"
              "reading good.vxk ...\nreading good.nas ... found 2 planets\n"
              "reading good.pln ... \nreading good.vln ...\n");
    EXPECT_EQ(boxHeads(run.out), (std::vector<std::string>{head(3), head(5), head(12), head(20)}));
}

// Each damage of one stem's files, from the good game: the stem's message, the boxes it still
// prints, and exit code 1 after the next stem has been reported whole.
TEST_F(PlanetReport, AFailedGameBaseOrListMakesTheExitCodeOne)
{
    const std::string goodReport =
        "reading good.vxk ...\nreading good.nas ... found 2 planets\n"
        "reading good.pln ... \nreading good.vln ...\n";
    struct Case {
        const char* file;
        std::string content;
        std::string messages;
        std::vector<int> boxes;
    } cases[] = {
        {"bad.vxk", "", "reading bad.vxk ...\nerror reading bad.vxk\n", {}},
        // Planet 99 lies outside the game's 40 planets.
        {"bad.nas",
         "1\n" + planetLine(99, 1, 1, 0),
         "reading bad.vxk ...\nreading bad.nas ... found 0 planets\nerror reading bad.nas\n",
         {}},
        // The planet list's good line is read before the bad one, and the event list after it.
        {"bad.pln",
         planetLine(3, 1, 2, 2) + "bad line\n",
         "reading bad.vxk ...\nreading bad.nas ... found 2 planets\nreading bad.pln ... \n"
         "format error in bad.pln\nreading bad.vln ...\n",
         {3, 5, 12, 20}},
        // The event list ends at its bad line, before it places planet 20.
        {"bad.vln",
         "0 100 0 0\n1 12 6 0\nbad line\n",
         "reading bad.vxk ...\nreading bad.nas ... found 2 planets\nreading bad.pln ... \n"
         "reading bad.vln ...\nformat error in bad.vln\n",
         {3, 5, 12}},
    };
    for (const Case& c : cases) {
        writeGame("bad");
        writeGame("good");
        dir.write(c.file, c.content);
        const ChildRun run = runReport({"bad", "good"});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_EQ(run.err, c.messages + goodReport) << c.file;
        std::vector<std::string> heads;
        for (int n : c.boxes) heads.push_back(head(n));
        for (int n : {3, 5, 12, 20}) heads.push_back(head(n));
        EXPECT_EQ(boxHeads(run.out), heads) << c.file;
    }
}

TEST_F(PlanetReport, TwoStemsOfOneGameGiveTwoReportsOneAfterTheOther)
{
    writeGame();
    // Tomas's game base of the same game, with his own lists.
    dir.write("tomas.vxk", vxtest::gameBaseText({{"Anna", "Tomas"}, 2, 3}));
    dir.write("tomas.pln", planetLine(3, 10, 10, 2, 4, 2) + planetLine(7, 11, 12, 1));
    const ChildRun run = runReport({"game", "tomas"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(boxHeads(run.out),
              (std::vector<std::string>{head(3), head(5), head(12), head(20), head(3), head(7)}));
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_EQ(lines.size(), 6u * 28u);
    EXPECT_EQ(lines[4 * 28 + 2], "* Position:  10,10    Besitzer: Tomas                  *");
    EXPECT_EQ(lines[4 * 28 + 6], "* Festungen: 2        Verteidigungsfaktor: 4           *");
    EXPECT_EQ(lines[5 * 28 + 2], "* Position:  11,12    Besitzer: Anna                   *");
}

TEST_F(PlanetReport, AReportThatCannotBeWrittenWholeFailsTheRun)
{
    writeGame();
    // Four boxes do not fit in 1000 bytes; the messages on standard error do.
    const ChildRun full = runReport({"game"}, 1000);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err,
              "reading game.vxk ...\nreading game.nas ... found 2 planets\n"
              "reading game.pln ... \nreading game.vln ...\nerror writing standard output\n");
    EXPECT_LE(full.out.size(), 1000u);

    const ChildRun roomy = runReport({"game"}, 100000);
    EXPECT_EQ(roomy.exitCode, 0);
    EXPECT_GT(roomy.out.size(), 1000u);
}

}  // namespace
