#pragma once
// A game window that records every call made to it, for tests of whatever drives windows.
#include "GUI/GameGuiManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Calls land in one shared journal as "Load 3", "Init 3", "SetEnabled 3 1", "Update 3 0.25",
// "Draw 3", "ShowPending 7", "SaveQueue 7", "LoadQueue 7", "Destroy 3", so the order across windows shows.
class RecordingWindow : public Blank, public RewardWindow {
public:
    RecordingWindow(std::uint8_t id, std::vector<std::string>& journal);
    ~RecordingWindow() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;
    void ShowPending() override;
    // The queue as a reward window keeps it: Init empties it.
    void SaveQueue(SaveWriter& file) override;
    bool LoadQueue(SaveReader& file) override;

    std::uint8_t mId;
    std::vector<std::uint32_t> mQueue;
    std::vector<std::string>& mJournal;
    bool mUpdateResult = true;
    // Run inside Update after it is journalled, for windows that act on the manager.
    std::function<void()> mOnUpdate;
};

// Makers for every id given, each building a RecordingWindow on the journal.
GameWindowMakers RecordingMakers(const std::vector<std::uint8_t>& ids, std::vector<std::string>& journal);
// The journal lines that begin with `prefix`.
std::vector<std::string> JournalLines(const std::vector<std::string>& journal, const std::string& prefix);

} // namespace testsupport
