/*
 * Tests the two planet list conversions on memory streams, apart from the files and messages
 * around them. toText and toBinary run a conversion for player 2 and return its status with the
 * output so far, which is compared with what planetBytes and planetText make of the same records.
 * Both conversions also store each record in the player's planet data, so several tests look at
 * the game afterwards. The last tests go through both directions and through the suite's list
 * readers.
 */
#include "planetconversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "listconvertertest.h"
#include "planetlist.h"
#include "planetrecord.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

using listconvtest::convertBytes;
using listconvtest::Converted;
using listconvtest::planetAt;
using listconvtest::planetBytes;
using listconvtest::planetText;

// Every field of a record with a value of its own, negative where the field is signed.
PlanetData fullRecord(int number)
{
    PlanetData d;
    for (int i = 0; i < planetFieldCount; ++i) {
        const PlanetField& field = planetField(i);
        const int32_t value = field.width == 2 ? -(i * 1000 + number) : (i * 5 + number) % 256;
        // A word at index 3 of planet 5 becomes -3005 and an unsigned byte at index 4 becomes 25.
        // The remainder keeps its sign, so a signed byte at index 42 of planet 100 is -142 % 128 =
        // -14, which still fits.
        setPlanetField(d, i, field.isSigned && field.width == 1 ? -(i + number) % 128 : value);
    }
    // The loop gave the number field a made-up value too, so the real number has to be set after
    // it.
    setPlanetField(d, pfNumber, number);
    return d;
}

// A game of 100 planets whose game base belongs to player 2; the conversions run for it.
class PlanetConversion : public ::testing::Test {
protected:
    PlanetConversion()
        : game([] {
              vxtest::TestGameSetup setup;
              setup.own = 2;
              setup.planets = 100;
              return setup;
          }())
    {
    }
    Player* converting() const { return game.player(2); }

    Converted toText(const std::string& bytes, Player* player = nullptr) const
    {
        Player* p = player ? player : converting();
        // The conversion is told how many records to read. The division drops an incomplete record
        // at the end, as a count taken from a file's length does.
        const auto records = static_cast<int32_t>(bytes.size() / plbRecordSize);
        return convertBytes(bytes, [p, records](FILE* in, FILE* out) {
            return planetsToText(records, in, out, p);
        });
    }
    Converted toBinary(const std::string& text) const
    {
        Player* p = converting();
        // The output comes first here and the input second, the reverse of planetsToText. Both are
        // FILE*, so the compiler would not notice a swap.
        return convertBytes(text, [p](FILE* in, FILE* out) { return planetsToBinary(out, in, p); });
    }

    vxtest::TestGame game;
};

TEST_F(PlanetConversion, WordsArePrintedSignedAndBytesUnsignedButTheBonus)
{
    std::string bytes = planetBytes(planetAt(5, 10, 12));
    // Byte fields are unsigned, so C8 has to be printed as 200.
    bytes[4] = '\xC8';                       // owner
    // Words are stored high byte first: 80 00 is -32768, FF FF is -1, and 7F FF below is 32767.
    bytes[32] = '\x80', bytes[33] = '\x00';  // population
    bytes[34] = '\xFF', bytes[35] = '\xFF';  // forts
    // The bonus is the signed byte: FE is printed as -2, while FF in the shipyard size stays 255.
    bytes[61] = '\xFE';                      // bonus
    bytes[42] = '\xFF';                      // shipyard 1 size
    bytes[44] = '\x7F', bytes[45] = '\xFF';  // shipyard 1 production units
    const Converted converted = toText(bytes);
    EXPECT_EQ(converted.status, fsOk);
    EXPECT_EQ(converted.output,
              "5 10 12 200 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -32768 "
              "-1 0 0 0 255 0 32767 0 0 0 0 0 0 0 0 0 0 0 0 0 -2 0 0\n");
}

