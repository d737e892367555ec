// vxbench: the suite's benchmark. Makes a full-size game with the generator (50 players, 32767
// planets, a universe of 255, every player seeing every planet; once with every list in text
// form and once in binary form), runs each program of the suite on it several times and prints,
// for each, its median time beside two floors measured in the same run: the time of reading its
// input files whole, and the time of the yardstick (vxyardstick: reads the same files, parses
// every number in them and writes an output of the same size). It also prints each program's
// peak memory beside the size of its input.
//
// Given a second directory of programs (an earlier build), it runs both side by side, the runs
// alternating, and prints both times; and it compares every output of the two builds byte for
// byte (the creation date of a page masked) on the sample game and on both full-size games, with
// several option sets of the map programs. A difference fails the run (exit code 1), and so does
// a program that fails. Nothing is asserted about time.
//
//   vxbench [-n runs] [-small] [-w workdir] BIN_DIR [EARLIER_BIN_DIR]
//
// -small makes a small game (4 players, 300 planets) for a quick check, as CI runs it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Settings {
    int runs = 5;
    bool small = false;
    fs::path work;
    fs::path bin;
    fs::path earlier;
    fs::path examples;
};

// One program run of a case.
struct Case {
    std::string name;     // shown in the table
    std::string program;  // the executable's name
    std::string game;     // "text", "binary" or "sample"
    std::vector<std::string> args;
    std::string input;                // standard input, "" for /dev/null
    std::vector<std::string> inputs;  // the files it reads, relative to the game
    bool timed = true;                // false: only compared between the builds
    int exitCode = 0;                 // the exit code the run ends with
};

struct Measure {
    bool ran = false;
    int exitCode = -1;
    double seconds = 0.0;
    long peakKb = 0;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a program in `dir` with its standard output and error in files of `dir`'s parent.
Measure runProgram(const fs::path& program, const std::vector<std::string>& args,
                   const fs::path& dir, const std::string& input)
{
    Measure m;
    const fs::path inPath = dir.parent_path() / (dir.filename().string() + ".stdin");
    writeFile(inPath, input);
    const std::string outPath =
        (dir.parent_path() / (dir.filename().string() + ".stdout")).string();
    const std::string errPath =
        (dir.parent_path() / (dir.filename().string() + ".stderr")).string();
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return m;
    if (child == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(dir.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child) return m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.ran = true;
    m.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m.peakKb = usage.ru_maxrss;
    return m;
}

// A fresh copy of a game to run in. Copied, not linked: a program that writes a file in place
// must not change the game the next run starts from.
void prepareRun(const fs::path& game, const fs::path& dir)
{
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(game))
        fs::copy_file(entry.path(), dir / entry.path().filename());
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The files a run added or changed, by name, with their bytes.
std::map<std::string, std::string> outputsOf(const fs::path& game, const fs::path& dir)
{
    std::map<std::string, std::string> outputs;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const fs::path original = game / name;
        std::error_code ec;
        if (fs::exists(original, ec) && fs::equivalent(original, entry.path(), ec)) continue;
        std::string bytes = readFile(entry.path());
        if (fs::exists(original, ec) && bytes == readFile(original)) continue;
        outputs[name] = std::move(bytes);
    }
    outputs["(stdout)"] = readFile(dir.parent_path() / (dir.filename().string() + ".stdout"));
    outputs["(stderr)"] = readFile(dir.parent_path() / (dir.filename().string() + ".stderr"));
    return outputs;
}

std::string maskCreationDate(const std::string& page)
{
    const std::string key = "\n%%CreationDate: ";
    const size_t at = page.find(key);
    if (at == std::string::npos) return page;
    const size_t end = page.find('\n', at + 1);
    return page.substr(0, at) + key + "<masked>" +
           (end == std::string::npos ? "" : page.substr(end));
}

// The stems of a game's players: the owner (the stem of its game base) first.
std::vector<std::string> stemsOf(const fs::path& game, std::string& owner)
{
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(game)) {
        if (entry.path().extension() == ".vxk") owner = entry.path().stem().string();
        if (entry.path().extension() == ".map") stems.push_back(entry.path().stem().string());
    }
    std::sort(stems.begin(), stems.end());
    stems.erase(std::remove(stems.begin(), stems.end(), owner), stems.end());
    stems.insert(stems.begin(), owner);
    return stems;
}

