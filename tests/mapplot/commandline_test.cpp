// The argument scan of the map programs: option letters, their arguments, the usage text.
#include <cmath>
#include <cstdio>

#include "commandline.h"
#include "drivertest.h"

namespace {

using OptionScan = DriverTest;

// scanOptions returns the argv index where the scan goes on. The group stands at index 1 and none
// of these letters takes an argument, so the result is 2. x is the odd one out: it clears
// plotStatus, which starts at 1, where the others set a switch.
TEST_F(OptionScan, LettersOfOneGroupEachSetTheirSwitch)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-vrgxSlq"}), 2);
    EXPECT_EQ(optVerbose, 1);
    EXPECT_EQ(optSpyRanges, 1);
    EXPECT_EQ(optRaster, 1);
    EXPECT_EQ(plotStatus, 0);
    EXPECT_EQ(optScouted, 1);
    EXPECT_EQ(optBoundaries, 1);
    EXPECT_EQ(optQuiet, 1);
    EXPECT_EQ(optGhostscript, 0);
    EXPECT_EQ(optZoom, 0);
}

// debugLevel is a global counter, so it adds up within a group and across calls: 2 from -dd and 1
// from -d give 3. Verbose comes on without a v.
TEST_F(OptionScan, EachDebugLetterCountsAndSwitchesOnProgressLines)
{
    MapPlotRun run;
    scanOptions(run, {"-dd"});
    scanOptions(run, {"-d"});
    EXPECT_EQ(debugLevel, 3);
    EXPECT_EQ(optVerbose, 1);
}

// The g takes the s behind it as part of its own option. Read alone, that s would be the scale
// option and would ask for a number. The r that follows is still read, and optRaster stays 0
// because this g was not a plain one.
TEST_F(OptionScan, GhostscriptIsTwoLettersAndTheGroupGoesOnBehindIt)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-gsr"}), 2);
    EXPECT_EQ(optGhostscript, 1);
    EXPECT_EQ(optSpyRanges, 1);
    EXPECT_EQ(optRaster, 0);
    EXPECT_EQ(fontName, "Utopia");
}

// Index 2 is the "1": without a p the z consumes none of the numbers, and the group goes on with
// r.
TEST_F(OptionScan, ZoomLetterWithoutPLeavesTheNumbersToTheScan)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-zr", "1", "2", "3", "4"}), 2);
    EXPECT_EQ(optZoom, 1);
    EXPECT_EQ(optSpyRanges, 1);
    EXPECT_EQ(optPiece, 0);
}

// The corners come as minx, maxx, miny, maxy, not as two points. One group and four numbers move
// the scan from index 1 to 6, the "game".
TEST_F(OptionScan, PieceTakesFourCornersAndEndsItsGroup)
{
    MapPlotRun run;
    // Set beforehand so that the 0 expected below shows -zp switching the full zoom off.
    optZoom = 1;
    EXPECT_EQ(scanOptions(run, {"-zpr", "1", "2", "3", "4", "game"}), 6);
    EXPECT_EQ(mapMin.x, 1);
    EXPECT_EQ(mapMax.x, 2);
    EXPECT_EQ(mapMin.y, 3);
    EXPECT_EQ(mapMax.y, 4);
    EXPECT_EQ(optPiece, 1);
    EXPECT_EQ(optZoom, 0);
    EXPECT_EQ(optSpyRanges, 0);  // the r behind -zp is not read
}

// The number is divided by 100, so 50 gives 0.5. Text behind a number is ignored: "125.5x" counts
// as 125.5 and gives 1.255.
TEST_F(OptionScan, ScaleIsAPercentage)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-s", "50"}), 3);
    EXPECT_DOUBLE_EQ(mapScale, 0.5);
    scanOptions(run, {"-s", "125.5x"});
    EXPECT_DOUBLE_EQ(mapScale, 1.255);
}

