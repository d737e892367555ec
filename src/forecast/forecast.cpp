/*
 * Works out, round by round, which population the home player's planets reach and what points it
 * earns, and prints that as tables. The tech levels in techLevelByRound have to be entered first,
 * since they drive the growth. writePlanetForecasts must run before writeForecastSummary, because
 * it leaves in pointsByRound the totals that the summary prints. Both write to forecastFile and
 * limit the round count through lastRound, so they cover the same rounds.
 */
#include "forecast.h"

#include <algorithm>
#include <cstdio>

#include "playerdata.h"

int16_t techLevelByRound[maxRounds + 1];
int16_t pointsByRound[maxRounds + 1];
FileReplacement forecastFile;

void resetForecast()
{
    std::fill(std::begin(techLevelByRound), std::end(techLevelByRound), int16_t{0});
    std::fill(std::begin(pointsByRound), std::end(pointsByRound), int16_t{0});
    forecastFile.abandon();
}

// The two branches meet at 10000 with 10 points, so no step is lost there; 11999 still earns 10. A
// negative population, which a wrapped round can show, earns negative points: -2500 gives -2.
int16_t pointsForPopulation(int16_t population)
{
    if (population <= 10000) return static_cast<int16_t>(population / 1000);
    return static_cast<int16_t>((population - 10000) / 2000 + 10);
}

namespace {

int lastRound(int16_t roundCount)
{
    return std::clamp<int>(roundCount, 0, maxRounds);
}

// 100 plus the growth of the tech level, in percent of the population before.
int16_t growthFactor(int16_t techLevel)
{
    // The clamp keeps the table index in range whatever level was entered.
    const int level = std::clamp<int>(techLevel, 0, techLevels - 1);
    return static_cast<int16_t>(gameConstants.popGrowthByTechLevel[level] + 100);
}

}  // namespace

void writePlanetForecasts(int16_t roundCount)
{
    const int last = lastRound(roundCount);
    int16_t growth[maxRounds + 1];
    // This runs before the file check, so the totals of these rounds are zeroed even when nothing
    // is written. Entries above last keep their old values.
    for (int r = 0; r <= last; ++r) {
        growth[r] = growthFactor(techLevelByRound[r]);
        pointsByRound[r] = 0;
    }
    FILE* out = forecastFile.get();
    if (!out || !homePlayer) return;

    for (int k = 1; k <= gameBase.maxPlanets; ++k) {
        const PlanetData* planet = getPlanetData(homePlayer, static_cast<int16_t>(k));
        if (!planet || planet->owner != homePlayer->number || planet->x == 0 || planet->y == 0)
            continue;
        std::fprintf(out, "Planet: %3d Verteidigungsfaktor %d\n", k, planet->natDef);
        std::fputs(
            "Runde TL Bev\x94"
            "lkerung  Punkte\n",
            out);
        int32_t population = planet->population;
        // Starting from the same value as round 0 makes the first gain 0.
        int16_t previous = planet->population;
        for (int r = 0; r <= last; ++r) {
            // Round 0 holds the base list's 16-bit value; a later round a product, which the
            // cap keeps at most 30000 but which a natDef above the growth takes below -32768,
            // where only its low 16 bits are shown and grown on.
            const int16_t current = static_cast<int16_t>(static_cast<uint16_t>(population));
            const int16_t points = pointsForPopulation(current);
            const int gain = points - pointsForPopulation(previous);
            std::fprintf(out, "%2d    %d  %5d        %2d (+%2d)\n", r, techLevelByRound[r], current,
                         points, gain);
            previous = current;
            pointsByRound[r] = static_cast<int16_t>(pointsByRound[r] + points);
            // The level of round r acts on round r + 1, so the level of the last round changes no
            // printed population. With a growth entry of 10 and natDef 15 the multiplier is 110 +
            // 10 - 15 = 105, and 9500 becomes 9975, still 9 points; the next step gives 10473 and
            // 10 points.
            const int16_t multiplier = static_cast<int16_t>(growth[r] + 10 - planet->natDef);
            population = static_cast<int32_t>(previous) * multiplier / 100;
            // The cap comes after round 0 was printed, which is why a larger starting value is
            // still shown once.
            if (population > populationCap) population = populationCap;
        }
        std::fputc('\n', out);
    }
}

void writeForecastSummary(int16_t roundCount)
{
    FILE* out = forecastFile.get();
    if (!out) return;
    const int last = lastRound(roundCount);
    std::fputs("Runde TL Punkte\n", out);
    std::fprintf(out, "%2d:   %d  %5ld %+5d\n", 0, techLevelByRound[0],
                 static_cast<long>(pointsByRound[0]), 0);
    // Up to 31 totals of 16 bits each are added, more than 16 bits can hold, so the sum is kept in
    // 32.
    int32_t sum = pointsByRound[0];
    // Starts at 1 because each change needs the round before; round 0 is printed above with a
    // fixed 0.
    for (int r = 1; r <= last; ++r) {
        std::fprintf(out, "%2d:   %d  %5d %+5d\n", r, techLevelByRound[r], pointsByRound[r],
                     pointsByRound[r] - pointsByRound[r - 1]);
        sum += pointsByRound[r];
    }
    std::fprintf(out, "Summe:   %5ld\n", static_cast<long>(sum));
}
