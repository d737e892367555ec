// The map-info reader on any bytes, for the owner of the sample's game base with the sample's
// map loaded (so that planet records meet plot entries). The first byte sets nlines (the
// command-line lines before the file's) and switches boundary lines on; the rest is the file.
// What was read is then resolved, trimmed and written as the map-info writer does, to nowhere.
#include <cstddef>
#include <cstdint>

#include "extensions.h"
#include "fuzzsupport.h"
#include "mapinfo.h"
#include "mapoptions.h"
#include "playermap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Player* p = loadSampleGameBase();
    {
        MemoryStream map(sampleFile(sampleOwnerFile(extPlayerMap)));
        int count = 0;
        parsePlayerMap(map.get(), p, count, 0, sampleOwnerFile(extPlayerMap));
    }
    if (size > 0) {
        p->nlines = static_cast<int8_t>(data[0] & 0xFE) / 2;
        optBoundaries = data[0] & 1;
        ++data;
        --size;
    }
    MemoryStream stream(data, size);
    int infos = 0;
    int16_t maxLine = 0;
    parseMapInfo(stream.get(), p, infos, maxLine);
    resolveLimesPlanets(p, p->limes);
    dropSharedStretch(p);
    if (FILE* sink = std::fopen("/dev/null", "w")) {
        formatMapInfo(sink, p);
        std::fclose(sink);
    }
    checkPlayer(p);
    resetGameModel();
    return 0;
}