// -gs brings in Utopia just where no -f has named a font, whichever of the two comes first.
// "palatino" differs from the default in its first letter's case and still counts as a choice. The
// last name must arrive at full length.
TEST_F(OptionScan, FontNamesAndTheGhostscriptFont)
{
    struct Case {
        std::vector<std::string> args;
        const char* font;
    } cases[] = {
        {{"-f", "Times", "-gs"}, "Times"},
        {{"-gs", "-f", "Times"}, "Times"},
        {{"-gs"}, "Utopia"},
        {{"-f", "palatino", "-gs"}, "palatino"},
        {{"-f", "Some-Very-Long-PostScript-Font-Name-Bold-Italic-Condensed"},
         "Some-Very-Long-PostScript-Font-Name-Bold-Italic-Condensed"},
    };
    for (const Case& c : cases) {
        // fontName is global: a font left by the case before would keep -gs from choosing Utopia.
        resetMapOptions();
        MapPlotRun run;
        // Each call handles one option and returns the index of the next. argv[0] is the program
        // name, so the last argument has the index args.size(), hence the <= in the condition.
        for (int at = 1; at <= static_cast<int>(c.args.size());) at = scanOptions(run, c.args, at);
        EXPECT_EQ(fontName, c.font) << c.args[0];
    }
}

// A taken name moves the scan on to index 3. A refused one gives scanFailed, leaves the font as it
// was and writes one line. Bytes from 0x80 up are taken, so a check on plain char must not mistake
// them for control characters where char is signed.
TEST_F(OptionScan, FontNamesThatCannotStandInAPostScriptNameAreRefused)
{
    struct Case {
        std::string name;
        bool taken;
    } cases[] = {
        // Names a PostScript name literal carries as they are.
        {"Times", true},
        {"Times-Roman", true},
        {"Font_1.2", true},
        {"a\\b~!@#$^&*+=|;:'\",.?`", true},
        {"Sch\xc3\xb6ne", true},
        {"\x80\xff", true},
        // The page asks for "/-BoldItalic", a font like any other the interpreter lacks.
        {"", true},
        // White space.
        {"My Font", false},
        {" ", false},
        {"Times ", false},
        {"Tab\tName", false},
        {"Line\n", false},
        {"Return\r", false},
        {"Form\fFeed", false},
        // Other control characters.
        {"\x01", false},
        {"Vertical\vTab", false},
        {"Esc\x1b", false},
        {"Del\x7f", false},
        // The delimiters.
        {"Times(Roman", false},
        {"Times)", false},
        {"<Times", false},
        {"Times>", false},
        {"[Times", false},
        {"Times]", false},
        {"{Times", false},
        {"Times}", false},
        {"Times/Roman", false},
        {"/Times", false},
        {"100%", false},
    };
    for (const Case& c : cases) {
        resetMapOptions();
        // A value that is neither the default nor a name in the table, so that both outcomes show:
        // it survives a refusal and is replaced even by the empty name.
        fontName = "Before";
        MapPlotRun run;
        std::string err;
        int next = 0;
        {
            StderrCapture capture;
            next = scanOptions(run, {"-f", c.name, "game"});
            err = capture.text();
        }
        if (c.taken) {
            EXPECT_EQ(next, 3) << c.name;
            EXPECT_EQ(fontName, c.name);
            EXPECT_EQ(err, "") << c.name;
        } else {
            EXPECT_EQ(next, scanFailed) << c.name;
            EXPECT_EQ(fontName, "Before") << c.name;
            EXPECT_EQ(err, "invalid font name " + c.name + "\n");
        }
    }
}

// The second number may start with a minus here, while -s and -zp turn "-50" and "-2" away as bad
// arguments. Two numbers behind the letter lead to index 4.
TEST_F(OptionScan, OffsetTakesTwoNumbersAndAllowsNegativeOnes)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-t", "0", "-5", "game"}), 4);
    EXPECT_EQ(mapOffset.x, 0);
    EXPECT_EQ(mapOffset.y, -5);
}

