/*
 * Builds a folder name from prefix, process id and current test, clears any leftover of that name,
 * and removes the folder on destruction.
 */
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace testsupport {

ScratchDir::ScratchDir(const std::string& prefix) : ScratchDir(prefix, std::filesystem::current_path()) {}

ScratchDir::ScratchDir(const std::string& prefix, const std::filesystem::path& parent)
{
    std::string name = prefix + "-" + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise turn into nested
    // folders.
    for (char& c : name)
        if (c == '/')
            c = '_';
    mPath = parent / name;
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath);
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

// The old folder is taken before the scratch folder is made below it.
InScratchDir::InScratchDir(const std::string& prefix) : mOld(std::filesystem::current_path()), mDir(prefix)
{
    std::filesystem::current_path(mDir.Path());
}

InScratchDir::~InScratchDir()
{
    std::error_code ec;
    // This body runs before mDir is destroyed, so the process leaves the folder before it is
    // removed. The error code keeps the destructor from throwing.
    std::filesystem::current_path(mOld, ec);
}

} // namespace testsupport
