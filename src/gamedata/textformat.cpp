#include "textformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

// A block on the stack that takes a line of every writer; a longer text is formatted again into a
// string of its length.
constexpr size_t lineBlock = 512;

// Room for the text of a number: "%.9f" of a value below 2^31 takes at most 21 characters, any
// %d or %u fewer than 30. A longer number (a huge %f, a %g of many digits) is written by the C
// library into a string of its own.
constexpr size_t numberRoom = 64;

#if defined(__SIZEOF_INT128__)
// "%.Nf" of a finite value below 2^31 in magnitude, N at most 9, from the exact binary value:
// value = m * 2^-s with a 53-bit m, so value * 10^N = m * 10^N / 2^s, whose quotient is rounded
// to the nearest, a tie to the even quotient, as the C library rounds. Gives the length written
// into `out`, or 0 for any other value, which std::to_chars writes.
size_t writeFixed(double value, int precision, char* out)
{
    if (!(value > -2147483648.0 && value < 2147483648.0) || precision > 9) return 0;
    uint64_t scale = 1;
    for (int i = 0; i < precision; ++i) scale *= 10;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // value = mantissa * 2^-shift
    unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
    uint64_t quotient;
    if (shift <= 0) {
        quotient = static_cast<uint64_t>(scaled << -shift);
    } else if (shift >= 120) {
        quotient = 0;  // far below half a unit of the last decimal
    } else {
        const unsigned __int128 one = 1;
        quotient = static_cast<uint64_t>(scaled >> shift);
        const unsigned __int128 rest = scaled & ((one << shift) - 1);
        const unsigned __int128 half = one << (shift - 1);
        if (rest > half || (rest == half && (quotient & 1))) ++quotient;
    }
    char* at = out;
    if (std::signbit(value)) *at++ = '-';
    at = std::to_chars(at, out + numberRoom, quotient / scale).ptr;
    if (precision > 0) {
        *at++ = '.';
        uint64_t decimals = quotient % scale;
        for (int i = precision - 1; i >= 0; --i) {
            at[i] = static_cast<char>('0' + decimals % 10);
            decimals /= 10;
        }
        at += precision;
    }
    return static_cast<size_t>(at - out);
}
#else
size_t writeFixed(double, int, char*)
{
    return 0;
}
#endif

// The argument taken past the last one.
constexpr TextArg noArg(0);

// The arguments of a format, taken in order; one taken past the last reads as 0.
struct ArgList {
    const TextArg* args;
    size_t count;
    size_t next = 0;

    const TextArg& take() { return next < count ? args[next++] : noArg; }
};

// Copies n characters. The pieces of a format are mostly a few characters long, and a copy of
// one in two overlapping moves of fixed width costs less than a call.
inline void copyShort(char* to, const char* from, size_t n)
{
    if (n >= 8 && n <= 16) {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0 && n < 4) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(to, from, n);
    }
}

// A block that takes formatted text: what does not fit is counted, not written, so that a caller
// can format again into a block of the whole length.
struct TextSink {
    char* at;
    char* end;
    size_t length = 0;

    void put(const char* text, size_t n)
    {
        if (n <= static_cast<size_t>(end - at)) {
            copyShort(at, text, n);
            at += n;
        } else {
            at = end;
        }
        length += n;
    }
    void put(std::string_view text) { put(text.data(), text.size()); }
    void fill(char c, size_t n)
    {
        // A field's padding is mostly short: a block of 16 in one move where the room allows.
        if (n <= 16 && static_cast<size_t>(end - at) >= 16) {
            std::memset(at, c, 16);
            at += n;
        } else if (n <= static_cast<size_t>(end - at)) {
            std::memset(at, c, n);
            at += n;
        } else {
            at = end;
        }
        length += n;
    }
};

}  // namespace

// A piece of a format: the text up to a conversion, and that conversion with its flags, its width
// (or a * that takes it from the arguments), its precision (-1 when none is given) and its letter
// (0 for a % that ends the format). A piece without a conversion ends the format.
struct FormatPiece {
    std::string_view text;
    bool hasConversion = false;
    bool leftAligned = false;
    bool zeroPadded = false;
    bool widthFromArgs = false;
    bool isLong = false;
    int64_t width = 0;
    int precision = -1;
    char letter = 0;
};

