/*
 * Cuts extensions off input paths and finds players by comparing names in their makeFileStem form.
 */
#include "filematch.h"

#include "fileio.h"
#include "playerdata.h"

size_t cutExtension(std::string& path)
{
    size_t nameStart = path.find_last_of("\\/");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    // With "maps/bob.vxk", nameStart is 5 and dot is 8, which leaves "maps/bob".
    if (dot != std::string::npos && dot >= nameStart) path.erase(dot);
    return nameStart;
}

Player* findPlayerByFileName(const std::string& name)
{
    const std::string wanted = makeFileStem(name);
    for (int n = 1; n <= gameBase.nplayers; ++n) {
        Player* p = findPlayer(gameBase, n);
        if (p && makeFileStem(p->name) == wanted) return p;
    }
    // Also reached when nplayers is 0, as the loop then never runs.
    return nullptr;
}
