// The text map's output: its file name, the file replaced only when the new map is complete,
// standard output, and every failure to create or write it, up to the driver's messages.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ascmap.h"
#include "commandline.h"
#include "extensions.h"
#include "mapoptions.h"
#include "testsupport.h"
#include "textmaptest.h"

namespace {

namespace fs = std::filesystem;
using vxtest::directoryNames;
using vxtest::joinLines;
using vxtest::readWholeFile;
using vxtest::runInChild;
using vxtest::ScratchDir;

// Google Test builds a new fixture for each test, so each one starts with the same two planets and
// an empty scratch directory of its own.
class AscOutput : public TextMapTest {
protected:
    void SetUp() override
    {
        // The override hides the base's SetUp, which the framework then no longer calls by itself;
        // it has to run before planets are plotted.
        TextMapTest::SetUp();
        plot(10, 2, 2, psOwn, 1);
        plot(11, 4, 3, psNeutral);
    }

    // The map of the two planets of SetUp.
    static std::string expectedMap()
    {
        // A map unit takes two columns and two rows: planet 11 lies 2 right and 1 up of planet 10,
        // so its number begins 4 columns further right and 2 rows higher. Each sign stands above
        // the last digit of its number.
        return joinLines({"     @", "    11", " *", "10"}) +
               "\n*: eigene Planeten\n@: neutrale Planeten\n?: Unbekannte Planeten\n";
    }

    ScratchDir dir;
};

// The extension must match with its dot and in lower case: "asc" and "map.ASC" still get one,
// ".asc" does not.
TEST_F(AscOutput, NameGetsTheExtensionUnlessItEndsInIt)
{
    struct Case {
        const char* outName;
        const char* written;
    } cases[] = {
        {"map", "map.asc"},   {"map.asc", "map.asc"}, {"map.ASC", "map.ASC.asc"},
        {"asc", "asc.asc"},   {".asc", ".asc"},       {"a.ascii", "a.ascii.asc"},
        {"x.ps", "x.ps.asc"},
    };
    for (const Case& c : cases) {
        const std::string outName = dir / c.outName;
        ASSERT_EQ(writeAscMap(outName, home), fsOk) << c.outName;
        EXPECT_EQ(readWholeFile(dir / c.written), expectedMap()) << c.outName;
        // The first two cases both write map.asc, so a file left over could make the second pass.
        // The empty directory then shows that no other name was written.
        fs::remove(dir / c.written);
        EXPECT_TRUE(directoryNames(dir.path()).empty()) << c.outName;
    }
}

TEST_F(AscOutput, LongPathIsWrittenWhole)
{
    // Far beyond the 511 characters of a turn file's name: only the file system limits it.
    std::string path = dir.path().string();
    // Six directories add 906 characters to the path, while each single name, the 244 of the file
    // included, stays below the usual limit of 255.
    for (int i = 0; i < 6; ++i) path += "/" + std::string(150, static_cast<char>('a' + i));
    fs::create_directories(path);
    const std::string stem(240, 'm');
    ASSERT_EQ(writeAscMap(path + "/" + stem, home), fsOk);
    EXPECT_EQ(readWholeFile(path + "/" + stem + ".asc"), expectedMap());
    EXPECT_EQ(directoryNames(path), std::vector<std::string>{stem + ".asc"});
}

TEST_F(AscOutput, WrittenMapReplacesTheEarlierOneAndLeavesNothingElse)
{
    vxtest::writeWholeFile(dir / "turn.asc", "the earlier map\n");
    ASSERT_EQ(writeAscMap(dir / "turn", home), fsOk);
    EXPECT_EQ(readWholeFile(dir / "turn.asc"), expectedMap());
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"turn.asc"});
}

TEST_F(AscOutput, ProgressLineNamesTheFileOnceItIsOpen)
{
    optVerbose = 1;
    vxtest::StderrCapture err;
    ASSERT_EQ(writeAscMap(dir / "turn", home), fsOk);
    // The missing directory makes this call fail before a file is open, so the text expected below
    // holds the line of the first call only.
    ASSERT_EQ(writeAscMap(dir / "nodir/turn", home), fsCannotCreate);
    EXPECT_EQ(err.text(), "writing " + (dir / "turn.asc") + "\n");
}

TEST_F(AscOutput, OutputThatCannotBeCreatedIsCannotCreate)
{
    // The name "taken" becomes taken.asc, which a directory already holds; that directory must
    // survive, still empty, with no scratch file beside it.
    fs::create_directory(dir / "taken.asc");
    EXPECT_EQ(writeAscMap(dir / "nodir/turn", home), fsCannotCreate);
    EXPECT_EQ(writeAscMap(dir / "taken", home), fsCannotCreate);
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"taken.asc"});
    EXPECT_TRUE(directoryNames(dir / "taken.asc").empty());
}

TEST_F(AscOutput, StandardOutputGetsTheMapAndStaysOpen)
{
    // With "-" as the output name, the progress line takes its name from fileBase, although the
    // map goes to standard output.
    home->fileBase = "maps/anna";
    optVerbose = 1;
    const vxtest::ChildRun run = runInChild([this]() {
        const FileStatus status = writeAscMap("-", home);
        // This text arrives after the map only if writeAscMap leaves stdout open. The flush is
        // needed because std::_Exit drops whatever is still buffered.
        std::fputs("after\n", stdout);
        std::fflush(stdout);
        std::_Exit(status);
    });
    EXPECT_EQ(run.exitCode, fsOk);
    EXPECT_EQ(run.out, expectedMap() + "after\n");
    EXPECT_EQ(run.err, "writing maps/anna.asc\n");
    EXPECT_TRUE(directoryNames(dir.path()).empty());
}

