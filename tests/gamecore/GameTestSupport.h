#pragma once
#include "Log/LogManager.h"

#include <algorithm>
#include <string>

namespace gamecore_test {

// A log manager whose lines are kept for the test to look at.
class LogCapture {
public:
    LogCapture() { mLog.mLogWindow = &mDialog; }
    ~LogCapture() { mLog.mLogWindow = nullptr; }

    bool Contains(const std::string& text) const
    {
        return std::any_of(mDialog.lines.begin(), mDialog.lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    const std::vector<std::string>& Lines() const { return mDialog.lines; }
    void Clear() { mDialog.lines.clear(); }

private:
    Ravelin::LogDialog mDialog;
    Ravelin::LogManager mLog;
};

} // namespace gamecore_test
