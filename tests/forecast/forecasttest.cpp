/*
 * Supplies the forecaster's tests with a console fed from prepared answers, the exact prompt texts
 * and one worked forecast. A test hands console() to the program and afterwards compares printed()
 * with text put together from the prompts.
 */
#include "forecasttest.h"

namespace vxtest {

TestConsole::TestConsole(const std::string& answers)
    : answers_(answers), out_(std::tmpfile()), console_{answers_.get(), out_}
{
}

TestConsole::~TestConsole()
{
    if (out_) std::fclose(out_);
}

std::string TestConsole::printed() const
{
    std::fflush(out_);
    const long end = std::ftell(out_);
    std::rewind(out_);
    std::string text = readRest(out_);
    // Back to the end, so that later output is appended and does not overwrite what was just read.
    std::fseek(out_, end, SEEK_SET);
    return text;
}

std::string TestConsole::unread() const
{
    return readRest(answers_.get());
}

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // Searching on from one character after a hit counts overlapping hits too: "aa" is in "aaa"
    // twice.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const std::string roundsPrompt = "Anzahl der Runden: ";
const std::string constantQuestion = "Techlevel bleibt jetzt konstant? (J/N) ";
const std::string filePrompt = "Ausgabedatei: ";
const std::string cancelQuestion = "Abbruch? (J/N) ";

std::string levelPrompt(int round)
{
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "Runde %2d: Techlevel Bev\x94lkerung: ", round);
    return prompt;
}

std::string workedForecast(int planetNumber)
{
    char heading[64];
    std::snprintf(heading, sizeof heading, "Planet: %3d Verteidigungsfaktor 0", planetNumber);
    // 5000 * 1.10 = 5500 and 5500 * 1.14 = 6270.
    return joinLines({
        heading,
        "Runde TL Bev\x94lkerung  Punkte",
        " 0    0   5000         5 (+ 0)",
        " 1    1   5500         5 (+ 0)",
        " 2    1   6270         6 (+ 1)",
        "",
        "Runde TL Punkte",
        " 0:   0      5    +0",
        " 1:   1      5    +0",
        " 2:   1      6    +1",
        "Summe:      16",
    });
}

}  // namespace vxtest
