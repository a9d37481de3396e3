#pragma once
// The SDL backend, as seen by the program's main: no SDL types here.
namespace sdl {

// brindlewick: sets up the SDL backend, runs the entry, shuts SDL down after it returns
// (the application is gone by then) and returns the entry's result.
int RunMain(int argc, char** argv, int (*entry)());

} // namespace sdl
