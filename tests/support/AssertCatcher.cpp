/*
 * Replaces the current assert hook with one that throws, and puts the previous hook back on
 * destruction, so catchers can be nested.
 */
#include "support/AssertCatcher.h"

namespace testsupport {

namespace {
int ThrowingHook(const char* module, const char* path, const std::string& message, long line)
{
    throw AssertionRaised(module, path, message, line);
}
}

AssertCatcher::AssertCatcher() : mPrevious(Ravelin::GetAssertHook()) { Ravelin::SetAssertHook(&ThrowingHook); }
AssertCatcher::~AssertCatcher() { Ravelin::SetAssertHook(mPrevious); }

} // namespace testsupport
