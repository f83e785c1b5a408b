#include "PictureFormat.h"


bool hasExtension(std::string_view text, std::string_view lowerSuffix)
{
    if (text.size() < lowerSuffix.size())
        return false;
    for (std::size_t i = 0; i < lowerSuffix.size(); ++i) {
        char c = text[text.size() - lowerSuffix.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerSuffix[i])
            return false;
    }
    return true;
}

std::optional<PictureFormat> pictureFormatOf(std::string_view path)
{
    if (hasExtension(path, ".bmp"))
        return PictureFormat::bitmap;
    if (hasExtension(path, ".png"))
        return PictureFormat::png;
    return std::nullopt;
}

