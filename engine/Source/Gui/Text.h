#pragma once
#include "Gui/TextAlign.h"
#include "Util/Types.h"

#include <string>

namespace Ravelin {

class Font;
class LuaObject;

// A block of text in a rectangle: a font, a text key of strings.xml or an explicit text, a
// colour, alignment, scales and an optional clip rectangle. Owners read and write the fields.
class Text {
public:
    Text();
    // Loads the global table of that name from the data file.
    Text(const std::string& tableName, const std::string& fileName);
    // Derived labels are deleted through base pointers.
    virtual ~Text();

    // Calls the colour form through the virtual table, so an override of it sees both.
    virtual void SetColour(float r, float g, float b, float a);
    virtual void SetColour(const Colour& colour);

    void LoadData(LuaObject& table);
    void Draw();

    Font* mFont = nullptr;
    std::string mCaption;
    // Drawn instead of the caption when not empty.
    std::u16string mText;
    Rect mTextArea;
    Colour mColour;
    TextAlign mAlign = 0;
    float mSRatio = 1;
    float mHRatio = 1;
    float mSizeW = 0;
    float mSizeH = 0;
    // All edges 0: not clipped.
    Rect mClipRect;
};

} // namespace Ravelin
