// Kalvoren's console dialogue: the answer lines, the yes-or-no question, the questions for the
// number of rounds, the tech levels and the forecast file, and the wait for a key at the end.
//
// Every prompt is printed without a line end and flushed before its answer is read, so that it is
// on the console also when standard output is a pipe. The end of the input ends every question at
// once (the caller ends the program with exit code 1): nothing is asked again once no answer can
// come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Where the dialogue asks and answers: prompts and messages go to `out`, answer lines come from
// `in` (standard output and standard input in the program).
struct Console {
    FILE* in;
    FILE* out;
};

// An answer counts with at most this many characters.
constexpr size_t answerLength = 1023;

// Reads one answer line: everything up to the next line feed, which is consumed, or up to the end
// of the input. A carriage return before the line feed is dropped. Only the first answerLength
// characters are kept, and of those only the ones before a zero byte; the rest of a longer line
// is read and passed over, so that it never comes back as the next answer. False at the end of
// the input when no character was read.
bool readAnswer(FILE* in, std::string& answer);

// The leading decimal number of an answer: white space and a sign before the digits allowed, the
// reading stops at the first other character, no digits give 0. A number too large for a long is
// taken as the largest (or smallest) long, so that no long row of digits wraps into range.
long leadingNumber(const std::string& answer);

// The answer to a yes-or-no question.
enum YesNo : int8_t {
    ynNo = 0,
    ynYes = 1,
    ynEndOfInput = -1,
};

// Prints the question, reads an answer and prints an empty line, until the answer's first
// character is "J" or "j" (ynYes) or "N" or "n" (ynNo); an empty or other answer asks again. At
// the end of the input ynEndOfInput, without the empty line.
YesNo askYesNo(const Console& console, const char* question);

// "Anzahl der Runden: " until the answer's leading number lies in 1 to maxRounds, which becomes
// roundCount. False at the end of the input.
bool askRoundCount(const Console& console, int16_t& roundCount);

// The population tech level of rounds 0 to roundCount into techLevelByRound: for each round
// "Runde %2d: Techlevel Bevölkerung: " (the ö as the byte 0x94) until the answer begins with a
// digit and its number lies in 0 to 9, then "Techlevel bleibt jetzt konstant? (J/N) ": yes gives
// every later round the same level and asks no further round. False at the end of the input.
bool askTechLevels(const Console& console, int16_t roundCount);

// "Ausgabedatei: " until a file of the name answered (the whole line) can be created or replaced
// (beginReplacement), which becomes forecastFile. An empty answer asks "Abbruch? (J/N) " first;
// a name that cannot be created is asked again without a message. False when the player cancels
// or the input ends; no file is opened then.
bool askForecastFile(const Console& console);

// Makes standard output visible, reads one character from standard input (waiting for it when
// none is there; at the end of the input there is none to wait for) and ends the program with
// `code`.
[[noreturn]] void waitKeyAndExit(int code);
