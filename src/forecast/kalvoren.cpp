#include "kalvoren.h"

#include <string>
#include <vector>

#include "baselist.h"
#include "extensions.h"
#include "fileio.h"
#include "forecast.h"
#include "gamebase.h"
#include "gamemodel.h"
#include "playerdata.h"

namespace {

// Each message is a line of its own.
int endWith(const Console& console, const char* message, int code)
{
    std::fprintf(console.out, "%s\n", message);
    return code;
}

void printBanner(FILE* out)
{
    std::fputs(
        "******************************\n"
        "***     Kalvoren (VX)      ***\n"
        "*** Prognose der Endpunkte ***\n"
        "******************************\n"
        "\n",
        out);
}

// Reads the player's base list: the text form, and after any failure of it the binary form.
FileStatus readBaseList(Player* player, const std::string& stem)
{
    int count = 0;
    if (readNasFile(player, stem, &count) == fsOk) return fsOk;
    // A text list that broke off may have filled some planets; the forecast comes from one list.
    player->planetData.clear();
    player->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
    player->nplanets = 0;
    return readBasFile(player, stem, &count);
}

}  // namespace

int forecastMain(int argc, char** argv, const Console& console)
{
    optVerbose = 1;
    printBanner(console.out);

    std::string stem;
    if (argc == 2) {
        stem = argv[1];
    } else {
        const std::vector<std::string> stems = collectFileStems(extGameBase, 1);
        if (stems.empty()) return endWith(console, "keine .vxk Datei gefunden", 1);
        stem = stems.front();
    }

    if (readGameBase(stem, gameBase) != fsOk)
        return endWith(console, "Fehler beim Einlesen der vxk-Datei", 1);
    // A game base read without failure has a record for every player.
    homePlayer = findPlayer(gameBase, gameBase.ownPlayer);

    if (readBaseList(homePlayer, stem) != fsOk)
        return endWith(console, ".nas oder .bas Datei nicht gefunden", 1);

    int16_t roundCount = 0;
    if (!askRoundCount(console, roundCount)) return 1;
    std::fputc('\n', console.out);
    if (!askTechLevels(console, roundCount)) return 1;
    std::fputc('\n', console.out);
    if (!askForecastFile(console)) return 1;
    std::fputc('\n', console.out);

    writePlanetForecasts(roundCount);
    writeForecastSummary(roundCount);
    const FileStatus written = commitReplacement(forecastFile);
    // The players table owns every Player and everything a Player holds.
    gameBase.players.clear();
    homePlayer = nullptr;

    if (written != fsOk) return endWith(console, "Fehler beim Schreiben der Ausgabedatei", 1);
    return endWith(console, "Programm beendet", 0);
}