TEST_F(PlanetConversion, EmptyRecordsGiveNoLine)
{
    // Population and owner do not save a record at place 0, 0 from counting as empty, but a bonus
    // does, as the record of planet 8 shows. One coordinate other than 0 is enough as well.
    PlanetData empty = planetAt(7, 0, 0);
    empty.population = 500;
    empty.owner = 3;
    PlanetData unplaced = planetAt(8, 0, 0);
    unplaced.bonus = -1;
    // An empty record is skipped before its planet number is looked at.
    const std::string bytes = planetBytes(empty) + planetBytes(planetAt(0, 0, 0)) +
                              planetBytes(unplaced) + planetBytes(planetAt(9, 0, 4));
    const Converted converted = toText(bytes);
    EXPECT_EQ(converted.status, fsOk);
    std::string unplacedLine = "8";
    // The number, 41 zeros and the three values added below make the 45 numbers of a line.
    for (int field = 2; field <= 42; ++field) unplacedLine += " 0";
    EXPECT_EQ(converted.output, unplacedLine + " -1 0 0\n" + planetText(planetAt(9, 0, 4)));
    // A skipped record does not enter the player's planet data either.
    EXPECT_EQ(game.planet(2, 7), nullptr);
}

TEST_F(PlanetConversion, TheRecordCountComesFromTheFileLength)
{
    EXPECT_EQ(toText("").status, fsOk);
    EXPECT_EQ(toText("").output, "");
    const std::string two = planetBytes(fullRecord(3)) + planetBytes(fullRecord(4));
    // 140 bytes: two records and 8 bytes that are not read.
    vxtest::MemoryFile input(two + "\x01\x02\x03\x04\x05\x06\x07\x08");
    FileStatus status = fsOk;
    const std::string output = vxtest::captureOutput([&](FILE* out) {
        status = planetsToText(static_cast<int32_t>(140 / plbRecordSize), input.get(), out,
                               converting());
    });
    EXPECT_EQ(status, fsOk);
    EXPECT_EQ(output, planetText(fullRecord(3)) + planetText(fullRecord(4)));
}

TEST_F(PlanetConversion, APlanetNumberOutsideTheGameStopsTheConversionAfterTheLinesBefore)
{
    // The values just below and just above the range 1 to 100, then -1 and the lowest number a
    // word can hold. The good record after the bad one must not be converted.
    for (int number : {0, 101, -1, -32768}) {
        const Converted converted =
            toText(planetBytes(fullRecord(3)) + planetBytes(planetAt(number, 1, 1)) +
                   planetBytes(fullRecord(4)));
        EXPECT_EQ(converted.status, fsFormatError) << number;
        EXPECT_EQ(converted.output, planetText(fullRecord(3))) << number;
    }
    // Planet 3 is within the range; it fails here because the run is for player 1, while the game
    // base belongs to player 2.
    const Converted noTable = toText(planetBytes(fullRecord(3)), game.player(1));
    EXPECT_EQ(noTable.status, fsFormatError);
    EXPECT_EQ(noTable.output, "");
}

TEST_F(PlanetConversion, ARecordThatCannotBeReadWholeIsAReadError)
{
    // Reading fails after 100 bytes: the first record takes 66, and the second breaks off after
    // 34.
    vxtest::FailingReadStream input(planetBytes(fullRecord(3)) + planetBytes(fullRecord(4)), 100);
    FileStatus status = fsOk;
    const std::string output = vxtest::captureOutput(
        [&](FILE* out) { status = planetsToText(2, input.get(), out, converting()); });
    EXPECT_EQ(status, fsReadError);
    EXPECT_EQ(output, planetText(fullRecord(3)));
}

TEST_F(PlanetConversion, AnOutputThatTakesNoMoreIsAWriteError)
{
    vxtest::MemoryFile input(planetBytes(fullRecord(3)) + planetBytes(fullRecord(4)));
    const std::string first = planetText(fullRecord(3));
    // Room for the whole first line and five characters of the second, so the failure comes while
    // records are still being converted.
    vxtest::FullDiskStream full(first.size() + 5);
    EXPECT_EQ(planetsToText(2, input.get(), full.get(), converting()), fsWriteError);
    EXPECT_EQ(full.written().substr(0, first.size()), first);
}

