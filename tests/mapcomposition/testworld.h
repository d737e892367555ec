// A small game model built inside a test: a game base with named players, plot entries placed
// by hand, and the globals reset before and after.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gamemodel.h"
#include "mapoptions.h"
#include "playerdata.h"

struct TestWorld {
    TestWorld(int mapSize, int nplayers, int maxPlanets = 100)
    {
        resetGameModel();
        resetMapOptions();
        gameBase.maxMapSize = static_cast<uint8_t>(mapSize);
        gameBase.maxPlanets = static_cast<int16_t>(maxPlanets);
        gameBase.nplayers = static_cast<int16_t>(nplayers);
        gameBase.ownPlayer = 1;
        for (int n = 1; n <= nplayers; ++n) {
            auto p = std::make_unique<Player>();
            p->number = static_cast<int16_t>(n);
            p->name = "player" + std::to_string(n);
            gameBase.players.push_back(std::move(p));
        }
        homePlayer = player(1);
    }
    ~TestWorld()
    {
        resetGameModel();
        resetMapOptions();
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Player* player(int n) { return gameBase.players[static_cast<size_t>(n - 1)].get(); }
};

inline MapPlanet* addPlanet(Player* p, int number, int x, int y, int status = psNeutral)
{
    auto e = std::make_unique<MapPlanet>();
    e->number = static_cast<int16_t>(number);
    e->x = static_cast<int16_t>(x);
    e->y = static_cast<int16_t>(y);
    e->status = static_cast<uint16_t>(static_cast<int16_t>(status));
    if (status == psOwn) e->owner = p->number;
    return appendMapPlanet(p->plotList, std::move(e));
}

// Gives the player a planet table of maxPlanets empty slots.
inline void makePlanetTable(Player* p)
{
    p->planetData.clear();
    p->planetData.resize(static_cast<size_t>(gameBase.maxPlanets));
}

inline PlanetData* addPlanetData(Player* p, int number, int x, int y, int owner = 0)
{
    uint16_t isNew = 0;
    PlanetData* pd = getPlanetData(p, static_cast<int16_t>(number), &isNew);
    if (pd) {
        pd->x = static_cast<uint8_t>(x);
        pd->y = static_cast<uint8_t>(y);
        pd->owner = static_cast<uint8_t>(owner);
    }
    return pd;
}

// "number@x,y" for every plot entry in list order, joined by blanks.
inline std::string describePlot(const Player* p)
{
    std::string text;
    for (const auto& e : p->plotList.entries) {
        if (!text.empty()) text += ' ';
        text += std::to_string(e->number) + "@" + std::to_string(e->x) + "," + std::to_string(e->y);
    }
    return text;
}

inline std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeWholeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A fresh directory under the system's temporary directory, removed with everything in it at the
// end of the test.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vxmapcomp-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        EXPECT_NE(made, nullptr);
        if (made) path = made;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& leaf) const { return (path / leaf).string(); }
};

// Runs the test body with the current directory set to a scratch directory.
struct InDirectory {
    std::filesystem::path previous;
    explicit InDirectory(const std::filesystem::path& dir)
    {
        std::error_code ec;
        previous = std::filesystem::current_path(ec);
        std::filesystem::current_path(dir, ec);
        EXPECT_FALSE(ec) << dir;
    }
    ~InDirectory()
    {
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
    }
};
