// Every sound file is read through the file search, so one exists for the whole program;
// tests that run a whole application (which makes its own) set it aside meanwhile.
#include "SoundFixtures.h"

#include "File/FileSysManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<Ravelin::FileSysManager> gFiles;

class FileSearch : public ::testing::Environment {
public:
    void SetUp() override { gFiles = std::make_unique<Ravelin::FileSysManager>(); }
    void TearDown() override { gFiles.reset(); }
};

const auto* const gFileSearch = ::testing::AddGlobalTestEnvironment(new FileSearch);

} // namespace

namespace soundtest {

FileSearchSetAside::FileSearchSetAside() { gFiles.reset(); }
FileSearchSetAside::~FileSearchSetAside() { gFiles = std::make_unique<Ravelin::FileSysManager>(); }

} // namespace soundtest
