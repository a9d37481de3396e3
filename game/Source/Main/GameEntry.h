#pragma once
// The program, run by either executable once its platform backend is installed.
int BrindlewickMain();
