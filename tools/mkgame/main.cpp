// vxmkgame: writes a consistent game of several players (the owner's game base and every
// player's turn files) into a directory. Without options it writes the sample game of examples/.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "samplegame.h"

namespace {

// The text goes to stderr even for -h. Its defaults are typed out here, so a changed default in
// GameSetup needs the same change in this text.
void printUsage()
{
    std::fputs(
        "Usage: vxmkgame [options]\n"
        "Writes a consistent game: the owner's game base and every player's map, event list,\n"
        "planet list and base list. Without options it writes the sample game.\n"
        "Options:\n"
        "      -o dir        output directory (default: the current directory)\n"
        "      -p players    number of players, 2 to 50 (default 4)\n"
        "      -n planets    number of planets, 4 per player to 32767 (default 90)\n"
        "      -u size       side of the universe in cells, 10 to 255 (default 40)\n"
        "      -w player     the player the game base belongs to (default 2)\n"
        "      -s seed       seed of the random numbers (default 1)\n"
        "      -d stardate   star date of the turn (default 1240)\n"
        "      -t types      number of ship types, 0 to 39 (default 8)\n"
        "      -r radius     least view radius: a map shows the planets this near to an\n"
        "                    own planet (default 0: from the spy ranges; half the universe\n"
        "                    puts every planet on every map)\n"
        "      -g gameid     the game's id, one word (default Sternwind)\n"
        "      -l forms      the form of the lists: mixed (by player number, the default),\n"
        "                    text or binary\n"
        "      -h            print this help message\n",
        stderr);
}

// A whole decimal number, or false.
bool parseNumber(const char* text, long long& value)
{
    // Without this test an empty argument would pass as 0, because strtoll would then leave `end`
    // on the terminator.
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    // strtoll stops at the first character it can't use, so "12x" leaves `end` on the x and is
    // refused, while "-5" is accepted.
    return *end == '\0';
}

// The list forms that -l names, or false.
bool parseListForms(const std::string& forms, GameSetup::ListForms& value)
{
    // The match is exact, and on failure `value` keeps what it held.
    if (forms == "mixed") {
        value = GameSetup::lfMixed;
    } else if (forms == "text") {
        value = GameSetup::lfText;
    } else if (forms == "binary") {
        value = GameSetup::lfBinary;
    } else {
        return false;
    }
    return true;
}

// Sets the setup's number of option `letter`; false for a letter that names no number.
bool setNumberOption(GameSetup& setup, char letter, long long value)
{
    // The casts to int keep the value because readOptions has already limited these numbers to a
    // thousand million either way. Whether a number suits the game is left to checkGameSetup.
    switch (letter) {
    case 'p':
        setup.players = static_cast<int>(value);
        break;
    case 'n':
        setup.planets = static_cast<int>(value);
        break;
    case 'u':
        setup.universe = static_cast<int>(value);
        break;
    case 'w':
        setup.owner = static_cast<int>(value);
        break;
    case 's':
        setup.seed = static_cast<uint64_t>(value);
        break;
    case 'd':
        setup.starDate = static_cast<int>(value);
        break;
    case 't':
        setup.shipTypes = static_cast<int>(value);
        break;
    case 'r':
        setup.viewRadius = static_cast<int>(value);
        break;
    default:
        return false;
    }
    return true;
}

// Reads the options into the setup and the output directory. Returns -1 when the game is to be
// made, else the exit code: 0 after the help message, 2 after a message on a bad option.
int readOptions(int argc, char** argv, GameSetup& setup, std::string& dir)
{
    for (int i = 1; i < argc; ++i) {
        const char* opt = argv[i];
        // Tested before the pair check below because -h takes no value. It ends the run at once,
        // whatever options came before it.
        if (std::strcmp(opt, "-h") == 0) {
            printUsage();
            return 0;
        }
        // An option is a dash and one letter with its value in the next argument, so "-p4" is
        // refused, and so is a "-p" that ends the line.
        if (std::strlen(opt) != 2 || opt[0] != '-' || i + 1 >= argc) {
            std::fprintf(stderr, "vxmkgame: bad argument '%s'\n", opt);
            printUsage();
            return 2;
        }
        // Stepping `i` here consumes the value, which may itself begin with a dash: "-o -h" names
        // a directory "-h". An option given twice keeps its last value.
        const char* arg = argv[++i];
        long long value = 0;
        char letter = opt[1];
        // The options with a text value are dealt with before the number parsing below, which
        // would refuse their values.
        if (letter == 'o') {
            dir = arg;
            continue;
        }
        if (letter == 'g') {
            setup.gameId = arg;
            continue;
        }
        if (letter == 'l') {
            if (!parseListForms(arg, setup.listForms)) {
                std::fprintf(stderr, "vxmkgame: '%s' is no list form for -l\n", arg);
                return 2;
            }
            continue;
        }
        // The seed is 64 bits wide and must not be negative. The other numbers are bounded before
        // they are cut to int; otherwise 4294967300 players would arrive as 4 and pass the later
        // checks.
        bool seed = letter == 's';
        if (!parseNumber(arg, value) || (seed && value < 0) ||
            (!seed && (value < -1000000000LL || value > 1000000000LL))) {
            std::fprintf(stderr, "vxmkgame: '%s' is no number for -%c\n", arg, letter);
            return 2;
        }
        // An unknown letter is noticed only here, after its value has been read as a number, so
        // "-x abc" gets the message about the number.
        if (!setNumberOption(setup, letter, value)) {
            std::fprintf(stderr, "vxmkgame: unknown option '%s'\n", opt);
            printUsage();
            return 2;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    GameSetup setup;
    std::string dir = ".";
    if (int code = readOptions(argc, argv, setup, dir); code >= 0) return code;
    // Has to come before makeGame, which uses the numbers of the setup as table sizes and indexes
    // without testing them again.
    std::string why = checkGameSetup(setup);
    if (!why.empty()) {
        std::fprintf(stderr, "vxmkgame: %s\n", why.c_str());
        return 2;
    }
    // The whole game is built and rendered in memory before the first file is opened, so a refused
    // setup leaves nothing on disk. Exit code 2 stands for bad options, 1 for a failed write.
    SampleGame game = makeGame(setup);
    std::vector<GameFile> files = renderGame(game);
    std::string error;
    if (!writeGameFiles(files, dir, error)) {
        std::fprintf(stderr, "vxmkgame: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %d files of %d players into %s\n", static_cast<int>(files.size()),
                setup.players, dir.c_str());
    return 0;
}
