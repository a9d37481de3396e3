#pragma once
// Temporary: the characters' animation sets, owned by the Game screen. Empty until the
// characters exist; it pools no skeletons and advances no animations.
class PersAnimationManager {
public:
    PersAnimationManager() = default;
    ~PersAnimationManager() = default;
    PersAnimationManager(const PersAnimationManager&) = delete;
    PersAnimationManager& operator=(const PersAnimationManager&) = delete;
};
