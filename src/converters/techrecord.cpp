#include "techrecord.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <system_error>

#include "extensions.h"

namespace fs = std::filesystem;

namespace {

// The suite's limit of a file name, stem and extension.
constexpr size_t docMaxFileName = 511;
// A line of at most 2047 characters with its line feed, and the terminator.
constexpr int docLineBuffer = 2048;

struct StreamCloser {
    void operator()(FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

bool fileName(const std::string& fileBase, const char* extension, std::string& name)
{
    name = fileBase + extension;
    return name.size() <= docMaxFileName;
}

// The error indicator, the flush and the close of a written stream, each checked.
FileStatus finishWritten(Stream& stream)
{
    FILE* raw = stream.release();
    bool failed = std::ferror(raw) != 0;
    if (std::fflush(raw) != 0) failed = true;
    if (std::fclose(raw) != 0) failed = true;
    return failed ? fsWriteError : fsOk;
}

// A new file of a unique short name (".vx" and eight letters and digits) in `dir`, never one
// that exists: mode "wx" fails rather than open it.
Stream createScratch(const fs::path& dir, fs::path& scratch)
{
    static std::mt19937 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string leaf = ".vx";
        for (int i = 0; i < 8; ++i) leaf.push_back(letters[random() % (sizeof letters - 1)]);
        scratch = dir.empty() ? fs::path(leaf) : dir / leaf;
        errno = 0;
        if (FILE* stream = std::fopen(scratch.string().c_str(), "wx")) return Stream(stream);
        if (errno != EEXIST) break;
    }
    scratch.clear();
    return nullptr;
}

// Writes `target` whole or not at all (writeTechEvents gives the contract): doc2vln links no
// file layer of the suite, so it keeps this small one of its own.
FileStatus replaceWhole(const std::string& target, const std::function<FileStatus(FILE*)>& write)
{
    fs::path path(target);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec && !resolved.empty()) path = resolved;
    }
    const fs::file_status status = fs::status(path, ec);
    const bool exists = !ec && fs::exists(status);
    if (exists && fs::is_directory(status)) return fsCannotCreate;
    if (exists && !fs::is_regular_file(status)) {
        Stream direct(std::fopen(path.string().c_str(), "w"));
        if (!direct) return fsCannotCreate;
        const FileStatus written = write(direct.get());
        const FileStatus finished = finishWritten(direct);
        return written != fsOk ? written : finished;
    }

    fs::path scratch;
    Stream stream = createScratch(path.parent_path(), scratch);
    if (!stream) return fsCannotCreate;
    if (exists) fs::permissions(scratch, status.permissions(), ec);
    const FileStatus written = write(stream.get());
    const FileStatus finished = finishWritten(stream);
    FileStatus result = written != fsOk ? written : finished;
    if (result == fsOk && std::rename(scratch.string().c_str(), path.string().c_str()) != 0)
        result = fsCannotCreate;
    if (result != fsOk) fs::remove(scratch, ec);
    return result;
}

}  // namespace

void cutAtFirstDot(std::string& argument)
{
    const size_t dot = argument.find('.');
    if (dot != std::string::npos) argument.erase(dot);
}

FileStatus parseDocFile(FILE* stream, int16_t (&levels)[docTechAreas], int16_t& date)
{
    char line[docLineBuffer];
    for (int header = 0; header < 2; ++header)
        if (!std::fgets(line, docLineBuffer, stream)) return fsFormatError;
    for (int16_t& level : levels) level = 0;
    date = 0;
    while (std::fgets(line, docLineBuffer, stream)) {
        int lineDate = 0, a = 0, b = 0, c = 0;
        long points = 0;
        int read[docTechAreas] = {};
        if (std::sscanf(line, "%4d %ld %d %d %d  %1d %1d %1d %1d %1d %1d %1d", &lineDate, &points,
                        &a, &b, &c, &read[0], &read[1], &read[2], &read[3], &read[4], &read[5],
                        &read[6]) != 12)
            return fsFormatError;
        date = static_cast<int16_t>(lineDate);
        for (int k = 0; k < docTechAreas; ++k)
            if (read[k] > levels[k]) levels[k] = static_cast<int16_t>(read[k]);
    }
    return fsOk;
}

FileStatus readDocFile(const std::string& fileBase, int16_t (&levels)[docTechAreas], int16_t& date)
{
    std::string name;
    if (!fileName(fileBase, extTechRecord, name)) return fsCannotOpen;
    Stream stream(std::fopen(name.c_str(), "r"));
    if (!stream) return fsCannotOpen;
    return parseDocFile(stream.get(), levels, date);
}

FileStatus writeTechEventLines(FILE* stream, const int16_t (&levels)[docTechAreas], int16_t date)
{
    if (std::fprintf(stream, "0 %d 0 0\n", date) < 0) return fsWriteError;
    for (int k = 0; k < docTechAreas; ++k) {
        const int level = levels[k];
        const int row = level < 0 ? 0 : level >= docTechLevels ? docTechLevels - 1 : level;
        if (std::fprintf(stream, "101 %d %d %d\n", k, techPointsByLevel[row], level) < 0)
            return fsWriteError;
    }
    return fsOk;
}

FileStatus writeTechEvents(const std::string& fileBase, const int16_t (&levels)[docTechAreas],
                           int16_t date)
{
    std::string name;
    if (!fileName(fileBase, extEventsText, name)) return fsCannotCreate;
    return replaceWhole(name,
                        [&](FILE* stream) { return writeTechEventLines(stream, levels, date); });
}

int doc2vlnMain(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::fprintf(stderr, "lese %s", argv[i]);
        std::fflush(stderr);
        std::string stem = argv[i];
        cutAtFirstDot(stem);
        int16_t levels[docTechAreas] = {};
        int16_t date = 0;
        if (readDocFile(stem, levels, date) != fsOk) {
            std::fprintf(stderr, " fehler beim lesen von %s\n", stem.c_str());
            continue;
        }
        for (int16_t level : levels) std::fprintf(stderr, " %1d", level);
        std::fprintf(stderr, " date %4d\n", date);
        if (writeTechEvents(stem, levels, date) != fsOk) {
            std::fprintf(stderr, " fehler beim schreiben von %s\n", stem.c_str());
            return fsCannotCreate;
        }
    }
    return 0;
}
