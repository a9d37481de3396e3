#include "App/Application.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Script/locale_manager.h"

#include "platform/DataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace Ravelin;

// The application makes the text table, the log and the file search before anything else, so
// Configure can add search paths and load strings.xml; all three go with it.
TEST(ApplicationData, ConstructorCreatesTheDataManagersAndTheDestructorRemovesThem)
{
    auto app = std::make_unique<Application>();
    ASSERT_NE(LocaleManager::getSingletonPtr(), nullptr);
    ASSERT_NE(LogManager::getSingletonPtr(), nullptr);
    ASSERT_NE(FileSysManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(FileSysManager::getSingleton().GetStartDirectory(), std::filesystem::current_path().string());
    // Search paths are taken from the platform's data root, not from wherever the program started.
    EXPECT_EQ(FileSysManager::getSingleton().GetDataRoot(), platform::DataRoot());
    app.reset();
    EXPECT_EQ(LocaleManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(LogManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(FileSysManager::getSingletonPtr(), nullptr);
}
