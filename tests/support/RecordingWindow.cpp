/*
 * Appends one text line to a caller-owned journal for each window call, then does just enough work
 * for whatever drives the window to carry on. Update returns a result the test can set, and the
 * queue goes through SaveQueue and LoadQueue as a count followed by its ids. Windows and makers
 * hold the journal by reference, so it must outlive them both.
 */
#include "support/RecordingWindow.h"

#include "Game/SaveFile.h"

#include <sstream>

namespace testsupport {

RecordingWindow::RecordingWindow(std::uint8_t id, std::vector<std::string>& journal)
    : mId(id), mJournal(journal)
{
    mJournal.push_back("Make " + std::to_string(mId));
}

RecordingWindow::~RecordingWindow()
{
    mJournal.push_back("Destroy " + std::to_string(mId));
}

void RecordingWindow::Load()
{
    mJournal.push_back("Load " + std::to_string(mId));
}

void RecordingWindow::Init()
{
    mJournal.push_back("Init " + std::to_string(mId));
    mQueue.clear();
}

bool RecordingWindow::Update(Ravelin::Real eltime)
{
    std::ostringstream line;
    // The cast matters: a stream would print a uint8_t as a character, not as the number 3.
    line << "Update " << int(mId) << ' ' << eltime;
    mJournal.push_back(line.str());
    // The callback runs before the result is read, so it can still change what this call returns.
    if (mOnUpdate)
        mOnUpdate();
    return mUpdateResult;
}

void RecordingWindow::Draw()
{
    mJournal.push_back("Draw " + std::to_string(mId));
}

void RecordingWindow::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    mJournal.push_back("SetEnabled " + std::to_string(mId) + (enabled ? " 1" : " 0"));
}

void RecordingWindow::ShowPending()
{
    mJournal.push_back("ShowPending " + std::to_string(mId));
}

void RecordingWindow::SaveQueue(SaveWriter& file)
{
    mJournal.push_back("SaveQueue " + std::to_string(mId));
    file.WriteU32(static_cast<std::uint32_t>(mQueue.size()));
    for (std::uint32_t id : mQueue)
        file.WriteU32(id);
}

bool RecordingWindow::LoadQueue(SaveReader& file)
{
    mJournal.push_back("LoadQueue " + std::to_string(mId));
    mQueue.clear();
    const std::uint32_t count = file.ReadCount(4);
    for (std::uint32_t i = 0; i < count; ++i)
        mQueue.push_back(file.ReadU32());
    // Checked once after the loop, so a failed read leaves an empty queue rather than a partial
    // one.
    if (file.Failed()) {
        mQueue.clear();
        return false;
    }
    return true;
}

GameWindowMakers RecordingMakers(const std::vector<std::uint8_t>& ids, std::vector<std::string>& journal)
{
    GameWindowMakers makers;
    for (std::uint8_t id : ids)
        makers[id] = [id, &journal](GameGuiManager&) -> Blank* { return new RecordingWindow(id, journal); };
    return makers;
}

std::vector<std::string> JournalLines(const std::vector<std::string>& journal, const std::string& prefix)
{
    std::vector<std::string> lines;
    // The prefix "Load 1" also takes "Load 12", and an empty prefix takes every line.
    for (const std::string& line : journal)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    return lines;
}

} // namespace testsupport
