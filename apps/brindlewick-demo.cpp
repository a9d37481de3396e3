// brindlewick-demo: the engine's demonstration pages. In a window on the SDL backend; with
// --headless first, on the headless backend, taking the headless runner's options after it.
#include "DemoMain.h"
#include "headless/Headless.h"
#include "sdl/SdlBackend.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--headless") == 0) {
        // The runner reads its options from argv[1] on: drop "--headless", keep the name.
        argv[1] = argv[0];
        return headless::RunMain(argc - 1, argv + 1, &DemoMain);
    }
    return sdl::RunMain(argc, argv, &DemoMain);
}
