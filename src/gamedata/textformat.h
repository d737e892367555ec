// Formatted text for the writers of large files (the page, the map-info file, the planet report):
// the bytes that std::fprintf writes for the same format and arguments, without its cost per
// call. It knows the conversions these writers use: %d and %u (any integer type), %ld, %c, %s
// (%.Ns: at most N characters), %g, %.Ng and %.Nf (a double with N decimals), and %%, each with
// an optional width (digits, or * taken from the arguments) and the flags - (left-aligned) and 0
// (zeros before a number's digits). Numbers are converted as printf does in the "C" locale
// (std::to_chars gives exactly those digits).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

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
    TextArg(T value) : kind(std::is_signed_v<T> ? taInteger : taUnsigned), integer(value)
    {
    }
    TextArg(double value) : kind(taReal), real(value) {}
    TextArg(const char* value) : kind(taText), text(value) {}
};

// Appends the formatted text to `out`.
void appendFormatted(std::string& out, const char* format, const TextArg* args, size_t count);

// Writes the formatted text to the stream; false when the stream did not take it all.
template <typename... Args>
bool printText(FILE* stream, const char* format, const Args&... args)
{
    static std::string line;
    line.clear();
    const TextArg list[] = {TextArg(args)..., TextArg(0)};
    appendFormatted(line, format, list, sizeof...(Args));
    return std::fwrite(line.data(), 1, line.size(), stream) == line.size();
}
