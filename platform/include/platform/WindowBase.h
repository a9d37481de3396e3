#pragma once
// For the backends only: the message queue, dispatch and default handling, and the message
// sequences the window manager's focus changes turn into.
#include "platform/Window.h"

#include <deque>
#include <mutex>
#include <vector>

namespace platform {

// Focus gained: the application comes forward, the window activates, the cursor is set where
// the pointer is. Focus lost: the application leaves first, so "if active" checks in the window
// procedure still see the old state, then the window deactivates and loses the keyboard.
std::vector<Message> FocusGainedMessages(HitTest pointer);
std::vector<Message> FocusLostMessages();

class WindowBase : public Window {
public:
    bool PeekMessage(Message& out) override;
    long DispatchMessage(const Message& message) override;
    long SendMessage(MessageType type, std::intptr_t wParam, std::intptr_t lParam) override;
    void PostQuit(int exitCode) override;
    long DefaultProc(MessageType type, std::intptr_t wParam, std::intptr_t lParam) override;
    bool WaitMessage(int timeoutMs) override;
    void RequestClose() override { Post({ MessageType::Close, 0, 0 }); }

    // The queue may be posted to from a loading thread (a headless run ending during a load).
    void Post(const Message& message)
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mQueue.push_back(message);
    }
    void Post(const std::vector<Message>& messages)
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mQueue.insert(mQueue.end(), messages.begin(), messages.end());
    }
    std::size_t Pending() const
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        return mQueue.size();
    }

protected:
    // Fills the queue from the backend's event source before a peek.
    virtual void Pump() {}
    // Blocks up to timeoutMs for the backend's event source; the default just sleeps.
    virtual void WaitForEvents(int timeoutMs);
    WindowProc mProc = nullptr;

private:
    mutable std::mutex mQueueMutex;
    std::deque<Message> mQueue;
};

} // namespace platform
