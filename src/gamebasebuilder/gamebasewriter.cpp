/*
 * Writes a game base as text lines, taking the player number and home planet from the target and
 * the rest from the loaded base. formatGameBase sends its lines through a LineWriter, which
 * remembers the first failure, so the long run of calls needs just one check at the end.
 * writeGameBase wraps this in a file replacement and takes its data from the global gameBase,
 * which must be loaded by then.
 */
#include "gamebasewriter.h"

#include <algorithm>
#include <cstdarg>

#include "extensions.h"
#include "fileio.h"
#include "gamebase.h"
#include "playerdata.h"

namespace {

// One line after another on the stream; after the first write that fails nothing more is
// written, and the writer answers fsWriteError.
class LineWriter {
public:
    explicit LineWriter(FILE* stream) : stream_(stream) {}

    // The attribute counts the hidden this as argument 1, so the format is argument 2 and the
    // values start at 3.
    __attribute__((format(printf, 2, 3))) void line(const char* format, ...)
    {
        if (failed_) return;
        va_list args;
        va_start(args, format);
        // The stream's error indicator is checked as well as the return value. Output is buffered,
        // so a failure may still show up only at the flush or close, after status() has answered
        // fsOk.
        if (std::vfprintf(stream_, format, args) < 0 || std::ferror(stream_)) failed_ = true;
        va_end(args);
    }

    FileStatus status() const { return failed_ ? fsWriteError : fsOk; }

private:
    FILE* stream_;
    bool failed_ = false;
};

}  // namespace

FileStatus formatGameBase(FILE* stream, const Player& target, const GameBase& base)
{
    LineWriter out(stream);
    out.line("%d.%d%s\n", gameBaseVersionMajor, gameBaseVersionMinor, gameBaseVersionLabel);
    out.line("%s%s\n", base.gameId.c_str(), gameBaseGameIdLabel);
    out.line("%d%s\n", target.number, gameBaseOwnPlayerLabel);
    out.line("%d%s\n", target.homePL, gameBaseHomePlanetLabel);
    out.line("%d%s\n", base.maxMapSize, gameBaseUniverseSizeLabel);
    out.line("%d%s\n", base.maxPlanets, gameBasePlanetsLabel);
    out.line("%d%s\n", base.maxTF, gameBaseMaxTFLabel);
    out.line("%d%s\n", base.nplayers, gameBasePlayersLabel);
    // A position without a record still gets its line; otherwise the names behind it would move up
    // and no longer match their player numbers.
    for (int n = 1; n <= base.nplayers; ++n) {
        const Player* player = findPlayer(base, n);
        out.line("%s\n", player ? player->name.c_str() : "");
    }

    // The limited number serves both the count line and the loop: with 45 types, 39 is printed and
    // 39 lines follow.
    const int shipTypes = std::min<int>(base.nshiptypes, maxShipTypes);
    out.line("%d%s\n", shipTypes, gameBaseShipTypesLabel);
    for (int i = 0; i < shipTypes; ++i) {
        const ShipType& type = base.shipTypes[i];
        out.line("%d %d %d %d %d\n", type.base1, type.base2, type.base3, type.cost[0],
                 type.value[0]);
    }
    // Passed as a variadic argument, the 8-bit value is promoted to int, so %d prints it as a
    // number and not as a character.
    for (uint8_t cost : base.costTable) out.line("%d%s\n", cost, gameBaseCostLabel);
    for (uint8_t volume : base.volumeTable) out.line("%d%s\n", volume, gameBaseVolumeLabel);
    for (int16_t level : base.techLevelTable) out.line("%d%s\n", level, gameBaseTechLevelLabel);
    return out.status();
}

FileStatus writeGameBase(const Player& target, const std::string& stem)
{
    return replacePlayerFile(
        stem, extGameBase, [&](FILE* stream) { return formatGameBase(stream, target, gameBase); },
        "writing %s ...\n");
}
