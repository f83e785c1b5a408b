// The view a web page shows: a surface and its settings as the page's address holds them, with
// velmora-render's option names (x=u*cos(v)&u=0,12&grid=64&angles=30,45,12&hidden=exact), the
// mouse turning it as the window's does, and its pictures drawn exactly as velmora-render draws
// them for the same settings and size.
#pragma once

#include "DrawingSurface.h"
#include "ViewChoice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DSurface;

using AddressPairs = std::vector<std::pair<std::string, std::string>>;

// What the address says the surface is.
struct WebViewDefinition {
    std::string gallery;        // the entry, while its definition is unchanged
    std::string x, y, z, u, v;  // parametric
    std::string f, box, cells;  // implicit
    bool implicit = false;
};

class WebView {
public:
    // The default surface and settings.
    WebView();
    ~WebView();

    // The address's surface and settings, replacing the view's: x, y, z (formulas in u and v),
    // u and v ("LO,HI"); or implicit (F in x, y, z), box and cells; or gallery (an entry's name);
    // and every view option. Keys it does not know are the page's (size, embed) and left alone.
    // The problems, one line each ("x: character 1: ..."); the view keeps what is sound.
    std::vector<std::string> setAddress(const AddressPairs& pairs);
    // One key of the address set (the others as they are); the problem, empty when none.
    std::string set(const std::string& key, const std::string& value);
    // The address of the view: the surface, then the settings that differ from the defaults.
    AddressPairs address() const;
    // What the address holds for key now (the formula, the interval, the setting), empty when
    // it holds nothing.
    std::string valueOf(const std::string& key) const;
    bool implicit() const;

    // A surface file's text (.vlm or .vli, told by name and else by content); the problem, with
    // the file's name and the line at fault, empty when it loaded.
    std::string load(const std::string& name, const std::string& bytes);
    // The surface as its file (what File > Save Surface writes), and that file's extension.
    std::string fileBytes() const;
    std::string fileExtension() const;

    // The mouse, as the window takes it: the left button turns the X and Y angles a degree a
    // pixel, the right one the Z angle and the eye.
    void press(bool left);
    void dragBy(int dx, int dy);

    // The width by height picture as RGBA bytes, top row first: the full one, or the preview.
    const std::vector<std::uint8_t>& draw(int width, int height, bool preview);
    // Some point failed to evaluate in the last picture.
    bool mathErrors() const { return mathErrorSeen; }

private:
    using Definition = WebViewDefinition;
    // The surface the definition makes, or the problems.
    std::unique_ptr<DSurface> surfaceOf(const Definition& d, std::vector<std::string>& problems) const;
    // Made ready with choice; false (and the problem) when the two do not go together.
    bool adopt(std::unique_ptr<DSurface> surface, const Definition& d, const ViewChoice& c, std::string& problem);
    // The fields of s's kind in d (the other kind's left as they are).
    void definitionFrom(const DSurface& s, Definition& d) const;
    // The view's settings as the address writes them.
    ViewSettings currentSettings() const;

    Definition definition;
    ViewChoice choice;
    std::unique_ptr<DSurface> source;  // the surface as made from its definition or file
    std::unique_ptr<DSurface> view;    // an exact copy of it, prepared: the settings applied
    std::unique_ptr<DSurface> drawn;  // the copy pictures are drawn from, at drawnWidth x drawnHeight
    int drawnWidth = 0, drawnHeight = 0;
    float pressAngles[3] = {0, 0, 0};
    int pressEye = 0;
    bool leftDrag = true;
    bool mathErrorSeen = false;
    std::vector<std::uint8_t> rgba;
};
