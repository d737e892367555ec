#include "dialogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "forecast.h"
#include "forecasttest.h"
#include "testsupport.h"

namespace {

using vxtest::cancelQuestion;
using vxtest::constantQuestion;
using vxtest::filePrompt;
using vxtest::levelPrompt;
using vxtest::occurrences;
using vxtest::roundsPrompt;
using vxtest::TestConsole;

TEST(ReadAnswer, ALineIsOneAnswerHoweverLong)
{
    // An answer holds at most 1023 bytes, and the rest of a longer line is dropped, not handed out
    // as the next answer. Just one carriage return belongs to the line end: 1022 letters and two
    // returns keep the first return as byte 1023. A zero byte ends the answer at "ab", yet the
    // line is still read up to its line end.
    struct Case {
        std::string input, answer;
    } cases[] = {
        {"12\nnext", "12"},
        {"\nnext", ""},
        {"abc\r\nnext", "abc"},
        {"a\rb\nnext", "a\rb"},
        {std::string(1023, 'a') + "\nnext", std::string(1023, 'a')},
        {std::string(1023, 'a') + "\r\nnext", std::string(1023, 'a')},
        {std::string(1024, 'b') + "\nnext", std::string(1023, 'b')},
        {std::string(1022, 'c') + "\r\r\nnext", std::string(1022, 'c') + "\r"},
        {"7" + std::string(5000, 'x') + "\nnext", "7" + std::string(1022, 'x')},
        {std::string("ab\0cd\nnext", 10), "ab"},
    };
    // "next" has to follow directly, which shows that the whole first line was consumed. The third
    // call meets the end of the input and must also clear the answer, not leave "next" in it.
    for (const Case& c : cases) {
        vxtest::MemoryFile in(c.input);
        std::string answer = "old";
        EXPECT_TRUE(readAnswer(in.get(), answer)) << c.input.size();
        EXPECT_EQ(answer, c.answer) << c.input.size();
        EXPECT_TRUE(readAnswer(in.get(), answer));
        EXPECT_EQ(answer, "next") << c.input.size();
        EXPECT_FALSE(readAnswer(in.get(), answer));
        EXPECT_EQ(answer, "");
    }
}

TEST(ReadAnswer, TheEndOfTheInputIsNoAnswer)
{
    vxtest::MemoryFile empty("");
    std::string answer = "old";
    EXPECT_FALSE(readAnswer(empty.get(), answer));
    EXPECT_EQ(answer, "");

    // A last line without a line end still counts as an answer, once; only the call after it
    // reports the end.
    vxtest::MemoryFile unended("5");
    EXPECT_TRUE(readAnswer(unended.get(), answer));
    EXPECT_EQ(answer, "5");
    EXPECT_FALSE(readAnswer(unended.get(), answer));
}

TEST(LeadingNumber, DigitsAfterBlanksAndASign)
{
    // Text without a leading number gives 0, so a caller cannot tell "abc" from "0" by the result.
    // A leading zero does not mean octal, a blank between sign and digits ends the parse, and
    // numbers too large stop at the limits of long.
    struct Case {
        std::string answer;
        long number;
    } cases[] = {
        {"12", 12},
        {" 12", 12},
        {"\t7", 7},
        {"-3", -3},
        {"+4", 4},
        {"5 Runden", 5},
        {"07", 7},
        {"3x", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 3", 0},
        {"x3", 0},
        {"99999999999999999999999", LONG_MAX},
        {"-99999999999999999999999", LONG_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.answer), c.number) << c.answer;
}

TEST(AskRoundCount, AnswersOutsideOneToThirtyAreAskedAgain)
{
    // In the first row 0, 31, -3, the empty line and "abc" are refused and 30 is taken, hence six
    // prompts. 4294967297 is 2^32 + 1 and 18446744073709551618 is 2^64 + 2; cut to fewer bits they
    // would pass as 1 and 2, so the range must be checked before the value is narrowed to int16_t.
    struct Case {
        std::string answers;
        int rounds;
        int asked;
    } cases[] = {
        {"0\n31\n-3\n\nabc\n30\n", 30, 6},
        {"1\n", 1, 1},
        {" 12\n", 12, 1},
        {"5 Runden\n", 5, 1},
        {"+7\n", 7, 1},
        {"07\n", 7, 1},
        // A long row of digits does not wrap around into the range.
        {"4294967297\n18446744073709551618\n2\n", 2, 3},
        {"3" + std::string(3000, ' ') + "x\n", 3, 1},
    };
    for (const Case& c : cases) {
        // The extra line must still be unread afterwards, which proves that the question stops at
        // the first valid answer.
        TestConsole tc(c.answers + "rest\n");
        int16_t rounds = -1;
        EXPECT_TRUE(askRoundCount(tc.console(), rounds)) << c.answers;
        EXPECT_EQ(rounds, c.rounds) << c.answers;
        const std::string printed = tc.printed();
        EXPECT_EQ(occurrences(printed, roundsPrompt), c.asked) << c.answers;
        // The total length leaves no room for other text, so a refused answer brings no message,
        // just the prompt again.
        EXPECT_EQ(printed.size(), roundsPrompt.size() * static_cast<size_t>(c.asked));
        EXPECT_EQ(tc.unread(), "rest\n") << c.answers;
    }
}

TEST(AskRoundCount, EndsAtTheEndOfTheInput)
{
    // Both answers are refused and the third prompt meets the end of the input. The caller's
    // variable then keeps its old value of -1.
    TestConsole tc("0\n31\n");
    int16_t rounds = -1;
    EXPECT_FALSE(askRoundCount(tc.console(), rounds));
    EXPECT_EQ(rounds, -1);
    EXPECT_EQ(tc.printed(), roundsPrompt + roundsPrompt + roundsPrompt);
}

class AskTechLevels : public ::testing::Test {
protected:
    void SetUp() override { resetForecast(); }
    void TearDown() override { resetForecast(); }
};

TEST_F(AskTechLevels, ALevelIsADigitFirstAndZeroToNine)
{
    // Stricter than the round count: the first character must be a digit, so " 3" and "+2" are
    // refused here. The value counts too, as 10 is refused while "07" gives 7. The first row
    // refuses six answers before it takes 4.
    struct Case {
        std::string answers;
        int level;
        int asked;
    } cases[] = {
        {" 3\n10\n-1\n\nx\n+2\n4\n", 4, 7},
        {"3x\n", 3, 1},
        {"07\n", 7, 1},
        {"0\n", 0, 1},
        {"9\n", 9, 1},
        {"9 Punkte\n", 9, 1},
        {"99999999999999999999\n1\n", 1, 2},
        {"5" + std::string(2000, 'z') + "\n", 5, 1},
    };
    for (const Case& c : cases) {
        resetForecast();
        // A level of 8 is set beforehand so that the copy made by the "j" at round 0 can be seen
        // in round 1.
        techLevelByRound[1] = 8;
        // Round 0 with the answer under test, then the level kept for round 1.
        TestConsole tc(c.answers + "j\nrest\n");
        EXPECT_TRUE(askTechLevels(tc.console(), 1)) << c.answers;
        EXPECT_EQ(techLevelByRound[0], c.level) << c.answers;
        EXPECT_EQ(techLevelByRound[1], c.level) << c.answers;
        const std::string printed = tc.printed();
        EXPECT_EQ(occurrences(printed, levelPrompt(0)), c.asked) << c.answers;
        EXPECT_EQ(occurrences(printed, levelPrompt(1)), 0) << c.answers;
        EXPECT_EQ(tc.unread(), "rest\n") << c.answers;
    }
}

TEST_F(AskTechLevels, YesAtRoundZeroFixesEveryRoundAndAsksNoFurther)
{
    // Round 4 lies beyond the last round asked for, 3, and must keep its 8.
    techLevelByRound[4] = 8;
    TestConsole tc("6\nj\nrest\n");

    EXPECT_TRUE(askTechLevels(tc.console(), 3));

    EXPECT_EQ(tc.printed(), levelPrompt(0) + constantQuestion + "\n");
    for (int r = 0; r <= 3; ++r) EXPECT_EQ(techLevelByRound[r], 6) << r;
    EXPECT_EQ(techLevelByRound[4], 8);
    EXPECT_EQ(tc.unread(), "rest\n");
}

TEST_F(AskTechLevels, EveryRoundIsAskedUntilALevelIsKept)
{
    // Round 0 gets 1 and round 1 gets 2, each refused as constant; "Ja" after the 5 then fills
    // rounds 2 to 4. Round 5 is outside the forecast and stays 0.
    TestConsole tc("1\nn\n2\nN\n5\nJa\nrest\n");

    EXPECT_TRUE(askTechLevels(tc.console(), 4));

    EXPECT_EQ(tc.printed(), levelPrompt(0) + constantQuestion + "\n" + levelPrompt(1) +
                                constantQuestion + "\n" + levelPrompt(2) + constantQuestion + "\n");
    const int16_t expected[] = {1, 2, 5, 5, 5, 0};
    for (int r = 0; r <= 5; ++r) EXPECT_EQ(techLevelByRound[r], expected[r]) << r;
    EXPECT_EQ(tc.unread(), "rest\n");
}

TEST_F(AskTechLevels, YesAtTheLastRoundChangesNothing)
{
    // The question is asked even at the last round, where no later round is left to fill. Yes and
    // no must therefore end alike, with round 3 untouched.
    for (const char* last : {"j\n", "n\n"}) {
        resetForecast();
        techLevelByRound[3] = 8;
        TestConsole tc(std::string("1\nn\n2\nn\n3\n") + last + "rest\n");

        EXPECT_TRUE(askTechLevels(tc.console(), 2)) << last;

        EXPECT_EQ(techLevelByRound[0], 1);
        EXPECT_EQ(techLevelByRound[1], 2);
        EXPECT_EQ(techLevelByRound[2], 3);
        EXPECT_EQ(techLevelByRound[3], 8) << last;
        EXPECT_EQ(occurrences(tc.printed(), constantQuestion), 3) << last;
        EXPECT_EQ(tc.unread(), "rest\n") << last;
    }
}

TEST_F(AskTechLevels, EndsAtTheEndOfTheInput)
{
    // The input ends in turn at the first level prompt, after a refused level, at the yes or no
    // question, after an unclear reply to it, and at the level prompt of round 1.
    for (const char* answers : {"", " 3\n", "3\n", "3\nx\n", "3\nn\n"}) {
        TestConsole tc(answers);
        EXPECT_FALSE(askTechLevels(tc.console(), 1)) << answers;
    }
}

TEST(AskYesNo, OnlyTheFirstCharacterCountsAndAnythingElseAsksAgain)
{
    // The first character is taken as it stands: " j" fails because of its blank, and the English
    // "y" is no yes. In the seventh row four replies are refused before "j", which makes five
    // questions.
    struct Case {
        std::string answers;
        YesNo answer;
        int asked;
    } cases[] = {
        {"j\n", ynYes, 1},
        {"J\n", ynYes, 1},
        {"Ja bitte\n", ynYes, 1},
        {"n\n", ynNo, 1},
        {"N\n", ynNo, 1},
        {"nein\n", ynNo, 1},
        {"x\n\ny\n j\nj\n", ynYes, 5},
        {"Y\nyes\nno\n", ynNo, 3},
        {"", ynEndOfInput, 1},
        {"x\n", ynEndOfInput, 2},
    };
    for (const Case& c : cases) {
        TestConsole tc(c.answers);
        EXPECT_EQ(askYesNo(tc.console(), "Frage? "), c.answer) << c.answers;
        // Every answer read is followed by an empty line; the end of the input is not.
        std::string expected;
        for (int i = 0; i < c.asked; ++i) expected += "Frage? \n";
        if (c.answer == ynEndOfInput) expected.pop_back();
        EXPECT_EQ(tc.printed(), expected) << c.answers;
    }
}

class AskForecastFile : public ::testing::Test {
protected:
    void SetUp() override { resetForecast(); }
    void TearDown() override { resetForecast(); }
    // The order of these two members matters: inDir is built from the path of dir, and since
    // members are destroyed in reverse order it also goes first.
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
};

TEST_F(AskForecastFile, TheNameTypedIsOpenedForWriting)
{
    dir.write("prognose.txt", "old content that goes");
    TestConsole tc("prognose.txt\nrest\n");

    EXPECT_TRUE(askForecastFile(tc.console()));

    ASSERT_TRUE(forecastFile);
    std::fputs("neu\n", forecastFile.get());
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), "old content that goes");
    EXPECT_EQ(commitReplacement(forecastFile), fsOk);
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), "neu\n");
    EXPECT_EQ(tc.printed(), "Ausgabedatei: ");
    EXPECT_EQ(tc.unread(), "rest\n");
}