TEST_F(PlanetConversion, EveryRecordPassesThroughThePlayersPlanetData)
{
    // The planet is known beforehand, with values that a list record does not carry. The
    // conversion must overwrite the record's fields and leave these alone.
    PlanetData* known = game.addPlanet(2, 5, 30, 31, 3);
    known->inBaseList = 1;
    known->prevForts = 7;
    known->prevShipyards[1].size = 4;
    PlanetData record = fullRecord(5);
    record.owner = 0;
    PlanetData second = fullRecord(5);
    second.population = 1234;

    const Converted converted = toText(planetBytes(record) + planetBytes(second));
    ASSERT_EQ(converted.status, fsOk);
    // A planet that comes twice is written twice, each line from its own record.
    EXPECT_EQ(converted.output, planetText(record) + planetText(second));
    // Both records went into the same planet, so the later one is what remains.
    const PlanetData* stored = game.planet(2, 5);
    EXPECT_TRUE(samePlanetFields(*stored, second));
    EXPECT_EQ(stored->inBaseList, 1);
    EXPECT_EQ(stored->prevForts, 7);
    EXPECT_EQ(stored->prevShipyards[1].size, 4);

    // The owner 0 is stored too.
    ASSERT_EQ(toText(planetBytes(record)).status, fsOk);
    EXPECT_EQ(game.planet(2, 5)->owner, 0);
    // Still one planet: the records reuse the known entry and do not add to the count.
    EXPECT_EQ(converting()->nplanets, 1);
}

TEST_F(PlanetConversion, TextLinesKeepTheLowBitsOfEachField)
{
    // x 300, population 70000, forts -1, owner -56, bonus -2, scouted 511.
    PlanetData expected = planetAt(5, 44, 7);
    // The low bits of each number: 300 - 256 = 44, 256 - 56 = 200, 70000 - 65536 = 4464, and 511 -
    // 256 = 255.
    expected.owner = 200;
    expected.population = 4464;
    expected.forts = -1;
    expected.bonus = -2;
    expected.scouted = 255;
    const std::string text =
        "5 300 7 -56 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 70000 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
        "0 511 -2 0 0\n";
    const Converted converted = toBinary(text);
    EXPECT_EQ(converted.status, fsOk);
    EXPECT_EQ(converted.output, planetBytes(expected));
    const std::string bytes = converted.output;
    // expected was made by the suite's encoder, so these literal bytes check the layout without
    // it: 4464 is 0x1170, with the high byte at offset 32.
    EXPECT_EQ(static_cast<uint8_t>(bytes[2]), 44);
    EXPECT_EQ(static_cast<uint8_t>(bytes[32]), 0x11);
    EXPECT_EQ(static_cast<uint8_t>(bytes[33]), 0x70);
    EXPECT_EQ(static_cast<uint8_t>(bytes[34]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[35]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[61]), 0xFE);
}

TEST_F(PlanetConversion, AShortLineLeavesZeroInTheMissingFields)
{
    Converted converted = toBinary("5\n");
    EXPECT_EQ(converted.status, fsOk);
    std::string expected(plbRecordSize, '\0');
    // The number is a word with its high byte first, so 5 stands at offset 1. The other 64 bytes
    // and offset 0 stay zero.
    expected[1] = 5;
    EXPECT_EQ(converted.output, expected);

    // Text after the 45th number is ignored; blanks, tabs and line ends as the lists carry them.
    const PlanetData full = fullRecord(6);
    std::string line = planetText(full);
    // The line end is taken off so that more numbers can follow on the same line.
    line.pop_back();
    // 65541 is 65536 + 5, so its low 16 bits give planet 5 and the record equals the one from the
    // short line above.
    converted = toBinary("\t " + line + " 77 88\r\n" + "65541\n");
    EXPECT_EQ(converted.status, fsOk);
    EXPECT_EQ(converted.output, planetBytes(full) + expected);
}

TEST_F(PlanetConversion, ALineWithoutAPlanetOfTheGameStopsTheConversion)
{
    // A blank line, numbers on both sides of the range, and a line that does not start with a
    // number all end the conversion. The record before it is already written; the line after it is
    // not reached.
    for (const std::string bad : {"", "0 1 1", "101 1 1", "-1 1 1", "x 5 5"}) {
        const Converted converted = toBinary("3 1 1\n" + bad + "\n4 1 1\n");
        EXPECT_EQ(converted.status, fsFormatError) << bad;
        EXPECT_EQ(converted.output, planetBytes(planetAt(3, 1, 1))) << bad;
    }
}

