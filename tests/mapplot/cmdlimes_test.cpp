// The boundary points of -lp and -lk.
#include "cmdlimes.h"
#include "commandline.h"
#include "drivertest.h"

namespace {

// Holds the four Limes fields that the tests compare, with a memberwise equality so that a whole
// list fits in one expectation.
struct Point {
    int16_t planet;
    double x, y;
    int16_t line;
    bool operator==(const Point&) const = default;
};

std::vector<Point> points(const std::vector<Limes>& list)
{
    std::vector<Point> result;
    for (const Limes& l : list) result.push_back({l.planet, l.x, l.y, l.line});
    return result;
}

// GoogleTest finds this through the namespace of Point; without it a failed comparison would print
// raw bytes.
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "{" << p.planet << ", " << p.x << ", " << p.y << ", " << p.line << "}";
}

using CommandLinePoints = DriverTest;

TEST_F(CommandLinePoints, PlanetListEndsAtAnOptionThatIsThenScanned)
{
    MapPlotRun run;
    // The result is the argv index where the scan goes on: -lp stands at 1, the planets at 2 to 4,
    // so -m is next at 5.
    EXPECT_EQ(scanOptions(run, {"-lp", "12", "14", "17", "-m"}), 5);
    EXPECT_EQ(points(run.cmdLimes),
              (std::vector<Point>{{12, 0, 0, 0}, {14, 0, 0, 0}, {17, 0, 0, 0}}));
    EXPECT_EQ(run.cmdLineCount, 1);
    EXPECT_EQ(optBoundaries, 1);

    EXPECT_EQ(scanOptions(run, {"-lp", "12", "14", "17", "-m"}, 5), 6);
    EXPECT_EQ(optNatDef, 1);
    EXPECT_EQ(scanOptions(run, {"-lp", "3", "5"}), 4);
    EXPECT_EQ(points(run.cmdLimes).back(), (Point{5, 0, 0, 1}));
    EXPECT_EQ(run.cmdLineCount, 2);
}

TEST_F(CommandLinePoints, PlanetListLeavesAWordToTheScan)
{
    MapPlotRun run;
    EXPECT_EQ(scanOptions(run, {"-lp", "5", "x"}), 3);
    EXPECT_EQ(points(run.cmdLimes), (std::vector<Point>{{5, 0, 0, 0}}));
}

TEST_F(CommandLinePoints, CoordinateLists)
{
    // A word in an X place ends the list and stays for the scan, like the x at index 6. A word in
    // a Y place is consumed and counts as 0, so 1 y 2 3 gives (1, 0) and (2, 3).
    struct Case {
        std::vector<std::string> args;
        int next;
        std::vector<Point> points;
    } cases[] = {
        {{"-lk", "10.5", "20", "-3", "4"}, 6, {{0, 10.5, 20, 0}, {0, -3, 4, 0}}},
        {{"-lk", "0", "1", "0.0", "2", "x", "5"}, 6, {{0, 0, 1, 0}, {0, 0, 2, 0}}},
        {{"-lk", "1", "y", "2", "3"}, 6, {{0, 1, 0, 0}, {0, 2, 3, 0}}},
        // A last X without its Y is a point on the X axis.
        {{"-lk", "1", "2", "3", "4", "5"}, 7, {{0, 1, 2, 0}, {0, 3, 4, 0}, {0, 5, 0, 0}}},
        // Not a finite number: the list ends there.
        {{"-lk", "inf", "2", "3", "4"}, 2, {}},
        {{"-lk", "1", "nan", "3", "4"}, 6, {{0, 1, 0, 0}, {0, 3, 4, 0}}},
    };
    for (const Case& c : cases) {
        resetMapOptions();
        MapPlotRun run;
        EXPECT_EQ(scanOptions(run, c.args), c.next) << c.args[1];
        EXPECT_EQ(points(run.cmdLimes), c.points) << c.args[1];
        // Even a list that ends before its first point, as with inf, uses up a line number.
        EXPECT_EQ(run.cmdLineCount, 1) << c.args[1];
        EXPECT_EQ(optBoundaries, 1) << c.args[1];
    }
}

TEST_F(CommandLinePoints, EachListIsALineOfItsOwn)
{
    MapPlotRun run;
    scanOptions(run, {"-lk", "1", "2", "3", "4"});
    scanOptions(run, {"-lp", "7", "8"});
    scanOptions(run, {"-lk", "5", "6", "7", "8"});
    EXPECT_EQ(
        points(run.cmdLimes),
        (std::vector<Point>{
            {0, 1, 2, 0}, {0, 3, 4, 0}, {7, 0, 0, 1}, {8, 0, 0, 1}, {0, 5, 6, 2}, {0, 7, 8, 2}}));
    EXPECT_EQ(run.cmdLineCount, 3);
}

TEST_F(CommandLinePoints, EveryPlayerGetsAPrivateCopy)
{
    MapPlotRun run;
    scanOptions(run, {"-lp", "3", "4"});
    Player p;
    // A leftover point shows that the copy replaces the player's list instead of adding to it.
    p.limes.push_back(Limes{9, 1.0, 1.0, 5});
    copyCmdLimes(run, &p);
    EXPECT_EQ(points(p.limes), (std::vector<Point>{{3, 0, 0, 0}, {4, 0, 0, 0}}));
    EXPECT_EQ(p.nlines, 1);

    // Later players copy from the run's list too, so a change to one player's points must not
    // reach it.
    p.limes[0].planet = 0;
    p.limes[0].x = 5.0;
    EXPECT_EQ(points(run.cmdLimes)[0], (Point{3, 0, 0, 0}));
}

}  // namespace
