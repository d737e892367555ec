// vxinfo: the planet report. For each stem of the command line it loads the player's game base
// and lists and prints, on standard output, the box of every planet the player knows, in
// planet-number order. Standard output carries the boxes only; the loaders' progress lines,
// warnings and messages go to standard error. There are no options and no usage text.
#pragma once

// The whole run of vxinfo. Every argument, from the first to the last, is a stem as it stands (no
// extension is cut; one that begins with '-' is a stem too):
//  1. Its game base is loaded into gameBase (the players table is reused from stem to stem); a
//     failure, reported by the loader, passes on to the next stem.
//  2. The game base's own player takes the stem as its fileBase; its base list is loaded, and
//     when that fails (a list that exists but cannot be read) no box is printed for the stem.
//  3. Otherwise its planet list and its event list (as a player whose map is not drawn) are
//     loaded, a failure reported and kept for the exit code while the report goes on; snapshotTurn
//     copies the turn into the previous-turn fields (unknown forts, -1, become 0), and every planet
//     the player has a record of is printed with printPlanetBox.
//  4. The player's data is released.
// optVerbose is 1 and optQuiet 0 throughout. Returns, after the last stem, 0 when every stem was
// read (also without any), or 1 when a game base or a list of any stem failed (a missing list
// only warns) or when standard output reports a failure, its error indicator or its flush:
// "error writing standard output\n" then goes to standard error. Running out of memory ends the
// program through outOfMemory (exit code 1).
int planetReportMain(int argc, char** argv);