TEST_F(PlanetConversion, APlanetThatComesTwiceIsWrittenTwice)
{
    const Converted converted = toBinary("5 1 2 0 9\n5 3 4\n");
    EXPECT_EQ(converted.status, fsOk);
    PlanetData first = planetAt(5, 1, 2);
    first.natDef = 9;
    EXPECT_EQ(converted.output, planetBytes(first) + planetBytes(planetAt(5, 3, 4)));
    // The second line leaves out the fifth number, and the 9 of the first must not remain: a line
    // replaces all fields, the missing ones with 0.
    EXPECT_EQ(game.planet(2, 5)->natDef, 0);
    EXPECT_EQ(game.planet(2, 5)->x, 3);
}

TEST_F(PlanetConversion, ABinaryOutputThatTakesNoMoreIsAWriteError)
{
    vxtest::MemoryFile input("3 1 1\n4 1 1\n");
    // 76 bytes hold the first record and ten bytes of the second.
    vxtest::FullDiskStream full(plbRecordSize + 10);
    EXPECT_EQ(planetsToBinary(full.get(), input.get(), converting()), fsWriteError);
    EXPECT_EQ(full.written().size(), plbRecordSize + 10);
}

TEST_F(PlanetConversion, BinaryToTextToBinaryGivesTheSameBytes)
{
    std::string bytes;
    // Out of order and with planet 50 twice, so a conversion that sorted or merged the records
    // would not give the same bytes.
    for (int n : {1, 100, 50, 7, 50}) bytes += planetBytes(fullRecord(n));
    PlanetData extremes = planetAt(2, 255, 255);
    for (int i = 0; i < planetFieldCount; ++i)
        if (i != pfNumber) setPlanetField(extremes, i, planetField(i).width == 2 ? -32768 : 128);
    bytes += planetBytes(extremes);
    const Converted text = toText(bytes);
    ASSERT_EQ(text.status, fsOk);
    EXPECT_EQ(std::count(text.output.begin(), text.output.end(), '\n'), 6);
    const Converted binary = toBinary(text.output);
    EXPECT_EQ(binary.status, fsOk);
    EXPECT_EQ(binary.output, bytes);
}

// The planet-list readers take what a conversion wrote for the list it came from: the text
// reader on plb2pln's lines and the binary reader on pln2plb's records leave the same planets.
TEST_F(PlanetConversion, TheReadersReadTheWrittenListAsTheListItCameFrom)
{
    std::string bytes;
    for (int n : {4, 9, 2}) {
        PlanetData d = fullRecord(n);
        // Planet 9 belongs to the reading player and the others to player 1, so own and foreign
        // planets both pass through the readers.
        d.owner = static_cast<uint8_t>(n == 9 ? 2 : 1);
        bytes += planetBytes(d);
    }
    const Converted text = toText(bytes);
    ASSERT_EQ(text.status, fsOk);
    const Converted binary = toBinary(text.output);
    ASSERT_EQ(binary.status, fsOk);

    // Each reading gets a new game, so planets left by an earlier one cannot make the results
    // agree.
    auto readWith = [](bool binaryForm, const std::string& file) {
        vxtest::TestGameSetup setup;
        setup.own = 2;
        setup.planets = 100;
        vxtest::TestGame fresh(setup);
        vxtest::MemoryFile stream(file);
        const auto records = static_cast<int32_t>(file.size() / plbRecordSize);
        EXPECT_EQ(binaryForm ? parsePlanetListBinary(records, stream.get(), fresh.player(2))
                             : parsePlanetListText(stream.get(), fresh.player(2)),
                  fsOk);
        std::vector<std::vector<int32_t>> planets;
        // An unknown planet adds an empty row, so the results also differ when a planet is
        // missing. Planet n ends up at index n - 1.
        for (int n = 1; n <= 100; ++n) {
            std::vector<int32_t> fields;
            if (const PlanetData* d = fresh.planet(2, n))
                for (int i = 0; i < planetFieldCount; ++i) fields.push_back(getPlanetField(*d, i));
            planets.push_back(fields);
        }
        return planets;
    };
    const auto original = readWith(true, bytes);
    EXPECT_EQ(readWith(false, text.output), original);
    EXPECT_EQ(readWith(true, binary.output), original);
    // Index 8 is planet 9. Three readings that all stored nothing would be equal too, so one known
    // value is checked.
    EXPECT_EQ(original[8][pfPopulation], getPlanetField(fullRecord(9), pfPopulation));
}

}  // namespace
