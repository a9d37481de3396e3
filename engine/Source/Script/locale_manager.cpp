/*
 * Reads localised texts from an XML file into a map of UTF-8 strings and hands single texts out as
 * UTF-16. Load parses the whole document before it touches the map, so a parse error leaves
 * earlier entries as they were. It does not check the encoding of what it stores; the UTF-16
 * lookup does that for the one text it is asked for.
 */
#include "Script/locale_manager.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Util/DataLimits.h"

#include <pugixml.hpp>
#include <utf8.h>

#include <iterator>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(LocaleManager, "Ravelin.dll")

namespace {

// The value of the element's first character-data or CDATA child; empty when it has none.
std::string FirstText(const pugi::xml_node& element)
{
    // Looks at direct children and stops at the first text run: "a<b/>c" gives "a". A missing
    // element is a null node without children, so it ends as an empty string too.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return child.value();
    return std::string();
}

} // namespace

LocaleManager::LocaleManager() = default;
LocaleManager::~LocaleManager() = default;

bool LocaleManager::Load(const std::string& fileName)
{
    FileData file;
    if (!FileSysManager::getSingleton().FindFileData(file, "rb", fileName)) {
        RV_ERROR("File not load: " + fileName);
        return false;
    }

    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(file.data, file.size);
    if (!result) {
        if (LogManager* log = LogManager::getSingletonPtr())
            log->Log("%s: XML error: %s at offset %d", fileName.c_str(), result.description(),
                static_cast<int>(result.offset));
        return false;
    }

    // Without a <root> the loop does not run, and Load still gives true.
    for (pugi::xml_node entry = document.child("root").first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element)
            continue;
        // An entry without <text> is stored under the empty key, which the UTF-16 lookup answers
        // before it searches the map.
        const std::string key = FirstText(entry.child("text"));
        std::string text = FirstText(entry.child("translate"));
        // Every character of a text is a quad each frame it shows: a longer one is cut, at the
        // start of a character so it stays UTF-8.
        if (text.size() > DataLimits::kMaxTextBytes) {
            // Bytes of the form 10xxxxxx continue a character. If a two-byte character straddles
            // the limit, text[cut] is its second byte, and one step back drops the character
            // whole.
            std::size_t cut = DataLimits::kMaxTextBytes;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                --cut;
            text.resize(cut);
            DataLimits::LogClamped(fileName, key, cut);
        }
        mTexts[key] = std::move(text);
    }
    return true;
}

std::u16string LocaleManager::getStringByNameAsUtf16(const std::string& key) const
{
    if (key.empty())
        return std::u16string();
    auto it = mTexts.find(key);
    if (it == mTexts.end()) {
        const std::string message = "Don't find getStringByNameAsUtf16: " + key;
        if (LogManager* log = LogManager::getSingletonPtr())
            log->Log("%s", message.c_str());
        RV_ERROR(message);
        return std::u16string();
    }
    const std::string& text = it->second;
    // The unchecked conversion below does no validation of its own, so malformed bytes must be
    // turned away first.
    if (!utf8::is_valid(text.begin(), text.end())) {
        RV_ERROR("No utf8");
        return std::u16string();
    }
    std::u16string out;
    // The byte count is enough room: a three-byte character becomes one UTF-16 unit and a
    // four-byte one becomes two.
    out.reserve(text.size());
    utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

} // namespace Ravelin
