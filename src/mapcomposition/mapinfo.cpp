#include "mapinfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fileio.h"
#include "mapoptions.h"
#include "playerdata.h"
#include "textformat.h"

namespace {

// Reads the words of a map-info file one at a time. A word that a record could not use as a
// number is handed back, so that the scan examines it as the next word.
constexpr size_t maxWordLength = 1024;

class WordReader {
public:
    explicit WordReader(FILE* stream) : stream_(stream) {}

    // White space as isspace knows it in the "C" locale, the only one the programs run in.
    static bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    // The next word, a text of at least one character that stays until the next call; none at
    // the end of the file. A word given back comes again.
    const char* next()
    {
        if (pending_) {
            pending_ = false;
            return word_;
        }
        // A word that lies whole in the block read, with the blank that ends it, is taken in one
        // piece; one that meets the end of the block goes character by character.
        const std::string_view waiting = stream_.waiting();
        size_t first = 0;
        while (first < waiting.size() && isSpace(waiting[first])) ++first;
        size_t last = first;
        while (last < waiting.size() && !isSpace(waiting[last])) ++last;
        if (last < waiting.size() && last > first && last - first <= maxWordLength) {
            std::memcpy(word_, waiting.data() + first, last - first);
            word_[last - first] = '\0';
            stream_.skip(last + 1);
            return word_;
        }
        stream_.skip(first);
        int c;
        do {
            c = stream_.get();
            if (c == EOF) return nullptr;
        } while (isSpace(c));
        // Only a word's first character selects a record, and no number needs more than a few
        // characters, so a longer word is kept cut (it then reads as text, never as a number):
        // a damaged file without blanks cannot fill the memory.
        size_t length = 0;
        bool cut = false;
        while (c != EOF && !isSpace(c)) {
            if (length < maxWordLength)
                word_[length++] = static_cast<char>(c);
            else
                cut = true;
            c = stream_.get();
        }
        if (cut) word_[length - 1] = '#';  // a cut word keeps its first character but is no number
        word_[length] = '\0';
        return word_;
    }

    // The word just read comes again at the next call.
    void giveBack() { pending_ = true; }

private:
    TextLineReader stream_;
    char word_[maxWordLength + 1];
    bool pending_ = false;
};

// A whole word read as a decimal integer, keeping its low 16 bits.
bool readInteger(WordReader& words, int16_t& value)
{
    const char* word = words.next();
    if (!word) return false;
    // An optional sign and at least one digit, nothing else: the word holds no white space.
    const char* p = word;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    uint32_t magnitude = 0;
    const char* digits = p;
    for (unsigned digit; (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
        magnitude = magnitude * 10u + digit;
    if (p == digits || *p != '\0') {
        words.giveBack();
        return false;
    }
    const uint32_t v = negative ? 0u - magnitude : magnitude;
    value = static_cast<int16_t>(static_cast<uint16_t>(v));
    return true;
}

// Moves the cursor past the digits it stands on; false when there is none.
bool skipDigits(const char*& p)
{
    const char* first = p;
    while (static_cast<unsigned char>(*p - '0') < 10) ++p;
    return p != first;
}

// A decimal real: an optional sign, digits with an optional point and fraction (one digit at
// least, so "1." and ".5" are reals), an optional exponent of "e" or "E", an optional sign and
// digits. These are the words strtod reads as a plain decimal number; its hexadecimal, inf and
// nan forms are no reals of the format.
bool isDecimalReal(const char* p)
{
    if (*p == '-' || *p == '+') ++p;
    bool digits = skipDigits(p);
    if (*p == '.') {
        ++p;
        digits = skipDigits(p) || digits;
    }
    if (!digits) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '-' || *p == '+') ++p;
        if (!skipDigits(p)) return false;
    }
    return *p == '\0';
}

// A whole word read as a finite decimal real, with strtod's correctly rounded value.
bool readReal(WordReader& words, double& value)
{
    const char* word = words.next();
    if (!word) return false;
    const bool decimal = isDecimalReal(word);
    const double v = decimal ? std::strtod(word, nullptr) : 0.0;
    if (!decimal || !std::isfinite(v)) {
        words.giveBack();
        return false;
    }
    value = v;
    return true;
}

template <size_t N>
bool readIntegers(WordReader& words, int16_t (&values)[N])
{
    for (int16_t& v : values)
        if (!readInteger(words, v)) return false;
    return true;
}

}  // namespace

void appendLimes(std::vector<Limes>& list, int16_t planet, double x, double y, int16_t line)
{
    Limes point;
    point.planet = planet;
    point.x = x;
    point.y = y;
    point.line = line;
    list.push_back(point);
}

void applyPlanetInfo(Player* player, int16_t number, int16_t status, int16_t spyRange,
                     int16_t natDef, int16_t forts)
{
    MapPlanet* entry = findMapPlanet(player, number);
    if (!entry) return;
    if (entry->spyRange < spyRange) entry->spyRange = spyRange;
    if (status == psOwn && entry->status == psEnemy)
        entry->spyRange = spyRangeForLevel(player->techLevel[1]);
    uint8_t low = static_cast<uint8_t>(natDef & 0xFF);
    if (low != 0) entry->natDef = low;
    if (entry->forts == -1) entry->forts = forts;
}

