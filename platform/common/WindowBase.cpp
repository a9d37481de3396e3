/*
 * Holds the window behaviour that does not depend on a backend: the queue, dispatch to the window
 * procedure, and waiting. PeekMessage pumps and then takes the oldest message; DispatchMessage
 * passes it to mProc, or to DefaultProc when none is set. SendMessage skips the queue and returns
 * the handler's result directly.
 */
#include "platform/WindowBase.h"

#include <chrono>
#include <thread>

namespace platform {

std::vector<Message> FocusGainedMessages(HitTest pointer)
{
    return {
        { MessageType::ActivateApp, 1, 0 },
        { MessageType::Activate, 1, 0 },
        { MessageType::SetCursor, pointer, 0 },
    };
}

std::vector<Message> FocusLostMessages()
{
    return {
        { MessageType::ActivateApp, 0, 0 },
        { MessageType::Activate, 0, 0 },
        { MessageType::KillFocus, 0, 0 },
    };
}

bool WindowBase::PeekMessage(Message& out)
{
    // Pumping comes before the lock, so messages it queues can be returned by this same call.
    Pump();
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (mQueue.empty())
        return false;
    out = mQueue.front();
    mQueue.pop_front();
    return true;
}

long WindowBase::DispatchMessage(const Message& message)
{
    // The quit message belongs to the loop, not to a window.
    if (message.type == MessageType::Quit)
        return 0;
    return SendMessage(message.type, message.wParam, message.lParam);
}

long WindowBase::SendMessage(MessageType type, std::intptr_t wParam, std::intptr_t lParam)
{
    if (mProc == nullptr)
        return DefaultProc(type, wParam, lParam);
    return mProc(this, type, wParam, lParam);
}

void WindowBase::PostQuit(int exitCode) { Post({ MessageType::Quit, exitCode, 0 }); }

long WindowBase::DefaultProc(MessageType type, std::intptr_t, std::intptr_t)
{
    if (type == MessageType::Close && IsCreated())
        Destroy();
    return 0;
}

bool WindowBase::WaitMessage(int timeoutMs)
{
    Pump();
    if (Pending() > 0)
        return true;
    // A timeout of zero or less makes this a plain poll.
    if (timeoutMs > 0)
        WaitForEvents(timeoutMs);
    Pump();
    return Pending() > 0;
}

// Sleeps out the whole timeout, even if a message arrives meanwhile.
void WindowBase::WaitForEvents(int timeoutMs) { std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs)); }

} // namespace platform
