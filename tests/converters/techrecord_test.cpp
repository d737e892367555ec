/*
 * Tests the conversion of tech level records (.doc) into event lists (.vln). The scanner is tested
 * on memory streams, the event writer on captured and full streams, and the whole program in a
 * scratch directory, by its messages, exit codes and files. A record is two header lines followed
 * by data lines; the greatest level of each area and the date of the last good line become eight
 * event lines, one for the date and seven for the areas. The program tests also check how an
 * existing, linked or unwritable event list is treated.
 */
#include "techrecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

// A record starts with two header lines; the tests add the data lines to them.
const std::string header = "Techlevel-Protokoll\nDatum Punkte\n";

struct Scan {
    FileStatus status = fsOk;
    std::vector<int> levels;
    int date = -1;
};

Scan scan(const std::string& text)
{
    vxtest::MemoryFile stream(text);
    // The start values are ones the parser must overwrite itself. As it keeps the greatest level
    // of each area, a 9 left standing would win over every level in the text.
    int16_t levels[docTechAreas] = {9, 9, 9, 9, 9, 9, 9};
    int16_t date = -1;
    Scan result;
    result.status = parseDocFile(stream.get(), levels, date);
    result.levels.assign(levels, levels + docTechAreas);
    result.date = date;
    return result;
}

// The vector must hold docTechAreas levels, since the loop reads that many without looking at its
// size.
std::string eventLines(const std::vector<int16_t>& levels, int16_t date)
{
    int16_t table[docTechAreas];
    for (int k = 0; k < docTechAreas; ++k) table[k] = levels[static_cast<size_t>(k)];
    return vxtest::captureOutput(
        [&](FILE* s) { EXPECT_EQ(writeTechEventLines(s, table, date), fsOk); });
}

TEST(TechPoints, TheTableByLevel)
{
    // The index is the level, 0 to 9, so level 3 stands for 300 points, the third value of the
    // event line "101 0 300 3".
    const std::vector<int16_t> points(techPointsByLevel, techPointsByLevel + docTechLevels);
    EXPECT_EQ(points, (std::vector<int16_t>{0, 50, 150, 300, 700, 1250, 2050, 3150, 4600, 6450}));
}

