#pragma once
#include "util/Singleton.h"

#include "platform/Files.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Ravelin {

// The log window: a list of lines with the newest selected. Nothing attaches one by default.
struct LogDialog {
    std::vector<std::string> lines;
    std::size_t selected = 0;
    int count = 0;
};

// The watch window: name = value pairs, listed in key order.
class OutputDialog {
public:
    void SetValue(const std::string& name, const std::string& value);
    const std::vector<std::string>& GetLines() const { return mLines; }

private:
    std::map<std::string, std::string> mValues;
    std::vector<std::string> mLines;
};

class LogManager : public Singleton<LogManager> {
public:
    LogManager();
    ~LogManager() override;

    static LogManager& getSingleton();

    // printf-style; text longer than 4095 characters is cut. Data goes through "%s".
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogString(const std::string& text);
    // Opens a named output stream, the file made new (platform::CreateNewFile: whatever was at
    // the path is replaced, never written through); "log.log" receives every line.
    bool OpenStream(const std::string& name, const std::string& path);

    LogDialog* mLogWindow = nullptr;
    OutputDialog* mOutputWindow = nullptr;
    void* mTraceWindow = nullptr;

private:
    void LogStringLocked(const std::string& text);
    static void WriteLine(platform::OutputFile& stream, const std::string& text);

    std::map<std::string, std::unique_ptr<platform::OutputFile>> mStreams;
    bool mArrayLogOpen = false;
    std::recursive_mutex mLock;
};

} // namespace Ravelin
