/*
 * Runs the whole forecast program against files in a scratch directory and checks its exit code,
 * its console output, its standard error and the files it leaves. Most tests call forecastMain in
 * the test process through run(), which also lets them look at the global game model afterwards.
 * Whatever ends the process or needs a file-size limit goes through runProgramInChild(). Both take
 * the answers to the dialogue as one string, a line for each question, and the expected output is
 * put together from the banner and the shared prompts. The program does not echo the answers, so
 * they are absent from that output.
 */
#include "kalvoren.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "forecast.h"
#include "forecasttest.h"
#include "testgame.h"
#include "testsupport.h"
#include "turnlists.h"

namespace {

using vxtest::basBytes;
using vxtest::cancelQuestion;
using vxtest::constantQuestion;
using vxtest::filePrompt;
using vxtest::joinLines;
using vxtest::levelPrompt;
using vxtest::nasText;
using vxtest::occurrences;
using vxtest::roundsPrompt;

// Expected at the start of each run's output, also when the run fails before its first question.
const std::string banner =
    "******************************\n"
    "***     Kalvoren (VX)      ***\n"
    "*** Prognose der Endpunkte ***\n"
    "******************************\n"
    "\n";

PlanetData planet(int number, int x, int y, int owner, int population, int natDef = 0)
{
    // A free-standing record for the writers of the base lists; it is not entered in any game. The
    // casts narrow the values to the field sizes, so coordinates and owner must stay within 0 to
    // 255.
    PlanetData p;
    p.number = static_cast<int16_t>(number);
    p.x = static_cast<uint8_t>(x);
    p.y = static_cast<uint8_t>(y);
    p.owner = static_cast<uint8_t>(owner);
    p.population = static_cast<int16_t>(population);
    p.natDef = static_cast<uint8_t>(natDef);
    return p;
}

// Player 1 of 40 planets: Anna.
const std::string annaBase = vxtest::gameBaseText({{"Anna", "Tomas"}, 1, 10});
// All three planets are found by the reader, but only planet 10 is forecast: planet 12 has no y
// coordinate and planet 20 belongs to player 2.
const std::vector<PlanetData> annaPlanets = {
    planet(10, 5, 6, 1, 5000),
    planet(12, 7, 0, 1, 9000),
    planet(20, 8, 9, 2, 9000),
};

// The forecast of Anna's planet 10 over two rounds at the levels 0, 1, 1.
const std::string annaForecast = vxtest::workedForecast(10);
// Two rounds; level 0 for round 0, not constant; level 1 for round 1, constant from there on, so
// round 2 gets level 1 without being asked; then the file name.
const std::string annaAnswers = "2\n0\nn\n1\nj\nprognose.txt\n";

struct ForecastRun {
    int code = -1;
    std::string out;
    std::string err;
};

class Kalvoren : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The game model and the forecast data are both global, and a second run in the same process
    // would otherwise start with the planets and levels of the first.
    static void reset()
    {
        resetGameModel();
        resetForecast();
    }

    void writeAnna(const std::string& stem = "anna")
    {
        dir.write(stem + ".vxk", annaBase);
        dir.write(stem + ".nas", nasText(annaPlanets));
    }

    // One run of the program up to the code it ends with, in the scratch directory.
    ForecastRun run(const std::vector<std::string>& args, const std::string& answers)
    {
        // Tests call run() several times, so the reset between tests is not enough.
        reset();
        vxtest::ArgumentVector command("Kalvoren", args);
        vxtest::TestConsole console(answers);
        // Standard error is captured from here to the end of the function, so the text is taken
        // before the return.
        vxtest::StderrCapture err;
        ForecastRun result;
        result.code = forecastMain(command.argc(), command.argv(), console.console());
        result.out = console.printed();
        result.err = err.text();
        return result;
    }

    // The program as its main runs it, in a child process reading `answers` on standard input.
    vxtest::ChildRun runProgramInChild(const std::vector<std::string>& args,
                                       const std::string& answers, long fileSizeLimit = -1)
    {
        return vxtest::runInChild(
            [&] {
                // The limit is set inside the child, where it cannot affect the files of the test
                // process. A negative limit means none.
                if (fileSizeLimit >= 0) vxtest::limitFileSize(static_cast<uint64_t>(fileSizeLimit));
                reset();
                vxtest::ArgumentVector command("Kalvoren", args);
                // waitKeyAndExit ends the process, which is why this path cannot run inside the
                // test process itself.
                waitKeyAndExit(
                    forecastMain(command.argc(), command.argv(), Console{stdin, stdout}));
            },
            answers);
    }