// The files of the stems with the given extensions that the game holds.
std::vector<std::string> filesOf(const fs::path& game, const std::vector<std::string>& stems,
                                 const std::vector<std::string>& extensions)
{
    std::vector<std::string> files;
    for (const std::string& stem : stems)
        for (const std::string& ext : extensions)
            if (fs::exists(game / (stem + ext))) files.push_back(stem + ext);
    return files;
}

std::vector<Case> casesOf(const Settings& s, const std::map<std::string, fs::path>& games)
{
    std::vector<Case> cases;
    std::string owner;
    const std::vector<std::string> all = stemsOf(games.at("text"), owner);
    const std::vector<std::string> own = {owner};
    const std::vector<std::string> mapFiles = {".vxk", ".map", ".vln", ".vlb", ".pln",
                                               ".plb", ".nas", ".bas", ".mps"};
    std::vector<std::string> allArgs = {"-m", "-r", "-c", "8"};
    allArgs.insert(allArgs.end(), all.begin(), all.end());
    const std::vector<std::string> ownArgs = {"-m", "-r", "-c", "8", owner};
    for (const char* program : {"VXCHART", "VXSKETCH"}) {
        cases.push_back({std::string(program) + " -m -r -c 8, all players", program, "text",
                         allArgs, "", filesOf(games.at("text"), all, mapFiles)});
        cases.push_back({std::string(program) + " -m -r -c 8, owner", program, "text", ownArgs, "",
                         filesOf(games.at("text"), own, mapFiles)});
    }
    cases.push_back({"vxinfo", "vxinfo", "text", own, "",
                     filesOf(games.at("text"), own, {".vxk", ".nas", ".pln", ".vln"})});
    {
        std::vector<std::string> inputs = {owner + ".vxk"};
        for (const std::string& stem : all) inputs.push_back(stem + ".map");
        cases.push_back({"vxbuild, all maps", "vxbuild", "text", own, "", inputs});
    }
    struct Conversion {
        const char* program;
        const char* game;
        std::vector<std::string> reads;
    } conversions[] = {
        {"vln2vlb", "text", {".vxk", ".nas", ".vln"}},
        {"vlb2vln", "binary", {".vxk", ".bas", ".vlb"}},
        {"pln2plb", "text", {".vxk", ".nas", ".pln"}},
        {"plb2pln", "binary", {".vxk", ".bas", ".plb"}},
        {"nas2bas", "text", {".vxk", ".nas"}},
        {"bas2nas", "binary", {".vxk", ".bas"}},
        {"fln2flb", "text", {".vxk", ".fln"}},
        {"flb2fln", "binary", {".vxk", ".flb"}},
    };
    for (const Conversion& c : conversions) {
        std::vector<std::string> inputs = filesOf(games.at(c.game), own, c.reads);
        if (inputs.size() < c.reads.size()) continue;  // the game holds no such list
        cases.push_back({c.program, c.program, c.game, own, "", inputs});
    }
    // doc2vln reads the tech record of whichever player has one.
    for (const auto& entry : fs::directory_iterator(games.at("text")))
        if (entry.path().extension() == ".doc")
            cases.push_back({"doc2vln",
                             "doc2vln",
                             "text",
                             {entry.path().filename().string()},
                             "",
                             {entry.path().filename().string()}});
    cases.push_back({"Kalvoren", "Kalvoren", "text", own, "5\n3\nj\nforecast.txt\n\n",
                     filesOf(games.at("text"), own, {".vxk", ".nas"})});

    // Option sets of the map programs, compared between the builds only.
    const std::vector<std::vector<std::string>> optionSets = {
        {"-m", "-r", "-c", "8", "-lk", "10", "10", "30", "10", "30", "30"},
        {"-n", "-S"},
        {"-z", "-g", "-r"},
        {"-x", "-l", "-lp", "1", "2", "3"},
        {"-zp", "5", "30", "8", "35", "-r", "-m"},
        {"-M", "-t", "7", "9"},
    };
    for (const auto& [gameName, game] : games) {
        std::string gameOwner;
        const std::vector<std::string> stems = stemsOf(game, gameOwner);
        for (const char* program : {"VXCHART", "VXSKETCH"}) {
            for (const auto& options : optionSets) {
                std::vector<std::string> args = options;
                args.insert(args.end(), stems.begin(), stems.end());
                std::string name = std::string(program) + " on " + gameName + ":";
                for (const std::string& o : options) name += " " + o;
                cases.push_back({name, program, gameName, args, "", {}, false});
            }
        }
        if (gameName == "sample") {
            // Only the owner has a game base in the sample: the other stems fail, and so the run.
            cases.push_back({"vxinfo on sample", "vxinfo", gameName, stems, "", {}, false, 1});
            cases.push_back({"vxbuild on sample", "vxbuild", gameName, {gameOwner}, "", {}, false});
        }
    }
    (void)s;
    return cases;
}

