// Kalvoren: the end-game forecast of the player's own planets, in a console dialogue.
#include <cstdio>

#include "kalvoren.h"
#include "programmain.h"

int main(int argc, char** argv)
{
    // Every way out, a lack of memory too, waits for one more key before the program ends.
    waitKeyAndExit(runProgram(
        [](int argc, char** argv) {
            return forecastMain(argc, argv, Console{stdin, stdout});
        },
        argc, argv));
}