// A data line is a date of at most four characters, four numbers that are passed over, and seven
// levels of one digit each, with or without blanks between them. In "12345 6 7 8 9 1 2 3 4 5 6"
// the date is 1234, the numbers 5, 6, 7 and 8 are passed over, and the levels start at 9. A sign
// uses up the single character of a level, so "-5" fails. What follows the seventh level is
// ignored, and a first line that fails leaves date and levels at zero.
TEST(DocScan, TheFormsADataLineMayTake)
{
    struct Case {
        const char* what;
        std::string line;
        FileStatus status;
        std::vector<int> levels;
        int date;
    } cases[] = {
        {"blanks", "  87 123456 1 2 3  3 4 5 2 1 0 6\n", fsOk, {3, 4, 5, 2, 1, 0, 6}, 87},
        {"seven digits in one run", "87 123456 1 2 3 3452106\n", fsOk, {3, 4, 5, 2, 1, 0, 6}, 87},
        {"tabs and a CR LF line end",
         "87\t1\t1\t2\t3\t3 4 5 2 1 0 6\r\n",
         fsOk,
         {3, 4, 5, 2, 1, 0, 6},
         87},
        {"no line end", "87 1 1 2 3  3 4 5 2 1 0 6", fsOk, {3, 4, 5, 2, 1, 0, 6}, 87},
        {"a negative date", "-87 1 1 2 3  3 4 5 2 1 0 6\n", fsOk, {3, 4, 5, 2, 1, 0, 6}, -87},
        // The date takes four characters: the fifth digit is the second field, and every later
        // field shifts by one.
        {"a date of five digits", "12345 6 7 8 9 1 2 3 4 5 6\n", fsOk, {9, 1, 2, 3, 4, 5, 6}, 1234},
        {"text after the last level",
         "87 1 1 2 3  3 4 5 2 1 0 6 7 8 junk\n",
         fsOk,
         {3, 4, 5, 2, 1, 0, 6},
         87},
        {"a minus level", "87 1 1 2 3  3 4 -5 2 1 0 6\n", fsFormatError, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"a plus level", "87 1 1 2 3  3 4 +5 2 1 0 6\n", fsFormatError, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"six levels", "87 1 1 2 3  3 4 5 2 1 0\n", fsFormatError, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"no second field", "87\n", fsFormatError, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"a letter", "87 1 x 2 3  3 4 5 2 1 0 6\n", fsFormatError, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"an empty line", "\n", fsFormatError, {0, 0, 0, 0, 0, 0, 0}, 0},
        {"white space only", "  \t \r\n", fsFormatError, {0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const Scan s = scan(header + c.line);
        EXPECT_EQ(s.status, c.status) << c.what;
        EXPECT_EQ(s.levels, c.levels) << c.what;
        EXPECT_EQ(s.date, c.date) << c.what;
    }
}

TEST(DocScan, EachAreaKeepsItsGreatestLevelAndTheDateIsTheLastLines)
{
    // Only the third area rises in the second line, from 5 to 9; the lower levels there do not
    // replace the earlier ones.
    const Scan s = scan(header + "  86 0 0 0 0  3 4 5 2 1 0 6\n  87 0 0 0 0  1 1 9 0 0 0 0\n");
    ASSERT_EQ(s.status, fsOk);
    EXPECT_EQ(s.levels, (std::vector<int>{3, 4, 9, 2, 1, 0, 6}));
    EXPECT_EQ(s.date, 87);
    // The first event line carries the date. Each area then has its number, the points for its
    // level and the level: area 2 at level 9 gives 6450 points.
    EXPECT_EQ(eventLines({3, 4, 9, 2, 1, 0, 6}, 87),
              "0 87 0 0\n"
              "101 0 300 3\n"
              "101 1 700 4\n"
              "101 2 6450 9\n"
              "101 3 150 2\n"
              "101 4 50 1\n"
              "101 5 0 0\n"
              "101 6 2050 6\n");
}

TEST(DocScan, ABadLineAfterGoodOnesFailsWithWhatCameBefore)
{
    // The empty line between the two good ones counts as a bad data line and ends the scan. The
    // nines after it are not read, and the values of the first line remain.
    const Scan s = scan(header + "  86 0 0 0 0  3 4 5 2 1 0 6\n\n  87 0 0 0 0  9 9 9 9 9 9 9\n");
    EXPECT_EQ(s.status, fsFormatError);
    EXPECT_EQ(s.levels, (std::vector<int>{3, 4, 5, 2, 1, 0, 6}));
    EXPECT_EQ(s.date, 86);
}

TEST(DocScan, BothHeaderLinesMustBeThere)
{
    EXPECT_EQ(scan("").status, fsFormatError);
    EXPECT_EQ(scan("Techlevel-Protokoll\n").status, fsFormatError);
    // The second header line needs neither its full text nor a line end, but something must be
    // there to read.
    EXPECT_EQ(scan("Techlevel-Protokoll\nDatum").status, fsOk);
}

TEST(DocScan, HeaderLinesWithoutADataLineGiveDateZeroAndLevelZero)
{
    // No data line is not an error. The zeros show that the parser clears the start values of 9
    // and -1 itself.
    const Scan s = scan(header);
    EXPECT_EQ(s.status, fsOk);
    EXPECT_EQ(s.levels, (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.date, 0);
    EXPECT_EQ(eventLines({0, 0, 0, 0, 0, 0, 0}, 0),
              "0 0 0 0\n101 0 0 0\n101 1 0 0\n101 2 0 0\n101 3 0 0\n101 4 0 0\n101 5 0 0\n"
              "101 6 0 0\n");
}

TEST(DocScan, ALineLongerThanTheLimitIsReadInPieces)
{
    // The first 2047 characters are one line, good on their own; the rest is a second line.
    std::string line = "  86 0 0 0 0  3 4 5 2 1 0 6";
    // Blanks after the last level do no harm, so the padded piece is still a good line of exactly
    // 2047 characters.
    line.append(2047 - line.size(), ' ');
    // A date of 87 proves the split: read as one line, the rest would be ignored as text after the
    // last level, and the date would stay 86.
    EXPECT_EQ(scan(header + line + "  87 0 0 0 0  1 1 1 1 1 1 7\n").date, 87);
    // The lone "x" becomes a line of its own and fails, though behind the levels of one line it
    // would be ignored.
    EXPECT_EQ(scan(header + line + "x\n").status, fsFormatError);
}

TEST(TechEvents, APrintThatFailsIsAWriteError)
{
    const int16_t levels[docTechAreas] = {1, 2, 3, 4, 5, 6, 7};
    // The stream takes nothing, so even the date line fails.
    vxtest::FullDiskStream none(0);
    EXPECT_EQ(writeTechEventLines(none.get(), levels, 5), fsWriteError);
    vxtest::FullDiskStream some(30);
    EXPECT_EQ(writeTechEventLines(some.get(), levels, 5), fsWriteError);
    // The 30 characters are the date line with 8, the line of area 0 with 11, and the 11 of area 1
    // without its line end.
    EXPECT_EQ(some.written(), "0 5 0 0\n101 0 50 1\n101 1 150 2");
}

// The cut does not look for directories. A dot in a directory name ends the stem there, and a path
// that starts with a dot leaves an empty stem.
TEST(DocStem, TheArgumentIsCutAtItsFirstDotWhereverItStands)
{
    struct Case {
        std::string argument, stem;
    } cases[] = {
        {"alpha.doc", "alpha"},       {"alpha", "alpha"}, {"turns.1/alpha.doc", "turns"},
        {"..\\turns\\alpha.doc", ""}, {"-v", "-v"},
    };
    for (const Case& c : cases) {
        std::string argument = c.argument;
        cutAtFirstDot(argument);
        EXPECT_EQ(argument, c.stem) << c.argument;
    }
}

class Doc2vln : public ::testing::Test {
protected:
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};

    struct DocRun {
        int exitCode = -1;
        std::string err;
    };
    // Static, so that the lambdas run in a child process can call it without capturing the
    // fixture.
    static DocRun run(const std::vector<std::string>& args)
    {
        vxtest::ArgumentVector command("doc2vln", args);
        vxtest::StderrCapture err;
        DocRun result;
        result.exitCode = doc2vlnMain(command.argc(), command.argv());
        result.err = err.text();
        return result;
    }
    // The date is padded to four characters, the width that the parser reads for it. The levels
    // are put in as given, which lets a test pass a faulty line; the buffer has room for the seven
    // levels used here, and a longer text would be cut.
    std::string doc(const std::string& levels, int date = 87)
    {
        char line[64];
        std::snprintf(line, sizeof line, "%4d 1000 1 2 3  %s\n", date, levels.c_str());
        return header + line;
    }
};

TEST_F(Doc2vln, NoArgumentsDoNothing)
{
    const DocRun r = run({});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(vxtest::directoryNames(dir.path()).empty());
}

TEST_F(Doc2vln, ARecordBecomesAnEventListBesideIt)
{
    dir.write("alpha.doc", doc("3 4 5 2 1 0 6"));
    const DocRun r = run({"alpha.doc"});
    EXPECT_EQ(r.exitCode, 0);
    // The message repeats the argument as given, while the files are named after its stem. The
    // date is printed four characters wide, hence the extra blanks before 87.
    EXPECT_EQ(r.err, "lese alpha.doc 3 4 5 2 1 0 6 date   87\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.vln"),
              "0 87 0 0\n101 0 300 3\n101 1 700 4\n101 2 1250 5\n101 3 150 2\n101 4 50 1\n"
              "101 5 0 0\n101 6 2050 6\n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.doc", "alpha.vln"}));
}

