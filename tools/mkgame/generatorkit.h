// What the generator's parts share: its own random numbers, a printf into a string, the byte
// order of the binary forms and the rule that makes a player's file stem of its name. Only the
// generator's sources include it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// splitmix64: small, fast and the same everywhere. Ranges are taken by remainder; the slight
// bias does not matter for a sample.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from lo to hi, both included (lo when hi < lo).
    int range(int lo, int hi)
    {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
};

// The text std::snprintf prints for the format and arguments; empty when it prints nothing.
std::string format(const char* fmt, auto... args)
{
    int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return {};
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), fmt, args...);
    text.resize(static_cast<size_t>(n));
    return text;
}

// Appends the low 16 bits of `value` as a word of the binary forms: high byte first.
void putWord(std::string& out, int value);

// The file stem of a player's name: its first eight characters, lower case, blanks as
// underscores.
std::string stemOf(const std::string& name);
