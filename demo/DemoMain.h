#pragma once
// The demo program, run by brindlewick-demo once its platform backend is installed.
#include "DemoPage.h"

#include <memory>
#include <vector>

// The program's own pages.
int DemoMain();
// The same frame over just these pages.
int RunDemoPages(std::vector<std::unique_ptr<DemoPage>> pages);
