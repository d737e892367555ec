// The sample game of examples/ is written by tools/mkgame, which knows the formats on its own.
// Here the suite's own description of each format reads the sample's lists: every planet line
// and base line comes back byte for byte from the suite's print of its record, and every planet
// record, base record and event record, in either form, holds what the generator's universe
// (built again from the sample's setup) says its player knows. The record checks also run on
// games the generator writes now, so that a writer that puts a field out of place fails here and
// not only in the comparison with examples/.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eventlist.h"
#include "extensions.h"
#include "planetrecord.h"
#include "samplegame.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

// The sample's files with this extension, sorted by name.
std::vector<fs::path> sampleFiles(const char* extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(VX_EXAMPLES_DIR))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The lines of a text, each with its line end; a last line without one is kept as it is.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(from, next - from));
        from = next;
    }
    return lines;
}

// A planet line as the suite's writers print it, from the record the suite's scanner reads.
std::string suitePlanetLine(const std::string& line)
{
    PlanetData planet;
    parsePlanetFields(line.c_str(), planet);
    char buffer[planetLineMaxLength];
    return std::string(buffer, formatPlanetLine(planet, buffer));
}

// Every line of every sample file with this extension, from line `first` on (counted from 0), is
// the suite's planet line; a base list's count line says how many follow.
void expectPlanetLines(const char* extension, size_t first)
{
    const std::vector<fs::path> files = sampleFiles(extension);
    ASSERT_FALSE(files.empty()) << extension;
    for (const fs::path& file : files) {
        const std::vector<std::string> lines = linesOf(vxtest::readWholeFile(file));
        ASSERT_GT(lines.size(), first) << file;
        if (first == 1) {
            EXPECT_EQ(lines[0], std::to_string(lines.size() - 1) + "\n") << file;
        }
        for (size_t i = first; i < lines.size(); ++i)
            EXPECT_EQ(suitePlanetLine(lines[i]), lines[i]) << file << " line " << i + 1;
    }
}

TEST(SampleFormats, EveryPlanetListLineIsTheSuitesPlanetLine)
{
    expectPlanetLines(extPlanetsText, 0);
}

TEST(SampleFormats, EveryBaseListLineAfterItsCountIsTheSuitesPlanetLine)
{
    expectPlanetLines(extBasesText, 1);
}

// The files of a game by name.
using GameFiles = std::map<std::string, std::string>;

GameFiles committedSample()
{
    GameFiles files;
    for (const auto& entry : fs::directory_iterator(VX_EXAMPLES_DIR))
        files[entry.path().filename().string()] = vxtest::readWholeFile(entry.path());
    return files;
}

GameFiles filesOf(const SampleGame& game)
{
    GameFiles files;
    for (GameFile& file : renderGame(game)) files[file.name] = std::move(file.bytes);
    return files;
}

// "<what> is <read>, meant <meant>", the words of every difference the checks report.
std::string differs(const std::string& what, int32_t read, int32_t meant)
{
    return what + " is " + std::to_string(read) + ", meant " + std::to_string(meant);
}

// The first field in which a record the suite read differs from the one the generator meant,
// empty when none does.
std::string fieldDifference(const PlanetData& read, const PlanetRecord& meant)
{
    for (int f = 0; f < planetFieldCount; ++f)
        if (getPlanetField(read, f) != meant[static_cast<size_t>(f)])
            return differs(planetField(f).name, getPlanetField(read, f),
                           meant[static_cast<size_t>(f)]);
    return "";
}

// The records of a text list as the suite's scanner reads them, every line from line
// `firstLine` on.
std::vector<PlanetData> textRecords(const std::string& text, size_t firstLine)
{
    const std::vector<std::string> lines = linesOf(text);
    std::vector<PlanetData> records(lines.size() > firstLine ? lines.size() - firstLine : 0);
    for (size_t i = 0; i < records.size(); ++i)
        parsePlanetFields(lines[firstLine + i].c_str(), records[i]);
    return records;
}

// The records of a binary list through the suite's decode, `size` bytes each (a planet record
// or a base record, whose number is its place); a part record at the end is left out.
std::vector<PlanetData> binaryRecords(const std::string& bytes, size_t size)
{
    std::vector<PlanetData> records(bytes.size() / size);
    for (size_t i = 0; i < records.size(); ++i) {
        const auto* from = reinterpret_cast<const uint8_t*>(bytes.data()) + i * size;
        if (size == plbRecordSize) {
            PlbRecord record;
            std::copy_n(from, size, record.bytes);
            decodePlbRecord(record, records[i]);
        } else {
            BasRecord record;
            std::copy_n(from, size, record.bytes);
            decodeBasRecord(record, records[i]);
            setPlanetField(records[i], pfNumber, static_cast<int32_t>(i) + 1);
        }
    }
    return records;
}

