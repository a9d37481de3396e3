// brindlewick-headless: the same program on the headless backend, driven by its options.
#include "Main/GameEntry.h"
#include "headless/Headless.h"

int main(int argc, char** argv) { return headless::RunMain(argc, argv, &BrindlewickMain); }
