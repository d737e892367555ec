// vxbuild: writes a game base for every other player whose map it finds, from the owner's game
// base and the maps of the current directory.
#include "gamebasebuilder.h"
#include "programmain.h"

int main(int argc, char** argv)
{
    return runProgram(gameBaseBuilderMain, argc, argv);
}
