/*
 * Tests the four small converters between the text and binary forms of base lists and fleet lists.
 * The first tests check the conversion table and the messages for each file status directly; the
 * fixture's tests run a build's main in a scratch directory and compare exit code, standard error
 * and the files left behind. Runs that need a full disk happen in a child process, so that its
 * file size limit does not reach the other tests. The round trips at the end convert a generated
 * game's lists to binary, back to text and to binary again. The builds work on the global game
 * model, so it is reset around the tests that run them.
 */
#include "smallconverter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "baselist.h"
#include "largestgame.h"
#include "planetrecord.h"
#include "samplegame.h"
#include "testgame.h"
#include "testsupport.h"

namespace {

namespace fs = std::filesystem;

// Indexed by build number, in the same order as the extension table of the first test below.
const char* const programs[smallBuildCount] = {"nas2bas", "bas2nas", "fln2flb", "flb2fln"};

// One run of a build's main in this process, with its messages.
struct ConverterRun {
    int exitCode = -1;
    std::string err;
};

// The game model is not reset here, so runs in one test follow each other on the same model. The
// fixture's SetUp and expectRoundTrips do the reset.
ConverterRun runBuild(int build, const std::vector<std::string>& args)
{
    vxtest::ArgumentVector command(programs[build], args);
    vxtest::StderrCapture err;
    ConverterRun run;
    run.exitCode = smallConverterMain(build, command.argc(), command.argv());
    run.err = err.text();
    return run;
}

// For example, "can't open", "alpha" and ".bas" give "can't open alpha.bas" and a line end.
std::string message(const char* text, const std::string& stem, const char* extension)
{
    return std::string(text) + " " + stem + extension + "\n";
}

TEST(SmallConversion, EachBuildReadsItsInputAndWritesTheOtherForm)
{
    const char* const extensions[smallBuildCount][2] = {
        {".nas", ".bas"}, {".bas", ".nas"}, {".fln", ".flb"}, {".flb", ".fln"}};
    for (int build = 0; build < smallBuildCount; ++build) {
        EXPECT_STREQ(smallConversion(build).inputExtension, extensions[build][0]) << build;
        EXPECT_STREQ(smallConversion(build).outputExtension, extensions[build][1]) << build;
    }
    // A build number just past the end or below zero falls back to the first conversion. The
    // addresses are compared, so it must be the very same table entry.
    EXPECT_EQ(&smallConversion(smallBuildCount), &smallConversion(sbNas2bas));
    EXPECT_EQ(&smallConversion(-1), &smallConversion(sbNas2bas));
}

// A report returns true for fsOk and false for every other status, even for those that print
// nothing. A caller therefore cannot take silence for success.
TEST(SmallConversion, TheInputTableOfEachBuild)
{
    struct Case {
        FileStatus status;
        const char* messages[smallBuildCount];
    } cases[] = {
        {fsOk, {"", "", "", ""}},
        {fsCannotOpen,
         {"can't open alpha.nas\n", "can't open alpha.bas\n", "can't open alpha.fln\n",
          "can't open alpha.flb\n"}},
        // Only the .nas reader's read error is a damaged file: no count line, or a count that
        // disagrees with the planet lines.
        {fsReadError, {"format error in alpha.nas\n", "", "", ""}},
        {fsNoMemory,
         {"not enough memory\n", "not enough memory\n", "not enough memory\n",
          "not enough memory\n"}},
        {fsFormatError,
         {"format error in alpha.nas\n", "format error in alpha.bas\n",
          "format error in alpha.fln\n", "format error in alpha.flb\n"}},
        {fsWriteError, {"", "", "", ""}},
        {fsVersionMismatch, {"", "", "", ""}},
        {fsCannotCreate, {"", "", "", ""}},
        {fsBadPlayerCount, {"", "", "", ""}},
    };
    for (const Case& c : cases)
        for (int build = 0; build < smallBuildCount; ++build) {
            // A new capture for each pair, so that the text holds one report and not those before
            // it.
            vxtest::StderrCapture err;
            EXPECT_EQ(reportSmallInput(smallConversion(build), c.status, "alpha"), c.status == fsOk)
                << programs[build] << " " << int(c.status);
            EXPECT_EQ(err.text(), c.messages[build]) << programs[build] << " " << int(c.status);
        }
}

// The output side has its own set of spoken statuses: creating, writing and memory. A status that
// belongs to reading, such as fsCannotOpen, prints nothing here but still counts as a failure.
TEST(SmallConversion, TheOutputTableOfEachBuild)
{
    for (int build = 0; build < smallBuildCount; ++build) {
        // The expected messages are built from the table's own extension, which the first test has
        // checked against literal values.
        const char* out = smallConversion(build).outputExtension;
        struct Case {
            FileStatus status;
            std::string message;
        } cases[] = {
            {fsOk, ""},
            {fsCannotCreate, message("can't create", "alpha", out)},
            {fsWriteError, message("error writing", "alpha", out)},
            {fsNoMemory, "not enough memory\n"},
            {fsCannotOpen, ""},
            {fsReadError, ""},
            {fsFormatError, ""},
        };
        for (const Case& c : cases) {
            vxtest::StderrCapture err;
            EXPECT_EQ(reportSmallOutput(smallConversion(build), c.status, "alpha"),
                      c.status == fsOk)
                << programs[build] << " " << int(c.status);
            EXPECT_EQ(err.text(), c.message) << programs[build] << " " << int(c.status);
        }
    }
}

// A scratch directory with the game base alpha.vxk (40 planets, player 2 of three).
class SmallConverter : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameModel();
        dir.write("alpha.vxk", vxtest::gameBaseText({{"Anna", "Tomas", "Mira"}, 2}));
    }
    void TearDown() override { resetGameModel(); }

    // A text base list of `planets` lines, planets 1 to `planets` of owner 2.
    std::string nasText(int planets)
    {
        // The count line must agree with the number of planet lines, or the reader calls the file
        // damaged. For 2 planets the text is "2", then the lines of planets 1 and 2.
        std::string text = std::to_string(planets) + "\n";
        for (int n = 1; n <= planets; ++n) text += vxtest::planetLine(n, n, 2 * n, 2, 3, n);
        return text;
    }

    // The order of these two matters: inDir is initialised from dir.path(), and as the later
    // member it is destroyed first, while the directory object still exists.
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
};

