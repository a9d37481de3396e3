#pragma once
// For the backends only: the message queue, dispatch and default handling, and the message
// sequences the window manager's focus changes turn into.
#include "platform/Window.h"

#include <deque>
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

    void Post(const Message& message) { mQueue.push_back(message); }
    void Post(const std::vector<Message>& messages) { mQueue.insert(mQueue.end(), messages.begin(), messages.end()); }
    std::size_t Pending() const { return mQueue.size(); }

protected:
    // Fills the queue from the backend's event source before a peek.
    virtual void Pump() {}
    WindowProc mProc = nullptr;

private:
    std::deque<Message> mQueue;
};

} // namespace platform
