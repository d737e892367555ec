// doc2vln's entry point: tech-level records (.doc) into event lists (.vln).
#include "programmain.h"
#include "techrecord.h"

int main(int argc, char** argv)
{
    return runProgram(doc2vlnMain, argc, argv);
}
