/*
 * Invents a short history that leads up to the player's present tech levels, then prints it as a
 * fixed-width table.
 */
#include "techrecordfile.h"

#include <algorithm>

#include "generatorkit.h"

const PlayerTruth& techRecordPlayer(const SampleGame& game)
{
    return game.players[0];
}

std::vector<TechRecordLine> techRecordLines(const SampleGame& game, const PlayerTruth& player)
{
    // A generator of its own, seeded from the game's seed and the player number, leaves the
    // universe's stream untouched.
    Random rnd(game.setup.seed * 1000003ull + 8191 + static_cast<uint64_t>(player.number));
    std::vector<TechRecordLine> lines;
    const int turns = 4;
    long points = 0;
    for (int t = 0; t < turns; ++t) {
        TechRecordLine line;
        // Runs 3, 2, 1, 0. On the last line range(0, 0) gives 0, so levels, score and date are the
        // current ones.
        const int behind = turns - 1 - t;
        line.date = std::max(0, game.setup.starDate - behind);
        for (int k = 0; k < 7; ++k)
            line.levels[k] = std::max(0, player.techLevel[k] - rnd.range(0, behind));
        // A running total, so the points rise from line to line.
        points += rnd.range(100, 900);
        line.points = points;
        line.planets = static_cast<int>(player.own.size());
        line.score = std::max(0, player.score - 20 * behind);
        line.rank = player.rank;
        lines.push_back(line);
    }
    return lines;
}

std::string techRecordText(const SampleGame& game, const PlayerTruth& player)
{
    std::string s = format("Techlevel-Protokoll %s, Runde %s\n", player.name.c_str(),
                           game.setup.gameId.c_str());
    s += "Datum Punkte Plan Scor Pltz  Techlevel 0-6\n";
    for (const TechRecordLine& l : techRecordLines(game, player))
        s += format("%4d %6ld %4d %4d %4d  %d %d %d %d %d %d %d\n", l.date, l.points, l.planets,
                    l.score, l.rank, l.levels[0], l.levels[1], l.levels[2], l.levels[3],
                    l.levels[4], l.levels[5], l.levels[6]);
    return s;
}
