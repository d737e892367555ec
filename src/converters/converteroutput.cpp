/*
 * Builds a converter's output file name and lets replaceFile run the caller's writer on the new
 * stream, once playerFileName has accepted the name.
 */
#include "converteroutput.h"

#include <cstdio>

FileStatus writeConverterOutput(const std::string& fileBase, const char* extension,
                                const FileWriter& records)
{
    std::string fileName;
    if (!playerFileName(fileBase, extension, fileName)) return fsCannotCreate;
    return replaceFile(fileName, [&](FILE* stream) {
        if (optVerbose) std::fprintf(stderr, "writing %s ...\n", fileName.c_str());
        return records(stream);
    });
}
