// The entry point of nas2bas, bas2nas, fln2flb and flb2fln: the same source for each, the build
// named by VX_SMALL_BUILD, which each executable defines (one of the SmallBuild values).
#include "programmain.h"
#include "smallconverter.h"

namespace {

int convertStems(int argc, char** argv)
{
    return smallConverterMain(VX_SMALL_BUILD, argc, argv);
}

}  // namespace

int main(int argc, char** argv)
{
    return runProgram(convertStems, argc, argv);
}
