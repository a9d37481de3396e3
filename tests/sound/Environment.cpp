// Every sound file is read through the file search, so it exists for the whole program.
#include "File/FileSysManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FileSearch : public ::testing::Environment {
public:
    void SetUp() override { mFiles = std::make_unique<Ravelin::FileSysManager>(); }
    void TearDown() override { mFiles.reset(); }

private:
    std::unique_ptr<Ravelin::FileSysManager> mFiles;
};

const auto* const gFileSearch = ::testing::AddGlobalTestEnvironment(new FileSearch);

} // namespace
