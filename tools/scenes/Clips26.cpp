// Clips 2 to 6 (painted in the files that follow).
#include "Scenes.h"

namespace scenes {
void Clip2(Output&) {}
void Clip3(Output&) {}
void Clip4(Output&) {}
void Clip5(Output&) {}
void Clip6(Output&) {}
}