    // dir is declared before inDir, which needs its path. Members are destroyed in reverse order,
    // so inDir goes before the directory does.
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
};

TEST_F(Kalvoren, TheWholeDialogueWritesTheForecastFile)
{
    writeAnna();

    const ForecastRun r = run({"anna"}, annaAnswers);

    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, banner + roundsPrompt + "\n" + levelPrompt(0) + constantQuestion + "\n" +
                         levelPrompt(1) + constantQuestion + "\n" + "\n" + filePrompt + "\n" +
                         "Programm beendet\n");
    EXPECT_EQ(r.err, "reading anna.vxk ...\nreading anna.nas ... found 3 planets\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), annaForecast);
    // A finished run leaves no players behind and no pointer to one of them.
    EXPECT_TRUE(gameBase.players.empty());
    EXPECT_EQ(homePlayer, nullptr);
}

TEST_F(Kalvoren, EveryFailureHasItsMessageAndExitCodeOne)
{
    // Each case starts from its own set of files. The broken text lists are made by exchanging the
    // leading count, 3 for annaPlanets: with 4 the list promises a planet that is not there, with
    // 2 it holds one too many. The binary list is broken by being written for 39 planets where the
    // game has 40. The missing and the broken lists end in the same message, which names both
    // formats.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"no game base in the directory", {}, {}, "keine .vxk Datei gefunden\n"},
        {"two arguments and no game base",
         {{"anna.nas", nasText(annaPlanets)}},
         {"anna", "tomas"},
         "keine .vxk Datei gefunden\n"},
        {"the named game base is missing", {}, {"anna"}, "Fehler beim Einlesen der vxk-Datei\n"},
        {"a game base of another version",
         {{"anna.vxk", vxtest::gameBaseText({{"Anna", "Tomas"}, 1, 10, "2.40"})}},
         {"anna"},
         "Fehler beim Einlesen der vxk-Datei\n"},
        {"a game base cut short",
         {{"anna.vxk", annaBase.substr(0, 60)}},
         {"anna"},
         "Fehler beim Einlesen der vxk-Datei\n"},
        {"no base list",
         {{"anna.vxk", annaBase}},
         {"anna"},
         ".nas oder .bas Datei nicht gefunden\n"},
        {"a broken text list and no binary one",
         {{"anna.vxk", annaBase}, {"anna.nas", "4\n" + nasText(annaPlanets).substr(2)}},
         {"anna"},
         ".nas oder .bas Datei nicht gefunden\n"},
        {"both lists broken",
         {{"anna.vxk", annaBase},
          {"anna.nas", "2\n" + nasText(annaPlanets).substr(2)},
          {"anna.bas", basBytes(39, {})}},
         {"anna"},
         ".nas oder .bas Datei nicht gefunden\n"},
    };
    for (const Case& c : cases) {
        // The names are collected before the first removal, so deleting does not disturb the loop.
        for (const std::string& name : vxtest::directoryNames(dir.path()))
            std::filesystem::remove_all(dir.path() / name);
        for (const auto& [name, content] : c.files) dir.write(name, content);

        // The full answers are supplied although no question should come: a run that wrongly went
        // on would write prognose.txt, and the check below would notice.
        const ForecastRun r = run(c.args, annaAnswers);

        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(r.out, banner + c.message) << c.what;
        EXPECT_FALSE(vxtest::fileExists(dir / "prognose.txt")) << c.what;
    }
}

TEST_F(Kalvoren, ConfirmingTheCancelEndsWithoutAMessage)
{
    writeAnna();

    // The level is constant from round 0 on. The empty line at the file prompt brings up the
    // cancel question and j confirms it, so the name after it is left unused.
    const ForecastRun r = run({"anna"}, "2\n0\nj\n\nj\nprognose.txt\n");

    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, banner + roundsPrompt + "\n" + levelPrompt(0) + constantQuestion + "\n" +
                         "\n" + filePrompt + "Abbruch? (J/N) \n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"anna.nas", "anna.vxk"}));
}

