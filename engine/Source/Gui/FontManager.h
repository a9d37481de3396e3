#pragma once
#include "util/Singleton.h"

#include <map>
#include <string>

namespace Ravelin {

class Font;

// Loads each font once and hands out shared pointers by (lower-cased) file name. Owns the
// fonts; their image sprites stay with SpriteManager.
class FontManager : public Singleton<FontManager> {
public:
    FontManager() = default;
    ~FontManager() override;

    static FontManager& getSingleton();

    Font* GetFont(const std::string& name);

    const std::map<std::string, Font*>& GetFonts() const { return mFonts; }

private:
    std::map<std::string, Font*> mFonts;
};

} // namespace Ravelin
