// Formatted text for the writers of large files (the page, the map-info file, the planet report,
// the text event list of vlb2vln): the bytes that std::fprintf writes for the same format and
// arguments, without its cost per call. It knows the conversions these writers use: %d and %u
// (any integer type), %ld, %c, %s (%.Ns: at most N characters), %g, %.Ng and %.Nf (a double with
// N decimals), and %%, each with an optional width (digits, or * taken from the arguments) and the
// flags - (left-aligned) and 0 (zeros before a number's digits, blanks before "inf" and "nan").
// Numbers are converted as printf does in the "C" locale (std::to_chars gives exactly those
// digits). A writer that prints the same format for every record reads it once into a
// TextTemplate and gathers its lines in a TextWriter.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Writes the decimal digits of a value into `out` (at least 12 characters), as "%d" would, and
// gives the number of characters written. For the writers that print a number per field of
// every record (the text lists, the map-info file).
inline size_t formatDecimal(int32_t value, char* out)
{
    char digits[12];
    size_t n = 0;
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    size_t length = 0;
    if (value < 0) out[length++] = '-';
    while (n > 0) out[length++] = digits[--n];
    return length;
}

// One argument of a format: an integer, a real number, a character or a text.
struct TextArg {
    enum Kind : uint8_t { taInteger, taUnsigned, taReal, taText } kind;
    int64_t integer = 0;
    double real = 0.0;
    const char* text = nullptr;

    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    constexpr TextArg(T value) : kind(std::is_signed_v<T> ? taInteger : taUnsigned), integer(value)
    {
    }
    constexpr TextArg(double value) : kind(taReal), real(value) {}
    constexpr TextArg(const char* value) : kind(taText), text(value) {}
};

// Appends the formatted text to `out`.
void appendFormatted(std::string& out, const char* format, const TextArg* args, size_t count);

// Writes the formatted text to the stream in one write, from a block of its own on the stack;
// false when the stream did not take it all.
bool writeFormatted(FILE* stream, const char* format, const TextArg* args, size_t count);
template <typename... Args>
bool printText(FILE* stream, const char* format, const Args&... args)
{
    const TextArg list[] = {TextArg(args)..., TextArg(0)};
    return writeFormatted(stream, format, list, sizeof...(Args));
}

struct FormatPiece;

// A format read once, for a writer that prints it for every record: the text of the format
// without reading the format again at every call. The format must outlast the template (a
// literal does).
class TextTemplate {
public:
    explicit TextTemplate(const char* format);
    ~TextTemplate();
    TextTemplate(const TextTemplate&) = delete;
    TextTemplate& operator=(const TextTemplate&) = delete;

    // Writes the formatted text into `out`, at most `room` characters, and gives its whole length:
    // a length above `room` means that the text was cut, and a block of that length takes it all.
    size_t format(char* out, size_t room, const TextArg* args, size_t count) const;

private:
    std::vector<FormatPiece> pieces_;
};

// Formatted text for a stream, gathered in a block of 64 KB and written a block at a time: for a
// writer of a line per record, which would otherwise pay a stream call for every line. The stream
// stays the caller's. Text that flush() did not write is lost with the writer.
class TextWriter {
public:
    explicit TextWriter(FILE* stream) : stream_(stream), block_(new char[blockSize]) {}

    // Adds the text of a template; false once the stream has not taken a block, after which
    // nothing more is written.
    template <typename... Args>
    bool print(const TextTemplate& line, const Args&... args)
    {
        const TextArg list[] = {TextArg(args)..., TextArg(0)};
        return add(line, list, sizeof...(Args));
    }

    // Writes the text gathered so far; false when the stream has not taken all that was printed.
    bool flush();

private:
    bool add(const TextTemplate& line, const TextArg* args, size_t count);
    static constexpr size_t blockSize = 64 * 1024;
    FILE* stream_;
    std::unique_ptr<char[]> block_;  // the text not yet written: its first used_ characters
    size_t used_ = 0;
    bool failed_ = false;
};