TEST_F(Kalvoren, OneArgumentIsTheStemAsItStands)
{
    // The argument game.vxk names the game base game.vxk.vxk; the file game.vxk is not read.
    dir.write("game.vxk", annaBase);
    ForecastRun r = run({"game.vxk"}, annaAnswers);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, banner + "Fehler beim Einlesen der vxk-Datei\n");

    // Now game.vxk.vxk and game.vxk.nas exist, and the same argument succeeds.
    writeAnna("game.vxk");
    r = run({"game.vxk"}, annaAnswers);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "reading game.vxk.vxk ...\nreading game.vxk.nas ... found 3 planets\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), annaForecast);

    // A stem may also carry a directory; both input files are then looked for there.
    writeAnna("runde/anna");
    r = run({"runde/anna"}, annaAnswers);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "reading runde/anna.vxk ...\nreading runde/anna.nas ... found 3 planets\n");
}

TEST_F(Kalvoren, NoneOrSeveralArgumentsTakeTheGameBaseOfTheDirectory)
{
    // Upper-case names are found as they are.
    dir.write("ANNA.VXK", annaBase);
    // tomas.nas and the directory ordner.vxk are decoys. The arguments name tomas, yet with none,
    // two or three arguments the stem comes from the one .vxk file, ANNA. The messages print that
    // stem with a lower-case extension, and anna.nas is found under ANNA.nas.
    dir.write("anna.nas", nasText(annaPlanets));
    std::filesystem::create_directory(dir.path() / "ordner.vxk");
    dir.write("tomas.nas", nasText({}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"tomas", "zwei"}, {"tomas", "zwei", "drei"}}) {
        // Removed so that each pass has to write the forecast itself.
        std::remove("prognose.txt");

        const ForecastRun r = run(args, annaAnswers);

        EXPECT_EQ(r.code, 0) << args.size();
        EXPECT_EQ(r.err, "reading ANNA.vxk ...\nreading ANNA.nas ... found 3 planets\n")
            << args.size();
        EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), annaForecast) << args.size();
    }
}

TEST_F(Kalvoren, TheBinaryListServesWhenTheTextListFails)
{
    dir.write("anna.vxk", annaBase);
    dir.write("anna.bas", basBytes(40, annaPlanets));
    ForecastRun r = run({"anna"}, annaAnswers);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "reading anna.vxk ...\nreading anna.bas ... found 3 planets\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), annaForecast);

    // A text list that breaks off after its first planet leaves nothing of it behind: the
    // forecast holds the binary list's planets only.
    dir.write("anna.nas", nasText({planet(3, 4, 4, 1, 20000), planet(0, 1, 1, 1, 100)}));
    // The planet with number 0 is what breaks the list. Planet 3 before it is Anna's, has a
    // position and 20000 inhabitants, so it would show up in the forecast if it were kept.
    r = run({"anna"}, annaAnswers);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err,
              "reading anna.vxk ...\nreading anna.nas ... found 0 planets\n"
              "reading anna.bas ... found 3 planets\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), annaForecast);
}

TEST_F(Kalvoren, AFailedWriteOfTheForecastIsReported)
{
    writeAnna();

    // /dev/full can be opened on Linux, but what is written to it fails as on a full disk. Such an
    // error may surface only when buffered output is flushed, so a successful open and print prove
    // nothing.
    const ForecastRun r = run({"anna"}, "2\n0\nj\n/dev/full\n");

    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, banner + roundsPrompt + "\n" + levelPrompt(0) + constantQuestion + "\n" +
                         "\n" + filePrompt + "\n" + "Fehler beim Schreiben der Ausgabedatei\n");
    // The players are released on the failing path too.
    EXPECT_TRUE(gameBase.players.empty());
}

