/*
 * Turns a built game into named byte strings and then puts them on disk. Rendering touches no
 * files, so the contents can be compared without writing them.
 */
#include "samplegame.h"

#include <cstdio>
#include <filesystem>

std::vector<GameFile> renderGame(const SampleGame& game)
{
    std::vector<GameFile> files;
    files.push_back({gameOwner(game).stem + ".vxk", gameBaseText(game)});
    for (const PlayerTruth& p : game.players) {
        files.push_back({p.stem + ".map", playerMapText(game, p)});
        // One flag picks both the ending and the writer, so name and contents can't disagree.
        if (p.eventsText)
            files.push_back({p.stem + ".vln", eventListText(game, p)});
        else
            files.push_back({p.stem + ".vlb", eventListBinary(game, p)});
        if (p.planetsText)
            files.push_back({p.stem + ".pln", planetListText(game, p)});
        else
            files.push_back({p.stem + ".plb", planetListBinary(game, p)});
        if (p.basesText)
            files.push_back({p.stem + ".nas", baseListText(game, p)});
        else
            files.push_back({p.stem + ".bas", baseListBinary(game, p)});
    }
    files.push_back({fleetPlayer(game).stem + ".fln", fleetListText(game)});
    files.push_back(
        {techRecordPlayer(game).stem + ".doc", techRecordText(game, techRecordPlayer(game))});
    files.push_back({"README.md", readmeText(game)});
    return files;
}

bool writeGameFiles(const std::vector<GameFile>& files, const std::string& dir, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A directory that already exists is no error here; files of the same names in it are
    // overwritten.
    fs::create_directories(dir, ec);
    if (ec) {
        error = "can't create directory " + dir;
        return false;
    }
    for (const GameFile& file : files) {
        std::string path = (fs::path(dir) / file.name).string();
        // Binary mode keeps the bytes as rendered, also where text mode would translate line ends.
        FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) {
            error = "can't create " + path;
            return false;
        }
        size_t written = std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
        // Flushing brings out errors that buffering would hide, such as a full disk.
        bool failed = written != file.bytes.size() || std::fflush(out) != 0 || std::ferror(out);
        // fclose stands first in the condition so that the file is closed even after a failed
        // write. Files written earlier stay in place.
        if (std::fclose(out) != 0 || failed) {
            error = "error writing " + path;
            return false;
        }
    }
    return true;
}
