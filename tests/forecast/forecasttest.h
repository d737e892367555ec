// What the forecaster's tests share: a console with answers to read and a record of what was
// printed, the dialogue's prompts, and the worked forecast of one planet.
#pragma once

#include <cstdio>
#include <string>

#include "dialogue.h"
#include "testsupport.h"

namespace vxtest {

// `in` reads the answers, `out` collects the prompts and messages.
class TestConsole {
public:
    explicit TestConsole(const std::string& answers);
    ~TestConsole();
    TestConsole(const TestConsole&) = delete;
    TestConsole& operator=(const TestConsole&) = delete;

    const Console& console() const { return console_; }
    // Everything printed so far.
    std::string printed() const;
    // The answers not read yet (reads them).
    std::string unread() const;

private:
    MemoryFile answers_;
    FILE* out_ = nullptr;
    Console console_;
};

// The number of times `part` occurs in `text`.
int occurrences(const std::string& text, const std::string& part);

extern const std::string roundsPrompt;
extern const std::string constantQuestion;
extern const std::string filePrompt;
extern const std::string cancelQuestion;
// "Runde %2d: Techlevel Bevölkerung: " with the ö as the byte 0x94.
std::string levelPrompt(int round);

// The forecast file of one own planet of population 5000 and natDef 0 over two rounds at the
// tech levels 0, 1 and 1: the populations 5000, 5500 and 6270, the points 5, 5 and 6.
std::string workedForecast(int planetNumber);

}  // namespace vxtest
