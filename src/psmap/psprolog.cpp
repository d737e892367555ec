/*
 * Writes everything that must stand before the map content: header comments, label procedures,
 * title, footers, the legend of the symbol style, and finally the coordinate system of the map.
 * The order matters, because titles, footers and legend are placed in points on the whole page,
 * while after the translate and scale the unit is one cell and after the clip nothing outside the
 * map square is painted. The legend also changes the shared playerSymbols table, which the planets
 * drawn later read through symbolForOwner.
 */
#include "psprolog.h"

#include "mapoptions.h"
#include "mapoutput.h"
#include "playerdata.h"
#include "psgeometry.h"

namespace {

// Points of the A4 page.
constexpr double mapSquareSide = 510.448;
constexpr double smallMapSquareSide = 459.448;  // for a shown square of fewer than 9 cells
constexpr int legendColumns = 4;

// Both procedures duplicate the string to measure it and leave the original on the stack, so they
// are used as "(text) center show". `center` moves back half the width and up 0.06; `right` moves
// back the full width and 0.2 more, so the text ends at the given point.
const char* const procedures =
    "\n"
    "/center {\n"
    "    dup stringwidth pop neg 2 div 0.06 rmoveto\n"
    "} def\n"
    "\n"
    "/right {\n"
    "    dup stringwidth pop neg 0.2 sub 0 rmoveto\n"
    "} def\n"
    "\n";

const char* const pageSetup =
    "\n"
    "%%Page: 1 1\n"
    "%%PageBoundingBox: 36 427 559 770\n"
    "%%PageFonts: (atend)\n"
    "%%BeginPageSetup\n"
    "%%PaperSize: A4\n"
    "\n"
    "%%EndPageSetup\n";

// A procedure that fills the white box behind a number's label, the width of the string on the
// stack and 0.8 label sizes high: `toStart` turns the width into the move to the box's first
// corner, `toWidth` the negated move into the box's bottom edge.
void writeNumberBox(FILE* stream, const char* name, const char* toStart, const char* toWidth)
{
    // The box is 0.6 high. For a string 0.9 wide, c_number moves to -0.45, then draws up 0.6,
    // right 0.9, down 0.6 and back. With both arguments empty, l_number moves right by 0.9 first
    // and draws its top edge leftwards, so the box begins at the current point. The string is used
    // up, so callers must push it again to show it.
    const double boxHeight = 0.8 * labelSize;
    std::fprintf(stream, "/%s {\n", name);
    std::fprintf(stream, "\tstringwidth pop %sdup 0 rmoveto\n", toStart);
    std::fprintf(stream, "\t0 %.5f rlineto\n", boxHeight);
    std::fprintf(stream, "\tneg %sdup 0 rlineto\n", toWidth);
    std::fprintf(stream, "\t0 %.5f rlineto\n", -boxHeight);
    std::fputs("\tneg 0 rlineto\n\tfill\n} def\n\n", stream);
}

// The game id as the title shows it: a leading "VX" (exactly in capitals) is dropped.
std::string shownGameId(const std::string& id)
{
    // An id shorter than two characters simply compares unequal. "VX12" becomes "12", "vx12" stays
    // as it is.
    if (id.compare(0, 2, "VX") == 0) return id.substr(2);
    return id;
}

void writeFooters(FILE* stream)
{
    const int y = 56;
    if (optNormalMap) {
        // After this turn a point (x, y) lands at (y, -x) on the page: (-150, 558) is 558 across
        // and 150 up, and the text runs down the right edge. The credit ends there, while the
        // program line starts at height 650.
        std::fputs("-90 rotate\n", stream);
        std::fputs("newpath -150 558 moveto\n", stream);
    } else {
        std::fprintf(stream, "newpath 545 %d moveto\n", y);
    }
    std::fprintf(stream, "(- Ein Druckerzeugnis von %s -) right show\n",
                 psEscape(mapProgramCredit).c_str());
    if (optNormalMap)
        std::fputs("newpath -650 558 moveto\n", stream);
    else
        std::fprintf(stream, "newpath 45 %d moveto\n", y);
    std::fprintf(stream, "(- %s  V%s  %s -) show\n", programName, mapProgramVersion,
                 mapProgramDate);
    // Undoes the turn; the legend and the map are placed in upright coordinates.
    if (optNormalMap) std::fputs("90 rotate\n", stream);
}

// The legend of -n: for every player its home planet's position and name, then its symbol.
// Rows 0 to 5 run down from just below the star date; from row 6 on they continue above the
// bottom margin, below the map square.
void writeLegend(FILE* stream, Player* home, int starDateY)
{
    const int own = gameBase.ownPlayer;
    // Exchanges the own player's symbol with entry 1, so legend and planets agree. The legend must
    // be written once per run, since a second exchange would put the entries back. An own player
    // outside the table leaves it unchanged.
    if (own >= 0 && own < playerSymbolCount) {
        int16_t held = playerSymbols[own];
        playerSymbols[own] = playerSymbols[1];
        playerSymbols[1] = held;
    }

    auto rowY = [starDateY](int row) {
        // With the star date at 710, rows 0 to 5 lie at 698 down to 658, above the map square,
        // whose top edge is near 649. Row 6 goes to 114 and row 7 to 106, below its bottom edge at
        // 138.6.
        return row <= 5 ? starDateY - 12 - 8 * row : 114 - 8 * (row - 6);
    };

    // Players fill the rows from left to right: player 6 has j = 5, so column 1 and row 1, at x =
    // 182.
    for (int j = 0; j < gameBase.nplayers; ++j) {
        const Player* player = findPlayer(gameBase, j + 1);
        std::fprintf(stream, "%d %d moveto ", 50 + 132 * (j % legendColumns),
                     rowY(j / legendColumns));
        // Stays null when the player has no record, no home planet, or one that is not in the plot
        // list. The seven blanks printed then are as wide as "%3d %3d", so in the fixed-width font
        // the names stay aligned.
        const MapPlanet* homePlanet = nullptr;
        if (player && player->homePL != 0) homePlanet = findMapPlanet(home, player->homePL);
        if (homePlanet)
            std::fprintf(stream, "(%3d %3d) show\n", homePlanet->x, homePlanet->y);
        else
            std::fputs("(       ) show\n", stream);
        std::fprintf(stream, "( %s) show\n", player ? psEscape(player->name).c_str() : "");
    }
    std::fputs("/Symbol findfont 8.0 scalefont setfont\n", stream);
    // A second pass over the same grid, 10 points further left, so that the font is changed only
    // once.
    for (int j = 0; j < gameBase.nplayers; ++j) {
        std::fprintf(stream, "%d %d moveto ", 40 + 132 * (j % legendColumns),
                     rowY(j / legendColumns));
        std::fprintf(stream, "(\\%d) show\n", symbolForOwner(j + 1));
    }
}

}  // namespace