double readFloor(const fs::path& game, const std::vector<std::string>& inputs)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> buffer(1 << 20);
    for (const std::string& name : inputs) {
        FILE* in = std::fopen((game / name).string().c_str(), "rb");
        if (!in) continue;
        while (std::fread(buffer.data(), 1, buffer.size(), in) == buffer.size()) {
        }
        std::fclose(in);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long long sizeOf(const fs::path& game, const std::vector<std::string>& inputs)
{
    long long size = 0;
    for (const std::string& name : inputs)
        size += static_cast<long long>(fs::file_size(game / name));
    return size;
}

bool makeGame(const Settings& s, const fs::path& dir, const std::string& forms)
{
    fs::remove_all(dir);
    std::vector<std::string> args = {"-o", dir.string(), "-s", "7", "-l", forms};
    if (s.small) {
        for (const char* a : {"-p", "4", "-n", "300", "-u", "40", "-r", "20"}) args.push_back(a);
    } else {
        for (const char* a : {"-p", "50", "-n", "32767", "-u", "255", "-r", "127"})
            args.push_back(a);
    }
    const fs::path scratch = s.work / "generator";
    fs::create_directories(scratch);
    Measure m = runProgram(s.bin / "vxmkgame", args, scratch, "");
    if (m.exitCode != 0) {
        std::fprintf(stderr, "vxbench: vxmkgame failed:\n%s",
                     readFile(s.work / "generator.stderr").c_str());
        return false;
    }
    fs::remove(dir / "README.md");
    return true;
}

// The map-info files a first map run leaves, so that every timed run reads them as a player's
// second turn would.
void warmUp(const Settings& s, const fs::path& game)
{
    std::string owner;
    std::vector<std::string> stems = stemsOf(game, owner);
    const fs::path dir = s.work / "warm-up";
    prepareRun(game, dir);
    runProgram(s.bin / "VXCHART", stems, dir, "");
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".mps")
            fs::copy_file(entry.path(), game / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
}

// Keeps the two run directories of a difference for a look, and says where.
std::string keepRuns(const Settings& s)
{
    static int kept = 0;
    const fs::path to = s.work / ("differs-" + std::to_string(++kept));
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* run : {"run", "run-earlier"}) {
        fs::copy(s.work / run, to / run, fs::copy_options::recursive);
        for (const char* stream : {".stdout", ".stderr"})
            fs::copy_file(s.work / (std::string(run) + stream), to / (std::string(run) + stream),
                          fs::copy_options::overwrite_existing);
    }
    return to.string();
}

