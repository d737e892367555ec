/*
 * Builds planet records and their encoded forms, runs the converters' main functions inside the
 * test process, and flattens the global game model into a vector of numbers for comparison. A run
 * starts by resetting the game model, because the mains and the readers share it and would
 * otherwise see values of an earlier run. Reading back goes game base first, then list, then a
 * copy of the values, and the model is reset again at the end.
 */
#include "listconvertertest.h"

#include <algorithm>
#include <filesystem>

#include "gamebase.h"
#include "planetrecord.h"

#ifndef VX_EXAMPLES_DIR
#error "VX_EXAMPLES_DIR must name the sample game's directory"
#endif

namespace listconvtest {

PlanetData planetAt(int number, int x, int y)
{
    PlanetData d;
    d.number = static_cast<int16_t>(number);
    d.x = static_cast<uint8_t>(x);
    d.y = static_cast<uint8_t>(y);
    d.forts = 0;
    return d;
}

std::string planetBytes(const PlanetData& planet)
{
    return vxtest::plbBytes({planet});
}

std::string planetText(const PlanetData& planet)
{
    return vxtest::captureOutput([&](FILE* out) { writePlanetLine(out, planet); });
}

Converted convertBytes(const std::string& input,
                       const std::function<FileStatus(FILE* input, FILE* output)>& convert)
{
    vxtest::MemoryFile in(input);
    FileStatus status = fsOk;
    // The status leaves the lambda by reference, since the lambda's caller takes no result from
    // it.
    std::string output = vxtest::captureOutput([&](FILE* out) { status = convert(in.get(), out); });
    return {status, output};
}

size_t lineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string sampleFile(const std::string& name)
{
    return vxtest::readWholeFile(std::filesystem::path(VX_EXAMPLES_DIR) / name);
}

int callMain(ListBuildId build, const std::vector<std::string>& args)
{
    resetGameModel();
    vxtest::ArgumentVector command(listBuilds[build].program, args);
    return listConverterMain(build, command.argc(), command.argv());
}

MainRun runMain(ListBuildId build, const std::vector<std::string>& args)
{
    vxtest::StderrCapture err;
    const int code = callMain(build, args);
    return {code, err.text()};
}

namespace {

// The values stand in a fixed order, so equal vectors mean equal models.
std::vector<int32_t> modelValues(const Player* reader)
{
    std::vector<int32_t> values = {gameBase.starDate, reader->ownPlanets};
    for (const auto& p : gameBase.players) {
        values.push_back(p->rank);
        values.push_back(p->score);
        values.push_back(p->scoreGain);
    }
    for (int a = 0; a < techAreas; ++a) {
        values.push_back(reader->techLevel[a]);
        values.push_back(reader->techPoints[a]);
        values.push_back(reader->prevTechLevel[a]);
        values.push_back(reader->prevTechPoints[a]);
    }
    for (int n = 0; n < gameBase.nplayers && n < maxPlayers; ++n)
        values.push_back(gameBase.anonymousScores[n]);
    for (const auto& d : reader->planetData) {
        // A planet without a record adds nothing, so a list with one planet fewer gives a vector
        // shorter by planetFieldCount.
        if (!d) continue;
        for (int i = 0; i < planetFieldCount; ++i) values.push_back(getPlanetField(*d, i));
    }
    return values;
}

}  // namespace

std::vector<int32_t> readBack(const std::string& stem, ListReader reader)
{
    resetGameModel();
    optVerbose = 0;
    optQuiet = 1;
    EXPECT_EQ(readGameBase(stem, gameBase), fsOk) << stem;
    std::vector<int32_t> values;
    // Players count from 1. An ownPlayer of 0 wraps to a huge index, fails the range test below
    // and gives an empty vector.
    const size_t owner = static_cast<size_t>(gameBase.ownPlayer - 1);
    if (owner < gameBase.players.size()) {
        Player* p = gameBase.players[owner].get();
        EXPECT_EQ(reader(p, stem), fsOk) << stem;
        // The values are copied out before the reset, since p points into gameBase.
        values = modelValues(p);
    }
    resetGameModel();
    return values;
}

}  // namespace listconvtest
