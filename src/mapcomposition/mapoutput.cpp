/*
 * Names a map's output and writes it, either straight to standard output or through replaceFile.
 */
#include "mapoutput.h"

std::string mapOutputName(const std::string& outName, const char* extension)
{
    const std::string suffix = extension;
    // The size test must come first: for a name shorter than the extension the unsigned
    // subtraction would wrap around.
    if (outName.size() >= suffix.size() &&
        outName.compare(outName.size() - suffix.size(), suffix.size(), suffix) == 0)
        return outName;
    return outName + suffix;
}

std::string mapOutputFile(const std::string& outName, const Player* home, const char* extension)
{
    if (outName == "-") return (home ? home->fileBase : std::string()) + extension;
    return mapOutputName(outName, extension);
}

FileStatus writeMapOutput(const std::string& outName, const std::string& fileName,
                          const FileWriter& write)
{
    if (outName != "-") return replaceFile(fileName, write, optVerbose ? "writing %s\n" : nullptr);
    if (optVerbose) std::fprintf(stderr, "writing %s\n", fileName.c_str());
    FileStatus written = write(stdout);
    FileStatus finished = finishStream(stdout, false);
    // A failed render outranks a failed flush, but the stream is finished either way.
    return written != fsOk ? written : finished;
}
