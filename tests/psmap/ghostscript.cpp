#include "ghostscript.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "testsupport.h"

const char* const ghostscriptCommand = "gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage";
const char* const ghostscriptMissingNote =
    "ghostscript (gs) not found, so the page was not rendered; "
    "install it with: apt-get install ghostscript";

namespace {

// The text in single quotes for the shell, a quote inside closed, escaped and reopened.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs a shell command, collects its output and returns its exit code (-1 when it could not be
// started or did not end normally).
int runCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    output = vxtest::readRest(pipe);
    const int status = pclose(pipe);
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

bool ghostscriptAvailable()
{
    std::string output;
    return runCommand("gs --version 2>&1", output) == 0;
}

bool ghostscriptRequired()
{
    const char* value = std::getenv("VX_REQUIRE_GHOSTSCRIPT");
    return value && std::strcmp(value, "1") == 0;
}

GhostscriptResult renderWithGhostscript(const std::string& path)
{
    GhostscriptResult result;
    result.exitCode = runCommand(
        std::string(ghostscriptCommand) + " " + shellQuoted(path) + " 2>&1", result.output);
    result.rendered = result.exitCode == 0 && result.output.find("Error:") == std::string::npos;
    return result;
}
