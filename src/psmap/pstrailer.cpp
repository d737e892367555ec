#include "pstrailer.h"

#include "mapoptions.h"
#include "psgeometry.h"

void writePsTrailer(FILE* stream)
{
    if (!optNormalMap) {
        const int n = shownMapSize();
        const double yc = 6.0 / 40.0 * n;
        std::fputs("0.1 setlinewidth\n", stream);
        std::fprintf(stream, "\ninitclip 0 %.5f translate\n", n / -5.0);
        // A strip from 0.075 n to the axis, so that only the lower right quarter of each arc
        // shows.
        std::fputs("newpath\n", stream);
        std::fprintf(stream, "0 %.5f moveto\n", (6 - 3) / 40.0 * n);
        std::fprintf(stream, "%d 0 rlineto\n", n + 1);
        std::fprintf(stream, "0 %.5f rlineto\n", n / 40.0 * 3);
        std::fprintf(stream, "%d 0 rlineto\n", -(n + 1));
        std::fprintf(stream, "0 %.5f rlineto\n", n / 40.0 * -3);
        std::fputs("clip\n", stream);
        for (int r = 6; r <= n; r += 2)
            std::fprintf(stream, "newpath 0.5 %.5f %d 0 360 arc stroke\n", yc, r);
        std::fputs("initclip\n", stream);
        std::fprintf(stream, "newpath 0.5 %.5f %.5f 0 360 arc stroke\n", yc, planetRadius);
        std::fprintf(stream, "newpath 0.5 %.5f %.5f 0 360 arc fill\n", yc,
                     planetRadius * planetRadius);
        std::fprintf(stream, "newpath 6.5 %.5f moveto %d.5 %.5f lineto stroke\n", yc, n, yc);
        for (int t = 10; t <= n; t += 10)
            std::fprintf(stream, "newpath %.1f %.5f moveto (%d) center show stroke\n",
                         t == n ? static_cast<double>(t) : t + 0.5, yc, t);
    }
    // The bounding box repeats the prolog's constants, without a blank after the colon.
    std::fputs(
        "\nshowpage\n\n%%PageTrailer\n%%Trailer\n%%Pages: 1 1\n"
        "%%BoundingBox:36 427 559 770\n",
        stream);
}
