#pragma once
#include "Log/LogManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fieldtest {

// A log manager whose lines the test can count.
class LogLines {
public:
    LogLines() { mLog.mLogWindow = &mDialog; }
    ~LogLines() { mLog.mLogWindow = nullptr; }

    long Count(const std::string& line) const
    {
        return std::count(mDialog.lines.begin(), mDialog.lines.end(), line);
    }
    const std::vector<std::string>& Lines() const { return mDialog.lines; }

private:
    Ravelin::LogDialog mDialog;
    Ravelin::LogManager mLog;
};

} // namespace fieldtest
