// The end-to-end runner: runs one built program on one case and compares what it did with what
// the case expects.
//
//   vx_e2e_runner [--render] PROGRAM CASE_DIR SCRATCH_DIR
//
// A case directory holds:
//   args             the command line after the program name, one argument per line
//   input/           the files the program starts with (copied, symbolic links kept as links)
//   stdout-device    optional: a path that standard output is opened on instead of a capture
//                    file (/dev/full to make writing fail)
//   stdin            optional: what the program reads on standard input (else /dev/null), for
//                    a dialogue
//   file-size-limit  optional: the largest file in bytes the program may write, set as a shell's
//                    `ulimit -f` sets it, with the signal SIGXFSZ at its default: a program that
//                    does not ignore the signal is ended by it (exit code 128 + 25)
//   cwd              optional: the directory below the copied input that the program runs in,
//                    for runs that read files of a parent directory
//   expected/exitcode, expected/stdout, expected/stderr
//                    the exit code and the exact output (a missing stdout or stderr file means
//                    no output)
//   expected/files/  every file the program must leave in the copied input (its working
//                    directory, or the directory above that cwd names), compared byte for byte;
//                    other files there are not looked at
//   expected/listing optional: every path in the copied input after the run, one per line in
//                    sorted order (directories too), so that a case sees that no stray file, a
//                    scratch file of a failed write say, was left behind
//
// The case is copied into SCRATCH_DIR/work, which is emptied first, and the program runs there.
// The only text masked before comparing is the calendar text of a "%%CreationDate: " line of a
// PostScript page, which changes from run to run; everything else must match exactly.
//
// With --render the runner compares nothing: it runs the case and renders every PostScript page
// the run produced (each .ps file in the working directory, and standard output when it is a
// page) with Ghostscript, failing on any PostScript error. When gs is missing it reports the case
// as skipped (exit code 77) unless VX_REQUIRE_GHOSTSCRIPT=1 asks for the rendering.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ghostscript.h"
#include "testsupport.h"

namespace fs = std::filesystem;
using vxtest::maskCreationDate;

