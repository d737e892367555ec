// The beginning of VXCHART's page: document structuring comments, the program comment, the
// procedures center, right, c_number and l_number, the page setup, the title with the game id and
// the star date, the two footers, the player legend of -n, and the scale and clip of the map
// square, after which one user-space unit is one cell and the square 0.5 to mapSize + 0.5 is the
// clip. The version, date and credit on the page are those of the usage banner.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

#include "gamemodel.h"

// A text made fit for a PostScript string literal: a backslash before every '(', ')' and '\'.
std::string psEscape(const std::string& text);

// The calendar text of "%%CreationDate: " for a point in time, in local time:
// "Www Mmm dd hh:mm:ss yyyy" with English three-letter abbreviations and the day in two digits.
std::string formatCreationDate(std::time_t when);

// formatCreationDate of the current time; the one place where the page reads the clock.
std::string psCreationDate();

// Writes the prolog to the stream. `title` is the output name without its directory part. With
// optNormalMap it exchanges the entries of playerSymbols at gameBase.ownPlayer and at 1 (when
// the own player lies inside the table) before it draws the legend, and the exchange stays for
// the rest of the run. Write errors are left to the caller, which checks the stream at the end.
void writePsProlog(FILE* stream, const std::string& title, Player* home);
