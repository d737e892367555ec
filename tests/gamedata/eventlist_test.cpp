/*
 * Checks the event lists of a turn, which carry a code and three parameters per event, as text
 * (.vln) or as eight-byte binary records (.vlb). The tests climb through the layers: the coding of
 * one record, the reader that takes records from a stream, the rules for applying one event, whole
 * lists in both forms, and finally the functions that open the files. Events take effect one by
 * one in list order, so a list that fails midway keeps what came before, and many tests check both
 * sides of that point. In the binary form a stored word 0xFFFF reads as -1 and ends the list,
 * which is why the two forms differ for negative parameters.
 */
#include "eventlist.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "listgame.h"
#include "testsupport.h"
#include "turnlists.h"

namespace {

using vxtest::cutTo;
using vxtest::eventBytes;
using vxtest::FailingReadStream;
using vxtest::MemoryFile;
using vxtest::ScratchDir;

using Words = std::array<int16_t, 4>;

// Turns a record into an array in stored order, since arrays can be compared with == and printed
// when a check fails.
Words wordsOf(const EventRecord& e)
{
    return {e.code, e.param1, e.param2, e.param3};
}

// The records an EventRecordReader gives for a stream, and its status once it gave no more.
struct ReadList {
    // Holds the records given before the end, also when the list ended with an error.
    std::vector<Words> records;
    FileStatus status;
};

// Drains the reader as a caller would, until next gives no more.
ReadList readRecords(FILE* stream)
{
    ReadList list;
    EventRecordReader reader(stream);
    EventRecord event;
    while (reader.next(event)) list.records.push_back(wordsOf(event));
    // The status is taken before next is called once more, so it is the one the list ended with.
    list.status = reader.status();
    EXPECT_FALSE(reader.next(event));  // an ended list stays ended
    return list;
}

// The expected result for a list that ends after count records. count must not exceed the number
// of events, as the index is not checked.
std::vector<Words> firstWords(const std::vector<EventRecord>& events, size_t count)
{
    std::vector<Words> words;
    for (size_t i = 0; i < count; ++i) words.push_back(wordsOf(events[i]));
    return words;
}

// Runs whole lists or single events against the game of ListGame. The file names passed along
// serve the warning texts; nothing is opened under them.
class EventList : public listtest::ListGame {
protected:
    FileStatus parseText(const std::string& text, int playerNumber = 1)
    {
        MemoryFile stream(text);
        return parseEventListText(player(playerNumber), stream.get(), "turn.vln");
    }
    FileStatus parseBinary(const std::string& bytes, int playerNumber = 1)
    {
        MemoryFile stream(bytes);
        return parseEventListBinary(player(playerNumber), stream.get(), "turn.vlb");
    }
    // The counter starts at 0 for each call, so nothing carries over through it from one event to
    // the next. Tests that depend on the order within a list use the parse functions instead.
    FileStatus applyOne(const EventRecord& e)
    {
        int count = 0;
        return applyEvent(player(1), e, count, "turn.vln");
    }
};

TEST_F(EventList, EncodesARecordAsFourWordsHighByteFirst)
{
    uint8_t bytes[eventRecordSize];
    encodeEventRecord({101, 2, -2, 300}, bytes);
    // The negative parameter shows the sign: -2 is stored as 0xFFFE, while 300 is 0x012C and so
    // fills both bytes.
    const uint8_t expected[eventRecordSize] = {0x00, 0x65, 0x00, 0x02, 0xFF, 0xFE, 0x01, 0x2C};
    for (size_t i = 0; i < eventRecordSize; ++i) EXPECT_EQ(bytes[i], expected[i]) << i;
}

TEST(EventRecordCoding, DecodeGivesBackWhatEncodeWrote)
{
    const uint8_t bytes[eventRecordSize] = {0x00, 0x65, 0x00, 0x02, 0xFF, 0xFE, 0x01, 0x2C};
    EXPECT_EQ(wordsOf(decodeEventRecord(bytes)), (Words{101, 2, -2, 300}));
    // The values sit at the ends of the 16-bit range and on both sides of a byte boundary. With
    // 255, 256, -256 and -255, swapped bytes or a sign taken from the low byte would show up.
    const EventRecord cases[] = {
        {0, 0, 0, 0}, {-32768, 32767, -1, 1}, {255, 256, -256, -255}, {51, 3, 635, 52}};
    for (const EventRecord& e : cases) {
        uint8_t encoded[eventRecordSize];
        encodeEventRecord(e, encoded);
        EXPECT_EQ(wordsOf(decodeEventRecord(encoded)), wordsOf(e)) << e.code << " " << e.param1;
    }
}

// The lists for the reader tests. No word is -1, because that would end the list; -3 shows that
// other negative values pass. Tests that damage a record work on a copy.
const std::vector<EventRecord> threeEvents = {{1, 4, 2, 0}, {50, -3, 600, 7}, {101, 6, 250, 9}};

TEST(EventRecordReader, EveryCutLengthGivesItsWholeRecords)
{
    const std::string bytes = eventBytes(threeEvents);
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        // A cut inside a record is an ordinary end. At 15 bytes, 15 / 8 leaves one whole record,
        // the seven bytes behind it are dropped, and the status is still fsOk.
        MemoryFile stream(bytes.substr(0, cut));
        const ReadList list = readRecords(stream.get());
        EXPECT_EQ(list.status, fsOk) << cut;
        EXPECT_EQ(list.records, firstWords(threeEvents, cut / eventRecordSize)) << cut;
    }
}