TEST_F(SmallConverter, AConversionPrintsItsProgressLinesInOrder)
{
    dir.write("alpha.nas", nasText(12));
    const ConverterRun run = runBuild(sbNas2bas, {"alpha"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "reading alpha.vxk ...\nreading alpha.nas ... found 12 planets\n"
              "writing alpha.bas ...\n");
    const std::string bytes = vxtest::readWholeFile(dir / "alpha.bas");
    // The binary list has one record for each of the game's 40 planets, whatever the text list
    // holds. Planets 1 to 12 fill the first 12 records, and the 28 from planet 13 on are zero
    // bytes.
    ASSERT_EQ(bytes.size(), 40 * basRecordSize);
    EXPECT_EQ(bytes.substr(12 * basRecordSize), std::string(28 * basRecordSize, '\0'));
}

// An argument that starts with a dash is no stem, not even a lone "-". With no stem left the run
// succeeds without reading the game base, which would have printed a progress line.
TEST_F(SmallConverter, NoStemConvertsNothing)
{
    for (int build = 0; build < smallBuildCount; ++build) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{}, std::vector<std::string>{"-v", "-verbose", "-x", "-"}}) {
            const ConverterRun run = runBuild(build, args);
            EXPECT_EQ(run.exitCode, 0) << programs[build];
            EXPECT_EQ(run.err, "") << programs[build];
        }
    }
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"alpha.vxk"});
}

