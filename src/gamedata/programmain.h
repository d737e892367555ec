// The frame of every program's main: the body runs, and an allocation that the standard
// containers could not make ends the program as every other lack of memory does. Header only,
// so that a program that links no subsystem of the suite (doc2vln) shares it too.
#pragma once

#include <cstdio>
#include <new>

// Runs body(argc, argv) and returns its exit code; when memory runs out inside it, writes
// "not enough memory\n" to standard error and returns 1. The one place where an exception is
// caught.
inline int runProgram(int (*body)(int argc, char** argv), int argc, char** argv)
{
    try {
        return body(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("not enough memory\n", stderr);
        return 1;
    }
}
