// The file-replacing routine as the players meet it: files named in another case on DOS and
// Windows machines, links into shared folders, names a directory cannot take, and the sync that
// keeps a complete file through a power loss.
#include "filereplace.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

namespace fs = std::filesystem;
using vxtest::directoryNames;
using vxtest::readWholeFile;

FileWriter writes(const std::string& text)
{
    return [text](FILE* stream) {
        std::fputs(text.c_str(), stream);
        return fsOk;
    };
}

// What the routine synced, as the stand-in for the system's fsync below sees it: the file each
// call synced and, at that moment, the content of the file it is about to replace.
struct SyncCall {
    std::string synced;
    std::string targetThen;
};
std::vector<SyncCall> syncCalls;
std::string watchedTarget;

}  // namespace

// The test program's own fsync comes before the C library's: it notes the call and then syncs.
extern "C" int fsync(int fd)
{
    char linked[4096] = {};
    const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(fdPath.c_str(), linked, sizeof linked - 1);
    syncCalls.push_back({length > 0 ? std::string(linked, static_cast<size_t>(length)) : "",
                         readWholeFile(watchedTarget)});
    return static_cast<int>(syscall(SYS_fsync, fd));
}

TEST(TargetFileName, TheExactNameElseTheFileACaseBlindSystemOpensElseTheNameAsGiven)
{
    vxtest::ScratchDir dir;
    dir.write("MIRA_BEL.MPS", "upper");
    dir.write("both.vxk", "exact");
    dir.write("BOTH.VXK", "twin");
    fs::create_directory(dir.path() / "FOLDER.PS");
    fs::create_symlink("nowhere/new", dir.path() / "link.vln");
    struct Case {
        std::string given;
        std::string target;
    } cases[] = {
        {"mira_bel.mps", "MIRA_BEL.MPS"},  // the only file of that name in any case
        {"Mira_Bel.Mps", "MIRA_BEL.MPS"},
        {"both.vxk", "both.vxk"},    // the exact name wins over its twin
        {"folder.ps", "folder.ps"},  // a directory is no file a reader would open
        {"FOLDER.PS", "FOLDER.PS"},  // but of the exact name it is in the way
        {"link.vln", "link.vln"},    // a link counts as an entry, wherever it points
        {"LINK.VLN", "link.vln"},    // and is matched as a file is
        {"kestrel_.map", "kestrel_.map"},
    };
    for (const Case& c : cases) {
        const std::string expected = (dir.path() / c.target).string();
        EXPECT_EQ(targetFileName(dir / c.given), expected) << c.given;
    }
    EXPECT_EQ(targetFileName(dir / "missing/game.vxk"), dir / "missing/game.vxk");
}

TEST(ReplaceFile, ReplacesTheFileOfAnotherCaseUnderItsOwnName)
{
    vxtest::ScratchDir dir;
    dir.write("MIRA_BEL.MPS", "boader 1 2 0\n");
    dir.write("kestrel_.bas", "exact");
    dir.write("KESTREL_.BAS", "twin");

    EXPECT_EQ(replaceFile(dir / "mira_bel.mps", writes("boader 3 4 0\n")), fsOk);
    EXPECT_EQ(replaceFile(dir / "kestrel_.bas", writes("new")), fsOk);
    EXPECT_EQ(replaceFile(dir / "orsolya.asc", writes("map")), fsOk);

    EXPECT_EQ(readWholeFile(dir / "MIRA_BEL.MPS"), "boader 3 4 0\n");
    EXPECT_EQ(readWholeFile(dir / "kestrel_.bas"), "new");
    EXPECT_EQ(readWholeFile(dir / "KESTREL_.BAS"), "twin");
    EXPECT_EQ(
        directoryNames(dir.path()),
        (std::vector<std::string>{"KESTREL_.BAS", "MIRA_BEL.MPS", "kestrel_.bas", "orsolya.asc"}));
}

TEST(ReplaceFile, ALinkToAFileNotYetThereCreatesThatFileAndStays)
{
    vxtest::ScratchDir dir;
    fs::create_directory(dir.path() / "shared");
    fs::create_symlink("shared/new", dir.path() / "game.vln");
    // A chain of links, the last one absolute.
    fs::create_symlink(dir.path() / "shared/last", dir.path() / "shared/second");
    fs::create_symlink("shared/second", dir.path() / "first.vlb");

    EXPECT_EQ(replaceFile(dir / "game.vln", writes("0 1240 0 0\n")), fsOk);
    EXPECT_EQ(replaceFile(dir / "first.vlb", writes("binary")), fsOk);

    EXPECT_TRUE(fs::is_symlink(dir.path() / "game.vln"));
    EXPECT_EQ(readWholeFile(dir / "shared/new"), "0 1240 0 0\n");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "first.vlb"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "shared/second"));
    EXPECT_EQ(readWholeFile(dir / "shared/last"), "binary");
    EXPECT_EQ(directoryNames(dir.path() / "shared"),
              (std::vector<std::string>{"last", "new", "second"}));

    // Written again, the file the link points to is replaced and the link stays.
    EXPECT_EQ(replaceFile(dir / "game.vln", writes("0 1241 0 0\n")), fsOk);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "game.vln"));
    EXPECT_EQ(readWholeFile(dir / "shared/new"), "0 1241 0 0\n");
}

