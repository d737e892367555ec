/*
 * Prints one planet record as a fixed sequence of framed lines, written straight to the stream
 * from the record's fields. The owner is the one value looked up elsewhere, in the players table
 * of gameBase, so that table must be loaded first. The record is only read, and the stream's error
 * state is left for the caller to check.
 */
#include "planetbox.h"

#include "playerdata.h"
#include "textformat.h"

namespace {

// Completes the position line to 56 columns: 32 before the name, 21 for it and 3 after it. A
// longer name pushes the right border out.
constexpr int ownerFieldWidth = 21;
constexpr const char* blankLine = "*                                                      *\n";
constexpr const char* borderLine = "********************************************************\n";

}  // namespace

std::string planetOwnerText(uint8_t owner)
{
    // Owner 0 is answered before the table is asked, so findPlayer is called with 1 to 255 only.
    if (owner == 0) return "----";
    if (const Player* player = findPlayer(gameBase, owner)) return player->name;
    return "???";
}

void printPlanetBox(FILE* out, const PlanetData& pd)
{
    printText(out, "****************** Planet %4d *************************\n", pd.number);
    std::fputs(blankLine, out);
    printText(out, "* Position: %3d,%-3d   Besitzer: %-*s  *\n", pd.x, pd.y, ownerFieldWidth,
              planetOwnerText(pd.owner).c_str());
    std::fputs(blankLine, out);
    // The widths are minimums: a loyalty of 100 takes three columns instead of two and moves the
    // right border by one.
    printText(out, "* Bevoelkerung: %-5d Loyalitaet: %-2d                   *\n", pd.population,
              pd.loyalty);
    std::fputs(blankLine, out);
    // This is prevForts, not the current count: reportStem runs snapshotTurn before the boxes,
    // which copies the turn's forts there and turns an unknown -1 into 0. Without that call the
    // line would show an earlier state.
    printText(out, "* Festungen: %-4d     Verteidigungsfaktor: %-4d        *\n", pd.prevForts,
              pd.natDef);
    std::fputs(blankLine, out);
    printText(out, "* Anzahl Schiffe im System: %-4d                       *\n", pd.shipsInSystem);
    std::fputs(blankLine, out);
    std::fputs("* Schiffsproduktion:   Werft Groesse S-Typ  PE         *\n", out);
    std::fputs("*                      -----------------------         *\n", out);
    // Yards are numbered from 1 on paper and from 0 in the array. All three rows are printed, also
    // for a yard of size 0, so the box keeps its 28 lines.
    for (int k = 1; k <= 3; ++k) {
        const Shipyard& yard = pd.shipyards[k - 1];
        printText(out, "*                      %3d      %3d   %3d   %3d        *\n", k, yard.size,
                  yard.shipType, yard.productionUnits);
    }
    std::fputs(blankLine, out);
    std::fputs("*     Prod.-Anlagen   maximal  momentan  Kits  xPE     *\n", out);
    std::fputs("*     --------------------------------------------     *\n", out);
    printText(out, "*     Minen       ==>   %3d      %3d     %3d   %3d     *\n", pd.minesMax,
              pd.mines, pd.minesKits, pd.minesXpe);
    printText(out, "*     Landw.      ==>   %3d      %3d     %3d   %3d     *\n", pd.farmsMax,
              pd.farms, pd.farmsKits, pd.farmsXpe);
    printText(out, "*     Raffinerien ==>   %3d      %3d     %3d   %3d     *\n", pd.refineriesMax,
              pd.refineries, pd.refineriesKits, pd.refineriesXpe);
    std::fputs(blankLine, out);
    // The maximum of factories is a tenth of the population, divided as the 16-bit value it is:
    // truncated toward zero, so a population of -15 gives -1.
    const int16_t factoriesMax = static_cast<int16_t>(pd.population / 10);
    // Factories have no xPE value; blanks fill that column so that the border stays in line.
    printText(out, "*     Fabriken    ==>   %3d      %3d     %3d           *\n", factoriesMax,
              pd.factories, pd.factoriesKits);
    std::fputs(blankLine, out);
    printText(out, "* Verfuegbare Produktionseinheiten: %-4d               *\n",
              pd.productionUnits);
    std::fputs(blankLine, out);
    std::fputs(borderLine, out);
    std::fputs("\n", out);
}
