// The view settings as users see and set them, with their defaults, their ranges and the one
// conversion to the surface. velmora-render's options, the dialogs and the exports read and
// write this value; none keeps defaults or limits of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DSurface;

// How faces hide one another: by the painter's order (each face painted over the farther ones)
// or exactly, by the depth at each pixel.
enum class HiddenSurfaces { painter, exact };

struct Rgb {
    int red, green, blue;  // 0 to 255 each
    bool operator==(const Rgb&) const = default;
};

// One shade per face (flat), or the light worked out at every pixel from normals shared at
// the grid points (smooth).
enum class Shading { flat, smooth };
// What gives a point its colour before it is lit: the surface colour, or a colour map of the
// point's own z (before the view turns it), u or v.
enum class ColorBy { surface, height, u, v };
enum class ColorMap { viridis, cividis, magma, inferno, plasma, turbo, grey };

// How the shaded picture is drawn, beyond the settings the surface has always had. With every
// member at its default the picture is exactly as it has always been.
struct Appearance {
    HiddenSurfaces hidden = HiddenSurfaces::painter;
    Shading shading = Shading::flat;
    ColorBy colorBy = ColorBy::surface;
    ColorMap colorMap = ColorMap::viridis;
    std::optional<std::pair<double, double>> colorRange;  // none: the surface's own range
    std::optional<Rgb> backColor;  // the colour of the faces' other side; none: the same
    int meshLines = 0;             // every N-th grid line along u and v drawn; 0 none
    Rgb meshColor{0, 0, 0};

    bool operator==(const Appearance&) const = default;
    // Faces in one flat shade of the surface colour, no lines: the hidden-surface mode aside,
    // the picture the system has always drawn.
    bool plain() const
    {
        return shading == Shading::flat && colorBy == ColorBy::surface && !backColor && meshLines == 0;
    }
};

// The plain appearance in the given hidden-surface mode.
inline Appearance plainAppearance(HiddenSurfaces hidden)
{
    Appearance appearance;
    appearance.hidden = hidden;
    return appearance;
}

// The words of velmora-render's options and the surface file's settings for each choice, and
// back; none for a word that names no choice.
const char* nameOf(HiddenSurfaces hidden);
const char* nameOf(Shading shading);
const char* nameOf(ColorBy colorBy);
const char* nameOf(ColorMap map);
std::optional<HiddenSurfaces> hiddenSurfacesNamed(std::string_view word);
std::optional<Shading> shadingNamed(std::string_view word);
std::optional<ColorBy> colorByNamed(std::string_view word);  // height, u or v
std::optional<ColorMap> colorMapNamed(std::string_view word);
// The appearance's settings that differ from the default, as (key, value) pairs in a fixed
// order, the keys velmora-render's option names ("shading", "smooth"): what the surface file's
// settings lines and a page's address hold.
std::vector<std::pair<std::string, std::string>> settingsOf(const Appearance& appearance);
// One such setting into appearance; the problem, said for the user, when it is none.
std::optional<std::string> applySetting(std::string_view key, std::string_view value, Appearance& appearance);
// "R,G,B", each 0 to 255, without blanks.
std::optional<Rgb> rgbFrom(std::string_view text);
// "LO,HI", two finite decimals with LO below HI, without blanks.
std::optional<std::pair<double, double>> rangeFrom(std::string_view text);

inline constexpr ColorMap allColorMaps[] = {ColorMap::viridis, ColorMap::cividis, ColorMap::magma,
                                            ColorMap::inferno, ColorMap::plasma,  ColorMap::turbo,
                                            ColorMap::grey};

// The light's position (divided by 100, in view coordinates) and the shading weights, as the
// surface holds them.
struct LightSettings {
    float x, y, z;
    int ambient, diffuse, reflexionRate, reflexionPower;
};

// A whole-number setting's range: named as velmora-render's option is, without its dashes.
struct IntRange {
    const char* name;
    long low, high;

    bool holds(long value) const { return value >= low && value <= high; }
    // "grid wants a whole number from 1 to 4096, not '5000'" for the text given; as names the
    // setting otherwise ("--grid").
    std::string problem(const std::string& given, const char* as = nullptr) const;
};

inline constexpr IntRange gridRange{"grid", 1, 4096};  // 4096 by 4096 faces need about 1 GiB
inline constexpr IntRange eyeRange{"eye", -1000000, 1000000};
inline constexpr IntRange lightRange{"light", -100, 100};
inline constexpr IntRange ambientRange{"ambient", 0, 255};
inline constexpr IntRange rateRange{"rate", 0, 255};
inline constexpr IntRange powerRange{"power", 0, 128};
inline constexpr IntRange colorRange{"color", 0, 255};
// The preview grid: from 3 to the grid, or the grid itself when that is smaller.
inline constexpr IntRange previewGridRange{"preview-grid", 3, gridRange.high};
inline constexpr IntRange meshLinesRange{"mesh-lines", 0, gridRange.high};

// A light field of the surface for the value shown, -100 to 100: (shown + 100) / 100 - 1, as
// the light dialog has always computed it from its bar position.
constexpr float lightField(int shown)
{
    return static_cast<float>((shown + 100) / 100.0 - 1.0);
}
// The value shown for a light field: trunc(field * 100 + 100) - 100.
int shownLight(float field);

struct ViewSettings {
    int grid = 32;  // cells along u and along v
    float angleX = 0.5235988f, angleY = 0.7853982f, angleZ = 0.2094395f;  // radians: pi/6, pi/4, pi/15
    int eye = 40;
    int lightX = -50, lightY = -50, lightZ = 100;  // as shown, -100 to 100
    int ambient = 25;
    int rate = 255;   // the highlight's weight
    int power = 32;   // the highlight's exponent
    Rgb surfaceColor{64, 210, 127};
    Rgb background{61, 39, 72};
    bool previewWire = true;
    std::optional<int> previewGrid;  // none: 8, or the grid when that is smaller
    Appearance appearance;

    // What surface shows, drawn with appearance.
    static ViewSettings of(const DSurface& surface, const Appearance& appearance);

    // The light as the surface holds it; the diffuse weight is 255 - ambient, so that the two
    // add up to 255.
    LightSettings light() const;
    // The preview grid that applies: the one set, or 8 at most the grid.
    int previewCells() const { return previewGrid ? *previewGrid : (grid < 8 ? grid : 8); }
    // The first value out of its range, said as for the option that sets it; none when every
    // value is in range.
    std::optional<std::string> problem() const;
    // The one conversion to the model: the grid (new arrays only when it changes), the angles
    // (every one applied, -1 radian included), the eye, the light, the colours, the preview.
    void applyTo(DSurface& surface) const;
};

// Degrees as velmora-render and the page's address give them, to the surface's radians.
float radiansOf(double degrees);
