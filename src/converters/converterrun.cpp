#include "converterrun.h"

#include <cstdio>

#include "extensions.h"
#include "gamebase.h"
#include "playerdata.h"

void cutFirstExtension(std::string& argument)
{
    size_t namePart = argument.rfind('\\');
    if (namePart == std::string::npos) namePart = argument.rfind('/');
    namePart = namePart == std::string::npos ? 0 : namePart + 1;
    const size_t dot = argument.find('.', namePart);
    if (dot != std::string::npos) argument.erase(dot);
}

Player* readConverterGameBase(const std::string& stem)
{
    switch (readGameBase(stem, gameBase)) {
    case fsOk:
        break;
    case fsCannotOpen:
        printFileMessage("can't open %s%s\n", stem, extGameBase);
        return nullptr;
    case fsVersionMismatch:
        printFileMessage("version mismatch in %s%s\n", stem, extGameBase);
        return nullptr;
    case fsNoMemory:
        std::fputs("not enough memory\n", stderr);
        return nullptr;
    case fsFormatError:
        printFileMessage("format error in %s%s\n", stem, extGameBase);
        return nullptr;
    default:
        return nullptr;
    }
    // The reader has made sure that ownPlayer lies in 1 to nplayers.
    return findPlayer(gameBase, gameBase.ownPlayer);
}

void printFileMessage(const char* format, const std::string& stem, const char* extension)
{
    std::fprintf(stderr, format, stem.c_str(), extension);
}

int converterMain(int argc, char** argv, StemConversion convert)
{
    optVerbose = 1;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (!argument.empty() && argument[0] == '-') {
            if (argument.size() > 1 && argument[1] == 'v') optVerbose = 1;
            continue;
        }
        cutFirstExtension(argument);
        Player* player = readConverterGameBase(argument);
        if (!player || !convert(player, argument)) return 1;
    }
    return 0;
}
