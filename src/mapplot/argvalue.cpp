/*
 * Converts option text to numbers and tells a real zero from text that is no number by its first
 * character.
 */
#include "argvalue.h"

#include <cmath>
#include <cstdlib>

#include "fileio.h"

int16_t argInteger(const char* text)
{
    int32_t value = 0;
    const char* cursor = text;
    if (!parseSigned(cursor, value)) return 0;
    // Unsigned types make the cut well defined: 65537 becomes 1.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

double argDouble(const char* text)
{
    double value = std::strtod(text, nullptr);
    return std::isfinite(value) ? value : 0.0;
}

bool isIntegerArgument(const char* text)
{
    return argInteger(text) != 0 || text[0] == '0';
}

bool isDoubleArgument(const char* text)
{
    return argDouble(text) != 0.0 || text[0] == '0';
}