namespace {

// Reads the piece of a format that begins at `p`; gives the place behind it.
const char* parsePiece(const char* p, FormatPiece& piece)
{
    const char* percent = std::strchr(p, '%');
    if (!percent) {
        piece.text = p;
        return p + piece.text.size();
    }
    piece.text = {p, static_cast<size_t>(percent - p)};
    piece.hasConversion = true;
    for (p = percent + 1;; ++p) {
        if (*p == '-')
            piece.leftAligned = true;
        else if (*p == '0')
            piece.zeroPadded = true;
        else
            break;
    }
    if (*p == '*') {
        piece.widthFromArgs = true;
        ++p;
    } else {
        while (*p >= '0' && *p <= '9') piece.width = piece.width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        piece.precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p) piece.precision = piece.precision * 10 + (*p - '0');
    }
    piece.isLong = *p == 'l';
    if (piece.isLong) ++p;
    piece.letter = *p;
    return *p ? p + 1 : p;
}

// %s, %.Ns: at most N characters of the text; a null text gives none.
std::string_view textOf(const FormatPiece& c, const TextArg& a)
{
    if (!a.text) return {};
    const size_t length = std::strlen(a.text);
    return {a.text, c.precision < 0 ? length : std::min(length, static_cast<size_t>(c.precision))};
}

// %d shows a value as the int it was passed as, %u as the unsigned int; %ld and %lu as the long.
std::string_view integerOf(const FormatPiece& c, const TextArg& a, char* room)
{
    const int64_t value = c.isLong ? a.integer
                          : c.letter == 'd'
                              ? static_cast<int32_t>(a.integer)
                              : static_cast<int64_t>(static_cast<uint32_t>(a.integer));
    return {room, static_cast<size_t>(std::to_chars(room, room + numberRoom, value).ptr - room)};
}

// %f and %g of a real number (an integer argument is converted), with 6 decimals or digits when
// no precision is given. A number too long for the room (a huge %f) goes to `wide`.
std::string_view realOf(const FormatPiece& c, const TextArg& a, char* room, std::string& wide)
{
    const double value = a.kind == TextArg::taReal ? a.real : static_cast<double>(a.integer);
    const int precision = c.precision < 0 ? 6 : c.precision;
    const bool fixed = c.letter == 'f';
    if (fixed) {
        if (const size_t length = writeFixed(value, precision, room)) return {room, length};
    }
    const auto result =
        std::to_chars(room, room + numberRoom, value,
                      fixed ? std::chars_format::fixed : std::chars_format::general, precision);
    if (result.ec == std::errc()) return {room, static_cast<size_t>(result.ptr - room)};
    const char* format = fixed ? "%.*f" : "%.*g";
    wide.resize(static_cast<size_t>(std::snprintf(nullptr, 0, format, precision, value)) + 1);
    std::snprintf(wide.data(), wide.size(), format, precision, value);
    wide.pop_back();
    return wide;
}

// Puts a field of `width` characters: the text, blanks behind it when left-aligned, zeros between
// the sign and a number's digits with the 0 flag, blanks before it otherwise. As in printf, the 0
// flag gives "inf" and "nan" blanks: zeros go only before digits.
void putField(TextSink& out, const FormatPiece& c, bool leftAligned, int64_t width,
              std::string_view text)
{
    if (static_cast<uint64_t>(width) <= text.size()) {
        out.put(text);
        return;
    }
    const size_t pad = static_cast<size_t>(width) - text.size();
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool number = c.letter == 'd' || c.letter == 'u' || c.letter == 'f' || c.letter == 'g';
    if (leftAligned) {
        out.put(text);
        out.fill(' ', pad);
    } else if (c.zeroPadded && number && sign < text.size() && text[sign] >= '0' &&
               text[sign] <= '9') {
        out.put(text.substr(0, sign));
        out.fill('0', pad);
        out.put(text.substr(sign));
    } else {
        out.fill(' ', pad);
        out.put(text);
    }
}