TEST_F(Doc2vln, AFailedReadIsReportedAndTheNextArgumentStillConverted)
{
    dir.write("bad.doc", doc("3 4 -5 2 1 0 6"));
    dir.write("beta.doc", doc("1 1 1 1 1 1 1", 1240));
    // There are no options here: "-v" is taken as a stem like the others, and its record is not
    // found.
    const DocRun r = run({"-v", "missing", "bad.doc", "beta.doc"});
    EXPECT_EQ(r.exitCode, 1);
    // A failure line names the argument first and the stem second, as in "bad.doc" and "bad".
    EXPECT_EQ(r.err,
              "lese -v fehler beim lesen von -v\n"
              "lese missing fehler beim lesen von missing\n"
              "lese bad.doc fehler beim lesen von bad\n"
              "lese beta.doc 1 1 1 1 1 1 1 date 1240\n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"bad.doc", "beta.doc", "beta.vln"}));
}

// 0 when every record was read, 1 when any was not, wherever it stood; 11 at once at an event
// list that cannot be created, whatever came before.
TEST_F(Doc2vln, TheExitCodeOfARun)
{
    dir.write("alpha.doc", doc("3 4 5 2 1 0 6"));
    dir.write("bad.doc", doc("3 4 -5 2 1 0 6"));
    dir.write("gamma.doc", doc("1 1 1 1 1 1 1"));
    // This directory keeps gamma.vln from being created, although its record is good.
    fs::create_directory(dir.path() / "gamma.vln");
    const std::string alpha = " 3 4 5 2 1 0 6 date   87\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        // The cases share one directory, so later runs find the alpha.vln of earlier ones and
        // replace it.
        std::string err;
    } cases[] = {
        {{"alpha", "alpha.doc"}, 0, "lese alpha" + alpha + "lese alpha.doc" + alpha},
        {{"alpha", "missing", "alpha.doc"},
         1,
         "lese alpha" + alpha + "lese missing fehler beim lesen von missing\nlese alpha.doc" +
             alpha},
        {{"alpha", "bad.doc"},
         1,
         "lese alpha" + alpha + "lese bad.doc fehler beim lesen von bad\n"},
        {{"missing", "gamma", "alpha"},
         11,
         "lese missing fehler beim lesen von missing\n"
         "lese gamma 1 1 1 1 1 1 1 date   87\n fehler beim schreiben von gamma\n"},
    };
    for (const Case& c : cases) {
        const DocRun r = run(c.args);
        // The second argument serves as the label, so each case needs at least two.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
    }
}

