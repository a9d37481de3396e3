#pragma once
#include "util/Singleton.h"

#include <map>
#include <string>

namespace Ravelin {

// The localised text table of strings.xml: key -> UTF-8 text, handed out as UTF-16.
// Loaded on the main thread before other threads exist; afterwards only read.
class LocaleManager : public Singleton<LocaleManager> {
public:
    LocaleManager();
    ~LocaleManager() override;

    static LocaleManager& getSingleton();

    // Reads the file through FileSysManager (name unchanged) and merges its entries: every child
    // of <root> is one entry, <text> the key and <translate> the text; a later key replaces an
    // earlier one. A missing file is reported; a malformed one is logged and adds nothing.
    // True when the document was read.
    bool Load(const std::string& fileName);

    // The text of key as UTF-16. An empty key gives an empty text; an unknown key or a text
    // that is not UTF-8 is reported and gives an empty text.
    std::u16string getStringByNameAsUtf16(const std::string& key) const;

    const std::map<std::string, std::string>& GetTexts() const { return mTexts; }
    // The UTF-8 text of key as stored, or null when there is none; nothing is reported.
    const std::string* FindText(const std::string& key) const
    {
        auto it = mTexts.find(key);
        return it != mTexts.end() ? &it->second : nullptr;
    }

private:
    std::map<std::string, std::string> mTexts;
};

} // namespace Ravelin
