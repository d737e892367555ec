// The output file of a converter: a list that a later run reads, so it replaces an older file of
// its name only when it is complete.
#pragma once

#include <string>

#include "fileio.h"
#include "gamemodel.h"

// Writes fileBase + extension through replaceFile with `records`, which writes the whole list on
// the stream it is given. With optVerbose, "writing %s ...\n" with the file name goes to standard
// error once the new file has been created, before `records` runs. Results: fsOk when the new
// file is in place; the status of `records`; fsWriteError when a write, the flush or the close
// failed; fsCannotCreate when the file cannot be created or replaced (a directory of that name,
// a name longer than maxFileNameLength or than the file system takes: such a name is refused,
// never cut to another one). On a failure an older file of that name stays exactly as it was and
// no scratch file is left.
FileStatus writeConverterOutput(const std::string& fileBase, const char* extension,
                                const FileWriter& records);