// The player's list `name` read as `read` against the records meant: empty when they agree,
// else the name and the first difference.
std::string recordsProblem(const std::string& name, const std::vector<PlanetData>& read,
                           const std::vector<PlanetRecord>& meant)
{
    if (read.size() != meant.size())
        return name + " holds " + std::to_string(read.size()) + " records, meant " +
               std::to_string(meant.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const std::string field = fieldDifference(read[i], meant[i]);
        if (!field.empty()) return name + " record " + std::to_string(i + 1) + ": " + field;
    }
    return "";
}

// The same for a binary list, which must hold whole records.
std::string binaryListProblem(const std::string& name, const std::string& bytes, size_t size,
                              const std::vector<PlanetRecord>& meant)
{
    if (bytes.size() % size != 0)
        return name + " ends in a part record of " + std::to_string(bytes.size() % size) + " bytes";
    return recordsProblem(name, binaryRecords(bytes, size), meant);
}

// The player's planet list: the record of every planet of the view that is not unknown, as the
// player sees it now.
std::string planetListProblem(const SampleGame& game, const GameFiles& files,
                              const PlayerTruth& player)
{
    std::vector<PlanetRecord> meant;
    for (int n : player.view)
        if (player.status[static_cast<size_t>(n)] != msUnknown)
            meant.push_back(knownRecord(game, player, n, false));
    const std::string name = player.stem + (player.planetsText ? extPlanetsText : extPlanetsBinary);
    const auto file = files.find(name);
    if (file == files.end()) return name + " is missing";
    if (player.planetsText) return recordsProblem(name, textRecords(file->second, 0), meant);
    return binaryListProblem(name, file->second, plbRecordSize, meant);
}

// The player's base list: the record of every planet of the view as the player saw it a turn
// before, in the text form behind a line with their count; the binary form holds a record for
// every planet of the game, an empty one (every field 0) outside the view.
std::string baseListProblem(const SampleGame& game, const GameFiles& files,
                            const PlayerTruth& player)
{
    const std::string name = player.stem + (player.basesText ? extBasesText : extBasesBinary);
    const auto file = files.find(name);
    if (file == files.end()) return name + " is missing";
    std::vector<PlanetRecord> meant;
    if (player.basesText) {
        for (int n : player.view) meant.push_back(knownRecord(game, player, n, true));
        const std::string count = std::to_string(meant.size()) + "\n";
        if (file->second.compare(0, count.size(), count) != 0)
            return name + " does not begin with the count line " + std::to_string(meant.size());
        return recordsProblem(name, textRecords(file->second, 1), meant);
    }
    std::vector<bool> inView(game.planets.size() + 1, false);
    for (int n : player.view) inView[static_cast<size_t>(n)] = true;
    for (int n = 1; n <= game.setup.planets; ++n) {
        PlanetRecord empty{};
        empty[rfNumber] = n;
        meant.push_back(inView[static_cast<size_t>(n)] ? knownRecord(game, player, n, true)
                                                       : empty);
    }
    return binaryListProblem(name, file->second, basRecordSize, meant);
}

const char* const eventWordNames[4] = {"code", "param1", "param2", "param3"};

// The four words of an event as the suite keeps them: from a text line (the low 16 bits of its
// first four numbers), or from 8 bytes of the binary form (words high byte first).
std::array<int32_t, 4> textEventWords(const std::string& line)
{
    int words[4] = {};
    std::sscanf(line.c_str(), "%d %d %d %d", &words[0], &words[1], &words[2], &words[3]);
    return {static_cast<int16_t>(words[0]), static_cast<int16_t>(words[1]),
            static_cast<int16_t>(words[2]), static_cast<int16_t>(words[3])};
}

std::array<int32_t, 4> binaryEventWords(const uint8_t* bytes)
{
    std::array<int32_t, 4> words{};
    for (size_t k = 0; k < 4; ++k)
        words[k] =
            static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * k] << 8 | bytes[2 * k + 1]));
    return words;
}

