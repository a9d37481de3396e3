#pragma once
#include "support/ScratchDir.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace datatest {

// A fresh temporary folder as the start directory of a fresh FileSysManager, with a log window
// attached so that log lines can be checked. The folder the test started in is restored.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mScratch = std::make_unique<testsupport::InScratchDir>("bw-data");
        mDir = mScratch->Path();
        mLog = std::make_unique<Ravelin::LogManager>();
        mLog->mLogWindow = &mLogLines;
        mFiles = std::make_unique<Ravelin::FileSysManager>();
    }

    void TearDown() override
    {
        mFiles.reset();
        mLog.reset();
        mScratch.reset();
    }

    // Writes a file below the temporary folder, creating its folders.
    void Write(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = mDir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }

    bool Logged(const std::string& fragment) const
    {
        for (const std::string& line : mLogLines.lines)
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::string AllLogLines() const
    {
        std::string all;
        for (const std::string& line : mLogLines.lines)
            all += line + "\n";
        return all;
    }

    std::unique_ptr<testsupport::InScratchDir> mScratch;
    std::filesystem::path mDir;
    Ravelin::LogDialog mLogLines;
    std::unique_ptr<Ravelin::LogManager> mLog;
    std::unique_ptr<Ravelin::FileSysManager> mFiles;
};

} // namespace datatest
