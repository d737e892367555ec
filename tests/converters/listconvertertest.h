// What the list converter's tests share: the bytes and lines of the lists' records, a build's main
// run as a fresh process would run it, the sample's files, and the game model a list leaves when
// the suite's readers read it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "eventlist.h"
#include "gamemodel.h"
#include "listconverter.h"
#include "testsupport.h"
#include "turnlists.h"

namespace listconvtest {

// The binary event list of the records (turnlists.h).
using vxtest::eventBytes;

// A planet record of that number and place, its other fields zero (forts too).
PlanetData planetAt(int number, int x, int y);
// The 66 bytes of a binary planet record, and the text line of a planet record.
std::string planetBytes(const PlanetData& planet);
std::string planetText(const PlanetData& planet);

// What a conversion of two open streams gives for an input: its status and its output.
struct Converted {
    FileStatus status;
    std::string output;
};
Converted convertBytes(const std::string& input,
                       const std::function<FileStatus(FILE* input, FILE* output)>& convert);

size_t lineCount(const std::string& text);

// The file `name` of the sample game in examples/.
std::string sampleFile(const std::string& name);

// Runs a build's main on the arguments (after the program name) with the game model at its
// start values, and gives its exit code.
int callMain(ListBuildId build, const std::vector<std::string>& args);

// The same, with what it wrote to standard error.
struct MainRun {
    int exitCode;
    std::string err;
};
MainRun runMain(ListBuildId build, const std::vector<std::string>& args);

// The game model after reading the stem's game base and one of its lists with a reader of the
// suite, for the game base's owner: the star date, the players' scores, the owner's tech values
// and own-planet count, the anonymous scores and every field of the owner's planet records.
// Two lists that read to equal values are the same list to every program of the suite.
using ListReader = FileStatus (*)(Player*, const std::string&);
std::vector<int32_t> readBack(const std::string& stem, ListReader reader);

// A scratch directory that is the current directory while the test runs, with the game model
// reset before and after.
class ConverterDirectory : public ::testing::Test {
protected:
    void SetUp() override { resetGameModel(); }
    void TearDown() override { resetGameModel(); }

    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
};

}  // namespace listconvtest
