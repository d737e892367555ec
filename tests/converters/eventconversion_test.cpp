/*
 * Checks the conversion of event lists between 8-byte binary records of four 16-bit words and
 * lines of German text. The fixture's two helpers feed a string through the conversion as a stream
 * and hand back its status and output, which the tests compare with exact expected bytes. Going to
 * text, codes and parameters are checked against the game, and a refused record ends the output
 * after the lines before it; going to binary, the first four numbers of a line are taken as they
 * stand. Later tests cover streams that fail partway, the effects on the player's planet table,
 * and the round trip through both directions and both event list readers.
 */
#include "eventconversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eventlist.h"
#include "listconvertertest.h"
#include "playerdata.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

using listconvtest::convertBytes;
using listconvtest::Converted;
using listconvtest::eventBytes;

// A game of 100 planets, 5 ship types and three named players; the game base belongs to
// player 2, whose planet table receives the planets of the conversion.
class EventConversion : public ::testing::Test {
protected:
    // The setup is filled in a lambda called on the spot, because the game has to be built from it
    // in the initializer list. The sizes given here are the upper ends of the ranges that the
    // range tests probe: planet 100, ship type 5 and player 3.
    EventConversion()
        : game([] {
              vxtest::TestGameSetup setup;
              setup.players = 3;
              setup.own = 2;
              setup.planets = 100;
              setup.shipTypes = 5;
              setup.names = {"Aldebaran League", "Mira Belloc", "Kestrel Union"};
              return setup;
          }())
    {
    }

    // Player 2 matches the setup's own player. The planet test relies on this when it looks up the
    // created records with game.planet(2, n).
    Player* converting() const { return game.player(2); }

    // Without a player the conversion runs for player 2; only the test for a missing planet table
    // passes another one. Conversions within one test share the game, so planet records made by
    // the first are still there for the second.
    Converted toText(const std::string& bytes, Player* player = nullptr) const
    {
        Player* p = player ? player : converting();
        return convertBytes(bytes, [p](FILE* in, FILE* out) { return eventsToText(p, in, out); });
    }
    // Offers no choice of player, since the lines are turned into records without being checked
    // against the game.
    Converted toBinary(const std::string& text) const
    {
        Player* p = converting();
        return convertBytes(text, [p](FILE* in, FILE* out) { return eventsToBinary(p, in, out); });
    }

    // GoogleTest builds a new fixture for each test, so planets created by one test do not show up
    // in the next.
    vxtest::TestGame game;
};

// A valid record that names no planet, player or ship type, so it converts whatever the state of
// the game. The tests put it around a record under test: its line in the output shows how far the
// conversion came.
const EventRecord starDate = {0, 1240, 0, 0};
const std::string starDateLine = "0   1240    0    0  Sternzeit = 1240\n";

