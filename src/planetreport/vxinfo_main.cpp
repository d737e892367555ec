// vxinfo: prints the boxed report of every planet a player knows on standard output.
#include "planetreport.h"
#include "programmain.h"

int main(int argc, char** argv)
{
    return runProgram(planetReportMain, argc, argv);
}
