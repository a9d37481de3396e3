#pragma once
// Conversions between the system code page (UTF-8 here) and the engine's UTF-16 texts.
// Invalid input becomes U+FFFD; neither throws.
#include <string>
#include <string_view>

std::u16string ConvertAnsiToWide(std::string_view text);
std::string ConvertWideToAnsi(std::u16string_view text);