TEST_F(EventConversion, EveryCodeHasItsGermanLine)
{
    // The words pick their values by code: the ship type is the second parameter in code 5 but the
    // first in code 6. An owner of 0 gives dashes, and one outside 1 to 3 gives question marks
    // without failing. Those are escaped because two question marks before a closing parenthesis
    // form a trigraph in older C++ modes. For code 52 the words drop the sign, 32768 for -32768,
    // while the number column keeps it.
    struct Case {
        EventRecord record;
        std::string line;
    } cases[] = {
        {{0, 1240, 0, 0}, "0   1240    0    0  Sternzeit = 1240\n"},
        {{1, 34, 5, 0}, "1     34    5    0  Festungen auf Planet 34 = 5\n"},
        {{2, 34, -3, 0}, "2     34   -3    0  Bonus fuer Planet 34 = -3\n"},
        {{3, 34, 1, 0}, "3     34    1    0  Besitzer fuer Planet 34 = 1 (Aldebaran League)\n"},
        {{3, 35, 0, 0}, "3     35    0    0  Besitzer fuer Planet 35 = 0 (----)\n"},
        {{3, 36, 4, 0}, "3     36    4    0  Besitzer fuer Planet 36 = 4 (\?\?\?)\n"},
        {{3, 37, -2, 0}, "3     37   -2    0  Besitzer fuer Planet 37 = -2 (\?\?\?)\n"},
        {{4, 34, 20, 21}, "4     34   20   21  Position Planet 34 = 20,21\n"},
        {{5, 404, 4, 62}, "5    404    4   62  Schiff 404 (Typ 4) bei Planet 62 zerstoert\n"},
        {{6, 5, 100, 0},
         "6      5  100    0  Feindliches Schiff vom Typ 5 bei Planet 100 zerstoert\n"},
        {{7, 34, 3, 12},
         "7     34    3   12  Angriff auf Planet 34 durch 12 Schiffe von Kestrel Union\n"},
        {{50, 1, 647, -5}, "50     1  647   -5  Platz: 1.  Score: 647  Zuwachs: -5\n"},
        {{51, 2, 581, 27}, "51     2  581   27  Top 5:  1. Mira Belloc            581 (+27)\n"},
        {{52, 1, 634, 0}, "52     1  634    0  Anonyme Scoreliste:  1. 634\n"},
        {{52, 12, -32768, 0}, "52    12 -32768    0  Anonyme Scoreliste: 12. 32768\n"},
        {{101, 6, 601, 6}, "101    6  601    6  Techlevel 6 = 6, 601 PEs\n"},
        {{101, 0, 12345, 9}, "101    0 12345    9  Techlevel 0 = 9, 12345 PEs\n"},
    };
    for (const Case& c : cases) {
        // Each case is a list of its own, so the counter of the top five lines starts again and
        // the expected line for code 51 carries a 1.
        const Converted converted = toText(eventBytes({c.record}));
        EXPECT_EQ(converted.status, fsOk) << c.line;
        EXPECT_EQ(converted.output, c.line);
    }
}

TEST_F(EventConversion, UnknownCodesAreWrittenWithTheirCodeAtBothEndsAndTheConversionGoesOn)
{
    // The code is not padded here: 9 is followed by one blank and a four-wide column, while known
    // codes fill three columns first. The code -2 is unknown but harmless, unlike its neighbour
    // -1, which ends the conversion. The star date at the end proves that the unknown codes did
    // not stop it.
    const Converted converted =
        toText(eventBytes({{9, 1, 2, 3}, {-2, 0, 0, 0}, {1000, -7, 32767, -32768}, starDate}));
    EXPECT_EQ(converted.status, fsOk);
    EXPECT_EQ(converted.output,
              "9    1    2    3  (unbekannte Nachricht 9)\n"
              "-2    0    0    0  (unbekannte Nachricht -2)\n"
              "1000   -7 32767 -32768  (unbekannte Nachricht 1000)\n" +
                  starDateLine);
}

TEST_F(EventConversion, TheTopFiveCountNumbersTheAcceptedRecordsOfTheFile)
{
    // The place comes from a counter and not from the record: player 3 gets place 2 as the second
    // record of code 51. The star date and the code 50 record between them do not advance the
    // counter.
    const std::string bytes =
        eventBytes({{51, 1, 647, 1}, starDate, {50, 3, 581, 27}, {51, 3, 635, 52}});
    const Converted converted = toText(bytes);
    EXPECT_EQ(converted.status, fsOk);
    EXPECT_EQ(converted.output, "51     1  647    1  Top 5:  1. Aldebaran League       647 (+1)\n" +
                                    starDateLine +
                                    "50     3  581   27  Platz: 3.  Score: 581  Zuwachs: 27\n"
                                    "51     3  635   52  Top 5:  2. Kestrel Union          635 "
                                    "(+52)\n");
    // Every file starts counting at 1.
    EXPECT_EQ(toText(eventBytes({{51, 3, 635, 52}})).output,
              "51     3  635   52  Top 5:  1. Kestrel Union          635 (+52)\n");
}

