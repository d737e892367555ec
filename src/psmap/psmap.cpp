/*
 * Writes the map page by running the sections in painting order on one stream. PostScript paint is
 * opaque, so whatever comes later covers what lies below: overlays first, then the raster, then
 * the planets. The prolog must come first, because it sets the cell scale and the clip that the
 * other sections draw in and, in the symbol style, exchanges the playerSymbols entries that the
 * planets are then drawn with. Planets come either as one Symbol character each or as a disc with
 * number labels and a status glyph.
 */
#include "psmap.h"

#include "extensions.h"
#include "mapoutput.h"
#include "playerdata.h"
#include "psoverlays.h"
#include "psprolog.h"
#include "psraster.h"
#include "pstrailer.h"
#include "textformat.h"

namespace {

// A character is placed by its lower left corner, so the origin lies labelSize left of and below
// the cell's centre, half the font size of 1.5. With corr 0, a planet at x = 10 has its centre at
// 10.5 and its character starts at 9.75.
void writeSymbolPlanets(FILE* stream, Player* home)
{
    std::fputs("\n0.1 setlinewidth\n", stream);
    std::fputs("[] 0 setdash 0 setlinecap\n", stream);
    std::fputs("\n0.0 setgray\n", stream);
    printText(stream, "\n/Symbol findfont %.5f scalefont setfont\n", 2.0 * labelSize);
    for (const auto& entry : home->plotList.entries) {
        // An owner of 0 covers both unknown and scouted planets. Only with optScouted and a known
        // status does it get scoutedSymbol; otherwise it falls to table entry 0, the question
        // mark.
        const int16_t code = optScouted && entry->owner == 0 && entry->status != psUnknown
                                 ? scoutedSymbol
                                 : symbolForOwner(entry->owner);
        printText(stream, "%.5f %.5f moveto (\\%d) show\n", entry->x + (corr.x + 0.5 - labelSize),
                  entry->y + (corr.y + 0.5 - labelSize), code);
    }
}

// x and y are page positions, already passed through pageX and pageY; the entry supplies only
// status and owner. The caller must have set black and the line width, since the glyph sets
// neither.
void writeStatusGlyph(FILE* stream, const MapPlanet& entry, const Player* home, double x, double y)
{
    // Without plotStatus every planet looks alike: a ring of radius 0.3 with a dot of radius 0.09.
    if (!plotStatus) {
        printText(stream, "newpath %.5f %.5f %.5f 0 360 arc stroke\n", x, y, planetRadius);
        printText(stream, "newpath %.5f %.5f %.5f 0 360 arc fill\n", x, y, 0.3 * planetRadius);
        return;
    }
    switch (drawnStatus(entry.status, entry.owner, *home)) {
    case psNeutral:
        printText(stream, "newpath %.5f %.5f %.5f 0 360 arc fill\n", x, y, 0.45 * planetRadius);
        break;
    case psOwn:
        printText(stream, "newpath %.5f %.5f %.5f 0 360 arc fill\n", x, y, planetRadius);
        break;
    case psEnemy:
        // A diagonal cross in a single path. From the centre it moves to (+0.3, +0.3), draws to
        // (-0.3, -0.3), jumps up 0.6 to (-0.3, +0.3) and draws to (+0.3, -0.3).
        printText(stream, "newpath %.5f %.5f moveto\n", x, y);
        printText(stream, "%.5f %.5f rmoveto %.5f %.5f rlineto ", planetRadius, planetRadius,
                  -2.0 * planetRadius, -2.0 * planetRadius);
        printText(stream, "0 %.5f rmoveto %.5f %.5f rlineto stroke\n", 2.0 * planetRadius,
                  2.0 * planetRadius, -2.0 * planetRadius);
        break;
    default:
        printText(stream, "newpath %.5f %.5f %.5f 0 360 arc stroke\n", x, y, planetRadius);
        break;
    }
}

void writeNormalPlanets(FILE* stream, Player* home)
{
    std::fputs("\n0.1 setlinewidth\n", stream);
    std::fputs("[] 0 setdash 0 setlinecap\n", stream);
    printText(stream, "\n/Courier-Bold findfont %.5f scalefont setfont\n", labelSize);
    // Each planet's lines in a few prints: a full map has tens of thousands of planets.
    for (const auto& entry : home->plotList.entries) {
        const double x = pageX(entry->x);
        const double y = pageY(entry->y);
        // The white disc clears overlays and raster from under the planet. White stays the current
        // colour, and the box of the natDef label below relies on it.
        printText(stream, "\n1.0 setgray\nnewpath %.5f %.5f %.5f 0 360 arc fill\n", x, y,
                  planetRadius);
        if (optNatDef && entry->natDef != 0) {
            const double lx = x - 2.0 * planetRadius;
            const double ly = y - labelSize / 3.0;
            printText(stream,
                      "newpath %.5f %.5f moveto (%d) c_number\n0.0 setgray\n"
                      "newpath %.5f %.5f moveto (%d) center show\n",
                      lx, ly, entry->natDef, lx, ly, entry->natDef);
        }
        // Unknown forts are held as -1, so this test leaves out both unknown and none. The label
        // sets white itself, because a natDef label before it leaves black behind. Its text is
        // shown without `center`, so the 0.06 by which `center` lifts a string is added here.
        if (entry->forts > 0) {
            const double ly = y - labelSize / 3.0;
            printText(stream,
                      "\n1.0 setgray\nnewpath %.5f %.5f moveto (%d) l_number\n0.0 setgray\n"
                      "newpath %.5f %.5f moveto (%d) show\n",
                      x + 1.5 * planetRadius, ly, entry->forts, x + planetRadius, ly + 0.06,
                      entry->forts);
        }
        // Needed when neither label was printed: the colour would still be the disc's white and
        // the glyph invisible.
        std::fputs("0.0 setgray\n", stream);
        writeStatusGlyph(stream, *entry, home, x, y);
        const double ny = y + planetRadius + 0.15 * labelSize;
        // Each label is drawn twice from the same point, white box first and digits on top. The
        // second moveto is needed because filling the box uses up the path and its current point.
        printText(stream,
                  "\n1.0 setgray\nnewpath %.5f %.5f moveto (%d) c_number\n0.0 setgray\n"
                  "newpath %.5f %.5f moveto (%d) center show\n",
                  x, ny, entry->number, x, ny, entry->number);
    }
}

}  // namespace

