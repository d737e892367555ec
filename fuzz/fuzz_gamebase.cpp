// The game-base reader on any bytes: the input is one game base, or two cut by sectionMark, read
// one after the other into the same game base as two stems of one run would be (the second reuses
// the players table the first allocated, whatever it declares).
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "gamebase.h"
#include "mapoptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetGameModel();
    resetMapOptions();
    std::vector<std::string> sections = splitSections(data, size);
    for (size_t i = 0; i < sections.size() && i < 2; ++i) {
        MemoryStream stream(sections[i]);
        parseGameBase(stream.get(), gameBase);
        for (const auto& p : gameBase.players) checkPlayer(p.get());
    }
    resetGameModel();
    return 0;
}