// An argument that is a number as a whole is not taken as a file name: "12" is consumed with a
// warning and outName keeps its value. "0map" merely starts with a digit and is a name, and a lone
// "-" is accepted although it begins like an option.
TEST_F(OptionScan, OutputNameStandardOutputAndTheOldNumericMeaning)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-o", "-"}), 3);
    EXPECT_EQ(run.outName, "-");

    scanOptions(run, {"-o", "0map"});
    EXPECT_EQ(run.outName, "0map");

    std::string err;
    {
        StderrCapture capture;
        EXPECT_EQ(scanOptions(run, {"-o", "12", "game"}), 3);
        err = capture.text();
    }
    EXPECT_EQ(err, "warning: -o is now -c\n");
    EXPECT_EQ(run.outName, "0map");
}

// The cut is silent as far as the scan goes: the first 511 of the 600 characters stay.
TEST_F(OptionScan, OutputNameIsCutTo511Characters)
{
    MapPlotRun run;
    scanOptions(run, {"-o", std::string(600, 'n')});
    EXPECT_EQ(run.outName, std::string(511, 'n'));
}

// "game" ends the list and is left at index 4 for the scan to read as an input. circleRadius has a
// slot behind the five radii, which is compared too and has to stay 0.
TEST_F(OptionScan, RadiusListStopsAtTheFirstArgumentThatIsNoNumber)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-c", "10", "20", "game"}), 4);
    EXPECT_EQ(run.radiusCount, 2);
    EXPECT_EQ(optCircles, 1);
    EXPECT_EQ(std::vector<int16_t>(circleRadius, circleRadius + 6),
              (std::vector<int16_t>{10, 20, 0, 0, 0, 0}));
}

// The five radii stand at indexes 2 to 6, so the scan goes on at 7, where the sixth number waits
// as an ordinary argument.
TEST_F(OptionScan, RadiusListHoldsFiveAndLeavesTheSixthToTheScan)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-c", "1", "2", "3", "4", "5", "6"}), 7);
    EXPECT_EQ(run.radiusCount, 5);
    EXPECT_EQ(std::vector<int16_t>(circleRadius, circleRadius + 6),
              (std::vector<int16_t>{1, 2, 3, 4, 5, 0}));
}

// radiusCount lives in the run, so a later -c appends behind the radii already there. A radius of
// 0 takes a slot like any other: 2 and 3 radii fill the five. Once full, -c leaves its number
// unread and returns 2.
TEST_F(OptionScan, RadiiOfSeveralOptionsFollowEachOtherUpToFive)
{
    MapPlotRun run;
    scanOptions(run, {"-c", "0", "10"});
    EXPECT_EQ(std::vector<int16_t>(circleRadius, circleRadius + 3),
              (std::vector<int16_t>{0, 10, 0}));
    scanOptions(run, {"-c", "7", "8", "9"});
    EXPECT_EQ(run.radiusCount, 5);

    std::string err;
    {
        StderrCapture capture;
        EXPECT_EQ(scanOptions(run, {"-c", "7"}), 2);  // nothing consumed
        err = capture.text();
    }
    EXPECT_EQ(err, " Too many radien, only 5 allowed =:^(\n Using the first 5 only\n");
    EXPECT_EQ(std::vector<int16_t>(circleRadius, circleRadius + 6),
              (std::vector<int16_t>{0, 10, 7, 8, 9, 0}));
}

// The outcome depends on the order. -M blocks a later -m, but -n does not. -M and -n clear a
// natDef that is already on, and they write their line just when there was something to clear: of
// the two -M in the row that starts with 1, the first reports and the second finds the switch off.
TEST_F(OptionScan, NatDefSaveMemoryAndNormalMapExcludeEachOther)
{
    struct Case {
        std::vector<std::string> groups;
        int natDefAtStart;
        int natDef;
        const char* messages;
    } cases[] = {
        {{"-m"}, 0, 1, ""},
        {{"-M", "-m"}, 0, 0, " Only -M OR -m, -m is ignorred\n"},
        {{"-m", "-M"}, 0, 0, " Only -M OR -m, -M OVERRIDES -m\n"},
        {{"-m", "-n"}, 0, 0, " Only -n OR -m, -n OVERRIDES -m\n"},
        {{"-n", "-m"}, 0, 1, ""},
        {{"-M"}, 0, 0, ""},
        // VXSKETCH starts with the natDef switch on.
        {{"-n"}, 1, 0, " Only -n OR -m, -n OVERRIDES -m\n"},
        {{"-M", "-M"}, 1, 0, " Only -M OR -m, -M OVERRIDES -m\n"},
        // Quiet does not silence these lines.
        {{"-q", "-M", "-m"}, 0, 0, " Only -M OR -m, -m is ignorred\n"},
    };
    for (const Case& c : cases) {
        resetMapOptions();
        optQuiet = 0;
        // Has to come after resetMapOptions(), which would overwrite it.
        optNatDef = c.natDefAtStart;
        MapPlotRun run;
        std::string err;
        {
            StderrCapture capture;
            for (const std::string& group : c.groups) scanOptions(run, {group});
            err = capture.text();
        }
        EXPECT_EQ(optNatDef, c.natDef) << c.groups[0];
        EXPECT_EQ(err, c.messages) << c.groups[0];
    }
}

