// The list converter on the sample game of examples/ and on a game of the largest size, whose
// lists the generator of tools/mkgame writes in both forms: every conversion writes what the
// generator writes for the same list, and every list converts to the other form and back to the
// same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eventlist.h"
#include "largestgame.h"
#include "listconverter.h"
#include "listconvertertest.h"
#include "planetlist.h"
#include "samplegame.h"
#include "testsupport.h"

namespace fs = std::filesystem;

namespace {

using listconvtest::lineCount;
using listconvtest::readBack;
using listconvtest::runMain;
using listconvtest::sampleFile;
using vxtest::largestGame;
using vxtest::readWholeFile;

// The sample game of examples/ with a copy of its game base for every stem.
class SampleLists : public listconvtest::ConverterDirectory {
protected:
    void SetUp() override
    {
        ConverterDirectory::SetUp();
        for (const auto& entry : fs::directory_iterator(VX_EXAMPLES_DIR))
            fs::copy_file(entry.path(), dir.path() / entry.path().filename());
        for (const char* stem : {"aldebara", "kestrel_", "orsolya"})
            fs::copy_file(dir.path() / "mira_bel.vxk", dir.path() / (std::string(stem) + ".vxk"));
    }
    const SampleGame sample = makeGame(GameSetup());
};

TEST_F(SampleLists, EventListsConvertBothWaysToTheSameBytes)
{
    // The sample's .vlb files, converted to text and back; its .vln files, converted to binary
    // and back.
    EXPECT_EQ(runMain(lbVlbToVln, {"aldebara", "kestrel_.vlb"}).exitCode, 0);
    EXPECT_EQ(runMain(lbVlnToVlb, {"mira_bel.vln", "orsolya"}).exitCode, 0);
    for (const PlayerTruth& p : sample.players) {
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".vln")), eventListText(sample, p)) << p.stem;
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".vlb")), eventListBinary(sample, p)) << p.stem;
        // The text reader reads what vlb2vln wrote, and the binary reader what vln2vlb wrote, as
        // the list they came from.
        EXPECT_EQ(readBack(p.stem, readEventListText), readBack(p.stem, readEventListBinary))
            << p.stem;
    }
    EXPECT_EQ(readWholeFile(dir / "mira_bel.vln"), sampleFile("mira_bel.vln"));

    EXPECT_EQ(runMain(lbVlnToVlb, {"aldebara", "kestrel_"}).exitCode, 0);
    EXPECT_EQ(runMain(lbVlbToVln, {"mira_bel", "orsolya"}).exitCode, 0);
    for (const char* stem : {"aldebara", "kestrel_"})
        EXPECT_EQ(readWholeFile(dir / (std::string(stem) + ".vlb")),
                  sampleFile(std::string(stem) + ".vlb"));
    for (const char* stem : {"mira_bel", "orsolya"})
        EXPECT_EQ(readWholeFile(dir / (std::string(stem) + ".vln")),
                  sampleFile(std::string(stem) + ".vln"));
}

TEST_F(SampleLists, PlanetListsConvertBothWaysToTheSameBytes)
{
    EXPECT_EQ(runMain(lbPlnToPlb, {"aldebara", "kestrel_"}).exitCode, 0);
    EXPECT_EQ(runMain(lbPlbToPln, {"mira_bel", "orsolya"}).exitCode, 0);
    for (const PlayerTruth& p : sample.players) {
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".pln")), planetListText(sample, p)) << p.stem;
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".plb")), planetListBinary(sample, p)) << p.stem;
        EXPECT_EQ(readBack(p.stem, readPlanetListText), readBack(p.stem, readPlanetListBinary))
            << p.stem;
    }

    EXPECT_EQ(runMain(lbPlbToPln, {"aldebara", "kestrel_"}).exitCode, 0);
    EXPECT_EQ(runMain(lbPlnToPlb, {"mira_bel", "orsolya"}).exitCode, 0);
    for (const char* stem : {"aldebara", "kestrel_"})
        EXPECT_EQ(readWholeFile(dir / (std::string(stem) + ".pln")),
                  sampleFile(std::string(stem) + ".pln"));
    for (const char* stem : {"mira_bel", "orsolya"})
        EXPECT_EQ(readWholeFile(dir / (std::string(stem) + ".plb")),
                  sampleFile(std::string(stem) + ".plb"));
}

