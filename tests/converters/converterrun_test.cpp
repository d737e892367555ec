/*
 * Checks how a converter's command line is cut into stems and run, with a recording function in
 * place of a real conversion. The recorder and its answer are globals, which the fixture resets
 * before each of its tests. Game bases are written to a scratch directory that is also the current
 * one, so plain names such as "alpha" find them.
 */
#include "converterrun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testgame.h"
#include "testsupport.h"

namespace {

using vxtest::ChildRun;
using vxtest::runInChild;

TEST(CutFirstExtension, TheFirstDotOfTheNamePartEndsTheStem)
{
    // Only dots behind the last slash or backslash count: "a\\b/c.d.e" loses ".d.e", while "x.y/z"
    // stays whole. A name that starts with its dot leaves an empty stem.
    struct Case {
        std::string argument, stem;
    } cases[] = {
        {"game.vlb", "game"},
        {"game.old.vlb", "game"},
        {"game", "game"},
        {"turns\\game.vlb", "turns\\game"},
        {"turns.d/game", "turns.d/game"},
        {"games\\turn.1\\alpha.nas", "games\\turn.1\\alpha"},
        {"a\\b/c.d.e", "a\\b/c"},
        {"x.y/z", "x.y/z"},
        {".hidden", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string argument = c.argument;
        cutFirstExtension(argument);
        EXPECT_EQ(argument, c.stem) << c.argument;
    }
}

// The stems a conversion was called with, and what it answers.
std::vector<std::string> converted;
bool answer = true;

// Records the stem with the player's number, as in "alpha/2", so a test also sees that the player
// came from that stem's own game base.
bool recordStem(Player* player, const std::string& stem)
{
    converted.push_back(stem + "/" + std::to_string(player->number));
    return answer;
}

int runMain(const std::vector<std::string>& args)
{
    vxtest::ArgumentVector command("conv", args);
    return converterMain(command.argc(), command.argv(), recordStem);
}

class ConverterMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        converted.clear();
        answer = true;
        resetGameModel();
        dir.write("alpha.vxk", vxtest::gameBaseText({{"Anna", "Tomas", "Mira"}, 2}));
        dir.write("beta.vxk", vxtest::gameBaseText({{"Anna", "Tomas"}, 1}));
    }
    void TearDown() override { resetGameModel(); }
    // Must be declared before inDir, whose initializer calls dir.path(); destruction runs the
    // other way round.
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
};

TEST_F(ConverterMain, OptionsAreIgnoredAndStemsAreCutAndConvertedInOrder)
{
    vxtest::StderrCapture err;
    EXPECT_EQ(runMain({"-v", "alpha.vlb", "-x", "-", "-verbose", "beta.old.pln"}), 0);
    EXPECT_EQ(err.text(), "reading alpha.vxk ...\nreading beta.vxk ...\n");
    EXPECT_EQ(converted, (std::vector<std::string>{"alpha/2", "beta/1"}));
    EXPECT_EQ(optVerbose, 1);
    // No arguments means nothing to convert, which still counts as success.
    EXPECT_EQ(runMain({}), 0);
}

TEST_F(ConverterMain, TheFirstFailureEndsTheRun)
{
    answer = false;
    EXPECT_EQ(runMain({"alpha", "beta"}), 1);
    // "beta" is absent because the false answer for "alpha" stops the loop.
    EXPECT_EQ(converted, std::vector<std::string>{"alpha/2"});
}

TEST_F(ConverterMain, GameBaseFailuresHaveTheirMessagesOrNone)
{
    // Empty content means that no file is written, and an empty message means that the run fails
    // with nothing but its result 1.
    struct Case {
        const char* what;
        std::string content;
        std::string message;
    } cases[] = {
        {"missing", "", "can't open gamma.vxk\n"},
        {"version", vxtest::gameBaseText({{"A", "B"}, 1, 10, "2.40"}),
         "version mismatch in gamma.vxk\n"},
        {"format", vxtest::gameBaseText({{"A", "B"}, 1, 99}), "format error in gamma.vxk\n"},
        {"player count", vxtest::gameBaseText({{"A"}, 1}), ""},
        {"player number", vxtest::gameBaseText({{"A", "B"}, 3}), ""},
        {"cut short", "2.50  Version\n", ""},
    };
    for (const Case& c : cases) {
        // Removes the previous row's file, so that a row without content finds none wherever it
        // stands in the table.
        std::remove("gamma.vxk");
        if (!c.content.empty()) dir.write("gamma.vxk", c.content);
        converted.clear();
        optVerbose = 0;
        vxtest::StderrCapture err;
        EXPECT_EQ(runMain({"gamma", "alpha"}), 1) << c.what;
        // The reader's progress line comes first when the file exists.
        std::string text = err.text();
        const std::string progress = "reading gamma.vxk ...\n";
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        if (text.rfind(progress, 0) == 0) text.erase(0, progress.size());
        EXPECT_EQ(text, c.message) << c.what;
        // "alpha" has a good game base, so an empty list shows that the failure on "gamma" kept it
        // from being reached.
        EXPECT_TRUE(converted.empty()) << c.what;
    }
}

}  // namespace
