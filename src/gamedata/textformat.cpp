#include "textformat.h"

#include <charconv>
#include <system_error>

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
            out.push_back(*p);
            continue;
        }
        ++p;
        int precision = -1;
        if (*p == '.') {
            precision = 0;
            while (p[1] >= '0' && p[1] <= '9') precision = precision * 10 + (*++p - '0');
            ++p;
        }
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
            if (a.text) out += a.text;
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
            out.append(number, result.ptr);
            break;
        }
        case 'f':
        case 'g': {
            const TextArg& a = take();
            const double value =
                a.kind == TextArg::taReal ? a.real : static_cast<double>(a.integer);
            const auto result =
                *p == 'f'
                    ? std::to_chars(number, number + sizeof number, value, std::chars_format::fixed,
                                    precision < 0 ? 6 : precision)
                    : std::to_chars(number, number + sizeof number, value,
                                    std::chars_format::general, precision < 0 ? 6 : precision);
            if (result.ec == std::errc()) {
                out.append(number, result.ptr);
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
            break;
        }
    }
}
