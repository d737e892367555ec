/*
 * Runs each build's main on files in a scratch directory and compares the exit code, standard
 * error and the files left behind with fixed expectations. SetUp resets the game model and writes
 * the game base; a test then writes an input list, runs the build and looks at the directory
 * again. sampleOf and fileOf give the data and the file names of a build, so that a test can loop
 * over allBuilds. One build's output name is another build's input name, so such a loop has to
 * clear its files before the next build starts.
 */
#include "listconverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio.h"
#include "listconvertertest.h"
#include "planetrecord.h"
#include "testgame.h"
#include "testsupport.h"

namespace fs = std::filesystem;

namespace {

using listconvtest::callMain;
using listconvtest::eventBytes;
using listconvtest::MainRun;
using listconvtest::planetAt;
using listconvtest::planetBytes;
using listconvtest::planetText;
using listconvtest::runMain;
using vxtest::directoryNames;
using vxtest::readWholeFile;

// Also written as other.vxk where a run gets two stems. The second name, Tomas, has to reappear in
// the sample's owner line.
const std::string gameBase40 = vxtest::gameBaseText({{"Anna", "Tomas", "Mira"}, 2});

// A stem "game" in a scratch directory that is the current directory, with a game base of 40
// planets and three players, owned by player 2.
class ListConverter : public listconvtest::ConverterDirectory {
protected:
    void SetUp() override
    {
        // The base class resets the game model first. The file goes into the directory that is
        // current, so the bare stem "game" finds it.
        ConverterDirectory::SetUp();
        dir.write("game.vxk", gameBase40);
    }

