/*
 * Checks that fleet lists survive the way between 26-byte binary records and text lines of 22
 * numbers. Both forms pass through the player's fleet list: a parser replaces the whole list when
 * it succeeds and leaves the old one when it fails, and a writer prints what the list holds. The
 * tests start with a single record and a single line, go on to whole lists read from memory, with
 * the limit of 200 fleets and broken streams, and end with named files on disk. Many of them load
 * the one-fleet list "9 9" first, so that a kept list can be told from a replaced one.
 */
#include "fleetlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testgame.h"
#include "testsupport.h"

namespace {

using vxtest::captureOutput;
using vxtest::MemoryFile;

// A fleet whose 22 fields all differ: number 0x0102, the values 0x0304 .. 0x0708, the first
// row 9 .. 17 and the second row 18 .. 26.
Fleet distinctFleet()
{
    Fleet f;
    // With the high byte first, the words give the bytes 1 to 8 and the rows continue with 9 to
    // 26. The encoded record therefore counts upwards, and a swapped or shifted field stands out.
    f.number = 0x0102;
    f.fleetValue1 = 0x0304;
    f.fleetValue2 = 0x0506;
    f.fleetValue3 = 0x0708;
    for (int k = 0; k < 9; ++k) {
        f.fleetBytesA[k] = static_cast<uint8_t>(9 + k);
        f.fleetBytesB[k] = static_cast<uint8_t>(18 + k);
    }
    return f;
}

// Encodes the fleets directly, without a player or a writer, so that the result can serve as input
// for the parser and as the expected output of the writer.
std::string flbBytes(const std::vector<Fleet>& fleets)
{
    std::string bytes;
    for (const Fleet& f : fleets) {
        FlbRecord record;
        encodeFlbRecord(f, record);
        bytes.append(reinterpret_cast<const char*>(record.bytes), flbRecordSize);
    }
    return bytes;
}

// The player's fleets as the text writer prints them.
std::string flnText(Player* player)
{
    return captureOutput([player](FILE* s) { EXPECT_EQ(writeFlnRecords(player, s), fsOk); });
}

// The returned string holds raw record bytes, zero bytes included, so its size and not a
// terminator tells its length.
std::string flbText(Player* player)
{
    return captureOutput([player](FILE* s) { EXPECT_EQ(writeFlbRecords(player, s), fsOk); });
}

// The game is declared before the player pointer because members are initialized in that order and
// the pointer is taken from the game.
class FleetList : public ::testing::Test {
protected:
    vxtest::TestGame game;
    Player* player = game.player(1);

