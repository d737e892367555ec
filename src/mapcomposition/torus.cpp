/*
 * Shifts a player's plot entries and boundary points together and folds them back towards the map,
 * cells by remainder and boundary points by single steps.
 */
#include "torus.h"

#include "mapoptions.h"

int16_t wrapCoordinate(int value, int size)
{
    if (size < 1) return static_cast<int16_t>(value);
    // C++'s remainder keeps the dividend's sign, so a negative remainder is taken up once more.
    int r = (value - 1) % size;
    // With size 100, a value of 0 gives the remainder -1, raised to 99 and returned as 100; 101
    // gives 0 and returns 1.
    if (r < 0) r += size;
    return static_cast<int16_t>(r + 1);
}

double correctBoundaryCoordinate(double value, double size)
{
    if (value > size) value -= size;
    if (value < 1) value += size;
    return value;
}

void moveOnTorus(Player* player, int dx, int dy)
{
    if (!player) return;
    const int size = gameBase.maxMapSize;
    for (auto& entry : player->plotList.entries) {
        entry->x = wrapCoordinate(static_cast<int16_t>(entry->x + dx), size);
        entry->y = wrapCoordinate(static_cast<int16_t>(entry->y + dy), size);
    }
    if (optBoundaries) {
        const double s = size;
        for (Limes& point : player->limes) {
            point.x = correctBoundaryCoordinate(point.x + dx, s);
            point.y = correctBoundaryCoordinate(point.y + dy, s);
        }
    }
}