namespace {

constexpr int skipCode = 77;

bool readFile(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

std::string readFileOrEmpty(const fs::path& path)
{
    std::string text;
    readFile(path, text);
    return text;
}

// The first line of a file without its line end ("" when there is no such file).
std::string firstLine(const fs::path& path)
{
    std::string text = readFileOrEmpty(path);
    const size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

std::vector<std::string> readArguments(const fs::path& path)
{
    std::vector<std::string> args;
    std::string text = readFileOrEmpty(path);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        args.push_back(line);
    }
    return args;
}

// Reports the first line where two texts differ.
bool sameText(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected == actual) return true;
    std::istringstream e(expected), a(actual);
    std::string el, al;
    int line = 1;
    while (true) {
        const bool he = static_cast<bool>(std::getline(e, el));
        const bool ha = static_cast<bool>(std::getline(a, al));
        if (!he && !ha) break;
        if (!he || !ha || el != al) {
            std::cerr << what << " differs at line " << line
                      << ":\n  expected: " << (he ? el : "<end>")
                      << "\n  actual:   " << (ha ? al : "<end>") << "\n";
            break;
        }
        ++line;
    }
    if (e.eof() && a.eof())
        std::cerr << what << " differs in its last line end (expected " << expected.size()
                  << " bytes, got " << actual.size() << ")\n";
    return false;
}

// Runs the program in `dir` and returns its exit code, or -1 when it did not end normally.
struct RunSettings {
    fs::path dir;
    std::string outPath;
    std::string errPath;
    std::string inPath = "/dev/null";
    long long fileSizeLimit = -1;
};

int runProgram(const std::string& program, const std::vector<std::string>& args,
               const RunSettings& run)
{
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int out = open(run.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(run.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open(run.inPath.c_str(), O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(run.dir.c_str()) != 0)
            _exit(126);
        if (run.fileSizeLimit >= 0)
            vxtest::limitFileSize(static_cast<uint64_t>(run.fileSizeLimit),
                                  vxtest::FileSizeSignal::asTheShellLeavesIt);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool prepare(const fs::path& caseDir, const fs::path& scratch, fs::path& work)
{
    std::error_code error;
    fs::remove_all(scratch, error);
    work = scratch / "work";
    fs::create_directories(work, error);
    if (error) {
        std::cerr << "cannot create " << work << ": " << error.message() << "\n";
        return false;
    }
    if (fs::exists(caseDir / "input", error)) {
        fs::copy(caseDir / "input", work,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (error) {
            std::cerr << "cannot copy the input of " << caseDir << ": " << error.message() << "\n";
            return false;
        }
    }
    return true;
}

int compareCase(const fs::path& caseDir, const fs::path& work, int exitCode, const std::string& out,
                const std::string& err)
{
    bool ok = true;
    const fs::path expected = caseDir / "expected";
    std::string code;
    if (!readFile(expected / "exitcode", code)) {
        std::cerr << "the case has no expected/exitcode\n";
        return 1;
    }
    const int expectedCode = static_cast<int>(std::strtol(code.c_str(), nullptr, 10));
    if (expectedCode != exitCode) {
        std::cerr << "exit code: expected " << expectedCode << ", got " << exitCode << "\n";
        ok = false;
    }
    std::error_code ignored;
    if (!fs::exists(caseDir / "stdout-device", ignored))
        ok &= sameText("standard output", maskCreationDate(readFileOrEmpty(expected / "stdout")),
                       maskCreationDate(out));
    ok &= sameText("standard error", readFileOrEmpty(expected / "stderr"), err);

    std::string listing;
    if (readFile(expected / "listing", listing)) {
        std::vector<std::string> paths;
        std::error_code walk;
        for (fs::recursive_directory_iterator it(work, walk), end; !walk && it != end;
             it.increment(walk))
            paths.push_back(it->path().lexically_relative(work).string());
        std::sort(paths.begin(), paths.end());
        ok &= sameText("the listing of the files", listing, vxtest::joinLines(paths));
    }

    const fs::path files = expected / "files";
    std::error_code error;
    if (fs::is_directory(files, error)) {
        for (fs::recursive_directory_iterator it(files, error), end; !error && it != end;
             it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            const fs::path relative = it->path().lexically_relative(files);
            const auto& entry = *it;
            std::string actual;
            if (!readFile(work / relative, actual)) {
                std::cerr << relative.string() << " was not written\n";
                ok = false;
                continue;
            }
            ok &= sameText(relative.string(), maskCreationDate(readFileOrEmpty(entry.path())),
                           maskCreationDate(actual));
        }
    }
    return ok ? 0 : 1;
}

int renderCase(const fs::path& work, const fs::path& scratch, const std::string& out)
{
    std::vector<fs::path> pages;
    std::error_code error;
    for (fs::recursive_directory_iterator it(work, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".ps")
            pages.push_back(it->path());
    if (out.rfind("%!PS", 0) == 0) {
        const fs::path page = scratch / "stdout.ps";
        std::ofstream(page, std::ios::binary) << out;
        pages.push_back(page);
    }
    if (pages.empty()) {
        std::cerr << "the run produced no PostScript page\n";
        return 1;
    }
    if (!ghostscriptAvailable()) {
        if (ghostscriptRequired()) {
            std::cerr << "VX_REQUIRE_GHOSTSCRIPT=1 but " << ghostscriptMissingNote << "\n";
            return 1;
        }
        std::cout << "SKIPPED: " << ghostscriptMissingNote << "\n";
        return skipCode;
    }
    bool ok = true;
    for (const fs::path& page : pages) {
        const GhostscriptResult result = renderWithGhostscript(page.string());
        if (!result.rendered) {
            std::cerr << page.filename().string() << ": gs exit code " << result.exitCode << "\n"
                      << result.output;
            ok = false;
        } else {
            std::cout << "rendered " << page.filename().string() << "\n";
        }
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool render = argc > 1 && std::string(argv[1]) == "--render";
    if (render) ++first;
    if (argc - first != 3) {
        std::cerr << "usage: vx_e2e_runner [--render] PROGRAM CASE_DIR SCRATCH_DIR\n";
        return 2;
    }
    std::error_code error;
    const std::string program = fs::absolute(argv[first], error).string();
    const fs::path caseDir = fs::absolute(argv[first + 1], error);
    const fs::path scratch = fs::absolute(argv[first + 2], error);
    if (error) {
        std::cerr << "cannot resolve the paths: " << error.message() << "\n";
        return 2;
    }

    fs::path work;
    if (!prepare(caseDir, scratch, work)) return 1;
    RunSettings run;
    run.dir = work;
    run.outPath = (scratch / "stdout").string();
    run.errPath = (scratch / "stderr").string();
    const std::string device = firstLine(caseDir / "stdout-device");
    if (!device.empty()) run.outPath = device;
    if (fs::exists(caseDir / "stdin", error)) run.inPath = (caseDir / "stdin").string();
    const std::string limit = firstLine(caseDir / "file-size-limit");
    if (!limit.empty()) run.fileSizeLimit = std::strtoll(limit.c_str(), nullptr, 10);
    const std::string cwd = firstLine(caseDir / "cwd");
    if (!cwd.empty()) run.dir = work / cwd;
    const int exitCode = runProgram(program, readArguments(caseDir / "args"), run);
    const std::string out = device.empty() ? readFileOrEmpty(run.outPath) : std::string();
    const std::string err = readFileOrEmpty(run.errPath);

    if (render) return renderCase(work, scratch, out);
    const int result = compareCase(caseDir, work, exitCode, out, err);
    if (result != 0) {
        std::cerr << "(the run is kept in " << scratch.string() << ")\n";
    }
    return result;
}
