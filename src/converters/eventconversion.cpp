/*
 * Converts event lists between binary records and readable text, one line to a record. Towards
 * text, eventsToText reads four words, checks the record, looks up the planet for planet events
 * and has formatEventLine build the line. Towards binary, eventsToBinary takes just the four
 * leading numbers of a line, so the German description plays no part in the result. The two stem
 * functions run these on files through convertListFile. The game base must be loaded before text
 * is written, since player names come from its players table.
 */
#include "eventconversion.h"

#include <algorithm>
#include <cstdint>

#include "eventlist.h"
#include "extensions.h"
#include "fileio.h"
#include "listconverter.h"
#include "playerdata.h"
#include "recordfield.h"

namespace {

// The name of player `number`, or "???" for a number outside 1 to nplayers (or a slot that a
// failed allocation left empty), so that no line reads outside the players table.
const char* playerName(int16_t number)
{
    // Number 0 wraps to the largest size_t here; the test of number < 1 comes before slot is used
    // as an index.
    const size_t slot = static_cast<size_t>(number - 1);
    if (number < 1 || number > gameBase.nplayers || slot >= gameBase.players.size() ||
        !gameBase.players[slot])
        return "???";
    return gameBase.players[slot]->name.c_str();
}

// In these events param1 is a planet number, which eventsToText looks up before it writes the
// line.
bool isPlanetEvent(int16_t code)
{
    return code == evForts || code == evBonus || code == evOwner || code == evPosition;
}

// The codes that have a description of their own in formatEventLine. A code added there belongs
// here too, as this list decides the spacing after the code.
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

// The line is built by hand rather than printed with formats: a list has a line per record, and
// the C library's formatted print costs many times the reading of the record.
//
// A number right-aligned in a field of `width` characters ("%*d").
void appendNumber(std::string& line, int32_t value, size_t width = 0)
{
    // The longest 32-bit value, -2147483648, takes 11 characters.
    char digits[12];
    const size_t length = formatDecimal(value, digits);
    // In a field of 4, the number 57 gets two blanks before it, while -1240 is written whole with
    // its five characters.
    if (length < width) line.append(width - length, ' ');
    line.append(digits, length);
}

// A text left-aligned in a field of `width` characters ("%-*s").
void appendLeft(std::string& line, const char* text, size_t width)
{
    const size_t start = line.size();
    line += text;
    // Taking the larger size keeps resize from cutting a long text: 25 characters in a field of 21
    // stay 25.
    line.resize(std::max(line.size(), start + width), ' ');
}

// The readable line of one record: the code field (a listed code filled with blanks to four
// characters, any other code followed by one blank), the raw numbers, the description.
void formatEventLine(std::string& line, const EventRecord& e, int topFiveCount)
{
    const int32_t p1 = e.param1, p2 = e.param2, p3 = e.param3;
    // The caller passes the same string for each record, so the previous line must go first.
    line.clear();
    appendNumber(line, e.code);
    if (isListedCode(e.code))
        line.resize(std::max<size_t>(line.size(), 4), ' ');
    else
        line += ' ';
    // These raw numbers are what eventsToBinary reads back; the description repeats them in the
    // order its sentence needs.
    appendNumber(line, p1, 4);
    line += ' ';
    appendNumber(line, p2, 4);
    line += ' ';
    appendNumber(line, p3, 4);
    line += "  ";
    switch (e.code) {
    case evStarDate:
        line += "Sternzeit = ";
        appendNumber(line, p1);
        break;
    case evForts:
        line += "Festungen auf Planet ";
        appendNumber(line, p1);
        line += " = ";
        appendNumber(line, p2);
        break;
    case evBonus:
        line += "Bonus fuer Planet ";
        appendNumber(line, p1);
        line += " = ";
        appendNumber(line, p2);
        break;
    case evOwner:
        line += "Besitzer fuer Planet ";
        appendNumber(line, p1);
        line += " = ";
        appendNumber(line, p2);
        line += " (";
        line += p2 == 0 ? "----" : playerName(e.param2);
        line += ')';
        break;
    case evPosition:
        line += "Position Planet ";
        appendNumber(line, p1);
        line += " = ";
        appendNumber(line, p2);
        line += ',';
        appendNumber(line, p3);
        break;
    case evShipLost:
        line += "Schiff ";
        appendNumber(line, p1);
        line += " (Typ ";
        appendNumber(line, p2);
        line += ") bei Planet ";
        appendNumber(line, p3);
        line += " zerstoert";
        break;
    case evEnemyShipLost:
        line += "Feindliches Schiff vom Typ ";
        appendNumber(line, p1);
        line += " bei Planet ";
        appendNumber(line, p2);
        line += " zerstoert";
        break;
    // The attacker is param2 and the number of ships param3, so the sentence names them in the
    // reverse of the raw order.
    case evAttack:
        line += "Angriff auf Planet ";
        appendNumber(line, p1);
        line += " durch ";
        appendNumber(line, p3);
        line += " Schiffe von ";
        line += playerName(e.param2);
        break;
    case evOwnScore:
        line += "Platz: ";
        appendNumber(line, p1);
        line += ".  Score: ";
        appendNumber(line, p2);
        line += "  Zuwachs: ";
        appendNumber(line, p3);
        break;
    // The place is not in the record. It is the running count of these events in the list, so the
    // third one prints 3.
    case evTopFive:
        line += "Top 5:  ";
        appendNumber(line, topFiveCount);
        line += ". ";
        appendLeft(line, playerName(e.param1), 21);
        line += "  ";
        appendNumber(line, p2);
        line += " (+";
        appendNumber(line, p3);
        line += ')';
        break;
    case evAnonScore:
        line += "Anonyme Scoreliste: ";
        appendNumber(line, p1, 2);
        line += ". ";
        // The score is shown unsigned here but signed in the raw column: a stored 65000 appears
        // there as -536.
        appendNumber(line, static_cast<uint16_t>(e.param2));
        break;
    // The level is param3 and the PEs are param2, so the two change places in the sentence.
    case evTechLevel:
        line += "Techlevel ";
        appendNumber(line, p1);
        line += " = ";
        appendNumber(line, p3);
        line += ", ";
        appendNumber(line, p2);
        line += " PEs";
        break;
    default:
        line += "(unbekannte Nachricht ";
        appendNumber(line, e.code);
        line += ')';
        break;
    }
    line += '\n';
}

}  // namespace