std::string psTitle(const std::string& shownName)
{
    // A '/' takes precedence even when a '\' follows it: "out/a\b.ps" gives "a\b.ps".
    size_t cut = shownName.rfind('/');
    if (cut == std::string::npos) cut = shownName.rfind('\\');
    if (cut == std::string::npos) return shownName;
    return shownName.substr(cut + 1);
}

void writePsPlanets(FILE* stream, Player* home)
{
    if (optNormalMap)
        writeSymbolPlanets(stream, home);
    else
        writeNormalPlanets(stream, home);
}

FileStatus writePsMap(const std::string& outName, Player* home)
{
    const std::string name = mapOutputFile(outName, home, extPsMap);
    // Stands in for a missing player, so that the sections can read its empty lists. The file name
    // is taken before the exchange, so mapOutputFile still sees the null. The object must outlive
    // the writeMapOutput call, whose lambda uses it.
    Player empty;
    if (!home) home = &empty;
    // The page counts as written only when every write, the flush and (for a file) the close
    // succeeded; a page written to a file replaces the earlier one only then.
    return writeMapOutput(outName, name, [&](FILE* stream) {
        writePsProlog(stream, psTitle(name), home);
        if (optSpyRanges) writeSpyRanges(stream, home);
        if (optCircles) writeHomeCircles(stream, home);
        if (optBoundaries) writeBoundaries(stream, home);
        if (optRaster) writeRaster(stream);
        writePsPlanets(stream, home);
        writePsTrailer(stream);
        return fsOk;
    });
}
