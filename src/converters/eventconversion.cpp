#include "eventconversion.h"

#include <cstdint>

#include "eventlist.h"
#include "extensions.h"
#include "fileio.h"
#include "listconverter.h"
#include "playerdata.h"
#include "textformat.h"

namespace {

// The name of player `number`, or "???" for a number outside 1 to nplayers (or a slot that a
// failed allocation left empty), so that no line reads outside the players table.
const char* playerName(int16_t number)
{
    const Player* player = findPlayer(gameBase, number);
    return player ? player->name.c_str() : "???";
}

// In these events param1 is a planet number, which eventsToText looks up before it writes the
// line.
bool isPlanetEvent(int16_t code)
{
    return code == evForts || code == evBonus || code == evOwner || code == evPosition;
}

// The readable line of every code: the code field, the three raw numbers, two blanks and the
// German description. A listed code stands filled with blanks to four characters, any other code
// with one blank behind it. Each is read once, when the first list is printed, so that the builds
// that print no event line never read them.
struct EventLines {
    TextTemplate starDate{"0   %4d %4d %4d  Sternzeit = %d\n"};
    TextTemplate forts{"1   %4d %4d %4d  Festungen auf Planet %d = %d\n"};
    TextTemplate bonus{"2   %4d %4d %4d  Bonus fuer Planet %d = %d\n"};
    TextTemplate owner{"3   %4d %4d %4d  Besitzer fuer Planet %d = %d (%s)\n"};
    TextTemplate position{"4   %4d %4d %4d  Position Planet %d = %d,%d\n"};
    TextTemplate shipLost{"5   %4d %4d %4d  Schiff %d (Typ %d) bei Planet %d zerstoert\n"};
    TextTemplate enemyShipLost{
        "6   %4d %4d %4d  Feindliches Schiff vom Typ %d bei Planet %d zerstoert\n"};
    TextTemplate attack{"7   %4d %4d %4d  Angriff auf Planet %d durch %d Schiffe von %s\n"};
    TextTemplate ownScore{"50  %4d %4d %4d  Platz: %d.  Score: %d  Zuwachs: %d\n"};
    TextTemplate topFive{"51  %4d %4d %4d  Top 5:  %d. %-*s  %d (+%d)\n"};
    TextTemplate anonScore{"52  %4d %4d %4d  Anonyme Scoreliste: %2d. %u\n"};
    TextTemplate techLevel{"101 %4d %4d %4d  Techlevel %d = %d, %d PEs\n"};
    TextTemplate unknown{"%d %4d %4d %4d  (unbekannte Nachricht %d)\n"};
};

const EventLines& eventLines()
{
    static const EventLines lines;
    return lines;
}

// Prints the line of one record; false once the output has not taken the lines.
bool printEventLine(TextWriter& out, const EventLines& t, const EventRecord& e, int topFiveCount)
{
    const int16_t p1 = e.param1, p2 = e.param2, p3 = e.param3;
    switch (e.code) {
    case evStarDate:
        return out.print(t.starDate, p1, p2, p3, p1);
    case evForts:
        return out.print(t.forts, p1, p2, p3, p1, p2);
    case evBonus:
        return out.print(t.bonus, p1, p2, p3, p1, p2);
    case evOwner:
        return out.print(t.owner, p1, p2, p3, p1, p2, p2 == 0 ? "----" : playerName(p2));
    case evPosition:
        return out.print(t.position, p1, p2, p3, p1, p2, p3);
    case evShipLost:
        return out.print(t.shipLost, p1, p2, p3, p1, p2, p3);
    case evEnemyShipLost:
        return out.print(t.enemyShipLost, p1, p2, p3, p1, p2);
    case evAttack:
        return out.print(t.attack, p1, p2, p3, p1, p3, playerName(p2));
    case evOwnScore:
        return out.print(t.ownScore, p1, p2, p3, p1, p2, p3);
    case evTopFive:
        return out.print(t.topFive, p1, p2, p3, topFiveCount, 21, playerName(p1), p2, p3);
    case evAnonScore:
        // The score is printed unsigned, 0 to 65535.
        return out.print(t.anonScore, p1, p2, p3, p1, static_cast<uint16_t>(p2));
    case evTechLevel:
        return out.print(t.techLevel, p1, p2, p3, p1, p3, p2);
    default:
        return out.print(t.unknown, e.code, p1, p2, p3, e.code);
    }
}

}  // namespace

FileStatus eventsToText(Player* player, FILE* input, FILE* output)
{
    EventRecordReader records(input);
    TextWriter lines(output);
    const EventLines& templates = eventLines();
    int topFiveCount = 0;
    FileStatus status = fsOk;
    EventRecord e;
    while (records.next(e)) {
        if (!checkEventRecord(e)) {
            status = fsFormatError;
            break;
        }
        if (isPlanetEvent(e.code)) {
            uint16_t isNew = 0;
            if (!getPlanetData(player, e.param1, &isNew)) {
                status = static_cast<FileStatus>(lastError & 0xFF);
                break;
            }
        }
        if (e.code == evTopFive) ++topFiveCount;
        if (!printEventLine(lines, templates, e, topFiveCount)) return fsWriteError;
    }
    // The lines before a failure are written too.
    if (!lines.flush()) return fsWriteError;
    return status != fsOk ? status : records.status();
}

FileStatus eventsToBinary(Player*, FILE* input, FILE* output)
{
    std::string line;
    while (readTextLine(input, line, textLineLimit)) {
        const char* cursor = line.c_str();
        EventRecord e;
        // The four calls share one cursor that moves along the line, so their order must stay that
        // of the columns. The casts keep 16 bits: 65000 becomes -536.
        e.code = static_cast<int16_t>(parseListNumber(cursor));
        e.param1 = static_cast<int16_t>(parseListNumber(cursor));
        e.param2 = static_cast<int16_t>(parseListNumber(cursor));
        e.param3 = static_cast<int16_t>(parseListNumber(cursor));
        uint8_t bytes[eventRecordSize];
        encodeEventRecord(e, bytes);
        if (std::fwrite(bytes, 1, eventRecordSize, output) != eventRecordSize) return fsWriteError;
    }
    // The loop ends in the same way at a read error as at the end of the file, so the stream has
    // to be asked which it was.
    if (std::ferror(input)) return fsReadError;
    return finishStream(output, false);
}

FileStatus convertVlbToVln(Player* player, const std::string& stem)
{
    // convertListFile hands over two streams and no player, so the lambda brings the player along.
    return convertListFile(
        stem, extEventsBinary, "rb", extEventsText,
        [player](FILE* input, FILE* output) { return eventsToText(player, input, output); });
}

FileStatus convertVlnToVlb(Player* player, const std::string& stem)
{
    // The text is opened with "r", which lets a platform translate line ends; the binary list
    // above needs "rb" because its bytes must arrive unchanged.
    return convertListFile(
        stem, extEventsText, "r", extEventsBinary,
        [player](FILE* input, FILE* output) { return eventsToBinary(player, input, output); });
}
