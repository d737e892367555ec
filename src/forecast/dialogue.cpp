#include "dialogue.h"

#include <cstdlib>

#include "forecast.h"

bool readAnswer(FILE* in, std::string& answer)
{
    answer.clear();
    int c = std::getc(in);
    if (c == EOF) return false;
    // One character more than counts is kept, so that a carriage return ending the line can be
    // told from one inside the part that counts.
    size_t length = 0;
    int last = EOF;
    for (; c != EOF && c != '\n'; c = std::getc(in)) {
        if (answer.size() <= answerLength) answer.push_back(static_cast<char>(c));
        ++length;
        last = c;
    }
    if (last == '\r' && length <= answer.size()) answer.pop_back();
    if (answer.size() > answerLength) answer.resize(answerLength);
    if (const size_t zero = answer.find('\0'); zero != std::string::npos) answer.resize(zero);
    return true;
}

long leadingNumber(const std::string& answer)
{
    return std::strtol(answer.c_str(), nullptr, 10);
}

namespace {

// Prints a prompt, makes it visible and reads its answer.
bool ask(const Console& console, const char* prompt, std::string& answer)
{
    std::fputs(prompt, console.out);
    std::fflush(console.out);
    return readAnswer(console.in, answer);
}

bool startsWithDigit(const std::string& answer)
{
    return !answer.empty() && answer[0] >= '0' && answer[0] <= '9';
}

}  // namespace

YesNo askYesNo(const Console& console, const char* question)
{
    std::string answer;
    for (;;) {
        if (!ask(console, question, answer)) return ynEndOfInput;
        std::fputc('\n', console.out);
        const char first = answer.empty() ? '\0' : answer[0];
        if (first == 'J' || first == 'j') return ynYes;
        if (first == 'N' || first == 'n') return ynNo;
    }
}

bool askRoundCount(const Console& console, int16_t& roundCount)
{
    std::string answer;
    for (;;) {
        if (!ask(console, "Anzahl der Runden: ", answer)) return false;
        const long rounds = leadingNumber(answer);
        if (rounds >= 1 && rounds <= maxRounds) {
            roundCount = static_cast<int16_t>(rounds);
            return true;
        }
    }
}

bool askTechLevels(const Console& console, int16_t roundCount)
{
    std::string answer;
    for (int r = 0; r <= roundCount && r <= maxRounds; ++r) {
        // The ö of "Bevölkerung" is the byte 0x94 of code page 437, as on the players' consoles.
        char prompt[64];
        std::snprintf(prompt, sizeof prompt,
                      "Runde %2d: Techlevel Bev\x94"
                      "lkerung: ",
                      r);
        for (;;) {
            if (!ask(console, prompt, answer)) return false;
            // A leading blank or sign is no level: the answer must begin with its digit.
            const long level = leadingNumber(answer);
            if (startsWithDigit(answer) && level >= 0 && level < techLevels) {
                techLevelByRound[r] = static_cast<int16_t>(level);
                break;
            }
        }
        const YesNo constant = askYesNo(console, "Techlevel bleibt jetzt konstant? (J/N) ");
        if (constant == ynEndOfInput) return false;
        if (constant == ynYes) {
            for (int later = r + 1; later <= roundCount && later <= maxRounds; ++later)
                techLevelByRound[later] = techLevelByRound[r];
            break;
        }
    }
    return true;
}

bool askForecastFile(const Console& console)
{
    std::string name;
    for (;;) {
        if (!ask(console, "Ausgabedatei: ", name)) return false;
        if (name.empty()) {
            // An empty name never opens, so "no" asks for the name again.
            if (askYesNo(console, "Abbruch? (J/N) ") != ynNo) return false;
            continue;
        }
        // The name is the player's own: an earlier forecast of that name stays until the new one
        // is complete, and a device such as /dev/tty is written directly.
        if (beginReplacement(name, forecastFile) == fsOk) return true;
    }
}

void waitKeyAndExit(int code)
{
    std::fflush(stdout);
    std::getchar();
    std::exit(code);
}
