// vlb2vln, vln2vlb, plb2pln and pln2plb: the list converter, built once per conversion. Each
// executable is compiled with VX_LIST_BUILD naming its entry of listBuilds.
#include "listconverter.h"
#include "programmain.h"

#ifndef VX_LIST_BUILD
#error "VX_LIST_BUILD must name the build (lbVlbToVln, lbVlnToVlb, lbPlbToPln or lbPlnToPlb)"
#endif

int main(int argc, char** argv)
{
    return runProgram(
        [](int argc, char** argv) { return listConverterMain(VX_LIST_BUILD, argc, argv); }, argc,
        argv);
}
