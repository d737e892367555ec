// Whole pages of the renderer's tests: each case sets up a game, a plot list, the options and
// the view, so that the page can be compared with its expected file and rendered with
// Ghostscript. Together they draw both planet styles and every overlay, the raster, a zoom and
// a piece.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct PageCase {
    const char* name;  // the expected page is fixtures/<name>.ps
    void (*setUp)();   // after resetPsState()
};

const std::vector<PageCase>& pageCases();

// Names a case in test output.
inline void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.name;
}
