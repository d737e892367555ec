/*
 * Builds the in-memory game and the output plumbing that the PostScript map tests run on. The
 * renderer reads its input from globals, so a test resets them first, then fills gameBase,
 * homePlayer and the shown map area, and then adds plot list entries. Written pages come back as
 * strings through a temporary stream, with the date masked so that runs can be compared. Files a
 * test needs go under a directory per process, which a global test environment removes at the end.
 */
#include "pstestsupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ghostscript.h"
#include "playerdata.h"
#include "psmap.h"

void resetPsState()
{
    resetGameModel();
    resetMapOptions();
    resetPlayerSymbols();
    programName = "VXCHART";
}

// The own argument must lie in 1 to nplayers, as it indexes the players table unchecked (player 1
// is slot 0). Clearing the table destroys the records of an earlier game, so pointers from a
// previous call no longer hold.
Player* setUpGame(int nplayers, int side, int own, const std::string& gameId)
{
    gameBase.gameId = gameId;
    gameBase.ownPlayer = static_cast<int16_t>(own);
    gameBase.maxMapSize = static_cast<uint8_t>(side);
    gameBase.maxPlanets = 200;
    gameBase.nplayers = static_cast<int16_t>(nplayers);
    gameBase.starDate = 17;
    gameBase.players.clear();
    for (int n = 1; n <= nplayers; ++n) {
        auto player = std::make_unique<Player>();
        player->number = static_cast<int16_t>(n);
        player->name = "Player" + std::to_string(n);
        player->fileBase = "player" + std::to_string(n);
        gameBase.players.push_back(std::move(player));
    }
    homePlayer = gameBase.players[static_cast<size_t>(own - 1)].get();
    mapSize = static_cast<int16_t>(side);
    mapMin = MapPoint();
    mapMax = MapPoint{static_cast<int16_t>(side + 1), static_cast<int16_t>(side + 1)};
    corr = MapCorrection();
    return homePlayer;
}

MapPlanet* addPlanet(Player* player, int16_t number, int16_t x, int16_t y, uint16_t status,
                     int16_t owner, int16_t spyRange, uint8_t natDef, int16_t forts)
{
    auto entry = std::make_unique<MapPlanet>();
    entry->number = number;
    entry->x = x;
    entry->y = y;
    entry->status = status;
    entry->owner = owner;
    entry->spyRange = spyRange;
    entry->natDef = natDef;
    entry->forts = forts;
    return appendMapPlanet(player->plotList, std::move(entry));
}

std::string captureOutput(const std::function<void(FILE*)>& write)
{
    FILE* stream = std::tmpfile();
    if (!stream) {
        ADD_FAILURE() << "no temporary file";
        return "";
    }
    write(stream);
    // A stream just written to has to be flushed or repositioned before it is read; without the
    // rewind, reading would start at the end.
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
    std::fclose(stream);
    return text;
}

std::string maskCreationDate(const std::string& page)
{
    const std::string key = "%%CreationDate: ";
    std::string masked;
    size_t from = 0;
    while (from < page.size()) {
        size_t end = page.find('\n', from);
        const size_t next = end == std::string::npos ? page.size() : end + 1;
        // The key counts only at the start of a line; the same words further along are copied
        // unchanged.
        if (page.compare(from, key.size(), key) == 0)
            masked += key + "<masked>" + (end == std::string::npos ? "" : "\n");
        else
            masked.append(page, from, next - from);
        from = next;
    }
    return masked;
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeWholeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

namespace {

// The scratch directories of one test process live under a directory of their own, named after
// the process, so that test programs of several builds running at once do not meet; it is
// removed when the tests end.
std::filesystem::path scratchRoot()
{
    return std::filesystem::path(::testing::TempDir()) /
           ("vx_psmap_" + std::to_string(static_cast<long>(getpid())));
}

class ScratchCleanup : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(scratchRoot(), ignored);
    }
};

// Registered during static initialisation, before the tests run; GoogleTest owns the environment
// and deletes it.
const ::testing::Environment* const scratchCleanup =
    ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

}  // namespace

// Calling this twice with one name gives the same path and empties it, so directories needed
// together must have different names.
std::string makeScratchDir(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path dir = scratchRoot() / name;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir, ignored);
    return dir.string();
}

// FAIL and GTEST_SKIP return from this helper only, so the calling test carries on with its next
// statement.
void expectGhostscriptRenders(const std::string& path)
{
    if (!ghostscriptAvailable()) {
        if (ghostscriptRequired()) {
            FAIL() << "VX_REQUIRE_GHOSTSCRIPT=1 but " << ghostscriptMissingNote;
        }
        GTEST_SKIP() << ghostscriptMissingNote;
    }
    const GhostscriptResult result = renderWithGhostscript(path);
    EXPECT_TRUE(result.rendered) << path << ": gs exit code " << result.exitCode << "\n"
                                 << result.output;
}
