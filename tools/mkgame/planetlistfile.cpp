#include "planetlistfile.h"

namespace {

// The planet list holds the planets of the view that are not unknown: the own ones and those
// in spy range.
bool inPlanetList(const PlayerTruth& player, int n)
{
    return player.status[static_cast<size_t>(n)] != msUnknown;
}

}  // namespace

std::string planetListText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    for (int n : player.view)
        if (inPlanetList(player, n)) s += recordLine(knownRecord(game, player, n, false));
    return s;
}

std::string planetListBinary(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    for (int n : player.view)
        if (inPlanetList(player, n)) putRecord(s, knownRecord(game, player, n, false), 0);
    return s;
}
