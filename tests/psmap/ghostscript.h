// Rendering a PostScript page with Ghostscript, the consumer the pages are checked against.
// Used by the renderer's tests and by the end-to-end runner.
#pragma once

#include <string>

// The command that renders a page and reports errors: no output device, no file access beyond
// the page itself.
extern const char* const ghostscriptCommand;  // "gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage"

// Whether a gs program can be started.
bool ghostscriptAvailable();

// Whether the environment asks for the rendering to be checked even where gs is missing
// (VX_REQUIRE_GHOSTSCRIPT=1), so that a missing gs is a failure rather than a skip.
bool ghostscriptRequired();

// The line a rendering check prints when it cannot run.
extern const char* const ghostscriptMissingNote;

struct GhostscriptResult {
    bool rendered = false;  // gs ended with exit code 0 and reported no error
    int exitCode = -1;
    std::string output;  // what gs wrote to standard output and standard error
};

// Renders the page in `path`. An "Error:" report in gs's output or a non-zero exit code is a
// failure; a font-substitution notice is not.
GhostscriptResult renderWithGhostscript(const std::string& path);
