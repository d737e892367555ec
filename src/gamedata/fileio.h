// File and text routines shared by the readers, writers and program entry points.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extensions.h"
#include "filereplace.h"
#include "gamemodel.h"

// Line limits of the text files: a game-base line holds at most 254 characters before its line
// end, every other line at most 2046. A longer line is taken apart after one character more
// (255 or 2047) and its rest is read as the next line.
constexpr size_t gameBaseLineLimit = 255;
constexpr size_t textLineLimit = 2047;

// Reads the next line of a text file into `line` without its line end: a line feed, or a carriage
// return followed by a line feed. At most `limit` characters are taken; a longer line is cut there
// and the rest comes back as the next line. Returns false at the end of the file when no character
// was read (a last line without a line end is still a line).
bool readTextLine(FILE* stream, std::string& line, size_t limit = textLineLimit);

// Reads the lines of a text stream with the rules of readTextLine, a block of the stream at a
// time: the line reader of the readers that read a stream to its end. A read error ends the
// lines as the end of the file does. The stream stays open and belongs to the caller; the reader
// must be the only one to read from it while it lives.
class TextLineReader {
public:
    explicit TextLineReader(FILE* stream) : stream_(stream) {}
    // The next line into `line`, as readTextLine gives it; false at the end of the stream.
    bool read(std::string& line, size_t limit = textLineLimit);
    // The same line without a copy: a text ended by a zero byte that lasts until the next read,
    // its length (zero bytes of the line included) in `length`; none at the end of the stream.
    const char* next(size_t& length, size_t limit = textLineLimit);
    const char* next(size_t limit = textLineLimit)
    {
        size_t length = 0;
        return next(length, limit);
    }

    // The characters read from the stream but not yet taken, from the next one on: at least one
    // unless the stream is at its end. skip(n) takes the first n of them.
    std::string_view waiting()
    {
        if (at_ >= size_ && !refill()) return {};
        return std::string_view(block_.data() + at_, size_ - at_);
    }
    void skip(size_t n) { at_ += n; }

    // The characters of the stream one by one (EOF at its end): the source the line rule reads.
    int get() { return at_ < size_ || refill() ? static_cast<unsigned char>(block_[at_++]) : EOF; }
    int peek() { return at_ < size_ || refill() ? static_cast<unsigned char>(block_[at_]) : EOF; }

private:
    bool refill();
    FILE* stream_;
    std::vector<char> block_;
    std::string pieced_;  // a line the rule took character by character
    size_t at_ = 0;
    size_t size_ = 0;
};

// Opens an input file. When the exact name does not exist, the file of the same directory whose
// name equals it without regard to ASCII case is opened instead (the exact name wins where both
// exist): players get their files from case-blind systems with upper-case names. A directory is
// never opened. Returns nullptr when no file can be opened.
FILE* openInputFile(const std::string& name, const char* mode);

// The length of an open file in bytes; the stream's position is kept.
int32_t fileLength(FILE* stream);

// Reads a 16-bit number stored high byte first. Gives -1 at the end of the file, on a read error,
// and for a stored word 0xFFFF, which callers therefore take for the end of the file.
int16_t readWordBE(FILE* stream);

// Reads an unsigned decimal number at `cursor` after blanks and tabs: digits only, no sign, in
// 32-bit arithmetic that wraps around. Leaves the cursor on the first character that is not a
// digit; without a digit the value is 0 and the cursor stays on that character.
inline uint32_t parseUnsigned(const char*& cursor)
{
    while (*cursor == ' ' || *cursor == '\t') ++cursor;
    uint32_t value = 0;
    while (*cursor >= '0' && *cursor <= '9') {
        value = value * 10u + static_cast<uint32_t>(*cursor - '0');
        ++cursor;
    }
    return value;
}

// The number scanner of the planet, base and fleet lists in text form: parseUnsigned, but an
// optional minus sign before the digits gives the two's complement, so that the suite's writers'
// negative values read back (callers keep the low 16 or 8 bits). A minus not followed by a digit
// reads as 0 with the cursor left on the minus, as parseUnsigned would.
inline uint32_t parseListNumber(const char*& cursor)
{
    const char* p = cursor;
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-' && static_cast<unsigned char>(p[1] - '0') < 10;
    if (negative) ++p;
    uint32_t value = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
        value = value * 10u + digit;
    cursor = p;
    return negative ? 0u - value : value;
}

// Reads a signed decimal number as the C library's "%d" would: white space, an optional sign,
// digits. Returns false (cursor unchanged) when there is no number. The value keeps its low 32
// bits; callers keep the low 16 or 8.
inline bool parseSigned(const char*& cursor, int32_t& value)
{
    const char* p = cursor;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (static_cast<unsigned char>(*p - '0') >= 10) return false;
    uint32_t magnitude = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
        magnitude = magnitude * 10u + digit;
    value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    cursor = p;
    return true;
}

// Reduces a name to a file stem of at most eight characters: blanks become underscores and ASCII
// capitals lower case. Directory parts and extensions are not removed here.
std::string makeFileStem(const std::string& name);

// Closes a stream; a failure is not reported.
void closeFile(FILE* stream);

// The name of a player's file: fileBase followed by the extension. False (and `name` left
// empty) when the whole name would be longer than maxFileNameLength: such a name is refused,
// never cut to another one.
bool playerFileName(const std::string& fileBase, const char* extension, std::string& name);

// Opens a player's input file fileBase + extension through openInputFile (the exact name, else
// a case-blind match in its directory; never a directory). `name`, when given, receives the file
// name for progress lines and messages. No handle when the name is too long or no file can be
// opened.
FileHandle openPlayerFile(const std::string& fileBase, const char* extension, const char* mode,
                          std::string* name = nullptr);

// Writes a player's file fileBase + extension whole or not at all, through replaceFile. A name
// longer than maxFileNameLength is refused (fsCannotCreate), never cut to another one. With
// optVerbose and a `progress` format (one "%s", such as "writing %s ...\n"), the format is printed
// on standard error with the file written (targetFileName) once the new file has been created,
// before `write` runs. Results as replaceFile's.
FileStatus replacePlayerFile(const std::string& fileBase, const char* extension,
                             const FileWriter& write, const char* progress = nullptr);

// openPlayerFile for a reader, with its progress line: when the file opened and optVerbose is
// set, `progress` (a format with one "%s", such as "reading %s ... ") is printed on standard
// error with the file name.
FileHandle openPlayerInput(const std::string& fileBase, const char* extension, const char* mode,
                           const char* progress, std::string* name = nullptr);

// The stems of the regular, not hidden files of the current directory whose names end in
// `extension` (matched without regard to ASCII case), in the order the directory delivers them,
// at most `max` of them. Each name is cut at the first place where the extension occurs in the
// case given, else in upper case, else (a mixed-case name such as Three.Map) in any case. Stems
// are kept whole, also when longer than eight characters.
std::vector<std::string> collectFileStems(const std::string& extension, int max);
