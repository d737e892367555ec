/*
 * Turns tech records into text event lists, one command-line argument at a time. For each argument
 * doc2vlnMain derives a stem, has the record parsed into its own levels and date, echoes them and
 * hands the same values to the writer. The parser and the line printer work on streams opened
 * elsewhere, while the functions around them build the file names. An unreadable record is
 * skipped, but a failed write ends the run.
 */
#include "techrecord.h"

#include "extensions.h"
#include "filereplace.h"

namespace {

// A line of at most 2047 characters with its line feed, and the terminator.
constexpr int docLineBuffer = 2048;

bool fileName(const std::string& fileBase, const char* extension, std::string& name)
{
    // The length test covers stem and extension together; each caller turns a refusal into its own
    // status.
    name = fileBase + extension;
    return name.size() <= maxFileNameLength;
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
    // Clearing waits until both headers are in, so a missing header leaves the caller's values
    // untouched.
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
        // The date is overwritten, not maximised: lines dated 12 and then 9 give 9, while levels 3
        // and then 2 in one area keep 3.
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
    FileHandle stream(std::fopen(name.c_str(), "r"));
    if (!stream) return fsCannotOpen;
    return parseDocFile(stream.get(), levels, date);
}

FileStatus writeTechEventLines(FILE* stream, const int16_t (&levels)[docTechAreas], int16_t date)
{
    if (std::fprintf(stream, "0 %d 0 0\n", date) < 0) return fsWriteError;
    for (int k = 0; k < docTechAreas; ++k) {
        const int level = levels[k];
        // Only the table index is clamped; the level is printed as given, so level 12 in area 0
        // yields "101 0 6450 12".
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
    return replaceFile(name,
                       [&](FILE* stream) { return writeTechEventLines(stream, levels, date); });
}

int doc2vlnMain(int argc, char** argv)
{
    int exitCode = 0;
    for (int i = 1; i < argc; ++i) {
        std::fprintf(stderr, "lese %s", argv[i]);
        std::fflush(stderr);
        std::string stem = argv[i];
        cutAtFirstDot(stem);
        // Fresh values for each argument keep one record's levels out of the next event list.
        int16_t levels[docTechAreas] = {};
        int16_t date = 0;
        if (readDocFile(stem, levels, date) != fsOk) {
            std::fprintf(stderr, " fehler beim lesen von %s\n", stem.c_str());
            // Later successes do not reset this 1, but a write failure returns its own code
            // instead.
            exitCode = 1;
            continue;
        }
        for (int16_t level : levels) std::fprintf(stderr, " %1d", level);
        std::fprintf(stderr, " date %4d\n", date);
        if (writeTechEvents(stem, levels, date) != fsOk) {
            std::fprintf(stderr, " fehler beim schreiben von %s\n", stem.c_str());
            return fsCannotCreate;
        }
    }
    return exitCode;
}