// The player's event list: the generator's events of the player in list order. A text line
// begins with the event's four numbers; a binary record is the suite's encode of the event.
std::string eventListProblem(const SampleGame& game, const GameFiles& files,
                             const PlayerTruth& player)
{
    const std::string name = player.stem + (player.eventsText ? extEventsText : extEventsBinary);
    const auto file = files.find(name);
    if (file == files.end()) return name + " is missing";
    const std::string& bytes = file->second;
    const std::vector<SampleEvent> meant = playerEvents(game, player);
    const std::vector<std::string> lines = linesOf(bytes);
    const size_t records = player.eventsText ? lines.size() : bytes.size() / eventRecordSize;
    if (records != meant.size() || (!player.eventsText && bytes.size() % eventRecordSize != 0))
        return name + " holds " +
               (player.eventsText ? std::to_string(lines.size()) + " lines"
                                  : std::to_string(bytes.size()) + " bytes") +
               ", meant " + std::to_string(meant.size()) + " events";
    for (size_t i = 0; i < records; ++i) {
        const SampleEvent& e = meant[i];
        const EventRecord event = {static_cast<int16_t>(e.code), static_cast<int16_t>(e.p1),
                                   static_cast<int16_t>(e.p2), static_cast<int16_t>(e.p3)};
        std::array<int32_t, 4> read = {},
                               words = {event.code, event.param1, event.param2, event.param3};
        if (player.eventsText) {
            read = textEventWords(lines[i]);
        } else {
            uint8_t encoded[eventRecordSize];
            encodeEventRecord(event, encoded);
            const auto* stored =
                reinterpret_cast<const uint8_t*>(bytes.data()) + i * eventRecordSize;
            if (std::equal(encoded, encoded + eventRecordSize, stored)) continue;
            read = binaryEventWords(stored);
            words = binaryEventWords(encoded);
        }
        for (size_t k = 0; k < 4; ++k)
            if (read[k] != words[k])
                return name + " record " + std::to_string(i + 1) + ": " +
                       differs(eventWordNames[k], read[k], words[k]);
    }
    return "";
}

using ListCheck =
    std::function<std::string(const SampleGame&, const GameFiles&, const PlayerTruth&)>;

// Runs a list check on every player of the committed sample and of games the generator writes
// now: the sample's setup, and a game of other numbers with every list in binary form and in
// text form, so that every writer meets the check.
void expectEveryListHoldsWhatWasMeant(const ListCheck& check)
{
    const GameSetup other{.players = 5, .planets = 200, .universe = 50, .seed = 3, .owner = 3};
    GameSetup binary = other, text = other;
    binary.listForms = GameSetup::lfBinary;
    text.listForms = GameSetup::lfText;
    const SampleGame sample = makeGame(GameSetup{});
    const SampleGame binaryGame = makeGame(binary), textGame = makeGame(text);
    const struct {
        const char* what;
        const SampleGame& game;
        GameFiles files;
    } sources[] = {
        {"examples/", sample, committedSample()},
        {"the sample as the generator writes it", sample, filesOf(sample)},
        {"a game with every list in binary form", binaryGame, filesOf(binaryGame)},
        {"a game with every list in text form", textGame, filesOf(textGame)},
    };
    for (const auto& source : sources)
        for (const PlayerTruth& player : source.game.players)
            EXPECT_EQ(check(source.game, source.files, player), "") << source.what;
}

TEST(SampleFormats, EveryPlanetListRecordIsWhatItsPlayerSeesOfThatPlanet)
{
    expectEveryListHoldsWhatWasMeant(planetListProblem);
}

TEST(SampleFormats, EveryBaseListRecordIsWhatItsPlayerSawOfThatPlanetATurnBefore)
{
    expectEveryListHoldsWhatWasMeant(baseListProblem);
}

TEST(SampleFormats, EveryEventRecordIsTheSuitesFormOfTheEventTheGeneratorMeant)
{
    expectEveryListHoldsWhatWasMeant(eventListProblem);
}

// Damage for the checks' own test: a planet number with its two bytes exchanged.
int swapped(int number)
{
    const auto word = static_cast<uint16_t>(number);
    return static_cast<int16_t>(static_cast<uint16_t>(word << 8 | word >> 8));
}

// The line with its first number byte-swapped.
std::string withFirstNumberSwapped(const std::string& line)
{
    int number = 0, length = 0;
    std::sscanf(line.c_str(), "%d%n", &number, &length);
    return std::to_string(swapped(number)) + line.substr(static_cast<size_t>(length));
}

