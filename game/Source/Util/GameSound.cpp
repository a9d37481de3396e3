/*
 * Plays a named sound once, or nothing when there is no sound manager or no such sound, and turns
 * integers into UTF-16 text.
 */
#include "Util/GameSound.h"

#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/StringConv.h"

void PlayGameSound(const char* name)
{
    if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
        if (Ravelin::Sound* sound = sounds->Get(name))
            sound->Play(false);
}

std::u16string Digits(std::int32_t value)
{
    const std::string text = Ravelin::IntToString(value);
    return std::u16string(text.begin(), text.end());
}