    // A valid input of each build, and what its conversion writes.
    struct Sample {
        std::string input, output;
    };
    // Both forms are built once and returned in the order the build needs: the input of vlb2vln is
    // the expected output of vln2vlb, and likewise for the planet lists. A change to one form must
    // be matched in the other.
    static Sample sampleOf(ListBuildId build)
    {
        // The second record names planet 5 and player 2. Its text line carries that player's name,
        // so the conversion depends on the game base having been read.
        const std::string events = eventBytes({{0, 1240, 0, 0}, {3, 5, 2, 0}});
        const std::string eventLines =
            "0   1240    0    0  Sternzeit = 1240\n"
            "3      5    2    0  Besitzer fuer Planet 5 = 2 (Tomas)\n";
        PlanetData planet = planetAt(5, 10, 11);
        // A negative word and a negative byte: a conversion that lost the sign would print 65535
        // and 253 instead of -1 and -3.
        planet.forts = -1;
        planet.bonus = -3;
        switch (build) {
        case lbVlbToVln:
            return {events, eventLines};
        case lbVlnToVlb:
            return {eventLines, events};
        case lbPlbToPln:
            return {planetBytes(planet), planetText(planet)};
        default:
            return {planetText(planet), planetBytes(planet)};
        }
    }
    // The extensions in listBuilds carry their dot, so joining them to the stem is enough: vlb2vln
    // gives game.vlb for the input and game.vln for the output.
    static std::string fileOf(ListBuildId build, bool output)
    {
        return std::string("game") +
               (output ? listBuilds[build].outputExtension : listBuilds[build].inputExtension);
    }
};

// The values serve as indexes into listBuilds and into the inputs of the full-disk test, so both
// must follow the order of the enumeration.
const ListBuildId allBuilds[] = {lbVlbToVln, lbVlnToVlb, lbPlbToPln, lbPlnToPlb};

TEST_F(ListConverter, EachBuildConvertsItsInputIntoItsOutput)
{
    const struct {
        ListBuildId build;
        const char* program;
        const char* input;
        const char* output;
    } builds[] = {
        {lbVlbToVln, "vlb2vln", "game.vlb", "game.vln"},
        {lbVlnToVlb, "vln2vlb", "game.vln", "game.vlb"},
        {lbPlbToPln, "plb2pln", "game.plb", "game.pln"},
        {lbPlnToPlb, "pln2plb", "game.pln", "game.plb"},
    };
    for (const auto& b : builds) {
        // Without this the files of the build before would still be there, and the comparison of
        // the whole directory at the end of the loop would fail.
        for (const std::string& name : directoryNames(dir.path()))
            if (name != "game.vxk") fs::remove(dir.path() / name);
        const Sample sample = sampleOf(b.build);
        dir.write(b.input, sample.input);
        EXPECT_STREQ(listBuilds[b.build].program, b.program);

        // The argument carries its extension here, while the other tests pass the bare stem; it
        // must still lead to game.vxk and to an output named after the stem.
        const MainRun run = runMain(b.build, {std::string(b.input), "-v"});
        EXPECT_EQ(run.exitCode, 0) << b.program;
        EXPECT_EQ(run.err, "reading game.vxk ...\n") << b.program;
        EXPECT_EQ(readWholeFile(dir / b.output), sample.output) << b.program;
        EXPECT_EQ(readWholeFile(dir / b.input), sample.input) << b.program;
        std::vector<std::string> names = {b.input, b.output, "game.vxk"};
        // directoryNames is compared in sorted order, and the pair is not sorted for each build:
        // vln2vlb has game.vln before game.vlb.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(directoryNames(dir.path()), names) << b.program;
    }
}

// Each case runs through all four builds with a valid input list, so a failure can come from the
// base list alone. A .nas file is taken before a .bas file, and having neither is no error.
TEST_F(ListConverter, TheBaseListCheckReportsADamagedBaseListPerBuild)
{
    // One record for each of the 40 planets, all zero: the right length for the game, but with no
    // planet to be found in it.
    const std::string emptyBas(40 * basRecordSize, '\0');
    struct Case {
        const char* what;
        std::string nas, bas;  // "-" for no file
        int exitCode;
        std::string progress;
        std::string message;         // vlb2vln, vln2vlb, plb2pln
        std::string pln2plbMessage;  // pln2plb
    } cases[] = {
        {"a planet number outside the game in the .nas file", "1\n0 1 1\n", "-", 1,
         "reading game.nas ... found 0 planets\n", "error reading game.nas\n",
         "format error in game.nas\n"},
        {"fewer planet lines than the count line says", "3\n5 1 1\n6 1 1\n", "-", 1,
         "reading game.nas ... found 0 planets\n", "error reading game.nas\n",
         "error reading game.nas\n"},
        {"an empty .nas file", "", "-", 1, "reading game.nas ... found 0 planets\n",
         "error reading game.nas\n", "error reading game.nas\n"},
        {"no .nas file and a .bas file of one record too few", "-", emptyBas.substr(basRecordSize),
         1, "reading game.bas ... found 0 planets\n", "format error in game.bas\n",
         "format error in game.bas\n"},
        {"no base list at all", "-", "-", 0, "", "", ""},
        {"a good .nas file", "2\n5 1 1\n6 2 2\n", "-", 0, "reading game.nas ... found 2 planets\n",
         "", ""},
        {"a good .nas file before a damaged .bas file", "1\n5 1 1\n", "x", 0,
         "reading game.nas ... found 1 planets\n", "", ""},
        {"no .nas file and a good .bas file", "-", emptyBas, 0,
         "reading game.bas ... found 0 planets\n", "", ""},
    };
    for (const Case& c : cases) {
        for (ListBuildId build : allBuilds) {
            for (const std::string& name : directoryNames(dir.path()))
                if (name != "game.vxk") fs::remove(dir.path() / name);
            if (c.nas != "-") dir.write("game.nas", c.nas);
            if (c.bas != "-") dir.write("game.bas", c.bas);
            const Sample sample = sampleOf(build);
            dir.write(fileOf(build, false), sample.input);

            const MainRun run = runMain(build, {"game"});
            // The builds differ in the first case, where pln2plb reports a format error and the
            // other three a read error.
            const std::string& message = build == lbPlnToPlb ? c.pln2plbMessage : c.message;
            EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ", " << listBuilds[build].program;
            // Comparing the whole text also fixes the order: game base, base list with its count,
            // then the message.
            EXPECT_EQ(run.err, "reading game.vxk ...\n" + c.progress + message)
                << c.what << ", " << listBuilds[build].program;
            // A failed check stops the stem before its conversion.
            EXPECT_EQ(vxtest::fileExists(dir / fileOf(build, true)), c.exitCode == 0)
                << c.what << ", " << listBuilds[build].program;
        }
    }
}

TEST_F(ListConverter, AMissingInputIsReportedWithTheInputExtensionAndEndsTheRun)
{
    // The second stem gets a game base and an input of its own, so nothing but the failure of the
    // first stem can keep it from being converted.
    dir.write("other.vxk", gameBase40);
    for (ListBuildId build : allBuilds) {
        dir.write(std::string("other") + listBuilds[build].inputExtension, sampleOf(build).input);
        const MainRun run = runMain(build, {"game", "other"});
        EXPECT_EQ(run.exitCode, 1);
        // The text ends after the first stem's message: a line about other.vxk would mean that the
        // run had gone on.
        EXPECT_EQ(run.err, "reading game.vxk ...\ncan't open game" +
                               std::string(listBuilds[build].inputExtension) + "\n");
        EXPECT_FALSE(
            vxtest::fileExists(dir / (std::string("other") + listBuilds[build].outputExtension)));
        // The next build may have this name as its output, as vln2vlb has other.vlb, and a file
        // left here would then look like a conversion.
        fs::remove(dir.path() / (std::string("other") + listBuilds[build].inputExtension));
    }
}

TEST_F(ListConverter, ADirectoryInTheWayOfTheOutputCannotBeCreated)
{
    for (ListBuildId build : allBuilds) {
        dir.write(fileOf(build, false), sampleOf(build).input);
        // The input is valid, so the run gets as far as the output, whose name is already taken by
        // a directory.
        fs::create_directory(dir.path() / fileOf(build, true));
        const MainRun run = runMain(build, {"game"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "reading game.vxk ...\ncan't create " + fileOf(build, true) + "\n");
        EXPECT_TRUE(fs::is_directory(dir.path() / fileOf(build, true)));
        // For the next build this name can be the input, which could not be written while the
        // directory is there.
        fs::remove(dir.path() / fileOf(build, true));
        fs::remove(dir.path() / fileOf(build, false));
        EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"game.vxk"});
    }
}

