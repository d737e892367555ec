#include "eventconversion.h"

#include <cstdint>

#include "eventlist.h"
#include "extensions.h"
#include "fileio.h"
#include "listconverter.h"
#include "playerdata.h"

namespace {

// The name of player `number`, or "???" for a number outside 1 to nplayers (or a slot that a
// failed allocation left empty), so that no line reads outside the players table.
const char* playerName(int16_t number)
{
    const size_t slot = static_cast<size_t>(number - 1);
    if (number < 1 || number > gameBase.nplayers || slot >= gameBase.players.size() ||
        !gameBase.players[slot])
        return "???";
    return gameBase.players[slot]->name.c_str();
}

bool isPlanetEvent(int16_t code)
{
    return code == evForts || code == evBonus || code == evOwner || code == evPosition;
}

bool isListedCode(int16_t code)
{
    switch (code) {
    case evStarDate:
    case evForts:
    case evBonus:
    case evOwner:
    case evPosition:
    case evShipLost:
    case evEnemyShipLost:
    case evAttack:
    case evOwnScore:
    case evTopFive:
    case evAnonScore:
    case evTechLevel:
        return true;
    default:
        return false;
    }
}

// The readable line of one record: the code field (a listed code filled with blanks to four
// characters, any other code followed by one blank), the raw numbers, the description.
FileStatus writeEventLine(FILE* output, const EventRecord& e, int topFiveCount)
{
    const int p1 = e.param1, p2 = e.param2, p3 = e.param3;
    std::fprintf(output, isListedCode(e.code) ? "%-4d%4d %4d %4d  " : "%d %4d %4d %4d  ", e.code,
                 p1, p2, p3);
    switch (e.code) {
    case evStarDate:
        std::fprintf(output, "Sternzeit = %d\n", p1);
        break;
    case evForts:
        std::fprintf(output, "Festungen auf Planet %d = %d\n", p1, p2);
        break;
    case evBonus:
        std::fprintf(output, "Bonus fuer Planet %d = %d\n", p1, p2);
        break;
    case evOwner:
        std::fprintf(output, "Besitzer fuer Planet %d = %d (%s)\n", p1, p2,
                     p2 == 0 ? "----" : playerName(e.param2));
        break;
    case evPosition:
        std::fprintf(output, "Position Planet %d = %d,%d\n", p1, p2, p3);
        break;
    case evShipLost:
        std::fprintf(output, "Schiff %d (Typ %d) bei Planet %d zerstoert\n", p1, p2, p3);
        break;
    case evEnemyShipLost:
        std::fprintf(output, "Feindliches Schiff vom Typ %d bei Planet %d zerstoert\n", p1, p2);
        break;
    case evAttack:
        std::fprintf(output, "Angriff auf Planet %d durch %d Schiffe von %s\n", p1, p3,
                     playerName(e.param2));
        break;
    case evOwnScore:
        std::fprintf(output, "Platz: %d.  Score: %d  Zuwachs: %d\n", p1, p2, p3);
        break;
    case evTopFive:
        std::fprintf(output, "Top 5:  %d. %-*s  %d (+%d)\n", topFiveCount, 21, playerName(e.param1),
                     p2, p3);
        break;
    case evAnonScore:
        std::fprintf(output, "Anonyme Scoreliste: %2d. %u\n", p1,
                     static_cast<unsigned>(static_cast<uint16_t>(e.param2)));
        break;
    case evTechLevel:
        std::fprintf(output, "Techlevel %d = %d, %d PEs\n", p1, p3, p2);
        break;
    default:
        std::fprintf(output, "(unbekannte Nachricht %d)\n", e.code);
        break;
    }
    return std::ferror(output) ? fsWriteError : fsOk;
}

}  // namespace

FileStatus eventsToText(Player* player, FILE* input, FILE* output)
{
    const int32_t records = fileLength(input) / static_cast<int32_t>(eventRecordSize);
    int topFiveCount = 0;
    int32_t done = 0;
    for (; done < records; ++done) {
        EventRecord e;
        // readWordBE gives -1 for a stored 0xFFFF as for the end of the file, so neither a code
        // nor a parameter can carry it.
        e.code = readWordBE(input);
        if (e.code == -1) break;
        e.param1 = readWordBE(input);
        e.param2 = readWordBE(input);
        e.param3 = readWordBE(input);
        if (e.param1 == -1 || e.param2 == -1 || e.param3 == -1)
            return std::ferror(input) ? fsReadError : fsFormatError;
        if (!checkEventRecord(e)) return fsFormatError;
        if (isPlanetEvent(e.code)) {
            uint16_t isNew = 0;
            if (!getPlanetData(player, e.param1, &isNew))
                return static_cast<FileStatus>(lastError & 0xFF);
        }
        if (e.code == evTopFive) ++topFiveCount;
        if (writeEventLine(output, e, topFiveCount) != fsOk) return fsWriteError;
    }
    return done == records ? fsOk : fsFormatError;
}

FileStatus eventsToBinary(Player*, FILE* input, FILE* output)
{
    std::string line;
    while (readTextLine(input, line, textLineLimit)) {
        const char* cursor = line.c_str();
        EventRecord e;
        e.code = static_cast<int16_t>(parseListNumber(cursor));
        e.param1 = static_cast<int16_t>(parseListNumber(cursor));
        e.param2 = static_cast<int16_t>(parseListNumber(cursor));
        e.param3 = static_cast<int16_t>(parseListNumber(cursor));
        uint8_t bytes[eventRecordSize];
        encodeEventRecord(e, bytes);
        if (std::fwrite(bytes, 1, eventRecordSize, output) != eventRecordSize) return fsWriteError;
    }
    if (std::ferror(input)) return fsReadError;
    return finishStream(output, false);
}

FileStatus convertVlbToVln(Player* player, const std::string& stem)
{
    return convertListFile(
        stem, extEventsBinary, "rb", extEventsText,
        [player](FILE* input, FILE* output) { return eventsToText(player, input, output); });
}

FileStatus convertVlnToVlb(Player* player, const std::string& stem)
{
    return convertListFile(
        stem, extEventsText, "r", extEventsBinary,
        [player](FILE* input, FILE* output) { return eventsToBinary(player, input, output); });
}
