#pragma once
#include "Gui/TextAlign.h"
#include "Util/Types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ravelin {

class Sprite;

// One glyph: its rectangle in the font image, in texture pixels, and its code (-1: empty slot).
struct FontGlyph {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::int32_t code = -1;
};

// A bitmap font read from a .fnt data file: one image, a glyph table indexed by UTF-16 code
// unit. Scale factors: sRatio the advance, hRatio the line distance, sizeW and sizeH the drawn
// glyph size (sizeW also scales the advance).
class Font {
public:
    // Slots for codes 0..65534.
    static constexpr std::uint32_t kTableSize = 65535;

    explicit Font(const std::string& fileName);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    void Load(const std::string& fileName);

    void GetTextSize(const std::u16string& text, Vector2& size, float sRatio, float hRatio, float sizeW,
                     float sizeH) const;
    void DrawString(const Vector2& position, const std::u16string& text, float scale, const Colour& colour);
    void DrawLine(const Rect& rect, const std::u16string& text, TextAlign align, const Colour& colour, float scale);
    void DrawLineEx(const Rect& rect, const std::u16string& text, float sRatio, float hRatio, float sizeW,
                    float sizeH, const Colour& colour, TextAlign align);
    void DrawText(const Rect& rect, const std::u16string& text, float sizeW, float sizeH, TextAlign align,
                  const Colour& colour, float sRatio, float hRatio);
    void DrawTextClipped(const Rect& rect, const std::u16string& text, const Rect& clip, TextAlign align,
                         const Colour& colour, float sRatio, float hRatio);
    void DrawTextByKey(const Rect& rect, const std::string& key, float sizeW, float sizeH, TextAlign align,
                       const Colour& colour, float sRatio, float hRatio);
    void DrawTextClippedByKey(const Rect& rect, const std::string& key, const Rect& clip, TextAlign align,
                              const Colour& colour, float sRatio, float hRatio);

    // The word-wrapped layout both block draws use: every word with a trailing space, a line
    // feed a word of its own, the fit test strict.
    static std::vector<std::u16string> SplitWords(const std::u16string& text);
    std::vector<std::u16string> LayOutLines(const std::u16string& text, float availableWidth, float sRatio,
                                            float hRatio, float sizeW, float sizeH) const;
    // The same into the first of `lines`, how many the answer: the strings (the ones past it
    // too) and the font's word and line buffers keep their memory for the next layout.
    std::size_t LayOutLines(const std::u16string& text, float availableWidth, float sRatio, float hRatio,
                            float sizeW, float sizeH, std::vector<std::u16string>& lines) const;

    // The glyph of a code unit, or null when the font has none.
    const FontGlyph* FindGlyph(char16_t code) const
    {
        if (code >= mTableSize || mGlyphs[code].code == -1)
            return nullptr;
        return &mGlyphs[code];
    }
    // Converts and keeps a key's text now (at load), so its first draw takes no memory.
    void PrepareKeyText(const std::string& key) { KeyText(key); }
    std::uint32_t GetTableSize() const { return mTableSize; }
    float GetLineHeight() const { return mLineHeight; }
    Sprite* GetImage() const { return mImage; }

private:
    void SetGlyphRect(const FontGlyph& glyph);
    // LayOutLines' result, kept for the texts drawn lately: most are drawn every frame
    // unchanged.
    std::span<const std::u16string> Lines(const std::u16string& text, float availableWidth, float sRatio,
                                          float hRatio, float sizeW, float sizeH);
    // The text of a strings.xml key as UTF-16, kept while the stored text stays the same; null
    // for a key the table cannot give (the caller asks the table, which reports it).
    const std::u16string* KeyText(const std::string& key);

    struct Layout {
        std::u16string text;
        float width = 0, sRatio = 0, hRatio = 0, sizeW = 0, sizeH = 0;
        std::vector<std::u16string> lines; // the first `count` are the layout
        std::size_t count = 0;
        std::uint64_t used = 0;
    };
    struct KeyTextEntry {
        const std::string* source = nullptr;
        std::string utf8;
        std::u16string text;
    };
    static constexpr std::size_t kLayoutsKept = 32;
    static constexpr std::size_t kTextRoom = 128, kLinesRoom = 4, kLineRoom = 64;
    std::vector<Layout> mLayouts;
    mutable std::u16string mWordBuffer;
    mutable std::u16string mLineBuffer;
    std::uint64_t mLayoutClock = 0;
    std::unordered_map<std::string, KeyTextEntry> mKeyTexts;

    std::unique_ptr<FontGlyph[]> mGlyphs;
    std::uint32_t mTableSize = 0;
    Sprite* mImage = nullptr; // owned by SpriteManager
    float mLineHeight = 0;
    std::string mFileName;
};

} // namespace Ravelin
