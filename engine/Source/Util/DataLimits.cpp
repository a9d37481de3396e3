#include "Util/DataLimits.h"

#include "Log/LogManager.h"

namespace Ravelin::DataLimits {

void LogClamped(const std::string& file, const std::string& key, unsigned long long n)
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("%s: %s clamped to %llu", file.c_str(), key.c_str(), n);
}

} // namespace Ravelin::DataLimits