void parseMapInfo(FILE* stream, Player* player, int& infos, int16_t& maxLine,
                  std::vector<PlanetInfo>* records)
{
    auto apply = [player, records](const PlanetInfo& info) {
        applyPlanetInfo(player, info.number, info.status, info.spyRange, info.natDef, info.forts);
        if (records) records->push_back(info);
    };
    infos = 0;
    maxLine = 0;
    const int16_t baseLine = player->nlines;
    WordReader words(stream);
    while (const char* word = words.next()) {
        // The word's text lasts until the next word is read: its record kind is taken first.
        const int kind = word[0] >= 'A' && word[0] <= 'Z' ? word[0] - 'A' + 'a' : word[0];
        switch (kind) {
        case 'b':
        case 'l': {
            double x = 0, y = 0;
            int16_t line = 0;
            bool ok;
            if (kind == 'b') {
                ok = readReal(words, x) && readReal(words, y);
            } else {
                int16_t ix = 0, iy = 0;
                ok = readInteger(words, ix) && readInteger(words, iy);
                x = ix;
                y = iy;
            }
            if (!ok || !readInteger(words, line)) break;
            if (line >= maxLine) maxLine = static_cast<int16_t>(line + 1);
            appendLimes(player->limes, 0, x, y, static_cast<int16_t>(line + baseLine));
            break;
        }
        case 'p': {
            int16_t v[5];
            if (!readIntegers(words, v)) break;
            apply({v[0], v[1], v[2], v[3], v[4]});
            ++infos;
            break;
        }
        case 'i': {
            int16_t v[4];
            if (!readIntegers(words, v)) break;
            apply({v[0], -1, v[1], v[2], v[3]});
            ++infos;
            break;
        }
        case 'r': {
            int16_t v[2];
            if (!readIntegers(words, v)) break;
            apply({v[0], -1, v[1], 0, -1});
            break;
        }
        default:
            break;
        }
    }
}

FileStatus readMapInfo(const std::string& fileBase, Player* player,
                       std::vector<PlanetInfo>* records)
{
    if (!player) return fsOk;
    FileHandle in = openPlayerInput(fileBase, extMapInfo, "r", "reading %s ... ");
    if (!in) return fsOk;
    int infos = 0;
    int16_t maxLine = 0;
    parseMapInfo(in.get(), player, infos, maxLine, records);
    in.reset();
    if (optVerbose) std::fprintf(stderr, "found %d infos\n", infos);
    player->nlines = static_cast<int16_t>(player->nlines + maxLine);
    return fsOk;
}

bool formatMapInfo(FILE* stream, const Player* player, const std::vector<PlanetInfo>* kept)
{
    // "planet %d %d %d %d %d\n", built number by number: a map of every planet writes one per
    // planet and player.
    auto planetLine = [stream](int number, int status, int spyRange, int natDef, int forts) {
        char line[80] = "planet";
        size_t length = 6;
        for (int value : {number, status, spyRange, natDef, forts}) {
            line[length++] = ' ';
            length += formatDecimal(value, line + length);
        }
        line[length++] = '\n';
        return std::fwrite(line, 1, length, stream) == length;
    };
    for (const auto& e : player->plotList.entries) {
        if (!planetLine(e->number, static_cast<int16_t>(e->status), e->spyRange, e->natDef,
                        e->forts))
            return false;
    }
    if (kept) {
        // Only the low 8 bits of a natDef count when the record is read back.
        for (const PlanetInfo& info : *kept)
            if (!planetLine(info.number, info.status, info.spyRange, info.natDef & 0xFF,
                            info.forts))
                return false;
    }
    for (const Limes& point : player->limes) {
        if (!printText(stream, "boader %g %g %d\n", point.x, point.y, point.line)) return false;
    }
    return true;
}

FileStatus writeMapInfo(const std::string& fileBase, const Player* player,
                        const std::vector<PlanetInfo>* kept)
{
    return replacePlayerFile(
        fileBase, extMapInfo,
        [&](FILE* out) {
            return !player || formatMapInfo(out, player, kept) ? fsOk : fsWriteError;
        },
        "writing %s\n");
}

void resolveLimesPlanets(Player* player, std::vector<Limes>& list, size_t from)
{
    for (size_t k = from; k < list.size(); ++k) {
        Limes& point = list[k];
        if (point.planet == 0) continue;
        const PlanetData* pd = getPlanetData(player, point.planet);
        if (pd && pd->x != 0 && pd->y != 0) {
            point.x = pd->x;
            point.y = pd->y;
            point.planet = 0;
        } else if (!optQuiet) {
            std::fprintf(stderr, "warning: position of planet %d not known\n", point.planet);
        }
    }
}

void removeLimesLine(std::vector<Limes>& list, int16_t line)
{
    std::erase_if(list, [line](const Limes& point) { return point.line == line; });
}

void dropSharedStretch(Player* player)
{
    if (!player || !optBoundaries || player->nlines < 2) return;
    std::vector<Limes>& list = player->limes;
    size_t firstEnd = 0;
    while (firstEnd < list.size() && list[firstEnd].line == 0) ++firstEnd;
    if (firstEnd == 0 || firstEnd >= list.size()) return;
    const size_t nextStart = firstEnd;
    const int16_t nextLine = list[nextStart].line;
    size_t nextEnd = nextStart;
    while (nextEnd < list.size() && list[nextEnd].line == nextLine) ++nextEnd;

    size_t from = 0;
    while (from < firstEnd &&
           !(list[from].x == list[nextStart].x && list[from].y == list[nextStart].y))
        ++from;
    if (from == firstEnd) return;

    size_t count = 0;
    while (from + count < firstEnd && nextStart + count < nextEnd) {
        const Limes& a = list[from + count];
        const Limes& b = list[nextStart + count];
        if (a.x != b.x || a.y != b.y || a.line == b.line) break;
        ++count;
    }
    if (count < 2) return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from),
               list.begin() + static_cast<std::ptrdiff_t>(from + count));
}
