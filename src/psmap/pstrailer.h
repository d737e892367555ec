// The end of VXCHART's page: in the normal style a distance scale below the map square (arcs
// every two cells around a planet mark, an axis, labels every ten cells), then showpage and the
// trailer comments. It sets only the line width; colour, dash and font are the body's.
#pragma once

#include <cstdio>

// Writes the trailer to the stream; write errors are left to the caller.
void writePsTrailer(FILE* stream);
