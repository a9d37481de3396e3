/*
 * Writes a clip's mesh text and picture sheets into one folder, with failures gathered in the
 * Output that each clip function takes by reference.
 */
#pragma once
// The clips' pictures, one function per clip (each in its own source file).
#include "Sheet.h"

#include <cstdio>
#include <string>

namespace scenes {

struct Output {
    std::string dir;
    // Only ever cleared here, so one failure outlasts later successes.
    bool ok = true;

    void Write(const sheet::AnimFile& file)
    {
        const std::string text = sheet::Text(file);
        if (!draw::WriteFile(dir + "/" + file.name, text.data(), text.size())) {
            std::fprintf(stderr, "make_scenes: cannot write %s\n", file.name.c_str());
            ok = false;
        }
    }
    void Save(const sheet::Sheet& s)
    {
        // Also false when the sheet overflowed; nothing is written then.
        if (!s.Save(dir)) {
            std::fprintf(stderr, "make_scenes: cannot write %s\n", s.File().c_str());
            ok = false;
        }
    }
};

void Clip1(Output& out);
void Clip2(Output& out);
void Clip3(Output& out);
void Clip4(Output& out);
void Clip5(Output& out);
void Clip6(Output& out);

} // namespace scenes
