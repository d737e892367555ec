// The contract every list writer of the small converter keeps: the list replaces an older file
// only when it is complete, a name that cannot be created is refused, and no scratch file is
// left behind.
#include "fileio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "baselistwriter.h"
#include "fleetlist.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

// A writer gets the name without extension and adds its own; the extension here is what the tests
// use to work out the resulting name.
struct ListWriter {
    const char* extension;
    FileStatus (*write)(Player* player, const std::string& fileBase);
};

const ListWriter listWriters[] = {
    {".bas", writeBasFile},
    {".nas", writeNasFile},
    {".flb", writeFlbFile},
    {".fln", writeFlnFile},
};

class ConverterOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Verbose level 1 is what the tests' expected "writing ..." lines go with.
        optVerbose = 1;
        // Planets for the base lists and fleets for the fleet lists, so that each writer has
        // something to write.
        for (int n = 1; n <= 4; ++n) game.addPlanet(1, n, n, n, 1)->population = 1000;
        vxtest::MemoryFile fleets("1 2 3 4\n5 6 7 8\n9 10 11 12\n");
        ASSERT_EQ(parseFlnFile(player, fleets.get()), fsOk);
    }
    // The order of the members matters: player is taken from game, and inDir needs the path of
    // dir, so each must come after the one it uses.
    vxtest::TestGame game;
    Player* player = game.player(1);
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
};

TEST_F(ConverterOutput, TheRecordsWriterRunsOnTheNewFileAfterTheProgressLine)
{
    vxtest::StderrCapture err;
    // The callback marks its own turn on standard error. The mark after the progress line shows
    // that the line is written before the records are.
    EXPECT_EQ(replacePlayerFile(
                  "alpha", ".txt",
                  [](FILE* stream) {
                      std::fputs("text\n", stream);
                      std::fputs("[written]", stderr);
                      return fsOk;
                  },
                  "writing %s ...\n"),
              fsOk);
    EXPECT_EQ(err.text(), "writing alpha.txt ...\n[written]");
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.txt"), "text\n");
}

TEST_F(ConverterOutput, AFailureOfTheRecordsWriterKeepsTheOlderFile)
{
    dir.write("alpha.txt", "old");
    vxtest::StderrCapture err;
    EXPECT_EQ(replacePlayerFile(
                  "alpha", ".txt",
                  [](FILE* stream) {
                      // Some text has been written when the callback fails, so the old content
                      // survives only if that text went somewhere other than alpha.txt. The
                      // callback's status must come back unchanged.
                      std::fputs("half", stream);
                      return fsNoMemory;
                  },
                  "writing %s ...\n"),
              fsNoMemory);
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.txt"), "old");
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"alpha.txt"});
}

TEST_F(ConverterOutput, EveryWriterReplacesAnOlderFileWhole)
{
    for (const ListWriter& w : listWriters) {
        const std::string name = std::string("alpha") + w.extension;
        // Far longer than the new lists and made of a letter that none of them contains: if a list
        // were written over the old file without shortening it, the tail would still show an 'o'.
        dir.write(name, std::string(100000, 'o'));
        vxtest::StderrCapture err;
        EXPECT_EQ(w.write(player, "alpha"), fsOk) << name;
        EXPECT_EQ(err.text(), "writing " + name + " ...\n");
        const std::string written = vxtest::readWholeFile(dir / name);
        EXPECT_FALSE(written.empty()) << name;
        EXPECT_EQ(written.find('o'), std::string::npos) << name;
    }
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.bas", "alpha.flb", "alpha.fln", "alpha.nas"}));
}

TEST_F(ConverterOutput, ADirectoryInTheWayCannotBeCreatedAndStaysAsItWas)
{
    for (const ListWriter& w : listWriters) {
        const std::string name = std::string("alpha") + w.extension;
        fs::create_directory(dir.path() / name);
        // With a file inside, the directory cannot simply be removed and replaced, and the file
        // shows afterwards that it was left alone.
        dir.write(name + "/inside", "kept");
        vxtest::StderrCapture err;
        EXPECT_EQ(w.write(player, "alpha"), fsCannotCreate) << name;
        // No progress line: the name is refused before the writer announces anything.
        EXPECT_EQ(err.text(), "") << name;
        EXPECT_EQ(vxtest::readWholeFile(dir.path() / name / "inside"), "kept");
    }
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.bas", "alpha.flb", "alpha.fln", "alpha.nas"}));
}

TEST_F(ConverterOutput, ADirectoryThatDoesNotExistCannotBeCreated)
{
    vxtest::StderrCapture err;
    for (const ListWriter& w : listWriters)
        EXPECT_EQ(w.write(player, "nodir/alpha"), fsCannotCreate) << w.extension;
    // Checked once after the loop, so it covers all four writers.
    EXPECT_EQ(err.text(), "");
    EXPECT_TRUE(vxtest::directoryNames(dir.path()).empty());
}

TEST_F(ConverterOutput, ANameLongerThanTheFileSystemTakesIsRefusedNeverCut)
{
    // 300 characters make a name that no common file system takes; the writer must not write
    // a file under a shorter name instead.
    const std::string stem(300, 'a');
    vxtest::StderrCapture err;
    for (const ListWriter& w : listWriters)
        EXPECT_EQ(w.write(player, stem), fsCannotCreate) << w.extension;
    EXPECT_TRUE(vxtest::directoryNames(dir.path()).empty());
}

TEST_F(ConverterOutput, ANameLongerThanTheSuitesLimitIsRefusedWhereTheDirectoriesExist)
{
    // Directories of 100 characters, five deep: a whole name of 511 characters is written, one
    // of 512 refused, although each part is shorter than the file system's limit.
    std::string directories;
    // Five parts of 100 characters and a slash make 505. With "xx" and a four-character extension
    // the name has 511 characters, with "xxx" 512.
    for (int depth = 0; depth < 5; ++depth)
        directories += std::string(100, char('a' + depth)) + "/";
    fs::create_directories(dir.path() / directories);
    const std::string fits = directories + "xx", tooLong = directories + "xxx";
    ASSERT_EQ(fits.size() + 4, maxFileNameLength);
    vxtest::StderrCapture err;
    for (const ListWriter& w : listWriters) {
        // A name cut to 511 characters would leave a file such as xxx.ba, which the listing below
        // would show.
        EXPECT_EQ(w.write(player, tooLong), fsCannotCreate) << w.extension;
        EXPECT_EQ(w.write(player, fits), fsOk) << w.extension;
    }
    EXPECT_EQ(vxtest::directoryNames(dir.path() / directories),
              (std::vector<std::string>{"xx.bas", "xx.flb", "xx.fln", "xx.nas"}));
}

TEST_F(ConverterOutput, AFullDiskKeepsTheOlderFileAndLeavesNoScratchFile)
{
    for (const ListWriter& w : listWriters) {
        const std::string name = std::string("alpha") + w.extension;
        dir.write(name, "old");
        const vxtest::ChildRun run = vxtest::runInChild([&] {
            // The test relies on each list being longer than 40 bytes, which the planets and
            // fleets of SetUp have to provide. The child prints the status, as its memory is not
            // shared with the test.
            vxtest::limitFileSize(40);
            std::printf("%d", w.write(player, "alpha"));
        });
        EXPECT_EQ(run.out, std::to_string(fsWriteError)) << name;
        EXPECT_EQ(run.err, "writing " + name + " ...\n");
        EXPECT_EQ(vxtest::readWholeFile(dir / name), "old") << name;
        EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{name});
        // The listing above expects a single name, so the file has to go before the next writer's
        // turn.
        fs::remove(dir.path() / name);
    }
}

}  // namespace
