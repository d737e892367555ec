/*
 * Writes the planets of a player's view as text or binary, both from the same knownRecord call, so
 * the two forms carry the same records.
 */
#include "baselistfile.h"

#include "generatorkit.h"

std::string baseListText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s = format("%d\n", static_cast<int>(player.view.size()));
    for (int n : player.view) s += recordLine(knownRecord(game, player, n, true));
    return s;
}

std::string baseListBinary(const SampleGame& game, const PlayerTruth& player)
{
    std::string s;
    s.reserve(static_cast<size_t>(game.setup.planets) * 64);
    // The view must be ascending, as next only moves forward: view {2, 5} fills records 2 and 5
    // and leaves 1, 3 and 4 zero.
    size_t next = 0;
    for (int n = 1; n <= game.setup.planets; ++n) {
        if (next < player.view.size() && player.view[next] == n) {
            putRecord(s, knownRecord(game, player, n, true), 1);
            ++next;
        } else {
            s.append(64, '\0');
        }
    }
    return s;
}
