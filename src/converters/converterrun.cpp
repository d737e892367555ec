/*
 * Turns a converter's command line into one conversion per stem. The main loop cuts each file
 * argument to its stem, loads that stem's game base into the global gameBase and hands its own
 * player to the converter's callback. Callbacks can report through the same status tables as the
 * game base step, so a false result means that any message is already out.
 */
#include "converterrun.h"

#include <algorithm>
#include <cstdio>

#include "extensions.h"
#include "fileio.h"
#include "gamebase.h"
#include "playerdata.h"

namespace {

// The game base's messages; a read error, too many ship types, a bad player count or a bad
// player number end the stem without one.
constexpr StatusMessage gameBaseRows[] = {
    cannotOpenInput,
    {fsVersionMismatch, "version mismatch in %s\n", mfInput},
    noMemory,
    formatErrorInput,
};
constexpr StatusTable gameBaseMessages = {gameBaseRows};

}  // namespace

void cutFirstExtension(std::string& argument)
{
    size_t namePart = argument.rfind('\\');
    // A '/' counts only when there is no backslash at all: turns.d/game.vlb has its '/' at 7, so
    // the search for the dot starts at 8 and skips the one in turns.d.
    if (namePart == std::string::npos) namePart = argument.rfind('/');
    namePart = namePart == std::string::npos ? 0 : namePart + 1;
    const size_t dot = argument.find('.', namePart);
    if (dot != std::string::npos) argument.erase(dot);
}

Player* readConverterGameBase(const std::string& stem)
{
    if (!reportStatus(gameBaseMessages, readGameBase(stem, gameBase), stem, extGameBase))
        return nullptr;
    // The reader has made sure that ownPlayer lies in 1 to nplayers.
    return findPlayer(gameBase, gameBase.ownPlayer);
}

bool reportStatus(const StatusTable& table, FileStatus status, const std::string& stem,
                  const char* inputExtension, const char* outputExtension)
{
    if (status == fsOk) return true;
    const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                  [status](const StatusMessage& m) { return m.status == status; });
    const StatusMessage& message = row != table.rows.end() ? *row : table.otherwise;
    if (!message.format) return false;
    std::string name;
    if (message.file == mfInput) name = stem + inputExtension;
    // A table with an mfOutput row needs a non-null outputExtension, because the default null
    // cannot be appended to a string.
    if (message.file == mfOutput) name = targetFileName(stem + outputExtension);
    // A format without "%s" leaves the name unused, which printf permits.
    std::fprintf(stderr, message.format, name.c_str());
    return false;
}

int converterMain(int argc, char** argv, const StemConversion& convert)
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
        // Stems converted before the failure keep their output.
        if (!player || !convert(player, argument)) return 1;
    }
    return 0;
}