// A group without letters is stepped over: the scan goes on at index 2, and the two switches
// looked at keep their start values.
TEST_F(OptionScan, ALoneMinusChangesNothing)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-", "game"}), 2);
    EXPECT_EQ(optVerbose, 0);
    EXPECT_EQ(plotStatus, 1);
}

// The found stems replace the queue instead of joining it, and stemRead goes back to 0 so that
// reading begins at the front of the new list. A stem is the name without .map, and notes.txt is
// passed over. The v behind the a is still read.
TEST_F(OptionScan, AllMapsQueuesTheStemsOfTheDirectory)
{
    writeWholeFile("game.map", "");
    writeWholeFile("notes.txt", "");
    MapPlotRun run;
    run.stemQueue = {"old", "older"};
    run.stemRead = 1;
    scanOptions(run, {"-av"});
    EXPECT_EQ(run.stemQueue, std::vector<std::string>{"game"});
    EXPECT_EQ(run.stemRead, 0u);
    EXPECT_EQ(optVerbose, 1);
}

// The scratch directory is empty, so the search finds nothing. In -qa the q stands in front, so
// optQuiet is already set when the search would warn.
TEST_F(OptionScan, AllMapsWarnsWhenItFindsNoneUnlessQuiet)
{
    MapPlotRun run;
    std::string loud, quiet;
    {
        StderrCapture capture;
        scanOptions(run, {"-a"});
        loud = capture.text();
    }
    {
        StderrCapture capture;
        scanOptions(run, {"-qa"});
        quiet = capture.text();
    }
    EXPECT_EQ(loud, "warning: no maps found\n");
    EXPECT_EQ(quiet, "");
    EXPECT_TRUE(run.stemQueue.empty());
}

using FontNameRun = DriverTest;

