/*
 * Turns a player's plot list and boundary points into a character grid, and the grid into the text
 * of a map with its legend. The view fixes the grid's side and the shift, and drawing fills the
 * grid while one AscLetters record collects the letters given to enemy owners. The legend reads
 * that record, so it must be built after the plotting. The finished text then goes to the output
 * in a single write.
 */
#include "ascmap.h"

#include <algorithm>
#include <cstdio>

#include "extensions.h"
#include "mapoptions.h"
#include "mapoutput.h"
#include "playerdata.h"

namespace {

// Must equal the length of lowerUsed and upperUsed in AscLetters, since candidates below it index
// both arrays.
constexpr int alphabetSize = 26;

// The first ASCII letter of a name as an index 0 to 25 ("a" when it has none). Only ASCII letters
// count: a name may hold code-page bytes that a locale would call letters.
int startLetter(const std::string& name)
{
    for (const char c : name) {
        if (c >= 'a' && c <= 'z') return c - 'a';
        if (c >= 'A' && c <= 'Z') return c - 'A';
    }
    return 0;
}

// Overwrites the row from `column` on, one digit per cell, and stops at the row's end so that the
// row never grows. `column` must not be negative: as a size_t it would be huge and no digit would
// be written.
void putNumber(std::string& row, int column, int16_t number)
{
    const std::string digits = std::to_string(number);
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t at = static_cast<size_t>(column) + i;
        if (at >= row.size()) break;
        row[at] = digits[i];
    }
}

}  // namespace

AscView ascView()
{
    const int universe = gameBase.maxMapSize;
    // With maxMapSize 60, a mapSize of 20 gives side 20 and shift 1, so shown coordinates 0 to 19
    // become 1 to 20. A mapSize of 0, or of 60 and more, gives the full view.
    if (mapSize >= 1 && mapSize < universe) return AscView{mapSize, 1};
    return AscView{universe, 0};
}

AscGrid makeAscGrid(int side)
{
    // Tested before the casts, which would turn a negative size into an enormous one.
    if (side < 0) return AscGrid();
    return AscGrid(static_cast<size_t>(2 * side + 2),
                   std::string(static_cast<size_t>(2 * side + 4), ' '));
}

char ownerLetter(AscLetters& letters, int owner, const std::string& name)
{
    if (owner < 1 || owner > maxPlayers) return 0;
    char& given = letters.playerLetter[static_cast<size_t>(owner - 1)];
    if (given != 0) return given;
    const int start = startLetter(name);
    int candidate = start;
    do {
        const size_t at = static_cast<size_t>(candidate);
        if (letters.lowerUsed[at] == 0) {
            // The owner's number doubles as the "taken" mark; it is at least 1 here, so it cannot
            // be mistaken for the free value 0.
            letters.lowerUsed[at] = static_cast<int16_t>(owner);
            given = static_cast<char>('a' + candidate);
            return given;
        }
        if (letters.upperUsed[at] == 0) {
            letters.upperUsed[at] = static_cast<int16_t>(owner);
            given = static_cast<char>('A' + candidate);
            return given;
        }
        // Steps from "z" round to "a"; back at the start letter, all 26 letters have been tried in
        // both cases.
        candidate = (candidate + 1) % alphabetSize;
    } while (candidate != start);
    return 0;
}

char ascSymbol(const MapPlanet& entry, const Player& home, AscLetters& letters)
{
    if (!plotStatus) return '?';
    int owner = entry.owner;
    if (owner == 0 && entry.planetData) owner = entry.planetData->owner;
    switch (drawnStatus(entry.status, owner, home)) {
    case psNeutral:
        return '@';
    case psOwn:
        return '*';
    case psEnemy: {
        const Player* named = findPlayer(gameBase, owner);
        const char letter = named ? ownerLetter(letters, owner, named->name) : 0;
        if (letter != 0) return letter;
        letters.unknownOwner = true;
        return '^';
    }
    default:
        return '?';
    }
}

