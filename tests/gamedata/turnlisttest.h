// Helpers of the turn-list tests: a small game set up in memory, streams on bytes, a stream that
// fails part way, scratch directories and the suite writers' text form of a planet record.
#pragma once

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gamemodel.h"
#include "planetrecord.h"
#include "readertest.h"

namespace turnlisttest {

// A game of `planets` planets and three players numbered 1 to 3; the game base belongs to
// player 1, and players 1 and 2 have planet tables.
class SmallGame : public ::testing::Test {
protected:
    void SetUp() override { setUpGame(10); }
    void TearDown() override { resetGameModel(); }

    void setUpGame(int16_t planets)
    {
        resetGameModel();
        gameBase.maxPlanets = planets;
        gameBase.nplayers = 3;
        gameBase.ownPlayer = 1;
        gameBase.nshiptypes = 5;
        for (int16_t n = 1; n <= 3; ++n) {
            auto player = std::make_unique<Player>();
            player->number = n;
            player->name = "Player " + std::to_string(n);
            if (n <= 2) player->planetData.resize(static_cast<size_t>(planets));
            gameBase.players.push_back(std::move(player));
        }
        homePlayer = player(1);
    }

    Player* player(int n) { return gameBase.players[static_cast<size_t>(n - 1)].get(); }
    PlanetData* planet(int playerNumber, int n)
    {
        return player(playerNumber)->planetData[static_cast<size_t>(n - 1)].get();
    }
    // Puts a record into a player's table as a game would have left it.
    PlanetData* place(int playerNumber, const PlanetData& record)
    {
        auto& slot = player(playerNumber)->planetData[static_cast<size_t>(record.number - 1)];
        slot = std::make_unique<PlanetData>(record);
        ++player(playerNumber)->nplanets;
        return slot.get();
    }
};

using ByteStream = ::MemoryFile;
using ::ScratchDir;

// A read stream that delivers the first `failAfter` bytes of `bytes` and then reports a read
// error; its length, as fileLength sees it, is that of all of `bytes`.
class FailingStream {
public:
    FailingStream(std::string bytes, size_t failAfter) : state_{std::move(bytes), failAfter, 0}
    {
        cookie_io_functions_t io = {};
        io.read = &FailingStream::read;
        io.seek = &FailingStream::seek;
        stream_ = fopencookie(&state_, "r", io);
    }
    ~FailingStream()
    {
        if (stream_) std::fclose(stream_);
    }
    FailingStream(const FailingStream&) = delete;
    FailingStream& operator=(const FailingStream&) = delete;
    FILE* get() const { return stream_; }

private:
    struct State {
        std::string bytes;
        size_t failAfter;
        size_t position;
    };
    static ssize_t read(void* cookie, char* buffer, size_t size)
    {
        State* s = static_cast<State*>(cookie);
        if (s->position >= s->failAfter) return -1;
        size_t n = std::min(size, s->failAfter - s->position);
        std::memcpy(buffer, s->bytes.data() + s->position, n);
        s->position += n;
        return static_cast<ssize_t>(n);
    }
    static int seek(void* cookie, off64_t* offset, int whence)
    {
        State* s = static_cast<State*>(cookie);
        off64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off64_t>(s->position)
                                            : static_cast<off64_t>(s->bytes.size());
        off64_t target = base + *offset;
        if (target < 0) return -1;
        s->position = static_cast<size_t>(target);
        *offset = target;
        return 0;
    }
    State state_;
    FILE* stream_ = nullptr;
};

// A planet record as the suite's list writers print it: fields 1 to 22 each with "%d ", then
// fields 23 to 45 with "%d" between blanks and a final line end; words signed, bytes unsigned
// but the bonus signed.
inline std::string writerLine(const PlanetData& planet)
{
    std::string line;
    char number[16];
    for (int i = 0; i < planetFieldCount; ++i) {
        std::snprintf(number, sizeof number, "%d", static_cast<int>(getPlanetField(planet, i)));
        line += number;
        line += i + 1 < planetFieldCount ? " " : "\n";
    }
    return line;
}

// A planet record whose fields all differ from 0 and from each other, with negative words and a
// negative bonus where the writers print a minus sign.
inline PlanetData negativeRecord(int16_t number, uint8_t owner)
{
    PlanetData p;
    for (int i = 0; i < planetFieldCount; ++i) setPlanetField(p, i, 1000 + 37 * i);
    p.number = number;
    p.x = 200;
    p.y = 17;
    p.owner = owner;
    p.forts = -1;
    p.bonus = -3;
    p.population = -32768;
    p.planetWordA = -2;
    p.shipyards[1].productionUnits = -300;
    p.planetWordD = -1;
    return p;
}

// The 45 list fields of two records alike.
inline ::testing::AssertionResult sameListFields(const PlanetData& a, const PlanetData& b)
{
    for (int i = 0; i < planetFieldCount; ++i)
        if (getPlanetField(a, i) != getPlanetField(b, i))
            return ::testing::AssertionFailure()
                   << planetField(i).name << ": " << getPlanetField(a, i)
                   << " != " << getPlanetField(b, i);
    return ::testing::AssertionSuccess();
}

// Previous-turn values as a snapshot would have left them.
inline void setPreviousTurn(PlanetData& p)
{
    p.prevProductionUnits = 11;
    p.prevShipyards[2].productionUnits = 12;
    p.prevValues[8] = 13;
    p.prevMines = 14;
    p.prevForts = 15;
}

}  // namespace turnlisttest
