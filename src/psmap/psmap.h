// VXCHART's renderer: one A4 PostScript page of homePlayer's plot list (the assembled map).
//
// The page, in this order: the prolog (psprolog.h: comments, procedures, title, footers, the
// legend of -n, scale and clip), the optional overlays (psoverlays.h: spy ranges, home circles,
// boundary lines), the optional raster (psraster.h), the planets in the normal or the symbol
// style, and the trailer (pstrailer.h: distance scale and closing comments). One user-space unit
// is one map cell; a cell (x, y) is drawn centred on x + corr.x + 0.5, y + corr.y + 0.5.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "gamemodel.h"
#include "mapoptions.h"

// Drawing constants, in cells.
constexpr double planetRadius = 0.3;
constexpr double labelSize = 0.75;

// Symbol-font character codes by owner number 0 to 77. Each is written as a backslash and its
// decimal digits inside a PostScript string, which PostScript reads as an octal code (entry 0,
// 77, is the question mark). With -n the prolog exchanges the own player's entry with entry 1
// for the rest of the run.
constexpr int playerSymbolCount = 78;
extern std::array<int16_t, playerSymbolCount> playerSymbols;
// The code drawn for a scouted neutral planet in the symbol style with -S.
constexpr int16_t scoutedSymbol = 111;

// The symbol of an owner: its table entry, or entry 0's (the question mark) for an owner that
// lies outside the table.
int16_t symbolForOwner(int owner);

// Puts playerSymbols back into its program-start order (for tests; a run exchanges two entries).
void resetPlayerSymbols();

// Page position of a cell coordinate with the view's centring offset.
inline double pageX(int x)
{
    return x + corr.x + 0.5;
}
inline double pageY(int y)
{
    return y + corr.y + 0.5;
}

// The side of the shown square as the page sections use it: mapSize, but at least 1, since the
// scale, the raster spacing and the distance scale divide by it or take its logarithm.
int16_t shownMapSize();

// The page title of an output file name: the text after its last '/', or, when it holds no '/',
// after its last '\', else the whole name.
std::string psTitle(const std::string& shownName);

// Draws the planets of the player's plot list in list order, in the symbol style when
// optNormalMap is set, else in the normal style.
void writePsPlanets(FILE* stream, Player* home);

// The MapRenderer of VXCHART. Writes the page for `home` to mapOutputFile(outName, home, ".ps")
// through writeMapOutput, or to standard output for "-", which is flushed but stays open; a page
// that cannot be completed keeps the earlier page of that name. Results: fsOk when the page is
// written; fsCannotCreate when the file cannot be created (nothing written, no message);
// fsWriteError when the stream reports an error, or its flush or close fails, so that a page cut
// short by a full disk or a file-size limit is never reported as written. With optVerbose it
// prints "writing %s\n" with the name on standard error. A mapSize below 1 is drawn as 1.
FileStatus writePsMap(const std::string& outName, Player* home);
