// Inputs the fuzzers found, kept as regression cases. Each fixture under fixtures/fuzz/ is the
// fuzz target's input as it was: several files cut at the line "~VX~" where the target reads more
// than one.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamebase.h"
#include "playerdata.h"

namespace {

std::vector<std::string> fuzzSections(const std::string& name)
{
    std::ifstream in(std::string(VX_FIXTURES) + "/fuzz/" + name, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = "\n~VX~\n";
    std::vector<std::string> sections;
    size_t from = 0;
    for (size_t at; (at = all.find(mark, from)) != std::string::npos; from = at + mark.size())
        sections.push_back(all.substr(from, at - from));
    sections.push_back(all.substr(from));
    return sections;
}

FileStatus parseGameBaseBytes(std::string bytes)
{
    FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!stream) return fsCannotOpen;
    FileStatus status = parseGameBase(stream, gameBase);
    std::fclose(stream);
    return status;
}

}  // namespace

// A game base of 90 planets owned by player 2, then in the same process one of another game with
// 120 planets owned by player 1: player 2 keeps the planet table of the first game, 90 slots,
// while planet numbers now run to 120. Looking up or creating a planet beyond its table must be
// refused (lastError 6), never read or write past the table.
TEST(FuzzRegression, AnEarlierOwnersSmallerTableRefusesPlanetsBeyondIt)
{
    resetGameModel();
    std::vector<std::string> bases = fuzzSections("gamebase_two_games");
    ASSERT_EQ(bases.size(), 2u);
    ASSERT_EQ(parseGameBaseBytes(bases[0]), fsOk);
    ASSERT_EQ(parseGameBaseBytes(bases[1]), fsOk);
    ASSERT_EQ(gameBase.maxPlanets, 120);
    ASSERT_EQ(gameBase.ownPlayer, 1);
    Player* earlier = gameBase.players[1].get();
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(earlier->planetData.size(), 90u);
    EXPECT_EQ(gameBase.players[0]->planetData.size(), 120u);

    uint16_t isNew = 0;
    lastError = 0;
    EXPECT_EQ(getPlanetData(earlier, 100, &isNew), nullptr);
    EXPECT_EQ(lastError, fsFormatError);
    lastError = 0;
    EXPECT_EQ(getPlanetData(earlier, 91, &isNew), nullptr);
    EXPECT_EQ(lastError, fsFormatError);
    PlanetData* last = getPlanetData(earlier, 90, &isNew);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(isNew, 1);
    EXPECT_EQ(last->number, 90);
    EXPECT_NE(getPlanetData(gameBase.players[0].get(), 120, &isNew), nullptr);
    resetGameModel();
}
