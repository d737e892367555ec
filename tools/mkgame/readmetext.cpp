/*
 * Assembles the README from four sections, each a function that returns finished Markdown text.
 * The numbers, names and file stems come from the built game, so the text has to be made after
 * makeGame has filled in players, views and ship types. The commands for charts and lists are
 * built from the stems of the owner and of the tech-record player, the same stems that renderGame
 * uses for its file names.
 */
#include "readmetext.h"

#include <algorithm>

#include "fleetlistfile.h"
#include "generatorkit.h"
#include "techrecordfile.h"

namespace {

// The title and how the game is made again.
std::string madeBy(const GameSetup& setup)
{
    // The whole setup is compared, so one option that differs from its default selects the general
    // text below. The default text needs no options in its command because the generator's
    // defaults reproduce the game.
    if (setup == GameSetup{})
        return "# The sample game\n\n"
               "A small game of Voxarion for trying the programs: the game base of one player and "
               "the\n"
               "turn files of every player of one turn. Everything here is written by the "
               "project's\n"
               "generator `vxmkgame` (tools/mkgame/); a test regenerates it and compares, so do "
               "not\n"
               "edit these files by hand. To make it again, after a build:\n\n"
               "    build/bin/vxmkgame -o examples\n\n"
               "The same generator makes large games for benchmarks, for example the largest the\n"
               "suite takes (add `-r 127` to put every planet on every map):\n\n"
               "    build/bin/vxmkgame -o /tmp/biggame -p 50 -n 32767 -u 255 -s 7\n\n";
    // Indexed by the value of `listForms`, so the names must stay in the order of that enum and be
    // spelled as parseListForms reads them.
    static const char* const formNames[] = {"mixed", "text", "binary"};
    // The command spells out the game options in full, defaults included, so it does not depend on
    // what the defaults are. The output directory is left out, since it does not affect the
    // contents.
    return "# A generated game\n\n"
           "A game of Voxarion written by the project's generator `vxmkgame` (tools/mkgame/):\n"
           "the game base of one player and the turn files of every player of one turn. To make\n"
           "it again:\n\n" +
           format("    vxmkgame -p %d -n %d -u %d -w %d -s %llu -d %d -t %d -r %d -g %s -l %s\n\n",
                  setup.players, setup.planets, setup.universe, setup.owner,
                  static_cast<unsigned long long>(setup.seed), setup.starDate, setup.shipTypes,
                  setup.viewRadius, setup.gameId.c_str(), formNames[setup.listForms]);
}

// The game's numbers, a table of the players and their files, and what the files hold.
std::string gameAndPlayers(const SampleGame& game)
{
    const GameSetup& setup = game.setup;
    const PlayerTruth& owner = gameOwner(game);
    std::string s = format(
        "Game `%s`, star date %d, a universe of %d by %d cells, %d planets, %d ship types.\n"
        "The game base `%s.vxk` belongs to player %d, %s.\n\n",
        setup.gameId.c_str(), setup.starDate, setup.universe, setup.universe, setup.planets,
        static_cast<int>(game.shipTypes.size()), owner.stem.c_str(), owner.number,
        owner.name.c_str());
    s += "| no. | player | file stem | home planet | own planets | map planets | events | "
         "planets | bases |\n";
    s += "|---|---|---|---|---|---|---|---|---|\n";
    // The file endings follow the same three flags that renderGame tests, so a change of endings
    // has to be made in both places.
    for (const PlayerTruth& p : game.players) {
        s += format("| %d | %s | `%s` | %d | %d | %d | %s | %s | %s |\n", p.number, p.name.c_str(),
                    p.stem.c_str(), p.home, static_cast<int>(p.own.size()),
                    static_cast<int>(p.view.size()), p.eventsText ? ".vln" : ".vlb",
                    p.planetsText ? ".pln" : ".plb", p.basesText ? ".nas" : ".bas");
    }
    s += "\n";
    // The centre named here is what frameCoord gives for the home planet itself: with a universe
    // of 40 that is cell (20, 20).
    s += format(
        "Each player's map (`.map`) is drawn in the player's own frame: its home planet lies\n"
        "at the centre, cell (%d, %d), and the same planet has other coordinates in other\n"
        "players' maps. A map shows every planet within %d cells of one of the player's own\n"
        "planets; those within the spy range of an own planet are seen (status 1, or 4 when\n"
        "another player owns them), the rest unknown (0). The maps overlap, so the chart\n"
        "programs join them through the planets they share. The event lists set the tech\n"
        "levels (and so the spy ranges), the positions, owners, forts and bonus of the own\n"
        "planets, the scores and a few losses and attacks; the planet lists hold the own\n"
        "planets in full and what is seen of the others; the base lists hold every planet\n"
        "of the map, the own ones a turn older.\n\n",
        setup.universe / 2, setup.universe / 2, game.viewRadius);
    const PlayerTruth& tech = techRecordPlayer(game);
    s += format(
        "%s also has a fleet list, `%s.fln` (text, %d fleets), and\n"
        "%s a tech-level record, `%s.doc` (the tech levels of its last four turns).\n\n",
        fleetPlayer(game).name.c_str(), fleetPlayer(game).stem.c_str(),
        static_cast<int>(ownerFleets(game).size()), tech.name.c_str(), tech.stem.c_str());
    return s;
}

// The chart command on a copy of the game, the owner's stem first.
std::string chartSection(const SampleGame& game)
{
    const PlayerTruth& owner = gameOwner(game);
    std::string s =
        "## Drawing the chart\n\n"
        "The map programs write a map-info file (`.mps`) beside every input, so work "
        "on a copy.\n"
        "From the top of the source tree, after a build:\n\n";
    // The owner leads the list because the page is named after it and drawn in its frame. The loop
    // then skips the owner, so its stem does not appear twice.
    std::string stems;
    stems += owner.stem;
    for (const PlayerTruth& p : game.players)
        if (p.number != owner.number) stems += " " + p.stem;
    // Each corner brings its own leading blank, which is why the format below has no blank between
    // -lk and its %s.
    std::string boundary;
    for (const auto& corner : sampleBoundary(game))
        boundary += format(" %d %d", corner[0], corner[1]);
    // The circle radius grows with the universe but stays at 4 or more: 40 cells give 8, 10 cells
    // give 4.
    s += format(
        "    rm -rf build/chart && cp -r examples build/chart\n"
        "    cd build/chart && ../bin/VXCHART -m -r -c %d -lk%s %s\n\n",
        std::max(4, game.setup.universe / 5), boundary.c_str(), stems.c_str());
    s += format(
        "The page lands in `build/chart/%s.ps`: the joined map of all players in %s's frame\n"
        "with forts and defence values (`-m`), spy ranges (`-r`), a circle around every\n"
        "home planet (`-c`) and a boundary square around %s's home (`-lk`).\n",
        owner.stem.c_str(), owner.name.c_str(), owner.name.c_str());
    return s;
}

// The converter commands on the owner's lists and player 1's tech-level record.
std::string listsSection(const SampleGame& game)
{
    // Both pointers refer to strings inside `game`, since the two functions return references to
    // its players, so they stay valid for the whole call.
    const char* owner = gameOwner(game).stem.c_str();
    const char* tech = techRecordPlayer(game).stem.c_str();
    // The arguments are matched by position: the owner's name once, its stem ten times for the
    // four list commands (3, 2, 3 and 2), then the tech stem twice. Adding or dropping a %s needs
    // the same change in the argument list.
    return format(
        "\n## Converting the lists\n\n"
        "The converters write beside their input, so work on a copy here too. Every one but\n"
        "doc2vln reads the game base of its stem and converts a list of the game base's own\n"
        "player, %s:\n\n"
        "    rm -rf build/lists && cp -r examples build/lists && cd build/lists\n"
        "    ../bin/nas2bas %s    # %s.nas to %s.bas\n"
        "    ../bin/bas2nas %s    # and back to the same %s.nas\n"
        "    ../bin/fln2flb %s    # %s.fln to %s.flb\n"
        "    ../bin/flb2fln %s    # and back to the same %s.fln\n"
        "    ../bin/doc2vln %s.doc    # the tech levels as the event list %s.vln\n",
        gameOwner(game).name.c_str(), owner, owner, owner, owner, owner, owner, owner, owner, owner,
        owner, tech, tech);
}

}  // namespace

std::vector<std::array<int, 2>> sampleBoundary(const SampleGame& game)
{
    // With a universe of 40, c is 20 and d is 5, so the square runs from 15 to 25 on both axes. In
    // the smallest universe, 10, it runs from 2 to 8 and still lies inside. The first corner is
    // repeated at the end to close the line.
    int c = game.setup.universe / 2;
    int d = std::max(3, game.setup.universe / 7);
    return {{c - d, c - d}, {c + d, c - d}, {c + d, c + d}, {c - d, c + d}, {c - d, c - d}};
}

std::string readmeText(const SampleGame& game)
{
    // The sections bring their own blank lines: chartSection ends with a single line end, and
    // listsSection starts with one to set its heading apart.
    return madeBy(game.setup) + gameAndPlayers(game) + chartSection(game) + listsSection(game);
}