// The text lines from `first` on with their first numbers byte-swapped.
std::string withLineNumbersSwapped(const std::string& text, size_t first)
{
    const std::vector<std::string> lines = linesOf(text);
    std::string damaged;
    for (size_t i = 0; i < lines.size(); ++i)
        damaged += i < first ? lines[i] : withFirstNumberSwapped(lines[i]);
    return damaged;
}

// The event's planet parameter byte-swapped: param3 of a lost ship, param2 of a lost enemy
// ship, param1 of the other planet events.
std::array<int32_t, 4> withEventPlanetSwapped(std::array<int32_t, 4> words)
{
    const int code = words[0];
    if (code < 1 || code > 7) return words;
    const size_t planet = code == 5 ? 3 : code == 6 ? 2 : 1;
    words[planet] = swapped(words[planet]);
    return words;
}

std::string withEventPlanetsSwapped(const std::string& events, bool text)
{
    std::string damaged;
    if (text) {
        for (const std::string& line : linesOf(events)) {
            const std::array<int32_t, 4> w = withEventPlanetSwapped(textEventWords(line));
            damaged += std::to_string(w[0]) + " " + std::to_string(w[1]) + " " +
                       std::to_string(w[2]) + " " + std::to_string(w[3]) + "\n";
        }
        return damaged;
    }
    for (size_t at = 0; at + eventRecordSize <= events.size(); at += eventRecordSize) {
        const std::array<int32_t, 4> w = withEventPlanetSwapped(
            binaryEventWords(reinterpret_cast<const uint8_t*>(events.data()) + at));
        uint8_t record[eventRecordSize];
        encodeEventRecord({static_cast<int16_t>(w[0]), static_cast<int16_t>(w[1]),
                           static_cast<int16_t>(w[2]), static_cast<int16_t>(w[3])},
                          record);
        damaged.append(reinterpret_cast<const char*>(record), eventRecordSize);
    }
    return damaged;
}

// A copy of the sample's lists with every planet number byte-swapped: the number of a planet
// record and of a planet or base line, and the planet parameter of an event. A binary base
// record holds no number.
GameFiles withPlanetNumbersSwapped(const SampleGame& game, GameFiles files)
{
    for (const PlayerTruth& p : game.players) {
        std::string& planets = files[p.stem + (p.planetsText ? extPlanetsText : extPlanetsBinary)];
        if (p.planetsText) {
            planets = withLineNumbersSwapped(planets, 0);
        } else {
            for (size_t at = 0; at + 1 < planets.size(); at += plbRecordSize)
                std::swap(planets[at], planets[at + 1]);
        }
        if (p.basesText) {
            std::string& bases = files[p.stem + extBasesText];
            bases = withLineNumbersSwapped(bases, 1);
        }
        std::string& events = files[p.stem + (p.eventsText ? extEventsText : extEventsBinary)];
        events = withEventPlanetsSwapped(events, p.eventsText);
    }
    return files;
}

TEST(SampleFormats, TheRecordChecksFindTheSampleWithEveryPlanetNumberByteSwapped)
{
    const SampleGame game = makeGame(GameSetup{});
    const GameFiles damaged = withPlanetNumbersSwapped(game, committedSample());
    auto numberIs = [](int planet) {
        return std::to_string(swapped(planet)) + ", meant " + std::to_string(planet);
    };
    for (const PlayerTruth& p : game.players) {
        int firstSeen = 0;
        for (int n : p.view)
            if (p.status[static_cast<size_t>(n)] != msUnknown) {
                firstSeen = n;
                break;
            }
        EXPECT_EQ(planetListProblem(game, damaged, p), p.stem + (p.planetsText ? ".pln" : ".plb") +
                                                           " record 1: number is " +
                                                           numberIs(firstSeen));
        // The binary base list holds no planet numbers: a record's planet is its place.
        EXPECT_EQ(baseListProblem(game, damaged, p),
                  p.basesText ? p.stem + ".nas record 1: number is " + numberIs(p.view[0]) : "");
        // The first event after the star date is the position of the home planet.
        EXPECT_EQ(
            eventListProblem(game, damaged, p),
            p.stem + (p.eventsText ? ".vln" : ".vlb") + " record 2: param1 is " + numberIs(p.home));
    }
}

}  // namespace
