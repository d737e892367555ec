// The frame of every program's main: the body runs, a write beyond the file-size limit fails as
// a full disk does, and an allocation that the standard containers could not make ends the
// program as every other lack of memory does. Header only, so that a program that links no
// subsystem of the suite (doc2vln) shares it too.
#pragma once

#include <csignal>
#include <cstdio>
#include <new>

// Runs body(argc, argv) and returns its exit code; when memory runs out inside it, writes
// "not enough memory\n" to standard error and returns 1. The one place where an exception is
// caught. A file-size limit (a shell's ulimit -f) would end the program by its signal at the
// first write beyond it, with no message and the scratch file of a replacement left behind; the
// signal is ignored, so that the write fails (EFBIG) and the program takes the path of a full
// disk: its own message, the old file kept.
inline int runProgram(int (*body)(int argc, char** argv), int argc, char** argv)
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        return body(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("not enough memory\n", stderr);
        return 1;
    }
}