TEST_F(AscOutput, FullDiskKeepsTheEarlierMapAndLeavesNoScratchFile)
{
    // A map of many planets, far longer than the 200 bytes the disk takes.
    makeGame(40);
    for (int n = 1; n <= 40; ++n) plot(n, n, n, psNeutral);
    vxtest::writeWholeFile(dir / "turn.asc", "the earlier map\n");
    const std::string name = dir / "turn";
    const vxtest::ChildRun run = runInChild([this, &name]() {
        // The limit holds for a whole process, so it is set in the child, after the parent has
        // written the earlier map; the status comes back as the exit code.
        vxtest::limitFileSize(200);
        std::_Exit(writeAscMap(name, home));
    });
    EXPECT_EQ(run.exitCode, fsWriteError);
    EXPECT_EQ(readWholeFile(dir / "turn.asc"), "the earlier map\n");
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"turn.asc"});
}

TEST_F(AscOutput, FullDeviceIsAWriteError)
{
    // /dev/full can be opened, but writes to it fail for lack of space. A regular file put in the
    // link's place would take the bytes, so fsWriteError also shows that the output went through
    // the link.
    fs::create_symlink("/dev/full", dir / "full.asc");
    EXPECT_EQ(writeAscMap(dir / "full", home), fsWriteError);
}

TEST_F(AscOutput, FullStandardOutputIsAWriteError)
{
    const vxtest::ChildRun run = runInChild([this]() {
        const int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) std::_Exit(98);
        // The 84 bytes of the map can wait in the stdio buffer, which std::_Exit discards, so the
        // error is seen only if writeAscMap flushes and checks before it returns.
        std::_Exit(writeAscMap("-", home));
    });
    EXPECT_EQ(run.exitCode, fsWriteError);
}

// The driver with the text map's renderer, as VXSKETCH runs it, on a game of one player written
// into the scratch directory.
class AscDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxtest::GameBaseText base;
        base.universe = 5;
        dir.write("anna.vxk", vxtest::gameBaseText(base));
        dir.write("anna.vln", "0 100 0 0\n");
        // The positions are those of the AscOutput fixture, so the same map is expected. No base
        // or planet list is written, which is what brings up the two warnings in missingLists.
        dir.write("anna.map", "100\n5\n10 2 2 2\n11 4 3 1\n");
    }

    // Runs the driver in a child, since it may end the process and changes the current directory
    // and global options. `before` runs inside the child, ahead of the driver, to spoil its output
    // or limit its files.
    vxtest::ChildRun runSketch(
        const std::vector<std::string>& args, const std::function<void()>& before = [] {})
    {
        return runInChild([&]() {
            vxtest::CurrentDirectory here(dir.path());
            before();
            // The resets come before the assignments, so that they cannot undo the program name or
            // the option set here.
            resetGameModel();
            resetMapOptions();
            programName = "VXSKETCH";
            optNatDef = 1;
            vxtest::ArgumentVector command("VXSKETCH", args);
            mapPlotMain(command.argc(), command.argv(), writeAscMap, extAscMap);
            std::fflush(nullptr);
            // Reached only when mapPlotMain returns; the exit code 1 that the failure tests expect
            // must therefore come from the driver ending the process itself.
            std::_Exit(0);
        });
    }

    ScratchDir dir;
};

const char* const missingLists =
    "warning: can't find a bas or nas file for anna\n"
    "warning: can't find a pln or plb file for anna\n";

// Missing lists are only warned about: the run still ends with 0 and writes the map.
TEST_F(AscDriver, MapOfOnePlayerIsWrittenUnderTheStem)
{
    const vxtest::ChildRun run = runSketch({"anna"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, missingLists);
    EXPECT_EQ(readWholeFile(dir / "anna.asc"),
              joinLines({"     @", "    11", " *", "10"}) +
                  "\n*: eigene Planeten\n@: neutrale Planeten\n?: Unbekannte Planeten\n");
}

TEST_F(AscDriver, StandardOutputThatCannotBeWrittenIsReportedWithTheExtension)
{
    const vxtest::ChildRun run = runSketch({"-o", "-", "anna"}, [] {
        const int full = open("/dev/full", O_WRONLY);
        // 98 differs from the expected 1, so a failed redirection is not taken for the driver's
        // error exit.
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) std::_Exit(98);
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string(missingLists) + "error writing -.asc\n");
}

TEST_F(AscDriver, FullDiskIsReportedAndKeepsTheEarlierMap)
{
    dir.write("anna.asc", "the earlier map\n");
    // Room for the map-info file (38 bytes) and the message, not for the map (84 bytes).
    const vxtest::ChildRun run = runSketch({"-q", "anna"}, [] { vxtest::limitFileSize(60); });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "error writing anna.asc\n");
    EXPECT_EQ(readWholeFile(dir / "anna.mps"), "planet 10 2 5 0 -1\nplanet 11 1 0 0 -1\n");
    EXPECT_EQ(readWholeFile(dir / "anna.asc"), "the earlier map\n");
    // The names come sorted. anna.mps is the only addition, so the scratch file of the failed map
    // is gone.
    EXPECT_EQ(
        directoryNames(dir.path()),
        (std::vector<std::string>{"anna.asc", "anna.map", "anna.mps", "anna.vln", "anna.vxk"}));
}

// A failed creation and a failed write both end with 1; only the message tells them apart.
TEST_F(AscDriver, OutputThatCannotBeCreatedIsReportedWithTheExtension)
{
    const vxtest::ChildRun run = runSketch({"-o", "nodir/sketch", "anna"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string(missingLists) + "can't create nodir/sketch.asc\n");
}

}  // namespace