TEST_F(SampleLists, TheProgressLinesNameTheGameBaseAndTheBaseList)
{
    const listconvtest::MainRun run = runMain(lbVlbToVln, {"aldebara", "kestrel_"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "reading aldebara.vxk ...\nreading aldebara.nas ... found 55 planets\n"
              "reading kestrel_.vxk ...\nreading kestrel_.bas ... found 52 planets\n");
}

// The largest game the suite takes: 50 players, 32767 planets, a universe of 255.
class FullSizeLists : public listconvtest::ConverterDirectory {
protected:
    void writeGame()
    {
        std::string error;
        ASSERT_TRUE(writeGameFiles(renderGame(game), dir.path().string(), error)) << error;
        for (const PlayerTruth& p : game.players) dir.write(p.stem + ".vxk", gameBaseText(game));
    }
    std::vector<std::string> stems(bool textForm, bool events) const
    {
        std::vector<std::string> list;
        for (const PlayerTruth& p : game.players)
            if ((events ? p.eventsText : p.planetsText) == textForm) list.push_back(p.stem);
        return list;
    }
    const SampleGame game = makeGame(largestGame());
};

TEST_F(FullSizeLists, EveryPlayersListsConvertBothWaysToTheSameBytes)
{
    writeGame();
    const std::vector<std::string> textEvents = stems(true, true),
                                   binaryEvents = stems(false, true),
                                   textPlanets = stems(true, false),
                                   binaryPlanets = stems(false, false);
    ASSERT_FALSE(textEvents.empty());
    ASSERT_FALSE(binaryEvents.empty());
    ASSERT_FALSE(textPlanets.empty());
    ASSERT_FALSE(binaryPlanets.empty());

    EXPECT_EQ(runMain(lbVlbToVln, binaryEvents).exitCode, 0);
    EXPECT_EQ(runMain(lbVlnToVlb, textEvents).exitCode, 0);
    EXPECT_EQ(runMain(lbPlbToPln, binaryPlanets).exitCode, 0);
    EXPECT_EQ(runMain(lbPlnToPlb, textPlanets).exitCode, 0);
    // Back again from what the first runs wrote.
    EXPECT_EQ(runMain(lbVlnToVlb, binaryEvents).exitCode, 0);
    EXPECT_EQ(runMain(lbVlbToVln, textEvents).exitCode, 0);
    EXPECT_EQ(runMain(lbPlnToPlb, binaryPlanets).exitCode, 0);
    EXPECT_EQ(runMain(lbPlbToPln, textPlanets).exitCode, 0);
    for (const PlayerTruth& p : game.players) {
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".vln")), eventListText(game, p)) << p.stem;
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".vlb")), eventListBinary(game, p)) << p.stem;
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".pln")), planetListText(game, p)) << p.stem;
        EXPECT_EQ(readWholeFile(dir / (p.stem + ".plb")), planetListBinary(game, p)) << p.stem;
    }
}

TEST_F(FullSizeLists, ListsOfTheWholeUniverseAndMoreConvertWhole)
{
    // Player 1's record of every planet of the universe, and 7233 records more: 40000 lines,
    // beyond a 16-bit count. The generator's values lie in each field's range, so the line of a
    // record is its 45 values joined by blanks.
    const PlayerTruth& player = game.players[0];
    std::string planets;
    for (int n = 1; n <= 40000; ++n) {
        const PlanetRecord r =
            knownRecord(game, player, (n - 1) % largestGame().planets + 1, false);
        for (size_t i = 0; i < r.size(); ++i)
            planets += std::to_string(r[i]) + (i + 1 < r.size() ? " " : "\n");
    }
    std::string events;
    while (events.size() < 40000 * eventRecordSize) events += eventListBinary(game, player);
    dir.write("game.vxk", gameBaseText(game));
    dir.write("game.pln", planets);
    dir.write("game.vlb", events);

    EXPECT_EQ(runMain(lbPlnToPlb, {"game"}).exitCode, 0);
    const std::string binary = readWholeFile(dir / "game.plb");
    EXPECT_EQ(binary.size(), 40000u * 66);  // 66 bytes a record
    EXPECT_EQ(runMain(lbPlbToPln, {"game"}).exitCode, 0);
    EXPECT_EQ(readWholeFile(dir / "game.pln"), planets);
    EXPECT_EQ(runMain(lbPlnToPlb, {"game"}).exitCode, 0);
    EXPECT_EQ(readWholeFile(dir / "game.plb"), binary);

    EXPECT_EQ(runMain(lbVlbToVln, {"game"}).exitCode, 0);
    EXPECT_EQ(lineCount(readWholeFile(dir / "game.vln")), events.size() / eventRecordSize);
    EXPECT_EQ(runMain(lbVlnToVlb, {"game"}).exitCode, 0);
    EXPECT_EQ(readWholeFile(dir / "game.vlb"), events);
}

}  // namespace
