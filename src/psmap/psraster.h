// The dashed raster of -g: every gitterweite cells a vertical and a horizontal line across the
// map, labelled below and to the left with the universe coordinates 1 to maxMapSize of the cells
// they pass. It removes the map clip first and leaves it removed, so that the labels outside the
// square show; the planets drawn after it are unclipped.
#pragma once

#include <cstdint>
#include <cstdio>

// The spacing of the raster lines for a shown square of `size` cells: the smallest power of two
// not below (size + 14) / 15. `size` must be at least 1.
int16_t rasterSpacing(int16_t size);

// Writes the raster to the stream. With debugLevel above 1 it traces the spacing and every line
// index on standard error.
void writeRaster(FILE* stream);
