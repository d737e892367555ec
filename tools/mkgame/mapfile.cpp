/*
 * Writes one player's map by shifting the true planet positions into the frame of its home planet.
 */
#include "mapfile.h"

#include "generatorkit.h"

std::string playerMapText(const SampleGame& game, const PlayerTruth& player)
{
    const PlanetTruth& home = game.planets[static_cast<size_t>(player.home - 1)];
    std::string s = format("%d\n%d\n", game.setup.starDate, game.setup.universe);
    for (int n : player.view) {
        // Planets are stored from index 0, hence n - 1, while `status` is indexed by the planet
        // number itself.
        const PlanetTruth& p = game.planets[static_cast<size_t>(n - 1)];
        s += format("%d %d %d %d\n", n, frameCoord(p.x, home.x, game.setup.universe),
                    frameCoord(p.y, home.y, game.setup.universe),
                    static_cast<int>(player.status[static_cast<size_t>(n)]));
    }
    return s;
}