TEST(EventRecordReader, AStreamFailingWithinTheListEndsItAtTheRecordItFailsIn)
{
    // A failure within a code word leaves records unread, a format error; a failure within the
    // parameters is a read error.
    const std::string bytes = eventBytes(threeEvents);
    for (size_t failAfter = 0; failAfter <= bytes.size(); ++failAfter) {
        const size_t inRecord = failAfter % eventRecordSize;
        // The full length must be tested first, since 24 % 8 is 0 and would otherwise count as a
        // failure within a code word. After 9 bytes the second code word is half read, a format
        // error; after 10 it is complete and the first parameter fails, a read error.
        const FileStatus expected = failAfter == bytes.size() ? fsOk
                                    : inRecord < 2            ? fsFormatError
                                                              : fsReadError;
        FailingReadStream stream(bytes, failAfter);
        const ReadList list = readRecords(stream.get());
        EXPECT_EQ(list.status, expected) << failAfter;
        EXPECT_EQ(list.records, firstWords(threeEvents, failAfter / eventRecordSize)) << failAfter;
    }
}

TEST(EventRecordReader, AStoredMinusOneInAnyFieldEndsTheListAsAFormatError)
{
    for (size_t record = 0; record < threeEvents.size(); ++record) {
        for (int field = 0; field < 4; ++field) {
            std::vector<EventRecord> events = threeEvents;
            // The pointers reach into the copy made for this round, which must not grow while they
            // are in use. Together the loops place -1 in each of the twelve words once.
            int16_t* words[4] = {&events[record].code, &events[record].param1,
                                 &events[record].param2, &events[record].param3};
            *words[field] = -1;
            MemoryFile stream(eventBytes(events));
            const ReadList list = readRecords(stream.get());
            EXPECT_EQ(list.status, fsFormatError) << record << " " << field;
            // The damaged record itself is not handed out, not even when its code word was good
            // and just a parameter is -1.
            EXPECT_EQ(list.records, firstWords(events, record)) << record << " " << field;
        }
    }
}

TEST(EventRecordReader, LongListsAreReadWholeAndFailWhereTheyFail)
{
    // Lists beyond 32767 records, and far beyond what one read of the stream takes.
    std::vector<EventRecord> events;
    // The second word wraps to negative values from 32768 on, but stops at 39999, which becomes
    // -25537. It therefore does not reach 65535, which would be stored as 0xFFFF and end the list
    // early.
    for (int i = 0; i < 40000; ++i)
        events.push_back({static_cast<int16_t>(i % 200), static_cast<int16_t>(i), 7, 8});
    const std::string bytes = eventBytes(events);
    {
        MemoryFile stream(bytes);
        const ReadList list = readRecords(stream.get());
        EXPECT_EQ(list.status, fsOk);
        EXPECT_EQ(list.records, firstWords(events, events.size()));
    }
    // The first three positions lie around record 4096, which is byte 32768 of the list; then
    // comes one beyond 32767 records, and last the final record.
    for (size_t at : {size_t{4095}, size_t{4096}, size_t{4097}, size_t{33333}, size_t{39999}}) {
        // Three bytes into a record the code word is complete and the first parameter is half
        // read, so a read error is expected.
        FailingReadStream failing(bytes, at * eventRecordSize + 3);
        ReadList list = readRecords(failing.get());
        EXPECT_EQ(list.status, fsReadError) << at;
        EXPECT_EQ(list.records, firstWords(events, at)) << at;

        std::string damaged = bytes;
        // Bytes 4 and 5 of a record are its second parameter, which becomes -1. The stream is
        // sound this time, so the same position now gives a format error.
        damaged[at * eventRecordSize + 4] = damaged[at * eventRecordSize + 5] = '\xFF';
        MemoryFile stream(damaged);
        list = readRecords(stream.get());
        EXPECT_EQ(list.status, fsFormatError) << at;
        EXPECT_EQ(list.records, firstWords(events, at)) << at;
    }
}