TEST_F(ListConverter, AFailedConversionKeepsTheEarlierOutputOrWritesNone)
{
    // The damage of each build's input: a failed check, a planet number outside the game. The
    // text-to-binary conversion of the events checks nothing and has no such input.
    struct Case {
        ListBuildId build;
        std::string input;
        std::string message;
    } cases[] = {
        {lbVlbToVln, eventBytes({{0, 1240, 0, 0}, {1, 41, 3, 0}, {0, 1, 0, 0}}),
         "format error in game.vlb\n"},
        {lbVlbToVln, eventBytes({{0, 1240, 0, 0}, {1, 5, -1, 0}}), "format error in game.vlb\n"},
        {lbPlbToPln, planetBytes(planetAt(5, 1, 1)) + planetBytes(planetAt(41, 1, 1)),
         "format error in game.plb\n"},
        {lbPlnToPlb, "5 1 1\n\n6 1 1\n", "format error in game.pln\n"},
    };
    // Planet 41 is one past the 40 of the game. In each case a good record comes before the bad
    // one, so some output has been produced when the conversion fails, and it must not reach the
    // output's name.
    for (const Case& c : cases) {
        const std::string output = fileOf(c.build, true);
        dir.write(fileOf(c.build, false), c.input);
        for (bool earlier : {true, false}) {
            if (earlier) dir.write(output, "the earlier list\r\n");
            const MainRun run = runMain(c.build, {"game"});
            EXPECT_EQ(run.exitCode, 1) << c.message;
            EXPECT_EQ(run.err, "reading game.vxk ...\n" + c.message);
            EXPECT_EQ(vxtest::fileExists(dir / output), earlier) << c.message;
            if (earlier) {
                EXPECT_EQ(readWholeFile(dir / output), "the earlier list\r\n");
            }
            // In the second round there is nothing to remove; fs::remove then returns false and
            // does not throw.
            fs::remove(dir.path() / output);
        }
        fs::remove(dir.path() / fileOf(c.build, false));
        EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"game.vxk"});
    }
}

TEST_F(ListConverter, AFullDiskKeepsTheEarlierOutputAndLeavesNoScratchFile)
{
    std::vector<EventRecord> events(200, EventRecord{0, 1240, 0, 0});
    std::string planets;
    // i % 40 keeps the numbers within the game: i = 39 gives planet 40 and i = 40 planet 1 again.
    // The 100 records make 6600 bytes, well over the limit set below.
    for (int i = 0; i < 100; ++i) planets += planetBytes(planetAt(1 + i % 40, 3, 4));
    std::string planetLines;
    for (int i = 0; i < 100; ++i) planetLines += planetText(planetAt(1 + i % 40, 3, 4));
    // Indexed by build id, so the order must be that of the enumeration. Blank lines serve as
    // vln2vlb's input because that conversion accepts them; the test needs 200 of them to give
    // more than 1000 bytes.
    const std::string inputs[] = {eventBytes(events), std::string(200, '\n'), planets, planetLines};
    for (ListBuildId build : allBuilds) {
        const std::string output = fileOf(build, true);
        dir.write(fileOf(build, false), inputs[build]);
        dir.write(output, "the earlier list\n");
        // The limit is set in a child process because this one still has to write inputs longer
        // than 1000 bytes. The child's standard error is collected by runInChild, so callMain is
        // used and not runMain.
        const vxtest::ChildRun child = vxtest::runInChild([&] {
            vxtest::limitFileSize(1000);
            // Ends the child at once with the converter's exit code, without running the
            // destructors and exit handlers it shares with the test program.
            std::_Exit(callMain(build, {"game"}));
        });
        EXPECT_EQ(child.exitCode, 1) << listBuilds[build].program;
        EXPECT_EQ(child.err, "reading game.vxk ...\nerror writing " + output + "\n");
        EXPECT_EQ(readWholeFile(dir / output), "the earlier list\n");
        std::vector<std::string> names = {"game.vxk", fileOf(build, false), output};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(directoryNames(dir.path()), names);
        fs::remove(dir.path() / output);
        fs::remove(dir.path() / fileOf(build, false));
    }
}

