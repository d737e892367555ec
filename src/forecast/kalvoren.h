// Kalvoren: the end-game forecast of the player's own planets, in a console dialogue.
//
//   Kalvoren [stem]
//
// The program reads the player's game base and base list, asks for the number of rounds, the
// population tech level of every round and the name of an output file, and writes the forecast of
// forecast.h into that file. Its dialogue and messages are German and go to standard output; the
// readers' progress lines go to standard error.
#pragma once

#include "dialogue.h"

// The whole run up to its end, which it leaves to the caller: returns the exit code, which the
// program's main hands to waitKeyAndExit, so that every way out waits for one more key.
//
// 1. The banner: four lines of 30 characters and an empty line.
// 2. The stem: with exactly one argument the argument as it stands (no extension is cut), else
//    (none, or two and more) the stem of the first file of the current directory whose name ends
//    in ".vxk" in any case; without one "keine .vxk Datei gefunden" and 1.
// 3. The game base stem + ".vxk" into gameBase (optVerbose is set, so the readers report their
//    progress); any failure: "Fehler beim Einlesen der vxk-Datei" and 1.
// 4. homePlayer: the game base's own player.
// 5. The base list stem + ".nas", else, after any failure of it, stem + ".bas", which starts
//    from an empty planet table again so that nothing of a broken text list stays; both failing:
//    ".nas oder .bas Datei nicht gefunden" and 1.
// 6. to 10. The dialogue (askRoundCount, askTechLevels, askForecastFile), each question followed
//    by an empty line. A cancel or the end of the input: 1, with no message and no file.
// 11. to 13. The planet tables and the summary into the forecast file, which is then finished
//    (its writes, flush and close checked), and every player released.
// 14. "Programm beendet" and 0; "Fehler beim Schreiben der Ausgabedatei" and 1 when the file could
//    not be written in full.
int forecastMain(int argc, char** argv, const Console& console);
