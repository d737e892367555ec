/*
 * Checks the writers of the binary (.bas) and text (.nas) base lists. The record tests capture
 * what a writer puts on a stream, then look at single bytes, at lines, or at the planets a fresh
 * player gets when gamedata's readers take the output back. BaseListFiles runs in a scratch
 * directory and covers the file writers: replacing an old list, the changed flag, and failures at
 * opening and at closing. The fixture builds a new ten-planet game for each test.
 */
#include "baselistwriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "baselist.h"
#include "planetrecord.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

using vxtest::captureOutput;
using vxtest::MemoryFile;

std::string basOf(Player* player)
{
    return captureOutput([player](FILE* s) { EXPECT_EQ(writeBasRecords(player, s), fsOk); });
}

std::string nasOf(Player* player)
{
    return captureOutput([player](FILE* s) { EXPECT_EQ(writeNasRecords(player, s), fsOk); });
}

// The step to uint8_t matters where char is signed: a stored 0xFD would otherwise compare as -3
// and not as 253. at() throws when the output is too short.
uint8_t byteAt(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes.at(at));
}

// Three players and ten planets; the game base belongs to player 1.
vxtest::TestGameSetup tenPlanets()
{
    vxtest::TestGameSetup setup;
    setup.planets = 10;
    return setup;
}

// Player 1 knows some of the ten planets.
class BaseListWriter : public ::testing::Test {
protected:
    vxtest::TestGame game{tenPlanets()};
    Player* player = game.player(1);

    // A planet with a value in every field, so that a field in the wrong place shows.
    PlanetData* addFull(int number)
    {
        PlanetData* p = game.addPlanet(1, number, 10 + number, 20 + number, 2);
        // addPlanet has set number, position and owner, so the loop starts behind them. Planet 2
        // gets 2 * 50 + 4 = 104 in the first of these fields and 105 in the next, values the text
        // test looks for.
        for (int i = pfNatDef; i < planetFieldCount; ++i) setPlanetField(*p, i, number * 50 + i);
        return p;
    }

    // A player of the same game that knows nothing yet.
    static Player freshReader()
    {
        Player reader;
        reader.number = 1;
        // One empty slot for each of the ten planets, planet n at index n - 1; a slot filled after
        // reading can only come from the list.
        reader.planetData.resize(10);
        return reader;
    }

    // The records a base list of these bytes or this text gives a fresh player, by gamedata's
    // readers.
    std::vector<PlanetData> readBack(const std::string& content, bool binary)
    {
        Player reader = freshReader();
        MemoryFile stream(content);
        int count = 0;
        // The binary form carries no count, so its reader is told the number of records: 640 bytes
        // / 64 = 10. The text form starts with its own count line.
        const FileStatus status =
            binary ? parseBasFile(static_cast<int32_t>(content.size() / basRecordSize),
                                  stream.get(), &reader, count)
                   : parseNasFile(stream.get(), &reader, count);
        EXPECT_EQ(status, fsOk);
        std::vector<PlanetData> planets;
        for (const auto& slot : reader.planetData)
            if (slot) planets.push_back(*slot);
        // count is the number of planets, not of records: ten records with three planets give 3.
        EXPECT_EQ(count, static_cast<int>(planets.size()));
        return planets;
    }
};

TEST_F(BaseListWriter, APlayerWithoutPlanetDataGetsEmptyRecordsAndTheCountLineAlone)
{
    EXPECT_EQ(basOf(player), std::string(10 * basRecordSize, '\0'));
    // A stale count, to show that the text writer stores the number it found, here 0.
    player->nplanets = 7;
    EXPECT_EQ(nasOf(player), "0\n");
    EXPECT_EQ(player->nplanets, 0);
}