void plotAscMap(AscGrid& grid, const Player& home, const AscView& view, AscLetters& letters)
{
    if (optBoundaries) {
        // The call returns the index behind the group it drew, always beyond `at`, so the loop
        // advances and ends.
        for (size_t at = 0; at < home.limes.size();)
            at = plotBoundaryGroup(home.limes, at, grid, view.side, view.shift);
    }
    const int rows = static_cast<int>(grid.size());
    for (const auto& entry : home.plotList.entries) {
        // In the full view a coordinate 0 is an unknown position. A zoom moves the lower and left
        // edge of its box to 0, which the shift brings to 1, so there every planet is drawn.
        if (view.shift == 0 && (entry->x == 0 || entry->y == 0)) continue;
        const int x = entry->x + view.shift;
        const int y = entry->y + view.shift;
        // With side 20, a planet at (3, 18) gets row 4 and column 4, and its number starts in row
        // 5 at column 3.
        const int row = 2 * (view.side - y);
        const int column = 2 * (x - 1);
        // A y above the side gives a negative row and an x below 1 a negative column; both must be
        // refused before the casts to size_t below.
        if (row < 0 || row >= rows || column < 0) continue;
        std::string& symbolRow = grid[static_cast<size_t>(row)];
        if (static_cast<size_t>(column) >= symbolRow.size()) continue;
        // Called only after both bounds checks, because it can give out a letter or set
        // unknownOwner, and the legend would then list something the map does not show.
        symbolRow[static_cast<size_t>(column)] = ascSymbol(*entry, home, letters);
        if (row + 1 < rows)
            putNumber(grid[static_cast<size_t>(row + 1)], x == 1 ? 0 : column - 1, entry->number);
    }
}

std::vector<std::string> trimAscGrid(const AscGrid& grid)
{
    // npos is the largest size_t and also what the search returns for a blank row, so blank rows
    // never lower the minimum. It is left over only when the whole grid is blank.
    size_t indent = std::string::npos;
    for (const std::string& row : grid) indent = std::min(indent, row.find_first_not_of(' '));
    std::vector<std::string> shown;
    if (indent == std::string::npos) return shown;
    size_t first = grid.size();
    size_t last = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        const size_t end = grid[i].find_last_not_of(' ');
        if (end == std::string::npos) {
            // An empty entry keeps the indices of `shown` equal to the grid's row numbers, which
            // `first` and `last` rely on.
            shown.emplace_back();
            continue;
        }
        // With indent 3 and the last mark in column 8, this keeps the 6 characters of columns 3 to
        // 8.
        shown.push_back(grid[i].substr(indent, end + 1 - indent));
        first = std::min(first, i);
        last = i;
    }
    return std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(first),
                                    shown.begin() + static_cast<std::ptrdiff_t>(last + 1));
}

std::string ascLegend(const AscLetters& letters)
{
    std::string legend = "\n";
    if (optBoundaries) legend += "+: Grenzen\n";
    legend += "*: eigene Planeten\n";
    legend += "@: neutrale Planeten\n";
    if (letters.unknownOwner) legend += "^: feindliche Planeten\n";
    legend += "?: Unbekannte Planeten\n";
    for (int owner = 1; owner <= maxPlayers; ++owner) {
        const char letter = letters.playerLetter[static_cast<size_t>(owner - 1)];
        const Player* named = findPlayer(gameBase, owner);
        // A letter is listed only while its owner can still be found, since the line needs the
        // name.
        if (letter == 0 || !named) continue;
        legend += letter;
        legend += ": " + named->name + "\n";
    }
    return legend;
}

std::string formatAscMap(const Player& home)
{
    const AscView view = ascView();
    AscGrid grid = makeAscGrid(view.side);
    AscLetters letters;
    plotAscMap(grid, home, view, letters);
    std::string text;
    for (const std::string& row : trimAscGrid(grid)) text += row + "\n";
    return text + ascLegend(letters);
}

FileStatus writeAscMap(const std::string& outName, Player* home)
{
    const std::string name = mapOutputFile(outName, home, extAscMap);
    // Stands in for a null `home` when the text is drawn; the file name above is still formed from
    // the pointer itself.
    Player empty;
    // The whole map is drawn before the output is opened, so that nothing can fail between the
    // creation of the file and its last byte but the writes themselves.
    const std::string text = formatAscMap(home ? *home : empty);
    return writeMapOutput(outName, name, [&](FILE* stream) {
        // With an element size of 1 the result counts bytes, so any short write differs from the
        // text's size.
        const size_t written = std::fwrite(text.data(), 1, text.size(), stream);
        return written == text.size() ? fsOk : fsWriteError;
    });
}
