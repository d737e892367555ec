// VXCHART's renderer: one A4 PostScript page of homePlayer's plot list (the assembled map).
//
// The page, in this order: the prolog (psprolog.h: comments, procedures, title, footers, the
// legend of -n, scale and clip), the optional overlays (psoverlays.h: spy ranges, home circles,
// boundary lines), the optional raster (psraster.h), the planets in the normal or the symbol
// style, and the trailer (pstrailer.h: distance scale and closing comments). The sections share
// the page's geometry and symbols (psgeometry.h) and never call back into this writer.
#pragma once

#include <cstdio>
#include <string>

#include "gamemodel.h"
#include "mapoptions.h"
#include "psgeometry.h"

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
// short by a full disk or a file-size limit is never reported as written. writeMapOutput prints
// the progress line. A mapSize below 1 is drawn as 1.
FileStatus writePsMap(const std::string& outName, Player* home);