TEST_F(Kalvoren, AForecastCutByAFullDiskIsReportedAndEndsWithOne)
{
    // Thirty own planets over thirty rounds make a file of about 35 kB; the dialogue's own
    // output stays far below the limit.
    std::vector<PlanetData> planets;
    // Planet k sits at (k, k) with 1000 * k inhabitants, so no coordinate is 0 and the largest
    // population is 30000.
    for (int k = 1; k <= 30; ++k) planets.push_back(planet(k, k, k, 1, 1000 * k));
    dir.write("anna.vxk", annaBase);
    dir.write("anna.nas", nasText(planets));
    dir.write("prognose.txt", "the forecast of last turn\n");

    const vxtest::ChildRun child = runProgramInChild({"anna"}, "30\n5\nj\nprognose.txt\n", 2000);

    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.out, banner + roundsPrompt + "\n" + levelPrompt(0) + constantQuestion + "\n" +
                             "\n" + filePrompt + "\n" + "Fehler beim Schreiben der Ausgabedatei\n");
    // The earlier forecast stays as it was, and no scratch file is left beside it.
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), "the forecast of last turn\n");
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"anna.nas", "anna.vxk", "prognose.txt"}));

    // The same run without the limit succeeds and exceeds 2000 bytes, which shows that the limit
    // caused the failure above.
    const vxtest::ChildRun whole = runProgramInChild({"anna"}, "30\n5\nj\nprognose.txt\n");
    EXPECT_EQ(whole.exitCode, 0);
    EXPECT_GT(std::filesystem::file_size(dir.path() / "prognose.txt"), 2000u);
}

TEST_F(Kalvoren, TheEndOfTheInputEndsTheDialogueAtOnce)
{
    writeAnna();
    // Each input breaks off at a different question, and lastPrompt is the one left unanswered.
    // Refused answers repeat their question: 0 and 31 rounds, level 10, x for a yes or no, and a
    // file in a directory that does not exist. An empty file name leads to the cancel question,
    // and n leads back to the file name.
    struct Case {
        std::string answers;
        std::string lastPrompt;
    } cases[] = {
        {"", roundsPrompt},
        {"0\n31", roundsPrompt},
        {"2\n", levelPrompt(0)},
        {"2\n10\n", levelPrompt(0)},
        {"2\n0\n", constantQuestion},
        {"2\n0\nx\n", constantQuestion},
        {"2\n0\nn\n", levelPrompt(1)},
        {"2\n0\nj\n", filePrompt},
        {"2\n0\nj\nfehlt/prognose.txt\n", filePrompt},
        {"2\n0\nj\n\n", cancelQuestion},
        {"2\n0\nj\n\nn\n", filePrompt},
    };
    for (const Case& c : cases) {
        const ForecastRun r = run({"anna"}, c.answers);

        EXPECT_EQ(r.code, 1) << c.answers;
        const std::string& out = r.out;
        // The subtraction below is unsigned, so an output shorter than the prompt has to stop the
        // test first.
        ASSERT_GE(out.size(), c.lastPrompt.size()) << c.answers;
        EXPECT_EQ(out.substr(out.size() - c.lastPrompt.size()), c.lastPrompt) << c.answers;
        EXPECT_EQ(vxtest::directoryNames(dir.path()),
                  (std::vector<std::string>{"anna.nas", "anna.vxk"}))
            << c.answers;

        // The program itself ends with 1 and does not wait: there is no key to come.
        const vxtest::ChildRun child = runProgramInChild({"anna"}, c.answers);
        EXPECT_EQ(child.exitCode, 1) << c.answers;
        EXPECT_EQ(child.out, r.out) << c.answers;
    }
}

TEST_F(Kalvoren, TheProgramEndsWithTheCodeOfItsRunAfterTheKey)
{
    writeAnna();

    // The extra line break is the key the program waits for after its last message.
    const vxtest::ChildRun done = runProgramInChild({"anna"}, annaAnswers + "\n");
    EXPECT_EQ(done.exitCode, 0);
    // "Programm beendet" and its line break are 17 characters.
    EXPECT_EQ(done.out.substr(done.out.size() - 17), "Programm beendet\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), annaForecast);

    const vxtest::ChildRun failed = runProgramInChild({"fehlt"}, "x");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, banner + "Fehler beim Einlesen der vxk-Datei\n");
}

