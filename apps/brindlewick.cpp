// brindlewick: the program on the SDL backend.
#include "Main/GameEntry.h"
#include "sdl/SdlBackend.h"

int main(int argc, char** argv) { return sdl::RunMain(argc, argv, &BrindlewickMain); }
