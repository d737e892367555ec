/*
 * Checks the readers of planet base lists, in text form (.nas) and binary form (.bas), against a
 * small game built anew for each case. Lists are made in memory or in a scratch directory, parsed
 * into a player's planet table, and compared with the records they were made from. Besides the
 * status, the tests pin down what a failed read leaves behind: the planets already filled, the
 * reported count, the changed flag and the progress line. The parse functions work on an open
 * stream, while the read functions also find the file, clear the flag and report progress.
 */
#include "baselist.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <string>
#include <vector>

#include "allocationlimit.h"
#include "listgame.h"
#include "planetrecord.h"
#include "testsupport.h"
#include "turnlists.h"

namespace {

using listtest::negativeRecord;
using listtest::sameListFields;
using listtest::setPreviousTurn;
using listtest::writerLine;
using vxtest::basBytes;
using vxtest::cutTo;
using vxtest::FailingReadStream;
using vxtest::MemoryFile;
using vxtest::nasText;
using vxtest::ScratchDir;

// Every number from 1 up to the game's 10 gives x and y other than 0, so the result counts as a
// record in a list; planet 4 gets x 12 and y 20. Forts and one shipyard are set too, so that a
// comparison covers more than the arguments.
PlanetData known(int16_t number, uint8_t owner, int16_t population)
{
    PlanetData p;
    p.number = number;
    p.x = static_cast<uint8_t>(number * 3);
    p.y = static_cast<uint8_t>(number * 5);
    p.owner = owner;
    p.population = population;
    p.forts = 2;
    p.shipyards[0].size = 4;
    return p;
}

// Gives each test the game of ListGame and parses lists straight from memory, without the file
// search and progress output of the read functions.
class BaseList : public listtest::ListGame {
protected:
    FileStatus parseText(const std::string& text, int& count, int playerNumber = 1)
    {
        MemoryFile stream(text);
        return parseNasFile(stream.get(), player(playerNumber), count);
    }
    FileStatus parseBinary(const std::string& bytes, int& count, int playerNumber = 1)
    {
        MemoryFile stream(bytes);
        // The record count comes from whole records by integer division, so a list one record too
        // long is passed on as such, and a partial record at the end is not counted.
        return parseBasFile(static_cast<int32_t>(bytes.size() / basRecordSize), stream.get(),
                            player(playerNumber), count);
    }
};

TEST_F(BaseList, CountLineAndPlanetLinesMustAgree)
{
    struct Case {
        const char* name;
        std::string text;
        FileStatus status;
        int count;
        int stored;  // planets with a record afterwards
    };
    // Planets 2 and 5 each get one line; the cases change just the count line before them or the
    // text behind them.
    const std::string two = writerLine(known(2, 1, 20)) + writerLine(known(5, 2, 50));
    const Case cases[] = {
        {"count 0, no lines", "0\n", fsOk, 0, 0},
        {"count 0 with text behind it", "0 planets\r\n", fsOk, 0, 0},
        {"count 2, two lines", "2\n" + two, fsOk, 2, 2},
        {"count 3, two lines", "3\n" + two, fsReadError, 0, 2},
        {"count 1, two lines", "1\n" + two, fsReadError, 0, 2},
        {"no count line", "", fsReadError, 0, 0},
        {"an empty line behind the last", "2\n" + two + "\n", fsFormatError, 0, 2},
    };
    for (const Case& c : cases) {
        setUpGame(10);
        // No case expects -7, so this start value shows that the parser sets the count on failure
        // too.
        int count = -7;
        EXPECT_EQ(parseText(c.text, count), c.status) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        // Lines read before the disagreement shows stay in the table, although the count is
        // reported as 0.
        EXPECT_EQ(player(1)->nplanets, c.stored) << c.name;
    }
}

TEST_F(BaseList, TextRecordsFillInPlaceInAnyOrder)
{
    // Planet 4 has a record with previous-turn values before the list arrives, to tell which
    // fields a list line overwrites and which it leaves.
    PlanetData stored = known(4, 3, 40);
    setPreviousTurn(stored);
    place(1, stored);
    // Planet 4 comes with owner 0, which leaves owner 3; x, y and bonus 0 is still a record.
    const std::string text = "3\n" + writerLine(known(7, 2, 70)) + "4 9 9 0 1 2\n" + "1 0 0 5\n";
    int count = 0;
    EXPECT_EQ(parseText(text, count), fsOk);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(sameListFields(*planet(1, 7), known(7, 2, 70)));
    EXPECT_EQ(planet(1, 4)->owner, 3);
    EXPECT_EQ(planet(1, 4)->x, 9);
    EXPECT_EQ(planet(1, 4)->natDef, 1);
    EXPECT_EQ(planet(1, 4)->productionUnits, 2);
    EXPECT_EQ(planet(1, 4)->population, 0);  // missing numbers read as 0
    EXPECT_EQ(planet(1, 4)->forts, 0);
    EXPECT_EQ(planet(1, 4)->prevMines, 14);  // no replacement: the previous turn stays
    EXPECT_EQ(planet(1, 1)->owner, 5);
    for (int n : {1, 4, 7}) EXPECT_EQ(planet(1, n)->inBaseList, 1) << n;
    EXPECT_EQ(player(1)->nplanets, 3);
}

TEST_F(BaseList, PlanetNumbersOutsideTheGameFail)
{
    // In a game of 10 planets these are the numbers just outside 1 to 10, and a negative one.
    for (const char* line : {"0 1 1\n", "11 1 1\n", "-1 1 1\n"}) {
        setUpGame(10);
        int count = 0;
        // The valid line for planet 1 comes first and keeps its effect, while the count stays 0.
        EXPECT_EQ(parseText("2\n1 1 1 1\n" + std::string(line), count), fsFormatError) << line;
        EXPECT_EQ(planet(1, 1)->inBaseList, 1) << line;
        EXPECT_EQ(count, 0);
    }
}

TEST_F(BaseList, APlayerWithoutAPlanetTableFailsAtTheFirstRecord)
{
    int count = 0;
    // Player 3 has no planet table here. The list itself is well formed, so the status comes from
    // the missing table.
    EXPECT_EQ(parseText("1\n1 1 1 1\n", count, 3), fsFormatError);
    EXPECT_EQ(parseBinary(basBytes(10, {known(2, 1, 5)}), count, 3), fsFormatError);
    EXPECT_EQ(count, 0);
    // With nothing to fill there is nothing to fail.
    EXPECT_EQ(parseText("0\n", count, 3), fsOk);
    // Ten empty records need no table, because none of them is stored.
    EXPECT_EQ(parseBinary(basBytes(10, {}), count, 3), fsOk);
}

// A binary list cut at every length: it holds maxPlanets whole records only while the cut lies in
// the bytes behind them, which are ignored; any shorter list is refused before a record is read.
TEST_F(BaseList, BinaryCutAtEveryLengthIsReadWholeOrNotAtAll)
{
    // Planet 4 has a record with owner 2 from before, which the list's owner 0 leaves in place.
    const PlanetData stored = known(4, 2, 1);
    const std::vector<PlanetData> list = {known(3, 1, 30), known(4, 0, 44), known(9, 2, 90)};
    // The ten extra bytes let the cut also fall behind the last record, where the list must still
    // be read whole.
    const std::string good = basBytes(10, list) + std::string(10, '\x05');

    ScratchDir dir;
    // The loop stops at the first length that fails, so that one fault does not repeat for every
    // longer cut.
    for (size_t length = 0; length <= good.size() && !HasFailure(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        setUpGame(10);
        place(1, stored);
        player(1)->changed = 1;
        dir.write("turn.bas", cutTo(good, length));
        int count = -7;
        // The division gives 10 from exactly ten records up to the ten bytes behind them; one byte
        // less gives 9, and the list is refused.
        const bool whole = length / basRecordSize == 10;
        EXPECT_EQ(readBasFile(player(1), dir / "turn", &count), whole ? fsOk : fsFormatError);
        // The flag is cleared even when the list is refused, since the file could be opened.
        EXPECT_EQ(player(1)->changed, 0);
        if (whole) {
            EXPECT_EQ(count, 3);
            // Planet 4 was there before, so planets 3 and 9 bring the total from 1 to 3.
            EXPECT_EQ(player(1)->nplanets, 3);
            for (const PlanetData& p : list) {
                ASSERT_NE(planet(1, p.number), nullptr) << "planet " << p.number;
                PlanetData expected = p;
                if (p.owner == 0) expected.owner = stored.owner;
                EXPECT_TRUE(sameListFields(*planet(1, p.number), expected))
                    << "planet " << p.number;
                EXPECT_EQ(planet(1, p.number)->inBaseList, 1) << "planet " << p.number;
            }
        } else {
            EXPECT_EQ(count, 0);
            EXPECT_EQ(player(1)->nplanets, 1);
            EXPECT_EQ(planet(1, 3), nullptr);
            EXPECT_EQ(planet(1, 9), nullptr);
            EXPECT_TRUE(sameListFields(*planet(1, 4), stored));
            EXPECT_EQ(planet(1, 4)->inBaseList, 0);
        }
    }
}

TEST_F(BaseList, BinaryListWithARecordBeyondMaxPlanetsIsRefused)
{
    const std::string full = basBytes(10, {known(3, 1, 30), known(9, 2, 90)});
    int count = -7;
    // Eleven whole records reach the parser for a game of 10 planets. The refusal comes before any
    // record is stored, so planets 3 and 9 are missing as well.
    EXPECT_EQ(parseBinary(full + full.substr(0, basRecordSize), count), fsFormatError);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(player(1)->nplanets, 0);
}

TEST_F(BaseList, BinaryRecordsOfEveryKind)
{
    PlanetData blank;  // x, y and bonus 0, other bytes set: no record
    blank.number = 2;
    blank.population = 7;
    PlanetData bonusOnly;
    bonusOnly.number = 3;
    bonusOnly.bonus = -4;
    PlanetData ownerZero = known(4, 0, 44);
    place(1, known(4, 2, 1));
    int count = 0;
    EXPECT_EQ(parseBinary(basBytes(10, {blank, bonusOnly, ownerZero}), count), fsOk);
    // The blank record is skipped despite its population; the one with a bonus alone and the one
    // with owner 0 both count.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(planet(1, 2), nullptr);
    EXPECT_EQ(planet(1, 3)->bonus, -4);
    EXPECT_EQ(planet(1, 3)->x, 0);
    EXPECT_EQ(planet(1, 4)->owner, 2);
    EXPECT_EQ(planet(1, 4)->population, 44);
    EXPECT_EQ(planet(1, 4)->number, 4);
}

TEST_F(BaseList, BinaryFortsStoredAsFFFFAreUnknown)
{
    PlanetData p = known(6, 1, 1);
    p.forts = -1;
    std::string bytes = basBytes(10, {p});
    // Records lie in planet order, so planet 6 is at index 5. Byte 32 of it belongs to the forts,
    // and 0xFF there shows that -1 really was written.
    EXPECT_EQ(static_cast<uint8_t>(bytes[5 * basRecordSize + 32]), 0xFF);
    int count = 0;
    EXPECT_EQ(parseBinary(bytes, count), fsOk);
    EXPECT_EQ(planet(1, 6)->forts, -1);
}

TEST_F(BaseList, BinaryListOfEmptyRecordsMakesNoRecord)
{
    int count = -1;
    // All-zero bytes have x, y and bonus 0, so ten such records are a valid list with nothing in
    // it.
    EXPECT_EQ(parseBinary(std::string(10 * basRecordSize, '\0'), count), fsOk);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(player(1)->nplanets, 0);
}

TEST_F(BaseList, BinaryReadFailureReportsTheRecordsFilledSoFar)
{
    const std::string bytes = basBytes(10, {known(1, 1, 1), known(2, 1, 2), known(8, 1, 8)});
    // The stream breaks three bytes into the sixth record. Planets 1 and 2 lie before that point
    // and count; planet 8 lies behind it. A text list that fails gives count 0 instead.
    FailingReadStream stream(bytes, 5 * basRecordSize + 3);
    int count = 0;
    EXPECT_EQ(parseBasFile(10, stream.get(), player(1), count), fsReadError);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(planet(1, 2)->population, 2);
    EXPECT_EQ(planet(1, 8), nullptr);
}

TEST_F(BaseList, NegativeValuesAsTheWriterPrintsThemReadBack)
{
    const std::vector<PlanetData> planets = {negativeRecord(2, 1), negativeRecord(9, 2)};
    const std::string text = nasText(planets);
    // Makes sure the text really holds signed negative numbers; otherwise reading it back would
    // prove little.
    EXPECT_NE(text.find(" -32768 -1 "), std::string::npos);
    int count = 0;
    EXPECT_EQ(parseText(text, count), fsOk);
    EXPECT_EQ(count, 2);
    for (const PlanetData& p : planets) EXPECT_TRUE(sameListFields(*planet(1, p.number), p));

    // A new game, so that the binary comparison cannot pass on records left by the text list.
    setUpGame(10);
    EXPECT_EQ(parseBinary(basBytes(10, planets), count), fsOk);
    for (const PlanetData& p : planets) EXPECT_TRUE(sameListFields(*planet(1, p.number), p));
}

TEST_F(BaseList, ReadersReportProgressAndClearChanged)
{
    ScratchDir dir;
    // The count line promises three planets and two follow, so the read fails after both were
    // stored.
    dir.write("turn.nas", "3\r\n" + writerLine(known(1, 1, 1)) + writerLine(known(2, 1, 2)));
    // The name is in capitals, yet the reader finds the file from the lower-case stem and reports
    // it in lower case.
    dir.write("TURN.BAS", basBytes(10, {known(5, 1, 5)}));
    const std::string stem = dir / "turn";
    optVerbose = 1;

    player(1)->changed = 1;
    int count = -1;
    vxtest::StderrCapture captured;
    EXPECT_EQ(readNasFile(player(1), stem, &count), fsReadError);
    EXPECT_EQ(captured.text(), "reading " + stem + ".nas ... found 0 planets\n");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(player(1)->changed, 0);
    EXPECT_EQ(planet(1, 2)->population, 2);

    player(1)->changed = 1;
    captured.restart();
    EXPECT_EQ(readBasFile(player(1), stem, &count), fsOk);
    // The count argument may be left out, and a second read of the same list gives the same
    // result.
    EXPECT_EQ(readBasFile(player(1), stem), fsOk);
    EXPECT_EQ(captured.text(), "reading " + stem + ".bas ... found 1 planets\n" + "reading " +
                                   stem + ".bas ... found 1 planets\n");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(player(1)->changed, 0);
    EXPECT_EQ(planet(1, 5)->inBaseList, 1);
}

TEST_F(BaseList, ReadersEndTheProgressLineWhenMemoryRunsOut)
{
    // Under the limit the text reader gets no block to read its file in, and the container that
    // asks for it throws (the program would end with "not enough memory"); the binary reader gets
    // no block of planet records and reports that.
    ScratchDir dir;
    dir.write("turn.nas", "1\n" + writerLine(known(5, 1, 5)));
    dir.write("turn.bas", basBytes(10, {known(5, 1, 5)}));
    const std::string stem = dir / "turn";
    optVerbose = 1;
    vxtest::StderrCapture captured;
    {
        // The limit lives in a block of its own, so it has ended before the captured text is
        // fetched and compared. Allocations below 16384 bytes, such as short strings, still work
        // inside it.
        const memorytest::AllocationLimit limit(16 * 1024);
        EXPECT_THROW(readNasFile(player(1), stem), std::bad_alloc);
        EXPECT_EQ(readBasFile(player(1), stem), fsNoMemory);
    }
    // Both progress lines are complete, even the one whose reader was left by an exception.
    EXPECT_EQ(captured.text(), "reading " + stem + ".nas ... found 0 planets\n" + "reading " +
                                   stem + ".bas ... found 0 planets\n");
    EXPECT_EQ(planet(1, 5), nullptr);
}

TEST_F(BaseList, ReadersOfAMissingFileChangeNothing)
{
    ScratchDir dir;
    optVerbose = 1;
    player(1)->changed = 1;
    // With 77 here and changed set to 1, the checks below show that neither is touched before a
    // file has been opened.
    int count = 77;
    vxtest::StderrCapture captured;
    EXPECT_EQ(readNasFile(player(1), dir / "none", &count), fsCannotOpen);
    EXPECT_EQ(readBasFile(player(1), dir / "none", &count), fsCannotOpen);
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(count, 77);
    EXPECT_EQ(player(1)->changed, 1);
    // The file is missing as well, so this status shows that the player is checked before the file
    // is looked for.
    EXPECT_EQ(readNasFile(nullptr, dir / "none"), fsFormatError);
}

}  // namespace
