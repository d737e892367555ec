// How the map programs read the numbers behind their options.
#pragma once

#include <cstdint>

// The integer value of an option argument, read like the C library's atoi: white space skipped,
// an optional sign, decimal digits; 0 when no digit follows. The values go into 16-bit fields
// (radii, map corners, the map origin, planet numbers), so the low 16 bits are kept, as the 16-bit
// integer of the reference platform did.
int16_t argInteger(const char* text);

// The double value of an option argument, read like the C library's atof: 0.0 when the text holds
// no number. An infinite or not-a-number value ("inf", "nan", "1e999") also reads as 0.0, so
// nothing but finite coordinates and factors ever reaches the map.
double argDouble(const char* text);

// True when `text` reads as a number in a list of option arguments: an integer value other than 0,
// or a text that begins with "0". An argument such as "-m" or "game" (value 0, no leading "0")
// ends the list and is not consumed.
bool isIntegerArgument(const char* text);

// The same test for the coordinate list of -lk: a double value other than 0.0, or a text that
// begins with "0".
bool isDoubleArgument(const char* text);