void usage()
{
    std::fputs("Usage: vxbench [-n runs] [-small] [-w workdir] BIN_DIR [EARLIER_BIN_DIR]\n",
               stderr);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv)
{
    Settings s;
    s.work = fs::temp_directory_path() / "vxbench";
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-n" && i + 1 < argc) {
            s.runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "-small") {
            s.small = true;
        } else if (a == "-w" && i + 1 < argc) {
            s.work = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            usage();
        } else {
            dirs.push_back(a);
        }
    }
    if (dirs.empty() || dirs.size() > 2) usage();
    s.bin = fs::absolute(dirs[0]);
    if (dirs.size() == 2) s.earlier = fs::absolute(dirs[1]);
    s.examples = fs::path(VX_EXAMPLES_DIR);
    fs::create_directories(s.work);
    s.work = fs::absolute(s.work);

    std::map<std::string, fs::path> games = {{"text", s.work / "game-text"},
                                             {"binary", s.work / "game-binary"},
                                             {"sample", s.work / "game-sample"}};
    if (!makeGame(s, games["text"], "text") || !makeGame(s, games["binary"], "binary")) return 1;
    // The generator writes the fleet list in text form only: the binary game gets its binary form.
    if (fs::exists(s.bin / "fln2flb")) {
        std::string owner;
        stemsOf(games["binary"], owner);
        if (runProgram(s.bin / "fln2flb", {owner}, games["binary"], "").exitCode == 0)
            fs::remove(games["binary"] / (owner + ".fln"));
    }
    fs::remove_all(games["sample"]);
    fs::copy(s.examples, games["sample"]);
    fs::remove(games["sample"] / "README.md");
    for (const auto& [name, game] : games) warmUp(s, game);

    bool failed = false;
    const std::vector<Case> cases = casesOf(s, games);
    std::printf("%-36s %9s %9s %9s %7s %9s %7s %9s %9s\n", "program", "median s",
                s.earlier.empty() ? "" : "earlier s", "read s", "x read", "yardst. s", "x yard",
                "peak MB", "input MB");
    for (const Case& c : cases) {
        const fs::path program = s.bin / c.program;
        if (!fs::exists(program)) continue;
        const bool compare = !s.earlier.empty() && fs::exists(s.earlier / c.program);
        if (!c.timed && !compare) continue;
        const fs::path game = games.at(c.game);
        const fs::path dir = s.work / "run";
        const fs::path earlierDir = s.work / "run-earlier";
        std::vector<double> times, earlierTimes;
        long peak = 0;
        long long outputSize = 0;
        const int runs = c.timed ? s.runs : 1;
        for (int r = 0; r < runs; ++r) {
            if (compare) {
                prepareRun(game, earlierDir);
                Measure e = runProgram(s.earlier / c.program, c.args, earlierDir, c.input);
                earlierTimes.push_back(e.seconds);
            }
            prepareRun(game, dir);
            Measure m = runProgram(program, c.args, dir, c.input);
            times.push_back(m.seconds);
            peak = std::max(peak, m.peakKb);
            if (m.exitCode != c.exitCode) {
                std::printf("%s: exit code %d\n%s", c.name.c_str(), m.exitCode,
                            readFile(s.work / "run.stderr").c_str());
                failed = true;
                break;
            }
            if (r == 0) {
                const auto outputs = outputsOf(game, dir);
                for (const auto& [name, bytes] : outputs)
                    if (name != "(stderr)") outputSize += static_cast<long long>(bytes.size());
                if (compare) {
                    const auto before = outputsOf(game, earlierDir);
                    for (const auto& [name, bytes] : outputs) {
                        auto found = before.find(name);
                        if (found == before.end() ||
                            maskCreationDate(found->second) != maskCreationDate(bytes)) {
                            std::printf(
                                "%s: %s differs from the earlier build's (both kept "
                                "in %s)\n",
                                c.name.c_str(), name.c_str(), keepRuns(s).c_str());
                            failed = true;
                        }
                    }
                    for (const auto& [name, bytes] : before)
                        if (!outputs.count(name)) {
                            std::printf("%s: %s is no longer written\n", c.name.c_str(),
                                        name.c_str());
                            failed = true;
                        }
                }
            }
        }
        if (!c.timed) continue;
        std::vector<double> reads, yards;
        std::vector<std::string> yardArgs = {(s.work / "yardstick.out").string(),
                                             std::to_string(outputSize)};
        for (const std::string& name : c.inputs) yardArgs.push_back((game / name).string());
        for (int r = 0; r < runs; ++r) {
            reads.push_back(readFloor(game, c.inputs));
            yards.push_back(
                runProgram(s.bin / "vxyardstick", yardArgs, s.work / "generator", "").seconds);
        }
        const double t = median(times), read = median(reads), yard = median(yards);
        char earlier[32] = "";
        if (compare) std::snprintf(earlier, sizeof earlier, "%.3f", median(earlierTimes));
        std::printf("%-36s %9.3f %9s %9.3f %7.1f %9.3f %7.1f %9.1f %9.1f\n", c.name.c_str(), t,
                    earlier, read, read > 0 ? t / read : 0.0, yard, yard > 0 ? t / yard : 0.0,
                    peak / 1024.0, sizeOf(game, c.inputs) / 1048576.0);
        std::fflush(stdout);
    }
    if (!s.earlier.empty())
        std::printf(failed ? "outputs differ or a program failed\n"
                           : "every output of both builds is the same\n");
    return failed ? 1 : 0;
}