TEST_F(BaseListWriter, APlanetWithoutPlanetDataIsAZeroRecordAndNoLine)
{
    addFull(2);
    addFull(5);
    const std::string bytes = basOf(player);
    ASSERT_EQ(bytes.size(), 10 * basRecordSize);
    for (int n = 1; n <= 10; ++n) {
        // Records stand in planet order without gaps: planet n starts at (n - 1) * 64, so planet 5
        // at byte 256.
        const std::string record = bytes.substr((n - 1) * basRecordSize, basRecordSize);
        EXPECT_EQ(record == std::string(basRecordSize, '\0'), n != 2 && n != 5) << n;
    }
    const std::string text = nasOf(player);
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "2");
    EXPECT_EQ(lines[1].rfind("2 12 22 2 104 105 ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("5 15 25 2 254 255 ", 0), 0u) << lines[2];
    EXPECT_EQ(player->nplanets, 2);
}

TEST_F(BaseListWriter, WhatTheWritersWriteTheReadersReadBackFieldByField)
{
    addFull(1);
    // The lowest value of a signed byte and, below, a negative 16-bit count: both go wrong if a
    // writer or reader drops the sign.
    addFull(7)->bonus = -128;
    addFull(10)->forts = -1;
    for (bool binary : {true, false}) {
        const std::vector<PlanetData> back =
            readBack(binary ? basOf(player) : nasOf(player), binary);
        ASSERT_EQ(back.size(), 3u) << binary;
        for (const PlanetData& p : back) {
            EXPECT_TRUE(samePlanetFields(p, *game.planet(1, p.number))) << p.number;
            EXPECT_EQ(p.inBaseList, 1);
        }
    }
}

TEST_F(BaseListWriter, SignedAndUnsignedFieldsTakeTheirForms)
{
    PlanetData* p = game.addPlanet(1, 3, 200, 7, 2);
    p->productionUnits = 300;
    p->factories = static_cast<int16_t>(65531);  // 0xFFFB, written as -5
    p->forts = -1;
    p->bonus = -3;
    const std::string bytes = basOf(player);
    // Planet 3 is the third record, so its bytes begin at 128. Words are stored high byte first:
    // 300 is 0x012C, hence 0x01 at 4 and 0x2C at 5. The bonus takes a single byte, -3 as 0xFD.
    const size_t at = 2 * basRecordSize;
    EXPECT_EQ(byteAt(bytes, at + 0), 200);
    EXPECT_EQ(byteAt(bytes, at + 4), 0x01);
    EXPECT_EQ(byteAt(bytes, at + 5), 0x2C);
    EXPECT_EQ(byteAt(bytes, at + 12), 0xFF);
    EXPECT_EQ(byteAt(bytes, at + 13), 0xFB);
    EXPECT_EQ(byteAt(bytes, at + 32), 0xFF);
    EXPECT_EQ(byteAt(bytes, at + 33), 0xFF);
    EXPECT_EQ(byteAt(bytes, at + 59), 0xFD);
    EXPECT_EQ(nasOf(player),
              "1\n3 200 7 2 0 300 0 0 0 0 0 0 -5 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
              "0 0 0 0 0 -3 0 0\n");
}

TEST_F(BaseListWriter, TheCountIsStoredBeforeAnythingIsWrittenAndEveryPrintIsChecked)
{
    addFull(1);
    addFull(2);
    player->nplanets = 9;
    vxtest::FullDiskStream none(0);
    EXPECT_EQ(writeNasRecords(player, none.get()), fsWriteError);
    EXPECT_EQ(player->nplanets, 2);

    // The count line is taken, the first planet line only in part.
    vxtest::FullDiskStream some(10);
    EXPECT_EQ(writeNasRecords(player, some.get()), fsWriteError);
    EXPECT_EQ(some.written(), "2\n1 11 21 ");
}

TEST_F(BaseListWriter, TheTextWritersFinalFlushIsChecked)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    // A buffered stream takes the few lines; only the flush meets the full device.
    addFull(1);
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(writeNasRecords(player, full), fsWriteError);
    std::fclose(full);
}

TEST_F(BaseListWriter, TheBinaryWriterStopsAtTheRecordTheStreamDoesNotTake)
{
    addFull(4);
    // Records 1 to 3 are the zero records of unknown planets and pass; of planet 4's record only
    // 10 bytes fit, 202 in all.
    vxtest::FullDiskStream stream(3 * basRecordSize + 10);
    EXPECT_EQ(writeBasRecords(player, stream.get()), fsWriteError);
    EXPECT_EQ(stream.written().size(), 3 * basRecordSize + 10);
}

class BaseListFiles : public BaseListWriter {
protected:
    // Set for every test, since one of them leaves optVerbose at 0.
    void SetUp() override { optVerbose = 1; }
    // dir has to come before inDir: members are initialised in order of declaration, and inDir
    // needs its path.
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
};

TEST_F(BaseListFiles, TheFileWritersReplaceTheListAndClearChanged)
{
    addFull(3);
    dir.write("alpha.bas", "old");
    for (auto write : {writeBasFile, writeNasFile}) {
        player->changed = 1;
        vxtest::StderrCapture err;
        EXPECT_EQ(write(player, "alpha"), fsOk);
        EXPECT_EQ(player->changed, 0);
        EXPECT_EQ(err.text().rfind("writing alpha.", 0), 0u);
    }
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.bas"), basOf(player));
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.nas"), nasOf(player));

    // gamedata's file readers take them as they are.
    optVerbose = 0;
    for (auto read : {readBasFile, readNasFile}) {
        Player reader = freshReader();
        int count = 0;
        EXPECT_EQ(read(&reader, "alpha", &count), fsOk);
        EXPECT_EQ(count, 1);
        ASSERT_NE(reader.planetData[2], nullptr);
        EXPECT_TRUE(samePlanetFields(*reader.planetData[2], *game.planet(1, 3)));
    }
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.bas", "alpha.nas"}));
}

TEST_F(BaseListFiles, AFailedWriteLeavesChangedAlone)
{
    addFull(3);
    std::filesystem::create_directory(dir.path() / "alpha.bas");
    player->changed = 1;
    vxtest::StderrCapture err;
    EXPECT_EQ(writeBasFile(player, "alpha"), fsCannotCreate);
    EXPECT_EQ(player->changed, 1);
    // Nothing is printed for a list that cannot be created, although optVerbose is 1.
    EXPECT_EQ(err.text(), "");
}

TEST_F(BaseListFiles, AFailureThatOnlyTheCloseMeetsIsAWriteError)
{
    // 640 bytes stay in the stream's buffer until the close, which meets the full disk.
    addFull(3);
    dir.write("alpha.bas", "old");
    // The size limit holds for a whole process, so it is set in a child, which hands the status
    // back through its standard output.
    const vxtest::ChildRun run = vxtest::runInChild([this] {
        vxtest::limitFileSize(100);
        std::printf("%d", writeBasFile(player, "alpha"));
    });
    EXPECT_EQ(run.out, std::to_string(fsWriteError));
    EXPECT_EQ(run.err, "writing alpha.bas ...\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.bas"), "old");
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"alpha.bas"});
}

}  // namespace
