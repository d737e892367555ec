// Kalvoren's whole run on any answers: the sample owner's game base and base list in a scratch
// directory, the input as everything typed on the console. Every question must come to an end
// with the input, whatever it holds (a question asked again and again would hang the target,
// which the fuzzer's time limit reports), and the run must leave no file open and no player held
// after a forecast.
//
// The sample's files lie in the subdirectory game/ of a scratch directory, the run's working
// directory, and the stem is game/mira_bel. A '/' of the input is read as '_', so that every file
// name answered names a file of the working directory itself (emptied before each run), never one
// elsewhere and never the sample's files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "extensions.h"
#include "forecast.h"
#include "fuzzsupport.h"
#include "gamemodel.h"
#include "kalvoren.h"

namespace {

namespace fs = std::filesystem;

std::string scratch;

void removeScratch()
{
    std::error_code ec;
    if (!scratch.empty()) fs::remove_all(scratch, ec);
}

constexpr const char* gameDir = "game";

// The working directory with nothing but the game directory.
void clearOutputs()
{
    std::error_code ec;
    for (fs::directory_iterator it(scratch, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == gameDir) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

void writeSampleFile(const std::string& name)
{
    const std::string& bytes = sampleFile(name);
    const std::string path = scratch + "/" + gameDir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
        std::fclose(f) != 0) {
        std::fprintf(stderr, "fuzz target: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vx_fuzz_forecast_XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()) || chdir(name.data()) != 0) {
        std::fprintf(stderr, "fuzz target: cannot make a scratch directory\n");
        std::exit(1);
    }
    scratch = name.data();
    std::atexit(removeScratch);
    std::error_code ec;
    fs::create_directory(scratch + "/" + gameDir, ec);
    writeSampleFile(std::string(sampleOwnerStem) + extGameBase);
    writeSampleFile(std::string(sampleOwnerStem) + extBasesText);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clearOutputs();
    std::string answers(reinterpret_cast<const char*>(data), size);
    for (char& c : answers)
        if (c == '/') c = '_';
    MemoryStream in(answers);
    FILE* out = std::fopen("/dev/null", "w");
    if (!out) broken("cannot open /dev/null");

    resetGameModel();
    resetForecast();
    std::string program = "Kalvoren", stem = std::string(gameDir) + "/" + sampleOwnerStem;
    char* argv[] = {program.data(), stem.data(), nullptr};
    const int code = forecastMain(2, argv, Console{in.get(), out});
    std::fclose(out);

    if (code != 0 && code != 1) broken("an exit code other than 0 and 1");
    if (forecastFile) broken("the forecast file is left open");
    if (code == 0 && !gameBase.players.empty()) broken("the players are held after a forecast");
    resetGameModel();
    resetForecast();
    return 0;
}