    FileStatus parseText(const std::string& text)
    {
        MemoryFile stream(text);
        return parseFlnFile(player, stream.get());
    }
    FileStatus parseBinary(const std::string& bytes)
    {
        MemoryFile stream(bytes);
        return parseFlbFile(player, stream.get());
    }
    // The index counts from 0 and is not checked, so the tests compare nfleets first. A reference
    // taken here should not be kept across another parse, which may replace the list.
    const Fleet& fleet(int k) const { return *player->fleets[static_cast<size_t>(k)]; }
};

TEST(FleetRecord, FieldsLieAtTheirOffsetsWordsHighByteFirst)
{
    FlbRecord record;
    encodeFlbRecord(distinctFleet(), record);
    const std::vector<uint8_t> bytes(record.bytes, record.bytes + flbRecordSize);
    std::vector<uint8_t> expected;
    // The first loop covers the four words, the second the 18 single bytes.
    for (uint8_t b = 1; b <= 8; ++b) expected.push_back(b);
    for (uint8_t b = 9; b <= 26; ++b) expected.push_back(b);
    EXPECT_EQ(bytes, expected);

    Fleet back;
    decodeFlbRecord(record, back);
    EXPECT_EQ(formatFleetLine(back, std::vector<char>(fleetLineMaxLength).data()),
              formatFleetLine(distinctFleet(), std::vector<char>(fleetLineMaxLength).data()));
    EXPECT_EQ(back.number, 0x0102);
    EXPECT_EQ(back.fleetValue3, 0x0708);
    EXPECT_EQ(back.fleetBytesA[7], 16);
    EXPECT_EQ(back.fleetBytesB[8], 26);
}

TEST(FleetRecord, TheTableNamesTheTwentyTwoFieldsWithTheEighthByteOfTheFirstRowSigned)
{
    ASSERT_EQ(sizeof fleetFields / sizeof fleetFields[0], 22u);
    EXPECT_STREQ(fleetFields[0].name, "number");
    EXPECT_STREQ(fleetFields[3].name, "fleetValue3");
    EXPECT_STREQ(fleetFields[11].name, "fleetBytesA[7]");
    EXPECT_STREQ(fleetFields[21].name, "fleetBytesB[8]");
    // Adds up the widths so far, so each field has to start where the one before ends. Four words
    // and 18 bytes give 4 * 2 + 18 = 26, the record size.
    size_t offset = 0;
    for (size_t i = 0; i < 22; ++i) {
        EXPECT_EQ(fleetFields[i].offset, offset) << fleetFields[i].name;
        EXPECT_EQ(fleetFields[i].width, i < 4 ? 2 : 1) << fleetFields[i].name;
        // Index 11 is the eighth byte of the first row: four words come before the row, and 4 + 7
        // = 11.
        EXPECT_EQ(fleetFields[i].isSigned, i < 4 || i == 11) << fleetFields[i].name;
        offset += fleetFields[i].width;
    }
    EXPECT_EQ(offset, flbRecordSize);
}

TEST(FleetLine, WordsAreSignedAndBytesUnsignedButTheEighthOfTheFirstRow)
{
    Fleet f;
    f.number = 7;
    f.fleetValue2 = -1;
    // The same value goes into an unsigned and the signed byte. The first prints as 200, the other
    // as 200 - 256 = -56.
    f.fleetBytesA[0] = 200;
    f.fleetBytesA[7] = 200;
    f.fleetBytesB[8] = 255;
    char line[fleetLineMaxLength];
    const size_t length = formatFleetLine(f, line);
    EXPECT_EQ(std::string(line, length), "7 0 -1 0 200 0 0 0 0 0 0 -56 0 0 0 0 0 0 0 0 0 255\n");
}

TEST(FleetLine, TheWidestFleetFitsTheLine)
{
    Fleet f;
    // -32768 is the longest word with 6 characters. 128 takes 3 characters as an unsigned byte and
    // 4 as -128 in the signed one, so every field is at its widest. With 21 blanks and the line
    // end the line has 101 characters.
    f.number = f.fleetValue1 = f.fleetValue2 = f.fleetValue3 = -32768;
    for (int k = 0; k < 9; ++k) f.fleetBytesA[k] = f.fleetBytesB[k] = 128;
    char line[fleetLineMaxLength];
    const size_t length = formatFleetLine(f, line);
    EXPECT_EQ(std::string(line, length),
              "-32768 -32768 -32768 -32768 128 128 128 128 128 128 128 -128 128 128 128 128 128 "
              "128 128 128 128 128\n");
}

TEST_F(FleetList, AShortLineGivesItsNumbersAndZerosForTheRest)
{
    // Four numbers fill the four words, and the 18 bytes behind them become 0.
    ASSERT_EQ(parseText("7 1 2 3\n"), fsOk);
    ASSERT_EQ(player->nfleets, 1);
    EXPECT_EQ(flnText(player), "7 1 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST_F(FleetList, TextValuesKeepTheLowBitsOfTheirField)
{
    // 65535 in a word is -1; 300 in a byte is 44; 256 is 0; numbers behind the 22nd are
    // ignored; tabs and runs of blanks separate numbers too.
    ASSERT_EQ(parseText("70000\t65535  2 3 300 256 0 0 0 0 0 200 0 0 0 0 0 0 0 0 0 9 99 98\n"),
              fsOk);
    ASSERT_EQ(player->nfleets, 1);
    // 70000 does not fit 16 bits, and 70000 - 65536 = 4464 is what remains.
    EXPECT_EQ(fleet(0).number, 70000 - 65536);
    EXPECT_EQ(fleet(0).fleetValue1, -1);
    EXPECT_EQ(fleet(0).fleetBytesA[0], 44);
    EXPECT_EQ(fleet(0).fleetBytesA[1], 0);
    // In memory the signed byte is held as 200. It becomes -56 only in the printed line at the end
    // of this test.
    EXPECT_EQ(fleet(0).fleetBytesA[7], 200);
    EXPECT_EQ(fleet(0).fleetBytesB[8], 9);

    std::string bytes = flbText(player);
    ASSERT_EQ(bytes.size(), flbRecordSize);
    // Bytes 2 and 3 are the second word, and byte 8 is the first single byte behind the four
    // words.
    EXPECT_EQ(static_cast<uint8_t>(bytes[2]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[3]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[8]), 44);
    EXPECT_EQ(flnText(player), "4464 -1 2 3 44 0 0 0 0 0 0 -56 0 0 0 0 0 0 0 0 0 9\n");
}

TEST_F(FleetList, AMinusSignIsReadAsTheWriterWroteIt)
{
    // The writer's negative words and its signed byte read back as the same bytes.
    ASSERT_EQ(parseText("-5 0 -1 -32768 0 0 0 0 0 0 0 -56 0 0 0 0 0 0 0 0 0 0\n"), fsOk);
    EXPECT_EQ(fleet(0).number, -5);
    EXPECT_EQ(fleet(0).fleetValue2, -1);
    EXPECT_EQ(fleet(0).fleetValue3, -32768);
    // -56 and 200 have the same 8 bits, since -56 + 256 = 200.
    EXPECT_EQ(fleet(0).fleetBytesA[7], 200);
    EXPECT_EQ(flnText(player), "-5 0 -1 -32768 0 0 0 0 0 0 0 -56 0 0 0 0 0 0 0 0 0 0\n");
}

TEST_F(FleetList, AMinusWithoutADigitEndsTheNumbersOfItsLine)
{
    // The lone minus is not skipped: 7 and 8 behind it are lost and their fields stay 0.
    ASSERT_EQ(parseText("5 - 7 8\n"), fsOk);
    EXPECT_EQ(flnText(player), "5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

TEST_F(FleetList, EveryTextLineMakesAFleetAnEmptyOneAndALastOneWithoutLineEndToo)
{
    // Three lines: one ended by carriage return and line feed, an empty one, and one that the end
    // of the file closes.
    ASSERT_EQ(parseText("1 2\r\n\n3 4"), fsOk);
    ASSERT_EQ(player->nfleets, 3);
    EXPECT_EQ(fleet(0).fleetValue1, 2);
    EXPECT_EQ(fleet(1).number, 0);
    EXPECT_EQ(fleet(2).number, 3);
    EXPECT_EQ(fleet(2).fleetValue1, 4);
}

TEST_F(FleetList, ALineLongerThanTheLimitIsReadInPiecesEachAFleet)
{
    // 2047 characters make the first piece; the rest, "12 13", is the second.
    std::string line = "1";
    // One digit, 2044 blanks and "99" add up to the 2047 characters of a piece.
    line.append(2046 - 2, ' ');
    line += "99";
    ASSERT_EQ(line.size(), 2047u);
    // The cut falls between "99" and "12" with no blank there. Read as one line, the second number
    // would be 9912.
    ASSERT_EQ(parseText(line + "12 13\n"), fsOk);
    ASSERT_EQ(player->nfleets, 2);
    EXPECT_EQ(fleet(0).number, 1);
    EXPECT_EQ(fleet(0).fleetValue1, 99);
    EXPECT_EQ(fleet(1).number, 12);
    EXPECT_EQ(fleet(1).fleetValue1, 13);
}

TEST_F(FleetList, AnEmptyListGivesNoFleet)
{
    EXPECT_EQ(parseText(""), fsOk);
    EXPECT_EQ(player->nfleets, 0);
    EXPECT_EQ(flbText(player), "");
    // 25 bytes are one short of a record, so the list is empty and the odd bytes are no error.
    EXPECT_EQ(parseBinary(std::string(25, '\x7F')), fsOk);
    EXPECT_EQ(player->nfleets, 0);
    EXPECT_EQ(flnText(player), "");
}

TEST_F(FleetList, TwoHundredTextLinesAreReadAndTheTwoHundredFirstFails)
{
    std::string text;
    for (int i = 1; i <= 200; ++i) text += std::to_string(i) + " 1 2 3\n";
    ASSERT_EQ(parseText(text), fsOk);
    ASSERT_EQ(player->nfleets, 200);
    EXPECT_EQ(fleet(199).number, 200);

    // A 201st line, even an empty one, fails; the fleets read before stay as they were.
    ASSERT_EQ(parseText("9 9\n"), fsOk);
    // The line end added behind the 200 lines is an empty line of its own and so the 201st fleet.
    EXPECT_EQ(parseText(text + "\n"), fsFormatError);
    ASSERT_EQ(player->nfleets, 1);
    // The count and the size of the list are separate values that have to stay in step after a
    // failure too.
    ASSERT_EQ(player->fleets.size(), 1u);
    EXPECT_EQ(fleet(0).number, 9);
}

TEST_F(FleetList, TwoHundredRecordsAndAPartOneAreReadAndTwoHundredOneFailBeforeAnyRead)
{
    std::vector<Fleet> fleets(200, distinctFleet());
    // Numbering the fleets from 1 makes the last one recognizable and shows a changed order.
    for (size_t i = 0; i < fleets.size(); ++i) fleets[i].number = static_cast<int16_t>(i + 1);
    const std::string bytes = flbBytes(fleets);
    // The 25 bytes behind the 200th record are less than a record, so they do not count towards
    // the limit, and writing the list does not bring them back.
    ASSERT_EQ(parseBinary(bytes + std::string(25, '\x01')), fsOk);
    ASSERT_EQ(player->nfleets, 200);
    EXPECT_EQ(fleet(199).number, 200);
    EXPECT_EQ(flbText(player), bytes);

    // 201 whole records: refused from the length alone. A stream that cannot be read at all
    // shows that nothing was read.
    ASSERT_EQ(parseText("9 9\n"), fsOk);
    // The stream fails at its first byte, so an attempt to read a record would give fsReadError
    // instead of the expected format error.
    vxtest::FailingReadStream unreadable(bytes + flbBytes({distinctFleet()}), 0);
    EXPECT_EQ(parseFlbFile(player, unreadable.get()), fsFormatError);
    EXPECT_EQ(player->nfleets, 1);
    EXPECT_EQ(fleet(0).number, 9);
}

// A binary list cut at every length: the whole records before the cut are the fleets, which
// replace the player's old ones; the record the cut runs through is no fleet, and the read ends
// with fsOk, as the 1 to 25 bytes behind the last whole record are ignored.
TEST_F(FleetList, BinaryCutAtEveryLengthReadsTheWholeRecordsBeforeTheCut)
{
    // The fleets differ in their first, fourth and last fields, so a mixed-up record shows at its
    // start, its middle and its end.
    std::vector<Fleet> fleets(4, distinctFleet());
    for (size_t i = 0; i < fleets.size(); ++i) {
        fleets[i].number = static_cast<int16_t>(i + 1);
        fleets[i].fleetValue3 = static_cast<int16_t>(-1 - static_cast<int>(i));
        fleets[i].fleetBytesB[8] = static_cast<uint8_t>(200 + i);
    }
    const std::string good = flbBytes(fleets);

    vxtest::ScratchDir dir;
    // Runs from an empty file to all 104 bytes and stops at the first length that fails, so one
    // fault does not repeat for the rest.
    for (size_t length = 0; length <= good.size() && !HasFailure(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        // Puts a known single fleet in place before each cut, so that even a cut giving no fleets
        // has something to replace.
        ASSERT_EQ(parseText("9 9\n"), fsOk);
        dir.write("fleets.flb", vxtest::cutTo(good, length));
        EXPECT_EQ(readFlbFile(player, dir / "fleets"), fsOk);
        // A cut at 77 bytes, for example, gives 77 / 26 = 2 fleets and ignores 25 bytes.
        const size_t whole = length / flbRecordSize;
        ASSERT_EQ(player->nfleets, static_cast<int>(whole));
        ASSERT_EQ(player->fleets.size(), whole);
        for (size_t i = 0; i < whole; ++i)
            EXPECT_EQ(flbBytes({fleet(static_cast<int>(i))}), flbBytes({fleets[i]}))
                << "fleet " << i + 1;
    }
}

TEST_F(FleetList, ARecordThatCannotBeReadWholeIsAReadErrorAndKeepsTheOldFleets)
{
    ASSERT_EQ(parseText("9 9\n"), fsOk);
    // The length promises two records, but the stream breaks 4 bytes into the second. That is an
    // error, unlike a file that is simply shorter, and the first record, though complete, is not
    // taken over either.
    vxtest::FailingReadStream stream(flbBytes({distinctFleet(), distinctFleet()}), 30);
    EXPECT_EQ(parseFlbFile(player, stream.get()), fsReadError);
    ASSERT_EQ(player->nfleets, 1);
    EXPECT_EQ(fleet(0).number, 9);
}

TEST_F(FleetList, BinaryWordsAreReadAsTheyStandAndBytesAreWrittenBackInTheirForms)
{
    Fleet f = distinctFleet();
    f.fleetValue2 = -1;  // 0xFF 0xFF
    f.fleetBytesA[7] = 200;
    ASSERT_EQ(parseBinary(flbBytes({f})), fsOk);
    ASSERT_EQ(player->nfleets, 1);
    EXPECT_EQ(fleet(0).fleetValue2, -1);
    // The words appear in decimal, 0x0102 as 258 and 0x0708 as 1800, and the 200 in the signed
    // byte as -56.
    EXPECT_EQ(flnText(player),
              "258 772 -1 1800 9 10 11 12 13 14 15 -56 17 18 19 20 21 22 23 24 25 26\n");
}

TEST_F(FleetList, ASecondListReplacesTheFleetsOfTheFirst)
{
    ASSERT_EQ(parseText("1\n2\n3\n"), fsOk);
    // Three fleets come from text and one from binary, so a parser that appended would leave four.
    ASSERT_EQ(parseBinary(flbBytes({distinctFleet()})), fsOk);
    ASSERT_EQ(player->nfleets, 1);
    EXPECT_EQ(player->fleets.size(), 1u);
    EXPECT_EQ(fleet(0).number, 0x0102);
}

TEST_F(FleetList, TextToBinaryToTextGivesTheSameBytesForEveryWrittenValue)
{
    // Every byte value in every byte field, and the ends of the word range.
    std::string text;
    for (int v = 0; v < 256; ++v) {
        Fleet f;
        f.number = static_cast<int16_t>(v * 128 - 32768);
        f.fleetValue1 = static_cast<int16_t>(-v);
        f.fleetValue2 = static_cast<int16_t>(v == 0 ? 32767 : -32768);
        // The product leaves the range of a signed word from v = 129 on: 129 * 255 = 32895 is
        // stored as -32641.
        f.fleetValue3 = static_cast<int16_t>(v * 255);
        for (int k = 0; k < 9; ++k) {
            // The sum wraps at 256, so with v = 255 the second byte is 0 again.
            f.fleetBytesA[k] = static_cast<uint8_t>(v + k);
            f.fleetBytesB[k] = static_cast<uint8_t>(255 - v - k);
        }
        char line[fleetLineMaxLength];
        // The call fills the buffer and returns its length, and append copies the characters only
        // after both arguments are evaluated.
        text.append(line, formatFleetLine(f, line));
        if (v % 200 == 199) {
            ASSERT_EQ(parseText(text), fsOk);
            // The bytes come from the list read as text. Reading them back in and printing both
            // forms again closes the circle.
            const std::string bytes = flbText(player);
            ASSERT_EQ(parseBinary(bytes), fsOk);
            EXPECT_EQ(flnText(player), text);
            EXPECT_EQ(flbText(player), bytes);
            text.clear();
        }
    }
}

TEST_F(FleetList, AFailedWriteStopsAtTheRecordTheStreamDoesNotTake)
{
    ASSERT_EQ(parseText("1 1\n2 2\n3 3\n"), fsOk);
    // Room for two records and 5 bytes of the third, so the failure comes in the middle of a
    // record.
    vxtest::FullDiskStream binary(2 * flbRecordSize + 5);
    EXPECT_EQ(writeFlbRecords(player, binary.get()), fsWriteError);
    EXPECT_EQ(binary.written().size(), 2 * flbRecordSize + 5);

    const std::string line = "1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    // Room for the first line and 3 characters, which are the "2 2" that starts the second.
    vxtest::FullDiskStream text(line.size() + 3);
    EXPECT_EQ(writeFlnRecords(player, text.get()), fsWriteError);
    EXPECT_EQ(text.written(), line + "2 2");
}

class FleetFiles : public ::testing::Test {
protected:
    // optVerbose is a global that one of these tests sets to 0, so it is switched on again before
    // each test to get the progress lines.
    void SetUp() override { optVerbose = 1; }
    vxtest::TestGame game;
    Player* player = game.player(1);
    vxtest::ScratchDir dir;
    // Built from the path of the scratch directory, so that member has to be declared before this
    // one. The tests can then give bare names and still reach files in the scratch directory.
    vxtest::CurrentDirectory inDir{dir.path()};
};

TEST_F(FleetFiles, ReadersNameTheirFileInTheProgressLineAndFindItWithoutRegardToCase)
{
    // Stored in capitals but asked for as "alpha"; the reader adds the extension and has to match
    // the name regardless of case.
    dir.write("ALPHA.FLN", "4 5\n");
    dir.write("beta.flb", flbBytes({distinctFleet()}));
    vxtest::StderrCapture err;
    EXPECT_EQ(readFlnFile(player, "alpha"), fsOk);
    EXPECT_EQ(player->nfleets, 1);
    EXPECT_EQ(readFlbFile(player, "beta"), fsOk);
    EXPECT_EQ(player->fleets[0]->number, 0x0102);
    // No file, or a directory of the name: nothing to read, and the fleets stay.
    std::filesystem::create_directory(dir.path() / "delta.fln");
    EXPECT_EQ(readFlnFile(player, "gamma"), fsCannotOpen);
    EXPECT_EQ(readFlbFile(player, "gamma"), fsCannotOpen);
    EXPECT_EQ(readFlnFile(player, "delta"), fsCannotOpen);
    // The progress lines show the name as asked for, not the capitals on disk, and the three
    // failed openings print none.
    EXPECT_EQ(err.text(), "reading alpha.fln ...\nreading beta.flb ...\n");
    EXPECT_EQ(player->nfleets, 1);
    EXPECT_EQ(player->fleets[0]->number, 0x0102);

    optVerbose = 0;
    // With optVerbose at 0 neither reading nor writing may print a progress line.
    vxtest::StderrCapture quiet;
    EXPECT_EQ(readFlnFile(player, "alpha"), fsOk);
    EXPECT_EQ(writeFlbFile(player, "alpha"), fsOk);
    EXPECT_EQ(quiet.text(), "");
}

TEST_F(FleetFiles, WritersWriteTheWholeListUnderItsName)
{
    // The temporary stream lives until the end of the whole expression, so it is still open while
    // the parser reads it.
    ASSERT_EQ(parseFlbFile(player, MemoryFile(flbBytes({distinctFleet()})).get()), fsOk);
    // Set beforehand to show that writing the list does not clear the player's mark, which is
    // checked again after both writers.
    player->changed = 1;
    vxtest::StderrCapture err;
    EXPECT_EQ(writeFlnFile(player, "alpha"), fsOk);
    EXPECT_EQ(writeFlbFile(player, "alpha"), fsOk);
    EXPECT_EQ(err.text(), "writing alpha.fln ...\nwriting alpha.flb ...\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.fln"),
              "258 772 1286 1800 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.flb"), flbBytes({distinctFleet()}));
    EXPECT_EQ(player->changed, 1);
    // Exactly the two lists may be in the directory, so a writer that left a further file behind
    // would fail here.
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.flb", "alpha.fln"}));
}

}  // namespace
