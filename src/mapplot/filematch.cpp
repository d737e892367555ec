/*
 * Splits input file names by plain string search and looks their stems up in gameBase, which must
 * be loaded first.
 */
#include "filematch.h"

#include "fileio.h"

size_t cutExtension(std::string& path)
{
    size_t nameStart = path.find_last_of("\\/");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot >= nameStart) path.erase(dot);
    return nameStart;
}

Player* findPlayerByFileName(const std::string& name)
{
    const std::string wanted = makeFileStem(name);
    // A negative nplayers becomes 0 before the cast, which would otherwise turn it into a huge
    // count.
    const size_t count = static_cast<size_t>(gameBase.nplayers > 0 ? gameBase.nplayers : 0);
    for (size_t i = 0; i < count && i < gameBase.players.size(); ++i) {
        Player* p = gameBase.players[i].get();
        if (p && makeFileStem(p->name) == wanted) return p;
    }
    return nullptr;
}