// An empty list is valid in both forms and must not even set the changed flag.
TEST_F(EventList, EmptyListsChangeNothing)
{
    EXPECT_EQ(parseText(""), fsOk);
    EXPECT_EQ(parseBinary(""), fsOk);
    EXPECT_EQ(gameBase.starDate, 0);
    EXPECT_EQ(player(1)->nplanets, 0);
    EXPECT_EQ(player(1)->changed, 0);
}

TEST_F(EventList, TextLinesCarryFourSignedNumbersAndAnyText)
{
    // The lines differ in form on purpose: text behind the numbers, CR LF, a tab and a blank in
    // front, and a last line without an end. The -1 for forts is an ordinary value in text.
    EXPECT_EQ(parseText("1 5 -1 0 Festungen unbekannt\r\n\t 4 6 300 -2\n2 7 -3 0"), fsOk);
    EXPECT_EQ(planet(1, 5)->forts, -1);
    // Coordinates keep their low eight bits: 300 - 256 is 44, and -2 becomes 254.
    EXPECT_EQ(planet(1, 6)->x, 44);
    EXPECT_EQ(planet(1, 6)->y, 254);
    EXPECT_EQ(planet(1, 7)->bonus, -3);
    EXPECT_EQ(player(1)->nplanets, 3);
    EXPECT_EQ(player(1)->changed, 1);
}

TEST_F(EventList, TextLineWithoutFourNumbersIsAFormatErrorAfterTheLinesBefore)
{
    struct Case {
        const char* text;
        FileStatus status;
    };
    const Case cases[] = {
        {"1 5 3 0\n\n1 6 3 0\n", fsFormatError},  // an empty line
        {"1 5 3 0\n   \t\n", fsFormatError},      // blanks only
        {"1 5 3 0\n8 1 2\n", fsFormatError},      // an unknown code with two more numbers
        {"1 5 3 0\n8 1 2 3\n", fsOk},             // ... with three is skipped
        {"1 5 3 0\n1 x 2 3\n", fsFormatError},
        {"1 5 3 0\n", fsOk},
    };
    for (const Case& c : cases) {
        setUpGame(10);
        EXPECT_EQ(parseText(c.text), c.status) << c.text;
        // The line for planet 5 comes first in each case, so its record must exist whatever
        // follows. The assertion stops the test before the next check would go through a null
        // pointer.
        ASSERT_NE(planet(1, 5), nullptr) << c.text;
        EXPECT_EQ(planet(1, 5)->forts, 3) << c.text;
        EXPECT_EQ(planet(1, 6), nullptr) << c.text;
    }
}

TEST_F(EventList, TextNumbersOutsideSixteenBitsKeepTheirLowBits)
{
    // 70000 - 65536 is 4464, and the negative number mirrors it. Planet numbers wrap in the same
    // way before their range is checked, so 65543 is accepted as 7.
    EXPECT_EQ(parseText("1 5 70000 0\n1 6 -70000 0\n1 65543 9 0\n"), fsOk);
    EXPECT_EQ(planet(1, 5)->forts, 4464);
    EXPECT_EQ(planet(1, 6)->forts, -4464);
    EXPECT_EQ(planet(1, 7)->forts, 9);  // planet 65543 is planet 7
}