TEST(ReplaceFile, ALinkThatCannotLeadToAFileIsATargetThatCannotBeCreated)
{
    vxtest::ScratchDir dir;
    fs::create_symlink("nowhere/new", dir.path() / "game.vln");
    fs::create_symlink("loop.b", dir.path() / "loop.a");
    fs::create_symlink("loop.a", dir.path() / "loop.b");
    for (const char* name : {"game.vln", "loop.a"}) {
        bool called = false;
        EXPECT_EQ(replaceFile(dir / name,
                              [&](FILE*) {
                                  called = true;
                                  return fsOk;
                              }),
                  fsCannotCreate)
            << name;
        EXPECT_FALSE(called) << name;
    }
    EXPECT_TRUE(fs::is_symlink(dir.path() / "game.vln"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "game.vln"), "nowhere/new");
    EXPECT_EQ(directoryNames(dir.path()),
              (std::vector<std::string>{"game.vln", "loop.a", "loop.b"}));
}

TEST(ReplaceFile, ANameTheDirectoryCannotTakeFailsBeforeTheWork)
{
    vxtest::ScratchDir dir;
    bool called = false;
    EXPECT_EQ(replaceFile(dir / (std::string(300, 'n') + ".txt"),
                          [&](FILE*) {
                              called = true;
                              return fsOk;
                          }),
              fsCannotCreate);
    EXPECT_FALSE(called);
    EXPECT_TRUE(directoryNames(dir.path()).empty());
}

TEST(ReplaceFile, TheNewFileIsOnTheDiskBeforeItReplacesTheOld)
{
    vxtest::ScratchDir dir;
    dir.write("game.mps", "old");
    watchedTarget = dir / "game.mps";
    syncCalls.clear();

    EXPECT_EQ(replaceFile(dir / "game.mps", writes("new")), fsOk);

    ASSERT_EQ(syncCalls.size(), 1u);
    const fs::path synced = syncCalls[0].synced;
    EXPECT_EQ(synced.parent_path(), fs::canonical(dir.path()));
    EXPECT_EQ(synced.filename().string().substr(0, 3), ".vx");  // the scratch file
    EXPECT_EQ(syncCalls[0].targetThen, "old");                  // not yet renamed
    EXPECT_EQ(readWholeFile(dir / "game.mps"), "new");

    // A device is written directly and not synced; nor is a write that gives up.
    syncCalls.clear();
    EXPECT_EQ(replaceFile("/dev/null", writes("page")), fsOk);
    EXPECT_EQ(replaceFile(dir / "game.mps", [](FILE*) { return fsFormatError; }), fsFormatError);
    EXPECT_TRUE(syncCalls.empty());
    watchedTarget.clear();
}

TEST(FileReplacement, AnAbandonedReplacementLeavesTheOldFileAndNoScratchFile)
{
    vxtest::ScratchDir dir;
    dir.write("prognose.txt", "last turn");
    {
        FileReplacement replacement;
        ASSERT_EQ(beginReplacement(dir / "prognose.txt", replacement), fsOk);
        std::fputs("half a forecast", replacement.get());
        EXPECT_EQ(directoryNames(dir.path()).size(), 2u);  // the scratch file beside the old
    }
    EXPECT_EQ(readWholeFile(dir / "prognose.txt"), "last turn");
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"prognose.txt"});

    FileReplacement replacement;
    ASSERT_EQ(beginReplacement(dir / "prognose.txt", replacement), fsOk);
    std::fputs("this turn", replacement.get());
    EXPECT_EQ(commitReplacement(replacement), fsOk);
    EXPECT_FALSE(replacement);
    EXPECT_EQ(readWholeFile(dir / "prognose.txt"), "this turn");
    EXPECT_EQ(commitReplacement(replacement), fsWriteError);  // nothing left to commit
    EXPECT_EQ(directoryNames(dir.path()), std::vector<std::string>{"prognose.txt"});
}