TEST_F(EventConversion, AFailedCheckStopsTheConversionAfterTheLinesBefore)
{
    // Each record breaks one limit just outside its range or further off: planets run from 1 to
    // 100, ship types from 1 to 5, players from 1 to 3 and tech areas from 0 to 6. No parameter
    // here is -1, because a stored -1 stops the conversion by itself and would hide whether the
    // range was checked.
    const EventRecord failing[] = {
        {1, 0, 5, 0},    {1, 101, 5, 0},   {2, 0, 1, 0},   {3, -5, 1, 0},  {4, 101, 1, 1},
        {5, 1, 0, 5},    {5, 1, 6, 5},     {5, 1, 1, 0},   {5, 1, 1, 101}, {6, 0, 5, 0},
        {6, 6, 5, 0},    {6, 1, 0, 0},     {6, 1, 101, 0}, {7, 0, 1, 0},   {7, 101, 1, 0},
        {7, 5, 0, 0},    {7, 5, 4, 0},     {51, 0, 10, 1}, {51, 4, 10, 1}, {101, 7, 1, 1},
        {101, -2, 1, 1}, {101, 100, 1, 1},
    };
    for (const EventRecord& e : failing) {
        // The refused record stands between two good ones. One star date line in the output means
        // that nothing was written for the refused record and that the one behind it was not
        // reached.
        const Converted converted = toText(eventBytes({starDate, e, starDate}));
        EXPECT_EQ(converted.status, fsFormatError)
            << e.code << " " << e.param1 << " " << e.param2 << " " << e.param3;
        EXPECT_EQ(converted.output, starDateLine) << e.code << " " << e.param1;
    }
}

TEST_F(EventConversion, TheChecksAcceptTheEndsOfEveryRange)
{
    // Beside the range ends, the list holds values that have no range check: an owner of 999, a
    // ship number of -3, a count of -7 attacking ships and a place of 99 in the anonymous scores.
    // A check added for one of these would make the test fail.
    const std::vector<EventRecord> accepted = {
        {1, 1, 5, 0},  {1, 100, 5, 0}, {3, 5, 999, 0}, {5, -3, 5, 100}, {5, 9, 1, 1},
        {6, 5, 1, 0},  {6, 1, 100, 0}, {7, 1, 3, -7},  {7, 100, 1, 0},  {51, 1, 0, 0},
        {51, 3, 0, 0}, {101, 0, 1, 1}, {101, 6, 1, 1}, {52, 0, 5, 0},   {52, 99, 5, 0},
    };
    const Converted converted = toText(eventBytes(accepted));
    EXPECT_EQ(converted.status, fsOk);
    // One line for each record shows that none was dropped, which the status alone would not tell.
    EXPECT_EQ(std::count(converted.output.begin(), converted.output.end(), '\n'),
              static_cast<long>(accepted.size()));
}

TEST_F(EventConversion, AStoredMinusOneStopsTheConversion)
{
    // A fortress count of -1 cannot be carried by the binary form.
    Converted converted = toText(eventBytes({starDate, {1, 5, -1, 0}}));
    // The planet number 5 is in range, so the -1 in the second parameter is what stops the
    // conversion.
    EXPECT_EQ(converted.status, fsFormatError);
    EXPECT_EQ(converted.output, starDateLine);

    // A code word 0xFFFF before the last record leaves records unread.
    converted = toText(eventBytes({starDate, {-1, 0, 0, 0}, starDate}));
    EXPECT_EQ(converted.status, fsFormatError);
    EXPECT_EQ(converted.output, starDateLine);
    // The code word -1 also fails when it stands in the last whole record, and parameters other
    // than -1 do not change that.
    converted = toText(eventBytes({starDate, {-1, 5, 5, 5}}));
    EXPECT_EQ(converted.status, fsFormatError);
    EXPECT_EQ(converted.output, starDateLine);
}

