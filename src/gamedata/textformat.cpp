#include "textformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

#if defined(__SIZEOF_INT128__)
// "%.Nf" of a finite value below 2^31 in magnitude, N at most 9, from the exact binary value:
// value = m * 2^-s with a 53-bit m, so value * 10^N = m * 10^N / 2^s, whose quotient is rounded
// to the nearest, a tie to the even quotient, as the C library rounds. False for any other value,
// which std::to_chars writes.
bool appendFixed(std::string& out, double value, int precision)
{
    if (!(value > -2147483648.0 && value < 2147483648.0) || precision > 9) return false;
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
    if (std::signbit(value)) out.push_back('-');
    char digits[24];
    const auto whole = std::to_chars(digits, digits + sizeof digits, quotient / scale);
    out.append(digits, static_cast<size_t>(whole.ptr - digits));
    if (precision > 0) {
        out.push_back('.');
        uint64_t decimals = quotient % scale;
        for (int i = precision - 1; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + decimals % 10);
            decimals /= 10;
        }
        out.append(digits, static_cast<size_t>(precision));
    }
    return true;
}
#else
bool appendFixed(std::string&, double, int)
{
    return false;
}
#endif

}  // namespace

void appendFormatted(std::string& out, const char* format, const TextArg* args, size_t count)
{
    size_t next = 0;
    auto take = [&]() -> const TextArg& {
        static const TextArg none(0);
        return next < count ? args[next++] : none;
    };
    char number[64];
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            // The text up to the next conversion in one piece.
            const char* end = p;
            while (*end && *end != '%') ++end;
            out.append(p, static_cast<size_t>(end - p));
            p = end - 1;
            continue;
        }
        ++p;
        bool leftAligned = false, zeroPadded = false;
        for (;; ++p) {
            if (*p == '-')
                leftAligned = true;
            else if (*p == '0')
                zeroPadded = true;
            else
                break;
        }
        int64_t width = 0;
        if (*p == '*') {
            width = take().integer;
            if (width < 0) {
                leftAligned = true;
                width = -width;
            }
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            precision = 0;
            while (p[1] >= '0' && p[1] <= '9') precision = precision * 10 + (*++p - '0');
            ++p;
        }
        const size_t start = out.size();
        const bool isLong = *p == 'l';
        if (isLong) ++p;
        switch (*p) {
        case '%':
            out.push_back('%');
            break;
        case 'c':
            out.push_back(static_cast<char>(take().integer));
            break;
        case 's': {
            const TextArg& a = take();
            if (a.text) {
                const size_t length = std::strlen(a.text);
                out.append(a.text, precision < 0
                                       ? length
                                       : std::min(length, static_cast<size_t>(precision)));
            }
            break;
        }
        case 'd':
        case 'u': {
            const TextArg& a = take();
            // %d shows a value as the int it was passed as, %u as the unsigned int; %ld and
            // %lu as the long.
            const int64_t value = isLong ? a.integer
                                  : *p == 'd'
                                      ? static_cast<int32_t>(a.integer)
                                      : static_cast<int64_t>(static_cast<uint32_t>(a.integer));
            const auto result = std::to_chars(number, number + sizeof number, value);
            out.append(number, static_cast<size_t>(result.ptr - number));
            break;
        }
        case 'f':
        case 'g': {
            const TextArg& a = take();
            const double value =
                a.kind == TextArg::taReal ? a.real : static_cast<double>(a.integer);
            if (*p == 'f' && appendFixed(out, value, precision < 0 ? 6 : precision)) break;
            const auto result =
                *p == 'f'
                    ? std::to_chars(number, number + sizeof number, value, std::chars_format::fixed,
                                    precision < 0 ? 6 : precision)
                    : std::to_chars(number, number + sizeof number, value,
                                    std::chars_format::general, precision < 0 ? 6 : precision);
            if (result.ec == std::errc()) {
                out.append(number, static_cast<size_t>(result.ptr - number));
            } else {
                // A number too long for the buffer (a huge %f): the C library writes it.
                std::string wide(std::snprintf(nullptr, 0, *p == 'f' ? "%.*f" : "%.*g",
                                               precision < 0 ? 6 : precision, value) +
                                     1,
                                 '\0');
                std::snprintf(wide.data(), wide.size(), *p == 'f' ? "%.*f" : "%.*g",
                              precision < 0 ? 6 : precision, value);
                wide.pop_back();
                out += wide;
            }
            break;
        }
        default:
            // Not a conversion of this formatter: written as it stands.
            out.push_back('%');
            if (*p) out.push_back(*p);
            if (!*p) return;
            continue;
        }
        // The field's width: blanks behind a left-aligned field, zeros between the sign and a
        // number's digits with the 0 flag, blanks before it otherwise.
        const size_t length = out.size() - start;
        if (static_cast<uint64_t>(width) > length) {
            const size_t pad = static_cast<size_t>(width) - length;
            const bool numeric = *p == 'd' || *p == 'u' || *p == 'f' || *p == 'g';
            if (leftAligned) {
                out.append(pad, ' ');
            } else if (zeroPadded && numeric && out.compare(start, 3, "nan") != 0 &&
                       out.compare(start, 3, "inf") != 0) {
                const size_t sign = out[start] == '-' ? 1 : 0;
                out.insert(start + sign, pad, '0');
            } else {
                out.insert(start, pad, ' ');
            }
        }
    }
}
