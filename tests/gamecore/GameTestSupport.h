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

#include "File/FileSysManager.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

namespace gamecore_test {

// A scratch data folder searched by a fresh FileSysManager; the files are written by the test.
class ScriptFolder {
public:
    ScriptFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mDir = std::filesystem::current_path() / ("scripts-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        mFiles = std::make_unique<Ravelin::FileSysManager>();
        mFiles->AddPath(mDir.string());
    }
    ~ScriptFolder() { std::filesystem::remove_all(mDir); }

    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(mDir / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path mDir;
    std::unique_ptr<Ravelin::FileSysManager> mFiles;
};

// The source tree's demo data folder.
inline std::filesystem::path SourceMedia()
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    return std::filesystem::path(source ? source : "..") / "media";
}

} // namespace gamecore_test