TEST_F(ListConverter, AStemTooLongForAFileNameIsRefusedNeverCut)
{
    // A stem of 508 characters: every name of it is one character too long.
    const std::string stem(508, 'a');
    MainRun run = runMain(lbVlbToVln, {stem});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "can't open " + stem + ".vxk\n");

    // Where the name cut to its first 511 characters exists, it is not opened, nor written.
    const std::string deep = std::string(200, 'd') + "/" + std::string(200, 'e') + "/";
    // deep has 402 characters, so 105 are added to reach 507, and 511 with a list's extension. The
    // directories keep each part short, so that the length of the whole name decides.
    const std::string longStem = deep + std::string(507 - deep.size(), 'f');
    ASSERT_EQ(longStem.size() + 4, maxFileNameLength);
    const std::string tooLong = longStem + "x";
    // 508 characters and ".vx" make 511: exactly the name that cutting the 512 characters of the
    // .vxk name would give.
    dir.write(tooLong + ".vx", gameBase40);
    // The list names cut in the same way end in ".vl" or ".pl". Two builds share each of them, and
    // the later write replaces the earlier, which is enough as the file has to exist, not to
    // match.
    for (ListBuildId build : allBuilds)
        dir.write(tooLong + std::string(listBuilds[build].inputExtension).substr(0, 3),
                  sampleOf(build).input);
    run = runMain(lbVlbToVln, {tooLong});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "can't open " + tooLong + ".vxk\n");
    // The main already stops at the game base for this stem, so each build's convert is called
    // directly to show that it refuses the name as well.
    vxtest::TestGameSetup setup;
    setup.planets = 40;
    vxtest::TestGame game(setup);
    for (ListBuildId build : allBuilds)
        EXPECT_EQ(listBuilds[build].convert(game.player(1), tooLong), fsCannotOpen);

    // An input whose name fits, with an output name that does not: the output cannot be created
    // and the name cut to fit, which is the input's, stays as it was.
    dir.write(longStem + ".vlb", sampleOf(lbVlbToVln).input);
    // 507 characters and ".vlbx" make 512; cut to 511 the name would end in ".vlb" and the input
    // would be overwritten. The flag shows that the conversion is not even started.
    bool converted = false;
    EXPECT_EQ(convertListFile(longStem, ".vlb", "rb", ".vlbx",
                              [&](FILE*, FILE*) {
                                  converted = true;
                                  return fsOk;
                              }),
              fsCannotCreate);
    EXPECT_FALSE(converted);
    EXPECT_EQ(readWholeFile(dir / (longStem + ".vlb")), sampleOf(lbVlbToVln).input);
}

TEST_F(ListConverter, TheRecordCountComesFromTheFileLength)
{
    // Two whole records and four bytes more: the rest is too short for a record and is left out
    // without an error.
    dir.write("game.vlb", eventBytes({{0, 1, 0, 0}, {0, 2, 0, 0}}) + "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(runMain(lbVlbToVln, {"game"}).exitCode, 0);
    EXPECT_EQ(readWholeFile(dir / "game.vln"),
              "0      1    0    0  Sternzeit = 1\n0      2    0    0  Sternzeit = 2\n");

    // 2 * 66 + 8 = 140 bytes, and 140 / 66 gives 2 records.
    dir.write("game.plb", planetBytes(planetAt(3, 1, 1)) + planetBytes(planetAt(4, 1, 1)) +
                              std::string(8, '\x01'));
    EXPECT_EQ(runMain(lbPlbToPln, {"game"}).exitCode, 0);
    EXPECT_EQ(readWholeFile(dir / "game.pln"),
              planetText(planetAt(3, 1, 1)) + planetText(planetAt(4, 1, 1)));

    dir.write("game.vlb", "1234567");
    // 65 bytes are one short of a planet record, so the count is 0; the run still succeeds and
    // replaces the list written above.
    dir.write("game.plb", std::string(65, '\x01'));
    EXPECT_EQ(runMain(lbVlbToVln, {"game"}).exitCode, 0);
    EXPECT_EQ(runMain(lbPlbToPln, {"game"}).exitCode, 0);
    EXPECT_EQ(readWholeFile(dir / "game.vln"), "");
    EXPECT_EQ(readWholeFile(dir / "game.pln"), "");
}

}  // namespace