TEST_F(EventConversion, AReadErrorInTheParametersIsAReadErrorAndInTheCodeAFormatError)
{
    // Two records make 16 bytes, and the second starts at offset 8 with its code word. A stream
    // that breaks after 10 bytes has delivered that code but no parameter; one that breaks after 8
    // fails on the code itself.
    const std::string bytes = eventBytes({starDate, {1, 5, 3, 0}});
    {
        vxtest::FailingReadStream input(bytes, 10);
        FileStatus status = fsOk;
        // The capture returns just the written text, so the lambda stores the status in a variable
        // outside.
        const std::string output = vxtest::captureOutput(
            [&](FILE* out) { status = eventsToText(converting(), input.get(), out); });
        EXPECT_EQ(status, fsReadError);
        EXPECT_EQ(output, starDateLine);
    }
    {
        // The lost code word is reported like a stored -1, as a format error, and not as a read
        // error.
        vxtest::FailingReadStream input(bytes, 8);
        FileStatus status = fsOk;
        const std::string output = vxtest::captureOutput(
            [&](FILE* out) { status = eventsToText(converting(), input.get(), out); });
        EXPECT_EQ(status, fsFormatError);
        EXPECT_EQ(output, starDateLine);
    }
}

TEST_F(EventConversion, TheRecordCountComesFromTheFileLength)
{
    // A length of 0 gives no records, which counts as success with empty output.
    EXPECT_EQ(toText("").status, fsOk);
    EXPECT_EQ(toText("").output, "");
    const std::string one = eventBytes({starDate});
    // 7 bytes are less than one record, 7 / 8 = 0, so nothing is converted and the rest is no
    // error.
    EXPECT_EQ(toText(one.substr(0, 7)).status, fsOk);
    EXPECT_EQ(toText(one.substr(0, 7)).output, "");

    // 20 bytes are two records; the last 4 bytes, which would read as a code word 0xFFFF, are
    // not read.
    const Converted converted = toText(one + eventBytes({{50, 1, 2, 3}}) + "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(converted.status, fsOk);
    EXPECT_EQ(converted.output,
              starDateLine + "50     1    2    3  Platz: 1.  Score: 2  Zuwachs: 3\n");
}

TEST_F(EventConversion, ListsOfMoreThan32767RecordsConvertWhole)
{
    // 40000 does not fit a signed 16-bit counter, where it would wrap to -25536. The list is
    // 320000 bytes long.
    std::vector<EventRecord> events(40000, EventRecord{0, 1, 0, 0});
    // The last record differs from the others, so that its line proves the end of the list was
    // reached and not just the right number of lines written.
    events.back() = {50, 7, 8, 9};
    const Converted converted = toText(eventBytes(events));
    EXPECT_EQ(converted.status, fsOk);
    EXPECT_EQ(std::count(converted.output.begin(), converted.output.end(), '\n'), 40000);
    const std::string last = "50     7    8    9  Platz: 7.  Score: 8  Zuwachs: 9\n";
    EXPECT_EQ(converted.output.substr(converted.output.size() - last.size()), last);
}

TEST_F(EventConversion, PlanetEventsProvideTheirPlanetRecordAndNothingElseChanges)
{
    // Planets 7 and 8 appear in the codes 1, 2 and 4, planets 9, 10 and 11 in the codes 5, 6 and
    // 7. Planet 7 comes twice but gives one record, hence the expected count of 2.
    const Converted converted = toText(eventBytes({{0, 1300, 0, 0},
                                                   {1, 7, 3, 0},
                                                   {4, 8, 1, 2},
                                                   {2, 7, 5, 0},
                                                   {5, 1, 1, 9},
                                                   {6, 1, 10, 0},
                                                   {7, 11, 1, 5},
                                                   {50, 2, 300, 4},
                                                   {51, 1, 400, 3},
                                                   {52, 1, 400, 0},
                                                   {101, 1, 50, 3}}));
    ASSERT_EQ(converted.status, fsOk);
    Player* p = converting();
    EXPECT_EQ(p->nplanets, 2);
    // These have to be assertions that end the test, because the lines below dereference both
    // pointers.
    ASSERT_NE(game.planet(2, 7), nullptr);
    ASSERT_NE(game.planet(2, 8), nullptr);
    // Created, not filled.
    EXPECT_EQ(game.planet(2, 7)->forts, -1);
    EXPECT_EQ(game.planet(2, 7)->bonus, 0);
    EXPECT_EQ(game.planet(2, 8)->x, 0);
    // The codes for destroyed ships and attacks check their planet number but leave the planet
    // table alone.
    EXPECT_EQ(game.planet(2, 9), nullptr);
    EXPECT_EQ(game.planet(2, 10), nullptr);
    EXPECT_EQ(game.planet(2, 11), nullptr);
    // The star date, ranks, scores and tech level of the records appear in the text but must not
    // reach the game, and the player must not be marked as changed.
    EXPECT_EQ(gameBase.starDate, 0);
    EXPECT_EQ(p->rank, 0);
    EXPECT_EQ(p->score, 0);
    EXPECT_EQ(p->techLevel[1], 0);
    EXPECT_EQ(p->changed, 0);
    EXPECT_EQ(game.player(1)->rank, 0);
    EXPECT_EQ(gameBase.anonymousScores[0], 0);
}

TEST_F(EventConversion, APlanetEventOfAPlayerWithoutAPlanetTableIsAFormatError)
{
    // Player 1 has no table to take a record for planet 5, although the number is in range. The
    // star date before it needs no table and is still written.
    const Converted converted = toText(eventBytes({starDate, {3, 5, 1, 0}}), game.player(1));
    EXPECT_EQ(converted.status, fsFormatError);
    EXPECT_EQ(converted.output, starDateLine);
}

TEST_F(EventConversion, AnOutputThatTakesNoMoreIsAWriteError)
{
    vxtest::MemoryFile input(eventBytes({starDate, starDate}));
    // One star date line is 37 characters long, so 40 characters take it whole and the first 3 of
    // the next.
    vxtest::FullDiskStream full(40);
    EXPECT_EQ(eventsToText(converting(), input.get(), full.get()), fsWriteError);
    EXPECT_EQ(full.written(), starDateLine + "0  ");
}

TEST_F(EventConversion, AnOutputThatFillsUpWithinALongListIsAWriteError)
{
    // The lines go out a block at a time; the output keeps what it took of them.
    const std::vector<EventRecord> events(40000, starDate);
    // The whole text would be 40000 * 37 = 1480000 characters. The output takes 100000 of them,
    // which is 2702 lines and 26 characters of the next, so the failure falls inside a line.
    std::string lines;
    for (size_t i = 0; i < events.size(); ++i) lines += starDateLine;
    vxtest::MemoryFile input(eventBytes(events));
    vxtest::FullDiskStream full(100000);
    EXPECT_EQ(eventsToText(converting(), input.get(), full.get()), fsWriteError);
    EXPECT_EQ(full.written(), lines.substr(0, 100000));
}

TEST_F(EventConversion, TextLinesGiveTheirFirstFourNumbersUnchecked)
{
    // Numbers that are missing become 0, and the first thing that is no number ends the reading,
    // so the 5 in "Festungen auf Planet 5 = 3" is not picked up. Larger values keep their low 16
    // bits: 70000 - 65536 = 4464, and 65535 becomes -1. The record {1, 5, -1, 0} is produced here
    // without complaint, though the way to text would refuse it.
    struct Case {
        std::string line;
        EventRecord record;
    } cases[] = {
        {"0   1240    0    0  Sternzeit = 1240", {0, 1240, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"Festungen auf Planet 5 = 3", {0, 0, 0, 0}},
        {" \t 1 5", {1, 5, 0, 0}},
        {"1\t5\t3\t0", {1, 5, 3, 0}},
        {"1 5 -1 0", {1, 5, -1, 0}},
        {"52 1 -32768 0", {52, 1, -32768, 0}},
        {"1 70000 0 0", {1, 4464, 0, 0}},
        {"1 -70000 0 0", {1, -4464, 0, 0}},
        {"1 65535 0 0", {1, -1, 0, 0}},
        {"1 - 5 0", {1, 0, 0, 0}},
        {"1 5 3 0 99 98", {1, 5, 3, 0}},
        {"3 4 999 0  Besitzer", {3, 4, 999, 0}},
        {"4 3 20 20\r", {4, 3, 20, 20}},
    };
    for (const Case& c : cases) {
        const Converted converted = toBinary(c.line + "\n");
        EXPECT_EQ(converted.status, fsOk) << c.line;
        EXPECT_EQ(converted.output, eventBytes({c.record})) << c.line;
    }
}

TEST_F(EventConversion, EveryTextLineGivesOneRecord)
{
    // No line gives no record, while a lone line end gives a record of four zeros.
    EXPECT_EQ(toBinary("").output, "");
    EXPECT_EQ(toBinary("\n").output, eventBytes({{0, 0, 0, 0}}));
    // The middle line holds just a carriage return and still gives zeros; the last line counts
    // without a line end.
    EXPECT_EQ(toBinary("1 2 3 4\r\n\r\n5 6 7 8").output,
              eventBytes({{1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}}));

    // A line of 2046 characters is one line; a longer one is taken apart after its 2047th.
    std::string fits = "1 2 3 4";
    // The blanks fill the line up to the limit without adding numbers. 2046 characters and the
    // line end are together the 2047 that one piece can hold.
    fits.resize(2046, ' ');
    EXPECT_EQ(toBinary(fits + "\n9 8 7 6\n").output, eventBytes({{1, 2, 3, 4}, {9, 8, 7, 6}}));
    std::string cut = "1 2 3 4";
    // One character more leaves no room for the line end. What follows becomes a piece of its own:
    // "9 8 7 6" gives its own record, and a line end alone gives zeros.
    cut.resize(2047, ' ');
    EXPECT_EQ(toBinary(cut + "9 8 7 6\n").output, eventBytes({{1, 2, 3, 4}, {9, 8, 7, 6}}));
    EXPECT_EQ(toBinary(cut + "\n").output, eventBytes({{1, 2, 3, 4}, {0, 0, 0, 0}}));
}

TEST_F(EventConversion, ABinaryOutputThatTakesNoMoreIsAWriteError)
{
    vxtest::MemoryFile input("1 2 3 4\n5 6 7 8\n");
    // 12 bytes are one record of 8 and half of the next, so the third and fourth words of the
    // second record are missing.
    vxtest::FullDiskStream full(12);
    EXPECT_EQ(eventsToBinary(converting(), input.get(), full.get()), fsWriteError);
    // The length 4 is needed because the string starts with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(full.written(), eventBytes({{1, 2, 3, 4}}) + std::string("\x00\x05\x00\x06", 4));
}

TEST_F(EventConversion, BinaryToTextToBinaryGivesTheSameBytes)
{
    // The values reach the ends of the 16-bit range and include unknown codes, one of them -32768.
    // None is -1, which the way to text refuses. Wide values push the columns apart, but a blank
    // remains between them, so the numbers can still be told apart.
    const std::string bytes = eventBytes({starDate,
                                          {1, 100, -2, 32767},
                                          {2, 1, -128, -32768},
                                          {3, 5, 0, 0},
                                          {3, 6, 3, 0},
                                          {3, 7, -32768, 0},
                                          {4, 9, 255, 300},
                                          {5, -32768, 5, 1},
                                          {7, 1, 3, -7},
                                          {50, -1000, -2, 5},
                                          {51, 2, -32768, 32767},
                                          {52, 3, -32768, 0},
                                          {101, 6, -5, 32767},
                                          {8, 1, 2, 3},
                                          {-32768, -2, -3, -4},
                                          {32767, 0, 0, 0}});
    const Converted text = toText(bytes);
    ASSERT_EQ(text.status, fsOk);
    // The words behind the columns contain numbers too, such as places and names of codes, but
    // only the first four of a line count.
    const Converted binary = toBinary(text.output);
    EXPECT_EQ(binary.status, fsOk);
    EXPECT_EQ(binary.output, bytes);
}

// The text event reader takes the written lines for the records of the binary list: reading the
// binary list and reading its conversion leave the same game.
TEST_F(EventConversion, TheTextReaderReadsTheWrittenLinesAsTheRecordsTheyCameFrom)
{
    // The last record has an unknown code, so both readers also have to get past one with fsOk.
    // Planet 6 gets zero forts and owner 0, which must stay distinct from a planet without a
    // record.
    const std::string bytes = eventBytes({{0, 1240, 0, 0},
                                          {1, 5, 3, 0},
                                          {2, 5, -4, 0},
                                          {3, 5, 3, 0},
                                          {4, 5, 200, 17},
                                          {1, 6, 0, 0},
                                          {3, 6, 0, 0},
                                          {50, 2, 581, -27},
                                          {51, 3, 635, 52},
                                          {51, 1, 600, 4},
                                          {52, 1, 635, 0},
                                          {52, 2, -600, 0},
                                          {101, 1, 175, 3},
                                          {101, 6, 20, 9},
                                          {9, 1, 1, 1}});
    const Converted text = toText(bytes);
    ASSERT_EQ(text.status, fsOk);

    // Holds copies, because each reading uses its own game, which is gone once the lambda returns,
    // and gameBase is shared by both readings.
    struct Seen {
        int16_t starDate, rank[3], score[3], gain[3], anon[3], techLevel[7], techPoints[7];
        std::vector<std::vector<int32_t>> planets;
    };
    // Both readers have the same signature, so one lambda can run either of them under the same
    // conditions.
    auto readWith = [&](FileStatus (*parse)(Player*, FILE*, const std::string&),
                        const std::string& file, Seen& seen) {
        vxtest::TestGameSetup setup;
        setup.players = 3;
        setup.own = 2;
        // A new game for each reading keeps the second from seeing what the first left in the
        // players and planets.
        vxtest::TestGame fresh(setup);
        vxtest::MemoryFile stream(file);
        EXPECT_EQ(parse(fresh.player(2), stream.get(), "turn"), fsOk);
        seen.starDate = gameBase.starDate;
        // Players and planets count from 1 but the arrays from 0, so player n is stored at n - 1.
        for (int n = 1; n <= 3; ++n) {
            seen.rank[n - 1] = fresh.player(n)->rank;
            seen.score[n - 1] = fresh.player(n)->score;
            seen.gain[n - 1] = fresh.player(n)->scoreGain;
            seen.anon[n - 1] = gameBase.anonymousScores[n - 1];
        }
        for (int a = 0; a < techAreas; ++a) {
            seen.techLevel[a] = fresh.player(2)->techLevel[a];
            seen.techPoints[a] = fresh.player(2)->techPoints[a];
        }
        for (int n = 1; n <= 10; ++n) {
            const PlanetData* d = fresh.planet(2, n);
            // An empty vector stands for a planet without a record, so that it does not compare
            // equal to one whose values are all 0.
            seen.planets.push_back(
                d ? std::vector<int32_t>{d->forts, d->bonus, d->owner, d->x, d->y}
                  : std::vector<int32_t>{});
        }
    };
    Seen fromBinary{}, fromText{};
    readWith(parseEventListBinary, bytes, fromBinary);
    readWith(parseEventListText, text.output, fromText);
    // A fixed value is checked as well, since two readers that both read nothing would agree with
    // each other.
    EXPECT_EQ(fromText.starDate, 1240);
    EXPECT_EQ(fromText.starDate, fromBinary.starDate);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fromText.rank[i], fromBinary.rank[i]) << i;
        EXPECT_EQ(fromText.score[i], fromBinary.score[i]) << i;
        EXPECT_EQ(fromText.gain[i], fromBinary.gain[i]) << i;
        EXPECT_EQ(fromText.anon[i], fromBinary.anon[i]) << i;
    }
    for (int a = 0; a < techAreas; ++a) {
        EXPECT_EQ(fromText.techLevel[a], fromBinary.techLevel[a]) << a;
        EXPECT_EQ(fromText.techPoints[a], fromBinary.techPoints[a]) << a;
    }
    EXPECT_EQ(fromText.planets, fromBinary.planets);
    // Index 4 is planet 5: 3 forts, bonus -4, owner 3 and position 200,17, gathered from four
    // separate records.
    EXPECT_EQ(fromText.planets[4], (std::vector<int32_t>{3, -4, 3, 200, 17}));
    // The words of a code 52 line show the score without its sign, so -600 can only come from the
    // number column.
    EXPECT_EQ(fromText.anon[1], -600);
}

}  // namespace