// The scan ends at the refused name: an input before it has been loaded (its map-info file
// written), none behind it is, and no map is drawn.
TEST_F(FontNameRun, ARefusedNameEndsTheRunWhereItStands)
{
    // runDriverFailing stays in this process, so the globals can be looked at afterwards: the font
    // is still the default, and the run has released its players before returning.
    writeHomeGame();
    writeTomas();
    ChildRun run = runDriverFailing({"game", "-f", "My Font", "tomas", "-h"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "invalid font name My Font\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(renderCall.calls, 0);
    EXPECT_TRUE(fileExists("game.mps"));
    EXPECT_FALSE(fileExists("tomas.mps"));
    EXPECT_EQ(fontName, "Palatino");
    EXPECT_TRUE(gameBase.players.empty());
    EXPECT_EQ(homePlayer, nullptr);

    newProcess();
    // The file of the first run would otherwise still be there and fail the check that nothing was
    // loaded. In this run the bad name stands before the input.
    std::remove("game.mps");
    run = runDriverFailing({"-f", "Times/Roman", "game"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "invalid font name Times/Roman\n");
    EXPECT_FALSE(fileExists("game.mps"));
    EXPECT_EQ(renderCall.calls, 0);
}

// The same refusal through mapPlotMain, where the result becomes the exit code of a process. The
// child's globals are out of reach here, so its output and its files are what can be checked.
TEST_F(FontNameRun, TheProgramEndsWithCodeOne)
{
    writeHomeGame();
    ChildRun child = runDriverInChild({"-f", "My Font", "game"});
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.err, "invalid font name My Font\n");
    EXPECT_FALSE(fileExists("game.mps"));
}

TEST_F(FontNameRun, ATakenNameReachesTheRenderer)
{
    writeHomeGame();
    runDriver({"-f", "Times-Roman", "game"});
    EXPECT_EQ(renderCall.calls, 1);
    EXPECT_EQ(renderCall.fontName, "Times-Roman");
}

using UsageText = DriverTest;

// Help goes to standard error and ends with 2, unlike the 1 of a refused font name. A group is
// read letter by letter, so -vh reaches the h after the v.
TEST_F(UsageText, HelpPrintsTheWholeTextAndEndsWithTwo)
{
    for (const char* option : {"-h", "-?", "-vh"}) {
        ChildRun child = runDriverInChild({option, "game"});
        EXPECT_EQ(child.exitCode, 2) << option;
        EXPECT_EQ(child.err, usageText()) << option;
        EXPECT_EQ(child.out, "") << option;
    }
}

// The default shown in the text is the value of fontName when the text is printed, so a -f or -gs
// in front of -h changes it.
TEST_F(UsageText, ShowsTheFontChosenBeforeIt)
{
    EXPECT_EQ(runDriverInChild({"-f", "Times", "-h"}).err, usageText("Times"));
    EXPECT_EQ(runDriverInChild({"-gs", "-h"}).err, usageText("Utopia"));
}

// In "--" the second minus is read as an option letter and reported like the y.
TEST_F(UsageText, UnknownLetterIsNamedFirst)
{
    ChildRun child = runDriverInChild({"-vy", "game"});
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_EQ(child.err, "unknown option 'y'.\n" + usageText());
    EXPECT_EQ(runDriverInChild({"--"}).err, "unknown option '-'.\n" + usageText());
}

// The groups themselves are valid here; the run fails once the scan is through and no input has
// turned up.
TEST_F(UsageText, NoInputAtAll)
{
    ChildRun child = runDriverInChild({"-v", "-r"});
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_EQ(child.err, "no input file.\n\n" + usageText());
}

// The cases are arguments that are missing, start with a minus where none is allowed, are no
// number or are out of range. All end with the bare usage text, without a line naming the trouble.
// A nan compares false with everything, so a test for "<= 0" would let it through. 1e-323 is above
// 0 as read and becomes 0 when divided by 100, so the factor has to be tested after the division.
TEST_F(UsageText, MissingOrBadOptionArguments)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-f"},
        {"-o"},
        {"-s"},
        {"-t", "5"},
        {"-zp", "1", "2", "3"},
        {"-c"},
        {"-lp", "3"},
        {"-lk", "1", "2", "3"},
        {"-f", "-x"},
        {"-s", "-50"},
        {"-s", "0"},
        {"-s", "x"},
        {"-s", "nan"},
        {"-s", "1e-323"},  // a factor that underflows to 0
        {"-zp", "1", "-2", "3", "4"},
        {"-o", "-x"},
        {"-t", "5", "x"},
        {"-t", "x", "5"},
    };
    for (const auto& args : cases) {
        ChildRun child = runDriverInChild(args);
        EXPECT_EQ(child.exitCode, 2) << args[0] << " " << args.size();
        EXPECT_EQ(child.err, usageText()) << args[0] << " " << args.size();
    }
}

// Arguments act in the order they stand in. The child's memory is gone when it ends, so the
// game.mps it wrote is the proof that the input was loaded.
TEST_F(UsageText, OptionsBeforeTheUsageTextHaveActed)
{
    writeHomeGame();
    // The game base is read and its home player loaded before -h ends the run.
    ChildRun child = runDriverInChild({"game", "-v", "-h"});
    EXPECT_EQ(child.exitCode, 2);
    EXPECT_TRUE(fileExists("game.mps"));
    EXPECT_EQ(child.err, usageText());
}

}  // namespace
