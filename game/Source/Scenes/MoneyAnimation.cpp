#include "Scenes/MoneyAnimation.h"

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Main/TextConvert.h"

MoneyAnimation::~MoneyAnimation()
{
    DeleteMoneyLabels();
}

void MoneyAnimation::Load()
{
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
}

void MoneyAnimation::Add(const std::string& text, Ravelin::Real delay, const Ravelin::Vector2& position,
                         Ravelin::Real r, Ravelin::Real g, Ravelin::Real b, Ravelin::Real a)
{
    Label label;
    label.text = text;
    label.time = -delay;
    label.position = position;
    label.colour = Ravelin::Colour(r, g, b, a);
    mLabels.push_back(label);
}

bool MoneyAnimation::Update(Ravelin::Real eltime)
{
    for (auto it = mLabels.begin(); it != mLabels.end();) {
        it->time += eltime;
        if (it->time >= kLifeTime)
            it = mLabels.erase(it);
        else
            ++it;
    }
    return true;
}

void MoneyAnimation::Draw()
{
    if (mFont == nullptr)
        return;
    for (const Label& label : mLabels) {
        if (label.time < 0)
            continue;
        const Ravelin::Real k = label.time / kLifeTime;
        Ravelin::Colour colour = label.colour;
        colour.a *= 1 - k;
        mFont->DrawString(Ravelin::Vector2(label.position.x, label.position.y - kRise * k),
                          ConvertAnsiToWide(label.text), 1.0f, colour);
    }
}
