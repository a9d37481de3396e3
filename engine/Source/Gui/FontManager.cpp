/*
 * Gives out one Font per file key, loading it at the first request. The map holds owning raw
 * pointers, so fonts handed out must not be used after the manager is gone.
 */
#include "Gui/FontManager.h"
#include "Util/StringConv.h"

#include "Gui/Font.h"

#include <memory>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(FontManager, "Ravelin.dll")

FontManager::~FontManager()
{
    for (auto& entry : mFonts)
        delete entry.second;
    mFonts.clear();
}

Font* FontManager::GetFont(const std::string& name)
{
    const std::string key = DataFileKey(name);
    auto found = mFonts.find(key);
    if (found != mFonts.end())
        return found->second;
    auto font = std::make_unique<Font>(key);
    Font* loaded = font.release();
    mFonts[key] = loaded;
    return loaded;
}

} // namespace Ravelin
