// Cutting an input's extension and matching it to a player on eight characters.
#include "filematch.h"
#include "drivertest.h"

namespace {

TEST(CutExtension, CutsOnlyBehindTheLastSeparator)
{
    // nameStart is the index behind the last separator of either kind: the slash in maps/game.vxk
    // is at 4, so the name starts at 5. A dot in front of that index belongs to a directory and
    // stays, as in dir.d.
    struct Case {
        const char* path;
        const char* cut;
        size_t nameStart;
    } cases[] = {
        {"game.xyz", "game", 0},
        {"maps\\game.vxk", "maps\\game", 5},
        {"maps/game.vxk", "maps/game", 5},
        {"..\\maps\\bob", "..\\maps\\bob", 8},
        {"../maps/bob", "../maps/bob", 8},
        {"dir.d/sub\\file", "dir.d/sub\\file", 10},
        {".hidden", "", 0},
        {"a.b.c", "a.b", 0},
        {"game", "game", 0},
        {"dir/", "dir/", 4},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        // cutExtension shortens the string it is given, so it gets a copy.
        std::string path = c.path;
        EXPECT_EQ(cutExtension(path), c.nameStart) << c.path;
        EXPECT_EQ(path, c.cut) << c.path;
    }
}

class FindPlayerByFileName : public DriverTest {
protected:
    void SetUp() override
    {
        // The base class clears the players, so it must run before the test game sets up its own.
        DriverTest::SetUp();
        game_ = std::make_unique<vxtest::TestGame>(
            vxtest::TestGameSetup{.players = 8,
                                  .names = {"Anna", "Mira Belloc", "Red Star", "Nova", "Novae",
                                            "Alexander1", "Alexander2", "Tomas"}});
    }
    void TearDown() override
    {
        game_.reset();
        DriverTest::TearDown();
    }

    static std::string found(const std::string& name)
    {
        Player* p = findPlayerByFileName(name);
        return p ? p->name : "(none)";
    }

private:
    std::unique_ptr<vxtest::TestGame> game_;
};

TEST_F(FindPlayerByFileName, MatchesOnTheFirstEightCharactersWithoutCase)
{
    // A blank in a player's name matches an underscore, so Mira Belloc is compared as mira_bel.
    // Shorter input must fit the whole stem: mira_be has seven characters and fails, and nova
    // finds Nova but not Novae.
    struct Case {
        const char* input;
        const char* player;
    } cases[] = {
        {"anna", "Anna"},
        {"ANNA", "Anna"},
        {"mira_bel", "Mira Belloc"},
        {"mira_belloc_the_second", "Mira Belloc"},
        {"Mira Belloc", "Mira Belloc"},
        {"mira_be", "(none)"},
        {"red_star", "Red Star"},
        {"nova", "Nova"},
        {"novax", "(none)"},
        {"novae", "Novae"},
        {"alexande", "Alexander1"},  // the first of two equal stems
        {"maps/tomas", "(none)"},    // a directory part prevents the match
        {"", "(none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.input), c.player) << c.input;
}

TEST_F(FindPlayerByFileName, LooksOnlyAtTheDeclaredPlayersAndSkipsEmptySlots)
{
    gameBase.players[0].reset();
    // Tomas is the eighth record and still exists, but a count of seven puts him out of reach.
    gameBase.nplayers = 7;
    EXPECT_EQ(found("anna"), "(none)");
    EXPECT_EQ(found("tomas"), "(none)");
    // Cut to eight characters this is alexande, which fits Alexander1 first.
    EXPECT_EQ(found("alexander2"), "Alexander1");
}

}  // namespace