std::string psEscape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Parentheses delimit a PostScript string and a backslash starts an escape in it;
        // unescaped, a name such as "a)b" would end its string early.
        if (c == '(' || c == ')' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string formatCreationDate(std::time_t when)
{
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm* found = std::localtime(&when);
    if (!found) return "";
    // localtime returns a pointer to shared storage that a later call may overwrite, so the result
    // is copied at once.
    const std::tm local = *found;
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d",
                  weekdays[(local.tm_wday % 7 + 7) % 7], months[(local.tm_mon % 12 + 12) % 12],
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
    return text;
}

std::string psCreationDate()
{
    return formatCreationDate(std::time(nullptr));
}

void writePsProlog(FILE* stream, const std::string& title, Player* home)
{
    const std::string now = psCreationDate();
    // At least 1, which the divisions by size below depend on.
    const int16_t size = shownMapSize();

    std::fputs("%!PS-Adobe-1.0\n", stream);
    // printf halves each "%%", so four signs give the two that open a structure comment. The texts
    // written with fputs carry their signs as they are to appear.
    std::fprintf(stream, "%%%%Title: %s\n", title.c_str());
    std::fprintf(stream, "%%%%Creator: %s\n", programName);
    std::fprintf(stream, "%%%%CreationDate: %s\n", now.c_str());
    std::fputs(
        "%%DocumentFonts: (atend)\n"
        "%%Pages: (atend) 1\n"
        "%%BoundingBox: (atend)\n"
        "%%DocumentPaperSizes: A4\n"
        "%%Orientation: Portrait\n"
        "%%EndComments\n",
        stream);
    std::fprintf(stream, "\n%% Erzeugt mit %s v%s von %s, %s\n", programName, mapProgramVersion,
                 mapProgramCredit, mapProgramDate);
    std::fputs(procedures, stream);

    // c_number fills the box centred on the current point, l_number the box to its right.
    writeNumberBox(stream, "c_number", "neg 2 div ", "2 mul ");
    writeNumberBox(stream, "l_number", "", "");

    std::fputs(pageSetup, stream);
    // Comes before any drawing, so title, footers and map all move down together by 20 points.
    if (optGhostscript) std::fputs("\n0 -20 translate\n", stream);

    const int titleY = optNormalMap ? 750 : 740;
    const int starDateY = optNormalMap ? 710 : 690;
    std::fprintf(stream, "\n/%s-BoldItalic findfont 44 scalefont setfont\n", fontName.c_str());
    std::fprintf(stream, "newpath 295 %d moveto\n", titleY);
    std::fprintf(stream, "(Voxarion #%s) center show\n",
                 psEscape(shownGameId(gameBase.gameId)).c_str());
    std::fprintf(stream, "/%s-BoldItalic findfont 24.4 scalefont setfont\n", fontName.c_str());
    std::fprintf(stream, "newpath 295 %d moveto\n", starDateY);
    std::fprintf(stream, "(Stardate %d) center show\n", gameBase.starDate);
    std::fputs("/Courier-Bold findfont 8.0 scalefont setfont\n", stream);

    writeFooters(stream);
    if (optNormalMap) writeLegend(stream, home, starDateY);

    const double side = size < 9 ? smallMapSquareSide : mapSquareSide;
    std::fputs("\n39 138.6 translate\n", stream);
    // mapScale is the ratio of cell width to cell height. The longer side of a cell always gets
    // side / size, so the map never outgrows its square: for 50 cells, 0.5 gives 5.10448 by
    // 10.20896 points and 2 gives 10.20896 by 5.10448.
    if (mapScale < 1.0)
        std::fprintf(stream, "%.5f %.5f scale\n", side * mapScale / size, side / size);
    else
        std::fprintf(stream, "%.5f %.5f scale\n", side / size, side / mapScale / size);

    // A frame for a map that shows only part of the universe. Its line, 0.1 wide around 0.4, lies
    // wholly outside the clip edge at 0.5, so it must be drawn before the clip is set.
    if (optRaster && size != gameBase.maxMapSize) {
        std::fputs("0.0 setgray\n\n0.1 setlinewidth\n\nnewpath\n0.4 0.4 moveto\n", stream);
        std::fprintf(stream, "%d.6 0.4 lineto\n", size);
        std::fprintf(stream, "%d.6 %d.6 lineto\n", size, size);
        std::fprintf(stream, "0.4 %d.6 lineto\n", size);
        std::fputs("0.4 0.4 lineto\nclosepath\nstroke\n\n", stream);
    }

    // clip keeps the rectangle as the current path, so the next shape that is filled or stroked
    // must begin with newpath or it would paint the rectangle too.
    std::fputs("\nnewpath\n0.5 0.5 moveto\n", stream);
    std::fprintf(stream, "%d.5 0.5 lineto\n", size);
    std::fprintf(stream, "%d.5 %d.5 lineto\n", size, size);
    std::fprintf(stream, "0.5 %d.5 lineto\n", size);
    std::fputs("0.5 0.5 lineto\nclip\n\n", stream);
}