FileStatus eventsToText(Player* player, FILE* input, FILE* output)
{
    // A partial record at the end is not counted: a file one byte short of three records gives
    // two.
    const int32_t records = fileLength(input) / static_cast<int32_t>(eventRecordSize);
    int topFiveCount = 0;
    std::string line;
    int32_t done = 0;
    for (; done < records; ++done) {
        EventRecord e;
        // readWordBE gives -1 for a stored 0xFFFF as for the end of the file, so neither a code
        // nor a parameter can carry it.
        e.code = readWordBE(input);
        // Leaving the loop here keeps done below records, which the final test turns into
        // fsFormatError. Lines written before it are already in the output.
        if (e.code == -1) break;
        e.param1 = readWordBE(input);
        e.param2 = readWordBE(input);
        e.param3 = readWordBE(input);
        if (e.param1 == -1 || e.param2 == -1 || e.param3 == -1)
            return std::ferror(input) ? fsReadError : fsFormatError;
        if (!checkEventRecord(e)) return fsFormatError;
        if (isPlanetEvent(e.code)) {
            uint16_t isNew = 0;
            // Nothing of the planet goes into the line; only a failed lookup matters, and its
            // status is the low byte of lastError.
            if (!getPlanetData(player, e.param1, &isNew))
                return static_cast<FileStatus>(lastError & 0xFF);
        }
        // Counting comes before formatting, so the first such event gets place 1.
        if (e.code == evTopFive) ++topFiveCount;
        formatEventLine(line, e, topFiveCount);
        if (std::fwrite(line.data(), 1, line.size(), output) != line.size()) return fsWriteError;
    }
    return done == records ? fsOk : fsFormatError;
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