TEST(WaitKeyAndExit, EndsWithItsCodeAfterOneKeyOrAtTheEndOfTheInput)
{
    // Empty input is the end of the input; the longer one shows that a single character is enough,
    // whatever follows it.
    for (const char* input : {"", "x", "\n", "abc\n"}) {
        const vxtest::ChildRun child = vxtest::runInChild(
            [] {
                // The text has no line break and may still sit in the buffer of stdout, so it
                // arrives only if the exit flushes it.
                std::fputs("vorher", stdout);
                waitKeyAndExit(7);
            },
            input);
        EXPECT_EQ(child.exitCode, 7) << input;
        EXPECT_EQ(child.out, "vorher") << input;
    }
}

// A console whose output is held back until flushed and whose input records, at every read,
// what had reached the console by then.
struct PromptRecorder {
    std::vector<std::string> answers;
    size_t next = 0;
    std::string console;
    std::vector<std::string> seenAtRead;

    static ssize_t write(void* cookie, const char* buffer, size_t size)
    {
        static_cast<PromptRecorder*>(cookie)->console.append(buffer, size);
        return static_cast<ssize_t>(size);
    }
    static ssize_t read(void* cookie, char* buffer, size_t size)
    {
        auto* r = static_cast<PromptRecorder*>(cookie);
        // The snapshot is taken before the answer is handed over: a prompt still waiting in the
        // program's buffer is missing from it.
        r->seenAtRead.push_back(r->console);
        // Returning 0 tells the stream that the input has ended.
        if (r->next == r->answers.size()) return 0;
        const std::string& answer = r->answers[r->next++];
        // One read delivers at most one answer, so the stream cannot fetch later answers ahead. A
        // part beyond size would be dropped; the answers used here are a few characters long.
        const size_t n = std::min(size, answer.size());
        std::memcpy(buffer, answer.data(), n);
        return static_cast<ssize_t>(n);
    }
};

TEST_F(Kalvoren, EveryPromptIsOnTheConsoleBeforeItsAnswerIsRead)
{
    writeAnna();
    PromptRecorder recorder;
    // The first x is refused as a number of rounds, and the empty line with the n after it walks
    // through the cancel question and back. Nine answers thus meet nine prompts.
    recorder.answers = {"x\n", "2\n", "0\n", "n\n", "1\n", "j\n", "\n", "n\n", "prognose.txt\n"};
    cookie_io_functions_t output = {};
    output.write = PromptRecorder::write;
    cookie_io_functions_t input = {};
    input.read = PromptRecorder::read;
    FILE* out = fopencookie(&recorder, "w", output);
    FILE* in = fopencookie(&recorder, "r", input);
    ASSERT_TRUE(out && in);
    // A full buffer of 64 kB is larger than the whole dialogue, so text reaches the recorder only
    // when it is flushed. The mode has to be set before anything is written to the stream.
    std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
    std::string name = "anna";
    char* argv[] = {name.data(), name.data(), nullptr};

    vxtest::StderrCapture err;
    const int code = forecastMain(2, argv, Console{in, out});
    std::fclose(out);
    std::fclose(in);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(err.text(), "reading anna.vxk ...\nreading anna.nas ... found 3 planets\n");
    const std::vector<std::string> prompts = {
        roundsPrompt,     roundsPrompt, levelPrompt(0), constantQuestion, levelPrompt(1),
        constantQuestion, filePrompt,   cancelQuestion, filePrompt,
    };
    // Equal sizes mean one read for each prompt and none after the file name.
    ASSERT_EQ(recorder.seenAtRead.size(), prompts.size());
    for (size_t i = 0; i < prompts.size(); ++i) {
        const std::string& seen = recorder.seenAtRead[i];
        ASSERT_GE(seen.size(), prompts[i].size()) << i;
        EXPECT_EQ(seen.substr(seen.size() - prompts[i].size()), prompts[i]) << i;
        // Printed once more than before the reads that came before it, not twice.
        const auto asked =
            std::count(prompts.begin(), prompts.begin() + static_cast<long>(i) + 1, prompts[i]);
        // At the second read roundsPrompt must have appeared twice, because x was refused; at the
        // last read filePrompt must have appeared twice, because the cancel was declined.
        EXPECT_EQ(occurrences(seen, prompts[i]), static_cast<int>(asked)) << i;
    }
    EXPECT_EQ(vxtest::readWholeFile(dir / "prognose.txt"), annaForecast);
}

}  // namespace