// The argument is cut at its first dot, so "alpha.old.fln" becomes "alpha" and the file read is
// alpha.fln. Fleet lists print no count in their progress line, and the one input line becomes one
// record of 26 bytes.
TEST_F(SmallConverter, OptionsBetweenStemsAreIgnoredAndAnArgumentIsCutToItsStem)
{
    dir.write("alpha.fln", "1 2 3\n");
    const ConverterRun run = runBuild(sbFln2flb, {"-x", "alpha.old.fln", "-verbose"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "reading alpha.vxk ...\nreading alpha.fln ...\nwriting alpha.flb ...\n");
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.flb").size(), 26u);
}

TEST_F(SmallConverter, AGameBaseWithABadPlayerCountEndsTheRunWithoutAMessage)
{
    dir.write("solo.vxk", vxtest::gameBaseText({{"Anna"}, 1}));
    // The base list exists and is well formed, so the failure can come only from the game base
    // with its single player.
    dir.write("solo.nas", nasText(1));
    const ConverterRun run = runBuild(sbNas2bas, {"solo"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "reading solo.vxk ...\n");
    EXPECT_FALSE(vxtest::fileExists(dir / "solo.bas"));
}

// The cases are a count of 3 with one planet line, an empty file, planet 41 in a game of 40, a
// binary base list of 39 records instead of 40, and fleet lists of 201 entries in both forms. The
// base list readers end their progress line with a count of 0 before the error is reported.
TEST_F(SmallConverter, DamagedInputsAreFormatErrorsAndWriteNothing)
{
    struct Case {
        int build;
        const char* file;
        std::string content;
        std::string err;
    } cases[] = {
        {sbNas2bas, "alpha.nas", "3\n" + vxtest::planetLine(1, 1, 1, 2),
         "reading alpha.nas ... found 0 planets\nformat error in alpha.nas\n"},
        {sbNas2bas, "alpha.nas", "",
         "reading alpha.nas ... found 0 planets\nformat error in alpha.nas\n"},
        {sbNas2bas, "alpha.nas", "1\n" + vxtest::planetLine(41, 1, 1, 2),
         "reading alpha.nas ... found 0 planets\nformat error in alpha.nas\n"},
        {sbBas2nas, "alpha.bas", std::string(39 * basRecordSize, '\0'),
         "reading alpha.bas ... found 0 planets\nformat error in alpha.bas\n"},
        {sbFln2flb, "alpha.fln", std::string(201, '\n'),
         "reading alpha.fln ...\nformat error in alpha.fln\n"},
        {sbFlb2fln, "alpha.flb", std::string(201 * 26, '\x01'),
         "reading alpha.flb ...\nformat error in alpha.flb\n"},
    };
    for (const Case& c : cases) {
        const std::string output = std::string("alpha") + smallConversion(c.build).outputExtension;
        dir.write(c.file, c.content);
        // An output from before the run shows whether a failed conversion touches it: its content
        // must still be there afterwards.
        dir.write(output, "earlier");
        const ConverterRun run = runBuild(c.build, {"alpha"});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_EQ(run.err, "reading alpha.vxk ...\n" + c.err) << c.file;
        EXPECT_EQ(vxtest::readWholeFile(dir / output), "earlier") << c.file;
        // Both files go, so that the next case starts with just the game base again.
        fs::remove(dir.path() / c.file);
        fs::remove(dir.path() / output);
    }
}

TEST_F(SmallConverter, AMissingInputCannotBeOpened)
{
    for (int build = 0; build < smallBuildCount; ++build) {
        const ConverterRun run = runBuild(build, {"alpha"});
        EXPECT_EQ(run.exitCode, 1);
        // No "reading" line for the input comes before the message, because that line is printed
        // once the file is open.
        EXPECT_EQ(run.err,
                  "reading alpha.vxk ...\n" +
                      message("can't open", "alpha", smallConversion(build).inputExtension));
    }
    EXPECT_EQ(vxtest::directoryNames(dir.path()), std::vector<std::string>{"alpha.vxk"});
}

TEST_F(SmallConverter, AnOutputThatCannotBeCreatedIsNamedAndTheRunEnds)
{
    dir.write("alpha.nas", nasText(2));
    dir.write("beta.vxk", vxtest::gameBaseText({{"Anna", "Tomas"}, 1}));
    dir.write("beta.nas", nasText(2));
    // A directory with the output's name stands in the way, so the file cannot be created even
    // though the input is good.
    fs::create_directory(dir.path() / "alpha.bas");
    const ConverterRun run = runBuild(sbNas2bas, {"alpha", "beta"});
    EXPECT_EQ(run.exitCode, 1);
    // The "writing" line is missing here, since it follows a successful creation.
    EXPECT_EQ(run.err,
              "reading alpha.vxk ...\nreading alpha.nas ... found 2 planets\n"
              "can't create alpha.bas\n");
    EXPECT_TRUE(fs::is_directory(dir.path() / "alpha.bas"));
    // The second stem has a good game base and list, so a missing beta.bas shows that the run
    // stopped at the first failure.
    EXPECT_FALSE(vxtest::fileExists(dir / "beta.bas"));
}

TEST_F(SmallConverter, AFailingSecondStemLeavesTheFirstStemsOutput)
{
    dir.write("alpha.fln", "1\n2\n");
    dir.write("beta.vxk", vxtest::gameBaseText({{"Anna", "Tomas"}, 1}));
    // The stem beta has a game base but no fleet list, and gamma has neither. The run ends at
    // beta, so gamma is not mentioned in the messages.
    const ConverterRun run = runBuild(sbFln2flb, {"alpha", "beta", "gamma"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "reading alpha.vxk ...\nreading alpha.fln ...\nwriting alpha.flb ...\n"
              "reading beta.vxk ...\ncan't open beta.fln\n");
    // Two input lines give two records of 26 bytes.
    EXPECT_EQ(vxtest::readWholeFile(dir / "alpha.flb").size(), 52u);
}

TEST_F(SmallConverter, AFullDiskKeepsTheEarlierOutputOfEveryBuild)
{
    // Each output holds more than the 20 bytes the disk takes.
    std::string bas(40 * basRecordSize, '\0');
    // One byte that is not zero makes the first record a planet. A list of zero records would give
    // a text of little more than its count, which fits within the 20 bytes and would not fail.
    bas[0] = 1;
    const std::string inputs[smallBuildCount] = {nasText(3), bas, "1 2 3\n4 5 6\n7 8 9\n",
                                                 std::string(78, '\x05')};
    for (int build = 0; build < smallBuildCount; ++build) {
        const SmallConversion& c = smallConversion(build);
        const std::string input = std::string("alpha") + c.inputExtension;
        const std::string output = std::string("alpha") + c.outputExtension;
        dir.write(input, inputs[build]);
        dir.write(output, "earlier");
        // The limit set by limitFileSize would stay in force for the rest of the process, so the
        // run gets a process of its own. Its exit code comes back as text on standard output.
        const vxtest::ChildRun run = vxtest::runInChild([build] {
            vxtest::limitFileSize(20);
            std::printf("%d", runBuild(build, {"alpha"}).exitCode);
        });
        EXPECT_EQ(run.out, "1") << programs[build];
        EXPECT_EQ(vxtest::readWholeFile(dir / output), "earlier") << programs[build];
        // The three names are the game base, the input and the earlier output. A fourth would be a
        // scratch file left by the failed write.
        EXPECT_EQ(vxtest::directoryNames(dir.path()).size(), 3u) << programs[build];
        fs::remove(dir.path() / input);
        fs::remove(dir.path() / output);
    }
}

TEST_F(SmallConverter, AFullDiskIsReportedAsAWriteErrorOfTheOutput)
{
    dir.write("alpha.nas", nasText(3));
    const vxtest::ChildRun run = vxtest::runInChild([] {
        vxtest::limitFileSize(1000);
        // The child ends with the converter's own exit code, which run.exitCode then shows. The
        // argument vector is a temporary that lives until the call has returned, and its last
        // entry is the null pointer that ends argv.
        std::exit(smallConverterMain(
            sbNas2bas, 2,
            std::vector<char*>{const_cast<char*>("nas2bas"), const_cast<char*>("alpha"), nullptr}
                .data()));
    });
    EXPECT_EQ(run.exitCode, 1);
    // The "writing" line stands before the error, because creating the output succeeds and the
    // failure comes with its bytes.
    EXPECT_EQ(run.err,
              "reading alpha.vxk ...\nreading alpha.nas ... found 3 planets\n"
              "writing alpha.bas ...\nerror writing alpha.bas\n");
    // With no earlier output there must be no alpha.bas at all, not a part of one.
    EXPECT_EQ(vxtest::directoryNames(dir.path()),
              (std::vector<std::string>{"alpha.nas", "alpha.vxk"}));
}

TEST_F(SmallConverter, AStemWhoseNameIsTooLongIsRefusedAsAFileThatCannotBeOpened)
{
    // The longest name the file system takes, for a stem cut to fit, must not be used.
    const std::string stem(300, 's');
    // 251 characters and a four-character extension make 255, the usual limit for one file name.
    // Had the stem been cut to fit, these two files would be found and converted.
    dir.write(stem.substr(0, 251) + ".vxk", vxtest::gameBaseText({{"Anna", "Tomas"}, 1}));
    dir.write(stem.substr(0, 251) + ".nas", nasText(1));
    const ConverterRun run = runBuild(sbNas2bas, {stem});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "can't open " + stem + ".vxk\n");
    // The fixture's alpha.vxk and the two files written above; no output has joined them.
    EXPECT_EQ(vxtest::directoryNames(dir.path()).size(), 3u);
}

// The owner's lists of a generated game, converted back and forth by the four builds in a
// scratch directory, and read back by gamedata's readers.
void expectRoundTrips(const GameSetup& setup)
{
    const SampleGame game = makeGame(setup);
    // The owner counts from 1 and the vector from 0.
    const PlayerTruth& owner = game.players[static_cast<size_t>(setup.owner - 1)];
    const std::string stem = owner.stem;
    vxtest::ScratchDir dir;
    vxtest::CurrentDirectory inDir{dir.path()};
    dir.write(stem + ".vxk", gameBaseText(game));
    const std::string nas = baseListText(game, owner);
    const std::string fln = fleetListText(game);
    dir.write(stem + ".nas", nas);
    dir.write(stem + ".fln", fln);

    // This function runs outside the fixture, so it clears what earlier tests left in the model.
    resetGameModel();
    ASSERT_EQ(runBuild(sbNas2bas, {stem}).exitCode, 0);
    ASSERT_EQ(runBuild(sbFln2flb, {stem}).exitCode, 0);
    const std::string bas = vxtest::readWholeFile(dir / (stem + ".bas"));
    const std::string flb = vxtest::readWholeFile(dir / (stem + ".flb"));
    // The binary base list is the generator's binary form of the same records.
    EXPECT_EQ(bas, baseListBinary(game, owner));
    // Only the size of the binary fleet list is checked here, 26 bytes a fleet. Its content is
    // checked by the way back to the same text.
    EXPECT_EQ(flb.size(), 26 * ownerFleets(game).size());

    // Without the text files, the lists compared below must come from the binary ones. Left in
    // place, they would match even if nothing had been written.
    fs::remove(dir.path() / (stem + ".nas"));
    fs::remove(dir.path() / (stem + ".fln"));
    ASSERT_EQ(runBuild(sbBas2nas, {stem}).exitCode, 0);
    ASSERT_EQ(runBuild(sbFlb2fln, {stem}).exitCode, 0);
    EXPECT_EQ(vxtest::readWholeFile(dir / (stem + ".nas")), nas);
    EXPECT_EQ(vxtest::readWholeFile(dir / (stem + ".fln")), fln);
    // The second forward pass starts from text the converters wrote themselves, and must give the
    // same bytes as the first.
    ASSERT_EQ(runBuild(sbNas2bas, {stem}).exitCode, 0);
    ASSERT_EQ(runBuild(sbFln2flb, {stem}).exitCode, 0);
    EXPECT_EQ(vxtest::readWholeFile(dir / (stem + ".bas")), bas);
    EXPECT_EQ(vxtest::readWholeFile(dir / (stem + ".flb")), flb);

    // gamedata's readers find the same planets in both forms.
    optVerbose = 0;
    // The model still holds the game base that the last run read, and the two readers below fill
    // this player's table.
    Player* player = gameBase.players[static_cast<size_t>(setup.owner - 1)].get();
    PlanetTable fromText, fromBinary;
    int textCount = 0, binaryCount = 0;
    // The table gets one empty slot for each planet before each read, so that no record of the
    // last run or of the other form can hide one that a reader missed.
    player->planetData.clear();
    player->planetData.resize(static_cast<size_t>(setup.planets));
    ASSERT_EQ(readNasFile(player, stem, &textCount), fsOk);
    fromText = std::move(player->planetData);
    player->planetData.clear();
    player->planetData.resize(static_cast<size_t>(setup.planets));
    ASSERT_EQ(readBasFile(player, stem, &binaryCount), fsOk);
    fromBinary = std::move(player->planetData);
    player->planetData.clear();
    EXPECT_EQ(textCount, static_cast<int>(owner.view.size()));
    EXPECT_EQ(binaryCount, textCount);
    for (size_t i = 0; i < fromText.size(); ++i) {
        // An assertion and not an expectation, because the comparison below dereferences both
        // records once the first is known to exist.
        ASSERT_EQ(fromText[i] != nullptr, fromBinary[i] != nullptr) << "planet " << i + 1;
        if (fromText[i]) {
            EXPECT_TRUE(samePlanetFields(*fromText[i], *fromBinary[i])) << "planet " << i + 1;
        }
    }
    resetGameModel();
}

TEST(SmallConverterRoundTrip, TheSampleGamesListsConvertBackToTheSameBytes)
{
    expectRoundTrips(GameSetup{});
}

TEST(SmallConverterRoundTrip, AFullSizeGamesListsConvertBackToTheSameBytes)
{
    GameSetup setup = vxtest::largestGame();
    setup.viewRadius = 127;  // every planet on the owner's lists
    expectRoundTrips(setup);
}

}  // namespace