// The room a piece's conversion writes its number in.
struct NumberRoom {
    char digits[numberRoom];
    std::string wide;
};

// Puts a piece: its text, then its conversion with the next arguments (a * width first).
void putPiece(TextSink& out, const FormatPiece& piece, ArgList& args, NumberRoom& room)
{
    out.put(piece.text);
    if (!piece.hasConversion) return;
    bool leftAligned = piece.leftAligned;
    int64_t width = piece.width;
    if (piece.widthFromArgs) {
        width = args.take().integer;
        if (width < 0) {
            leftAligned = true;
            width = -width;
        }
    }
    std::string_view text;
    switch (piece.letter) {
    case '%':
        text = "%";
        break;
    case 'c':
        room.digits[0] = static_cast<char>(args.take().integer);
        text = {room.digits, 1};
        break;
    case 's':
        text = textOf(piece, args.take());
        break;
    case 'd':
    case 'u':
        text = integerOf(piece, args.take(), room.digits);
        break;
    case 'f':
    case 'g':
        text = realOf(piece, args.take(), room.digits, room.wide);
        break;
    default:
        // Not a conversion of this formatter: written as it stands, without its flags.
        out.put("%", 1);
        if (piece.letter) out.put(&piece.letter, 1);
        return;
    }
    putField(out, piece, leftAligned, width, text);
}

// The text of `format` into `out`, at most `room` characters; gives the whole length.
size_t formatText(char* out, size_t room, const char* format, const TextArg* args, size_t count)
{
    TextSink sink{out, out + room};
    ArgList list{args, count};
    NumberRoom numbers;
    for (const char* p = format; *p;) {
        FormatPiece piece;
        p = parsePiece(p, piece);
        putPiece(sink, piece, list, numbers);
    }
    return sink.length;
}

}  // namespace

void appendFormatted(std::string& out, const char* format, const TextArg* args, size_t count)
{
    char block[lineBlock];
    const size_t length = formatText(block, sizeof block, format, args, count);
    if (length <= sizeof block) {
        out.append(block, length);
        return;
    }
    const size_t start = out.size();
    out.resize(start + length);
    formatText(out.data() + start, length, format, args, count);
}

bool writeFormatted(FILE* stream, const char* format, const TextArg* args, size_t count)
{
    char block[lineBlock];
    const size_t length = formatText(block, sizeof block, format, args, count);
    if (length <= sizeof block) return std::fwrite(block, 1, length, stream) == length;
    std::string text;
    appendFormatted(text, format, args, count);
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

TextTemplate::TextTemplate(const char* format)
{
    pieces_.reserve(static_cast<size_t>(std::count(format, format + std::strlen(format), '%')) + 1);
    for (const char* p = format; *p;) {
        FormatPiece piece;
        p = parsePiece(p, piece);
        pieces_.push_back(piece);
    }
}

TextTemplate::~TextTemplate() = default;

size_t TextTemplate::format(char* out, size_t room, const TextArg* args, size_t count) const
{
    TextSink sink{out, out + room};
    ArgList list{args, count};
    NumberRoom numbers;
    for (const FormatPiece& piece : pieces_) putPiece(sink, piece, list, numbers);
    return sink.length;
}

bool TextWriter::add(const TextTemplate& line, const TextArg* args, size_t count)
{
    if (failed_) return false;
    size_t length = line.format(block_.get() + used_, blockSize - used_, args, count);
    if (length > blockSize - used_) {
        // The text goes into the next block; one longer than a block is written on its own.
        if (!flush()) return false;
        length = line.format(block_.get(), blockSize, args, count);
        if (length > blockSize) {
            std::string text(length, '\0');
            line.format(text.data(), length, args, count);
            failed_ = std::fwrite(text.data(), 1, length, stream_) != length;
            return !failed_;
        }
    }
    used_ += length;
    return true;
}

bool TextWriter::flush()
{
    if (!failed_ && used_ > 0) failed_ = std::fwrite(block_.get(), 1, used_, stream_) != used_;
    used_ = 0;
    return !failed_;
}