TEST_F(Doc2vln, AnArgumentCutToAnEmptyStemOpensDotDoc)
{
    // The argument's first character is a dot, so its stem is empty. The program reads ".doc" and
    // writes ".vln" in the current directory, and the directories named in the argument play no
    // part.
    dir.write(".doc", doc("0 0 0 0 0 0 9"));
    const DocRun r = run({"..\\turns\\alpha.doc"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "lese ..\\turns\\alpha.doc 0 0 0 0 0 0 9 date   87\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / ".vln").substr(0, 9), "0 87 0 0\n");
}

TEST_F(Doc2vln, AnEventListThatCannotBeCreatedEndsTheRunWithCode11)
{
    dir.write("alpha.doc", doc("3 4 5 2 1 0 6"));
    dir.write("beta.doc", doc("3 4 5 2 1 0 6"));
    fs::create_directory(dir.path() / "alpha.vln");
    const DocRun r = run({"alpha", "beta"});
    EXPECT_EQ(r.exitCode, 11);
    // The levels are printed once the record is read, so they stand before the write error.
    EXPECT_EQ(r.err, "lese alpha 3 4 5 2 1 0 6 date   87\n fehler beim schreiben von alpha\n");
    EXPECT_TRUE(fs::is_directory(dir.path() / "alpha.vln"));
    // The record beta.doc is good but has no event list, since this failure ends the run at once,
    // unlike a failed read.
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.doc", "alpha.vln", "beta.doc"}));
}

TEST_F(Doc2vln, AFullDiskKeepsTheEarlierEventListAndLeavesNoScratchFile)
{
    dir.write("alpha.doc", doc("3 4 5 2 1 0 6"));
    dir.write("alpha.vln", "0 86 0 0\n");
    const vxtest::ChildRun child = vxtest::runInChild([] {
        // The event list of this record takes 92 bytes. Its first four lines make 46, and the
        // fifth goes past the limit of 50.
        vxtest::limitFileSize(50);
        std::printf("%d", run({"alpha"}).exitCode);
    });
    // A write that fails midway gives the same code as a list that cannot be created.
    EXPECT_EQ(child.out, "11");
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.vln"), "0 86 0 0\n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.doc", "alpha.vln"}));
}

TEST_F(Doc2vln, AnEventListIsReplacedWholeAndKeepsItsPermissions)
{
    dir.write("alpha.doc", doc("3 4 5 2 1 0 6"));
    // The old content is far longer than the new and made of a letter that no event line contains,
    // so a remainder of it would be found below.
    dir.write("alpha.vln", std::string(5000, 'o'));
    // Access for the owner alone differs from what a newly created file usually gets, so
    // permissions that were not carried over would show.
    fs::permissions(dir.path() / "alpha.vln", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(run({"alpha"}).exitCode, 0);
    const std::string written = vxtest::readWholeFile(dir / "alpha.vln");
    EXPECT_EQ(written.substr(0, 9), "0 87 0 0\n");
    EXPECT_EQ(written.find('o'), std::string::npos);
    EXPECT_EQ(fs::status(dir.path() / "alpha.vln").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Doc2vln, ALinkedEventListHasTheFileItPointsToReplaced)
{
    dir.write("alpha.doc", doc("3 4 5 2 1 0 6"));
    dir.write("lists/real.vln", "old");
    fs::create_symlink("lists/real.vln", dir.path() / "alpha.vln");
    EXPECT_EQ(run({"alpha"}).exitCode, 0);
    // The link itself must survive: replacing it by a plain file would leave the old list in
    // lists/real.vln.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "alpha.vln"));
    EXPECT_EQ(vxtest::readWholeFile(dir / "lists/real.vln").substr(0, 9), "0 87 0 0\n");
    // Nor may a scratch file stay behind in the directory that the link points into.
    EXPECT_EQ(vxtest::directoryNames(dir.path() / "lists"), std::vector<std::string>{"real.vln"});
}

TEST_F(Doc2vln, ADeviceIsWrittenDirectlyAndItsFailureSeen)
{
    // On Linux this device can be opened, but writing to it fails with "no space left". The test
    // is skipped where the device does not exist.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    dir.write("alpha.doc", doc("3 4 5 2 1 0 6"));
    fs::create_symlink("/dev/full", dir.path() / "alpha.vln");
    const DocRun r = run({"alpha"});
    // Output to a stream is buffered, so such a failure may appear only when the buffer is flushed
    // or the file closed. The code 11 shows that it is not missed.
    EXPECT_EQ(r.exitCode, 11);
    EXPECT_EQ(r.err, "lese alpha 3 4 5 2 1 0 6 date   87\n fehler beim schreiben von alpha\n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.doc", "alpha.vln"}));
}

TEST_F(Doc2vln, AStemWhoseNameIsTooLongIsRefusedNeverCut)
{
    // A name the file system does not take, and one beyond the suite's 511 characters in
    // directories that exist: neither is read, nor is a file of a shorter name.
    const std::string stem(300, 'a');
    // With its extension this name has 255 characters, the usual longest name. It is the file that
    // a cut stem would find.
    dir.write(stem.substr(0, 251) + ".doc", doc("3 4 5 2 1 0 6"));
    std::string deep;
    // Five directory names of 100 characters with their slashes make 505. Adding "xxx.doc" gives
    // 512, one more than the suite takes, while each single name is short enough for the file
    // system.
    for (int depth = 0; depth < 5; ++depth) deep += std::string(100, char('b' + depth)) + "/";
    dir.write(deep + "xxx.doc", doc("3 4 5 2 1 0 6"));
    const DocRun r = run({stem, deep + "xxx"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "lese " + stem + " fehler beim lesen von " + stem + "\nlese " + deep +
                         "xxx fehler beim lesen von " + deep + "xxx\n");
    // The record lies there and could be opened by its path, so a missing xxx.vln shows that the
    // length was refused.
    EXPECT_EQ(vxtest::directoryNames(dir.path() / deep), std::vector<std::string>{"xxx.doc"});
    // The record with the long name and the first of the nested directories.
    EXPECT_EQ(vxtest::directoryNames(dir.path()).size(), 2u);
}

TEST(TechEventsFile, ANameTooLongForTheFileSystemCannotBeCreated)
{
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
    const int16_t levels[docTechAreas] = {};
    EXPECT_EQ(writeTechEvents(std::string(300, 'a'), levels, 1), fsCannotCreate);
    // Here the name is short, but its directory does not exist. Both failures have the same
    // status, and neither leaves a file behind.
    EXPECT_EQ(writeTechEvents("nodir/alpha", levels, 1), fsCannotCreate);
    EXPECT_TRUE(vxtest::directoryNames(dir.path()).empty());
}

}  // namespace
