// The headless runner's input script: parsed, then run for a few hundred frames against a log
// made of the script's own lines, so waits, repeats and handlers find text now and then.
#include "headless/Script.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    headless::Script script;
    std::string error;
    if (!headless::ParseScript(text, "fuzz.txt", script, error))
        return 0;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    headless::ScriptRunner runner(std::move(script), "fuzz.txt");
    for (int frame = 1; frame <= 300 && !runner.Failed(); ++frame) {
        runner.Due(frame);
        if (!lines.empty())
            runner.AddLogLine(frame, lines[std::size_t(frame) % lines.size()]);
    }
    return 0;
}
