// Paints the six clips' pictures on the anti-aliased drawing layer and writes their mesh files (.anim) into the
// folder given on the command line. The story: a young farmer comes to grandmother's empty farm
// at the edge of Brindlewick (clip 1), sells at the first market day (2), sees a spring flood
// take the old bridge and a new rope bridge raised (3), drives thieves out of the orchard by
// night (4), welcomes the travelling fair (5) and joins the harvest festival (6).
//
// Each picture is 1024 x 768 screen pixels. Large layers are kept at half size in their sheets
// and drawn stretched; opaque backdrops are JPEGs. Every mesh carries key frames, so the clips'
// turns and wobbles start from the same vertices every frame. Same build, same bytes.
#include "Scenes.h"

// The sheets' PNG writer (Sheet.h).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_scenes <folder>\n");
        return 2;
    }
    scenes::Output out { argv[1] };
    scenes::Clip1(out);
    scenes::Clip2(out);
    scenes::Clip3(out);
    scenes::Clip4(out);
    scenes::Clip5(out);
    scenes::Clip6(out);
    return out.ok ? 0 : 1;
}