TEST_F(AskForecastFile, TheWholeLineIsTheNameButItsLineEnd)
{
    TestConsole tc(" mit blank .txt\r\n");

    EXPECT_TRUE(askForecastFile(tc.console()));

    EXPECT_EQ(commitReplacement(forecastFile), fsOk);
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{" mit blank .txt"});
}

TEST_F(AskForecastFile, AnEmptyNameAsksToCancel)
{
    TestConsole no("\nN\n\nx\nn\nprognose.txt\n");
    EXPECT_TRUE(askForecastFile(no.console()));
    EXPECT_EQ(no.printed(),
              "Ausgabedatei: Abbruch? (J/N) \nAusgabedatei: Abbruch? (J/N) \n"
              "Abbruch? (J/N) \nAusgabedatei: ");
    EXPECT_EQ(commitReplacement(forecastFile), fsOk);
    EXPECT_TRUE(vxtest::fileExists(dir / "prognose.txt"));

    TestConsole yes("\nj\nprognose2.txt\n");
    EXPECT_FALSE(askForecastFile(yes.console()));
    EXPECT_FALSE(forecastFile);
    EXPECT_EQ(yes.printed(), "Ausgabedatei: Abbruch? (J/N) \n");
    EXPECT_EQ(yes.unread(), "prognose2.txt\n");
}

TEST_F(AskForecastFile, ANameThatCannotBeOpenedIsAskedAgainWithoutAMessage)
{
    std::filesystem::create_directory(dir.path() / "ordner");
    TestConsole tc("fehlt/prognose.txt\nordner\n" + std::string(300, 'n') + "\nprognose.txt\n");

    EXPECT_TRUE(askForecastFile(tc.console()));

    EXPECT_EQ(tc.printed(), "Ausgabedatei: Ausgabedatei: Ausgabedatei: Ausgabedatei: ");
    EXPECT_EQ(commitReplacement(forecastFile), fsOk);
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"ordner", "prognose.txt"}));
}

TEST_F(AskForecastFile, EndsAtTheEndOfTheInput)
{
    for (const char* answers : {"", "fehlt/prognose.txt\n", "\n", "\nn\n"}) {
        TestConsole tc(answers);
        EXPECT_FALSE(askForecastFile(tc.console())) << answers;
        EXPECT_FALSE(forecastFile);
    }
    // None of the dialogues that ended early may leave a file behind.
    EXPECT_TRUE(vxtest::directoryNames(dir.path()).empty());
}

}  // namespace
