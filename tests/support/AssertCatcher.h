#pragma once
#include "Log/Assert.h"

#include <stdexcept>
#include <string>

namespace testsupport {

// Thrown by the test hook in place of the box, so the failing call never continues.
struct AssertionRaised : std::runtime_error {
    AssertionRaised(std::string module_, std::string path_, std::string message_, long line_)
        : std::runtime_error(message_), module(std::move(module_)), path(std::move(path_)),
          message(std::move(message_)), line(line_) {}
    std::string module;
    std::string path;
    std::string message;
    long line;
};

// While alive, every assertion report throws AssertionRaised.
class AssertCatcher {
public:
    AssertCatcher();
    ~AssertCatcher();
    AssertCatcher(const AssertCatcher&) = delete;
    AssertCatcher& operator=(const AssertCatcher&) = delete;

private:
    Ravelin::AssertHook mPrevious;
};

} // namespace testsupport

// Expects `statement` to raise a report whose message is exactly `text`.
#define EXPECT_ASSERT_MESSAGE(statement, text)                                        \
    do {                                                                              \
        ::testsupport::AssertCatcher catcher_;                                        \
        try {                                                                         \
            statement;                                                                \
            ADD_FAILURE() << "no assertion raised by " #statement;                    \
        } catch (const ::testsupport::AssertionRaised& raised_) {                     \
            EXPECT_EQ(raised_.message, std::string(text));                            \
        }                                                                             \
    } while (0)