// A binary list cut at every length: the whole records before the cut are applied, the record the
// cut runs through is not, and the read ends with fsOk, as the 1 to 7 bytes behind the last whole
// record are ignored.
TEST_F(EventList, BinaryCutAtEveryLengthAppliesTheWholeRecordsBeforeTheCut)
{
    // Stands for a planet without a record. It differs from every value the steps expect, so a
    // missing record cannot pass for a stored one.
    constexpr int32_t noRecord = -99;
    const auto planetField = [this](int number, int index) {
        const PlanetData* p = planet(1, number);
        return p ? getPlanetField(*p, index) : noRecord;
    };
    // Each event shows in a value of its own, which a record cut short leaves as it was.
    struct Step {
        EventRecord event;
        // What value gives while the event has not been applied, and once it has.
        int32_t before, after;
        std::function<int32_t()> value;
    };
    // No step may touch what another one shows. That is why the player's own score and the
    // top-five entry concern different players, and the planet events use the planets 5 to 8.
    const Step steps[] = {
        {{evForts, 5, 3, 0}, noRecord, 3, [&] { return planetField(5, pfForts); }},
        {{evStarDate, 1234, 0, 0}, 0, 1234, [] { return gameBase.starDate; }},
        {{evPosition, 6, 21, 22}, noRecord, 22, [&] { return planetField(6, pfY); }},
        {{evOwnScore, 2, 900, 15}, 0, 15, [this] { return player(1)->scoreGain; }},
        // Only checked: it makes no planet record.
        {{evAttack, 4, 3, 9}, noRecord, noRecord, [&] { return planetField(4, pfForts); }},
        {{evTechLevel, 1, 250, 4}, 0, 4, [this] { return player(1)->techLevel[1]; }},
        {{evTopFive, 2, 800, 5}, 0, 5, [this] { return player(2)->scoreGain; }},
        {{evAnonScore, 3, 555, 0}, 0, 555, [] { return gameBase.anonymousScores[2]; }},
        {{evBonus, 7, -3, 0}, noRecord, -3, [&] { return planetField(7, pfBonus); }},
        {{evOwner, 8, 2, 0}, noRecord, 2, [&] { return planetField(8, pfOwner); }},
    };
    std::vector<EventRecord> events;
    for (const Step& step : steps) events.push_back(step.event);
    const std::string good = eventBytes(events);

    ScratchDir dir;
    for (size_t length = 0; length <= good.size() && !HasFailure(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        setUpGame(10);
        dir.write("turn.vlb", cutTo(good, length));
        EXPECT_EQ(readEventListBinary(player(1), dir / "turn"), fsOk);
        // A cut at 23 bytes leaves two whole records: the forts of planet 5 and the star date are
        // in place, and the position of planet 6 is not.
        const size_t whole = length / eventRecordSize;
        int planets = 0;
        for (size_t i = 0; i < std::size(steps); ++i) {
            // Steps behind the cut are checked as well, so an event applied too early would be
            // noticed.
            EXPECT_EQ(steps[i].value(), i < whole ? steps[i].after : steps[i].before)
                << "record " << i + 1;
            const int16_t code = steps[i].event.code;
            // Counts the events that make a planet record. Each of them names a planet of its own,
            // so the sum is also the number of records the player should have.
            if (i < whole && code >= evForts && code <= evPosition) ++planets;
        }
        EXPECT_EQ(player(1)->nplanets, planets);
    }
}

TEST_F(EventList, BinaryStoredMinusOneEndsTheList)
{
    // A parameter word 0xFFFF cannot be carried: the text form's forts -1 fails here.
    EXPECT_EQ(parseBinary(eventBytes({{1, 4, 2, 0}, {1, 5, -1, 0}})), fsFormatError);
    // The record before the bad one has already been applied and is not taken back.
    EXPECT_EQ(planet(1, 4)->forts, 2);
    EXPECT_EQ(planet(1, 5), nullptr);

    // A code word 0xFFFF before the last whole record leaves records unread.
    setUpGame(10);
    EXPECT_EQ(parseBinary(eventBytes({{1, 4, 2, 0}, {-1, 5, 6, 0}, {1, 6, 2, 0}})), fsFormatError);
    EXPECT_EQ(planet(1, 4)->forts, 2);
    EXPECT_EQ(planet(1, 6), nullptr);

    // Behind the last whole record a word 0xFFFF, like any other word, is read and ignored.
    setUpGame(10);
    EXPECT_EQ(parseBinary(eventBytes({{1, 4, 2, 0}}) + "\xFF\xFF"), fsOk);
    EXPECT_EQ(planet(1, 4)->forts, 2);
}

TEST_F(EventList, BinaryShortOrFailingParameterReadsFail)
{
    std::string bytes = eventBytes({{1, 4, 2, 0}, {1, 5, 3, 0}});
    struct Case {
        // Number of bytes the stream delivers before it reports an error; record 2 starts at byte
        // 8.
        size_t failAfter;
        FileStatus status;
    };
    const Case cases[] = {
        {10, fsReadError},   // the error comes while param1 of record 2 is read
        {8, fsFormatError},  // ... while its code word is read
        {16, fsOk},
    };
    for (const Case& c : cases) {
        setUpGame(10);
        FailingReadStream stream(bytes, c.failAfter);
        EXPECT_EQ(parseEventListBinary(player(1), stream.get(), "turn.vlb"), c.status)
            << c.failAfter;
        EXPECT_EQ(planet(1, 4)->forts, 2) << c.failAfter;
    }
}

TEST_F(EventList, BinaryReadErrorAfterAStoredMinusOneInTheSameRecordIsAReadError)
{
    // Record 2 carries 0xFFFF as param1, and the stream fails while param2 is read: the three
    // parameters are read first, so the failing read decides the status.
    const std::string bytes = eventBytes({{1, 4, 2, 0}, {1, -1, 3, 0}});
    // The list has 16 bytes, so the stream fails after 12: the code word and the 0xFFFF of record
    // 2 are delivered, and its second parameter is not.
    FailingReadStream failing(bytes, 2 * eventRecordSize - 4);
    EXPECT_EQ(parseEventListBinary(player(1), failing.get(), "turn.vlb"), fsReadError);
    EXPECT_EQ(planet(1, 4)->forts, 2);

    // Without a read error the same record is a format error.
    setUpGame(10);
    EXPECT_EQ(parseBinary(bytes), fsFormatError);
}

TEST_F(EventList, BinaryListsBeyondSixteenBitCountsAreReadWhole)
{
    // All records set the same three fields of the player, and the last one alone carries other
    // values. Finding 7, 8 and 9 afterwards shows that the list was read beyond record 32767 to
    // its end.
    std::vector<EventRecord> events(40000, EventRecord{50, 1, 2, 3});
    events.back() = {50, 7, 8, 9};
    EXPECT_EQ(parseBinary(eventBytes(events)), fsOk);
    EXPECT_EQ(player(1)->rank, 7);
    EXPECT_EQ(player(1)->score, 8);
    EXPECT_EQ(player(1)->scoreGain, 9);
}

TEST_F(EventList, RangeChecksOfEveryCode)
{
    struct Case {
        EventRecord event;
        FileStatus status;
    };
    // The cases sit at the edges of what the game holds. Planet 10 is accepted while 0 and 11
    // fail; for evShipLost a second parameter of 0 or 6 fails; players run from 1 to 3 and tech
    // fields from 0 to 6. Unknown codes, negative ones included, are skipped with fsOk.
    const Case cases[] = {
        {{evForts, 0, 1, 0}, fsFormatError},
        {{evForts, 10, 1, 0}, fsOk},
        {{evForts, 11, 1, 0}, fsFormatError},
        {{evBonus, -1, 1, 0}, fsFormatError},
        {{evOwner, 11, 1, 0}, fsFormatError},
        {{evOwner, 3, 77, 0}, fsOk},  // the owner is not checked
        {{evPosition, 0, 1, 1}, fsFormatError},
        {{evShipLost, -9, 1, 10}, fsOk},  // the ship itself is not checked
        {{evShipLost, 1, 0, 1}, fsFormatError},
        {{evShipLost, 1, 6, 1}, fsFormatError},
        {{evShipLost, 1, 5, 11}, fsFormatError},
        {{evEnemyShipLost, 5, 10, 0}, fsOk},
        {{evEnemyShipLost, 0, 1, 0}, fsFormatError},
        {{evEnemyShipLost, 1, 0, 0}, fsFormatError},
        {{evAttack, 1, 3, -5}, fsOk},
        {{evAttack, 1, 0, 0}, fsFormatError},
        {{evAttack, 1, 4, 0}, fsFormatError},
        {{evAttack, 11, 1, 0}, fsFormatError},
        {{evTopFive, 0, 1, 1}, fsFormatError},
        {{evTopFive, 4, 1, 1}, fsFormatError},
        {{evTopFive, 3, 1, 1}, fsOk},
        {{evAnonScore, 0, 1, 0}, fsOk},
        {{evAnonScore, 4, 1, 0}, fsOk},
        {{evTechLevel, -1, 1, 1}, fsFormatError},
        {{evTechLevel, 0, 1, 1}, fsOk},
        {{evTechLevel, 6, 1, 1}, fsOk},
        {{evTechLevel, 7, 1, 1}, fsFormatError},
        {{evOwnScore, -1, -2, -3}, fsOk},
        {{8, 0, 0, 0}, fsOk},
        {{-5, 0, 0, 0}, fsOk},
    };
    for (const Case& c : cases) {
        // Accepted events write into the game, so each case gets a new one.
        setUpGame(10);
        EXPECT_EQ(applyOne(c.event), c.status) << c.event.code << " " << c.event.param1 << " "
                                               << c.event.param2 << " " << c.event.param3;
    }
}

TEST_F(EventList, ShipLossesFailWhenTheGameHasNoShipTypes)
{
    // Without ship types even the lowest type number, 1, is out of range.
    gameBase.nshiptypes = 0;
    EXPECT_EQ(applyOne({evShipLost, 1, 1, 1}), fsFormatError);
    EXPECT_EQ(applyOne({evEnemyShipLost, 1, 1, 0}), fsFormatError);
}

TEST_F(EventList, ChecksChangeNothing)
{
    // All three lines pass their range checks, so the unchanged state does not come from a
    // refusal.
    EXPECT_EQ(parseText("5 1 2 3\n6 2 3 0\n7 4 2 9\n"), fsOk);
    EXPECT_EQ(player(1)->nplanets, 0);
    EXPECT_EQ(player(1)->changed, 0);
}

TEST_F(EventList, PlanetEventsSetChangedOnlyForANewRecordOrAnotherValue)
{
    struct Case {
        const char* name;
        EventRecord event;
        bool existing;  // the planet has a record before the event
        uint16_t changed;
    };
    // For the comparisons with the full parameter, the low bits equal the stored value: 254 is -2
    // as a signed byte, 258 keeps 2 and 266 keeps 10. The stored field stays the same, and changed
    // is set all the same.
    const Case cases[] = {
        {"forts on a new record", {evForts, 5, 3, 0}, false, 1},
        {"forts learnt where unknown", {evForts, 4, 3, 0}, true, 0},
        {"forts equal", {evForts, 6, 2, 0}, true, 0},
        {"forts other", {evForts, 6, 3, 0}, true, 1},
        {"bonus on a new record", {evBonus, 5, 0, 0}, false, 1},
        {"bonus equal", {evBonus, 6, -2, 0}, true, 0},
        {"bonus compared with the full parameter", {evBonus, 6, 254, 0}, true, 1},
        {"owner equal", {evOwner, 6, 2, 0}, true, 0},
        {"owner compared with the full parameter", {evOwner, 6, 258, 0}, true, 1},
        {"position equal", {evPosition, 6, 10, 20}, true, 0},
        {"position y other", {evPosition, 6, 10, 21}, true, 1},
        {"position compared with the full parameter", {evPosition, 6, 266, 20}, true, 1},
    };
    for (const Case& c : cases) {
        setUpGame(10);
        // Planet 4 has a record whose forts are still unknown. Learning them is not a change,
        // unlike forts that replace another known value.
        PlanetData unknown;
        unknown.number = 4;
        place(1, unknown);
        PlanetData known;
        known.number = 6;
        known.forts = 2;
        known.bonus = -2;
        known.owner = 2;
        known.x = 10;
        known.y = 20;
        place(1, known);
        const int before = player(1)->nplanets;
        EXPECT_EQ(applyOne(c.event), fsOk) << c.name;
        EXPECT_EQ(player(1)->changed, c.changed) << c.name;
        // An event for a planet with a record must reuse it; one for planet 5 adds the third
        // record to the two placed above.
        EXPECT_EQ(player(1)->nplanets, before + (c.existing ? 0 : 1)) << c.name;
    }
}

TEST_F(EventList, PlanetEventsStoreTheLowBitsOfTheirParameters)
{
    // Three events build up one record. 300 keeps 44 and 258 keeps 2, while the bonus is signed,
    // so 200 becomes 200 - 256, that is -56.
    EXPECT_EQ(applyOne({evPosition, 3, 300, 255}), fsOk);
    EXPECT_EQ(applyOne({evOwner, 3, 258, 0}), fsOk);
    EXPECT_EQ(applyOne({evBonus, 3, 200, 0}), fsOk);
    EXPECT_EQ(planet(1, 3)->x, 44);
    EXPECT_EQ(planet(1, 3)->y, 255);
    EXPECT_EQ(planet(1, 3)->owner, 2);
    EXPECT_EQ(planet(1, 3)->bonus, -56);
    EXPECT_EQ(planet(1, 3)->forts, -1);  // a record made by an event starts unknown
}

TEST_F(EventList, PlanetEventsNeedAPlanetTable)
{
    // The first line needs no planet table and takes effect, the second fails for want of one, and
    // the third is not reached, so the tech level stays 0.
    EXPECT_EQ(parseText("50 1 2 3\n1 5 3 0\n101 1 0 4\n", 3), fsFormatError);
    EXPECT_EQ(player(3)->rank, 1);
    EXPECT_EQ(player(3)->techLevel[1], 0);
    EXPECT_EQ(player(3)->nplanets, 0);
}

TEST_F(EventList, FirstStarDateSetsTheGameAndLaterOnesWarnOnce)
{
    vxtest::StderrCapture captured;
    // The first date is taken over while the game has none, the second agrees with it, and the
    // third differs. Just that one warns, and the game keeps its date.
    EXPECT_EQ(parseText("0 1234 0 0\n0 1234 0 0\n0 1235 0 0\n"), fsOk);
    EXPECT_EQ(captured.text(), "warning: turn.vln out of date (1235)\n");
    EXPECT_EQ(gameBase.starDate, 1234);

    // Quiet mode drops the warning but changes nothing else: the list still succeeds, and the
    // differing date is still not taken over.
    optQuiet = 1;
    captured.restart();
    EXPECT_EQ(parseBinary(eventBytes({{0, 1236, 0, 0}})), fsOk);
    EXPECT_EQ(captured.text(), "");
    EXPECT_EQ(gameBase.starDate, 1234);
}

TEST_F(EventList, TopFiveRanksFollowTheFileOrderOfEachParse)
{
    // The lines carry no rank. It follows from their order, so player 3, listed first, gets rank 1
    // although the player numbers say otherwise.
    EXPECT_EQ(parseText("51 3 900 10\n51 1 800 -5\n51 2 700 0\n"), fsOk);
    EXPECT_EQ(player(3)->rank, 1);
    EXPECT_EQ(player(3)->score, 900);
    EXPECT_EQ(player(3)->scoreGain, 10);
    EXPECT_EQ(player(1)->rank, 2);
    EXPECT_EQ(player(1)->scoreGain, -5);
    EXPECT_EQ(player(2)->rank, 3);

    // A new parse counts from 1 again; an invalid record fails after the ones before it.
    EXPECT_EQ(parseBinary(eventBytes({{51, 2, 100, 1}, {51, 0, 1, 1}})), fsFormatError);
    // Player 2 had rank 3 from the parse before, so rank 1 shows that the counting started over.
    EXPECT_EQ(player(2)->rank, 1);
    EXPECT_EQ(player(2)->score, 100);
}

TEST_F(EventList, TopFiveForAMissingPlayerRecordStillCounts)
{
    // The entry of player 1 has nowhere to go, but it still takes the first place; otherwise
    // player 2 would move up to rank 1.
    gameBase.players[0].reset();
    EXPECT_EQ(parseText("51 1 5 5\n51 2 6 6\n", 2), fsOk);
    EXPECT_EQ(player(2)->rank, 2);
}

TEST_F(EventList, ScoresAndTechLevels)
{
    // Score positions 0 and 9 lie outside the table and are ignored without an error. The tech
    // lines give the field, its points and its level.
    EXPECT_EQ(parseText("50 4 1200 -30\n52 2 555 0\n52 0 1 0\n52 9 1 0\n101 1 250 4\n"
                        "101 6 -1 12\n"),
              fsOk);
    EXPECT_EQ(player(1)->rank, 4);
    EXPECT_EQ(player(1)->score, 1200);
    EXPECT_EQ(player(1)->scoreGain, -30);
    EXPECT_EQ(gameBase.anonymousScores[1], 555);
    EXPECT_EQ(gameBase.anonymousScores[0], 0);
    EXPECT_EQ(player(1)->techPoints[1], 250);
    EXPECT_EQ(player(1)->techLevel[1], 4);
    // The previous-turn values are set along with the current ones, so both hold the same points
    // and level after the event.
    EXPECT_EQ(player(1)->prevTechPoints[1], 250);
    EXPECT_EQ(player(1)->prevTechLevel[1], 4);
    EXPECT_EQ(player(1)->techPoints[6], -1);
    EXPECT_EQ(player(1)->techLevel[6], 12);  // stored unchecked
    // Scores and tech levels leave the flag alone; it is the planet events that set it.
    EXPECT_EQ(player(1)->changed, 0);
}

TEST_F(EventList, LaterEventsOverwriteEarlierOnes)
{
    EXPECT_EQ(parseBinary(eventBytes({{1, 2, 5, 0}, {1, 2, 6, 0}, {4, 2, 3, 4}, {4, 2, 7, 8}})),
              fsOk);
    EXPECT_EQ(planet(1, 2)->forts, 6);
    EXPECT_EQ(planet(1, 2)->x, 7);
    EXPECT_EQ(planet(1, 2)->y, 8);
}

TEST_F(EventList, ReadersOpenTheFileOfTheirFormAndReportProgress)
{
    ScratchDir dir;
    dir.write("turn.vln", "1 5 3 0\r\n0 4321 0 0\r\n");
    // The star date in this list differs from the one the text list sets first, so reading the two
    // in this order brings the warning. The file name is in capitals and is found all the same.
    dir.write("TURN.VLB", eventBytes({{1, 6, 4, 0}, {0, 1, 0, 0}}));
    const std::string stem = dir / "turn";

    optVerbose = 1;
    vxtest::StderrCapture captured;
    EXPECT_EQ(readEventListText(player(1), stem), fsOk);
    EXPECT_EQ(readEventListBinary(player(1), stem), fsOk);
    EXPECT_EQ(captured.text(), "reading " + stem + ".vln ...\n" + "reading " + stem + ".vlb ...\n" +
                                   "warning: " + stem + ".vlb out of date (1)\n");
    EXPECT_EQ(planet(1, 5)->forts, 3);
    // The date that does not match costs just a warning; the planet event of the same list stays
    // applied.
    EXPECT_EQ(planet(1, 6)->forts, 4);
    EXPECT_EQ(gameBase.starDate, 4321);
}

TEST_F(EventList, ReadersOfAMissingFileChangeNothing)
{
    ScratchDir dir;
    optVerbose = 1;
    vxtest::StderrCapture captured;
    EXPECT_EQ(readEventListText(player(1), dir / "none"), fsCannotOpen);
    EXPECT_EQ(readEventListBinary(player(1), dir / "none"), fsCannotOpen);
    // A name of 600 letters is longer than common file systems allow, and it is reported like any
    // other file that cannot be opened.
    EXPECT_EQ(readEventListText(player(1), std::string(600, 'a')), fsCannotOpen);
    EXPECT_EQ(captured.text(), "");
    // The file does not exist either, so the status shows that the missing player is noticed
    // first.
    EXPECT_EQ(readEventListText(nullptr, dir / "none"), fsFormatError);
}

TEST_F(EventList, ADirectoryOfTheListsNameCannotBeOpened)
{
    // The loader takes the binary form only when the text file cannot be opened, so a directory
    // turn.vln must not read as an empty list.
    ScratchDir dir;
    std::filesystem::create_directory(dir / "turn.vln");
    dir.write("turn.vlb", eventBytes({{1, 6, 4, 0}}));
    // On Linux, fopen can open a directory for reading, and the error comes with the first read. A
    // successful fopen alone is therefore not enough to accept the file.
    EXPECT_EQ(readEventListText(player(1), dir / "turn"), fsCannotOpen);
    EXPECT_EQ(readEventListBinary(player(1), dir / "turn"), fsOk);
    EXPECT_EQ(planet(1, 6)->forts, 4);
}

}  // namespace
