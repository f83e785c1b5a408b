// PNG files read back by libpng, for comparing pixels.
#pragma once

#include <cstdint>
#include <png.h>
#include <string>
#include <vector>

struct Decoded {
    int width = 0, height = 0;
    int colorType = -1;
    std::vector<std::uint8_t> rgb;
};

// libpng reads the file back as 8-bit samples of format (PNG_FORMAT_RGB, PNG_FORMAT_RGBA),
// whatever it holds; its alpha as written.
inline Decoded decodeAs(const std::string& file, png_uint_32 format)
{
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return d;
    image.format = format;
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return Decoded{};
    }
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    d.colorType = static_cast<std::uint8_t>(file[25]);  // IHDR's colour type
    return d;
}

inline Decoded decode(const std::string& file)
{
    return decodeAs(file, PNG_FORMAT_RGB);
}

inline Decoded decodeRgba(const std::string& file)
{
    return decodeAs(file, PNG_FORMAT_RGBA);
}
