// Matching an input file name to a player of the game base. The map programs and vxbuild share it.
#pragma once

#include <cstddef>
#include <string>

#include "gamemodel.h"

// Cuts the extension off `path` in place: the last "." behind the last separator (a backslash or
// a slash) and everything after it. A "." before the last separator is not an extension:
// "..\maps\bob" stays as it is, ".hidden" becomes empty. Returns the position behind the last
// separator (0 when there is none), where the file name without its directory begins.
size_t cutExtension(std::string& path);

// The first player of gameBase's table, in the order 1 to nplayers, whose name reduced by
// makeFileStem equals `name` reduced the same way: the first eight characters, lower-cased, blanks
// as underscores. A directory part is not removed, so "maps/tomas" matches only a player whose
// name begins with those eight characters. None when no player matches or there is no table.
Player* findPlayerByFileName(const std::string& name);
