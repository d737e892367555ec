/*
 * Turns numbers into big-endian words and player names into file stems for the other generator
 * sources.
 */
#include "generatorkit.h"

void putWord(std::string& out, int value)
{
    uint16_t w = static_cast<uint16_t>(value);
    out.push_back(static_cast<char>(w >> 8));
    out.push_back(static_cast<char>(w & 0xFF));
}

std::string stemOf(const std::string& name)
{
    std::string stem;
    for (char c : name) {
        // "Mira Belloc" stops here as "mira_bel".
        if (stem.size() == 8) break;
        if (c == ' ') c = '_';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        stem.push_back(c);
    }
    return stem;
}
