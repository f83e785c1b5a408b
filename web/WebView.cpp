#include "WebView.h"

#include "CheckedMath.h"
#include "DSurface.h"
#include "DSurfaceImplicit.h"
#include "DSurfaceParam.h"
#include "ExpressionDiagnosis.h"
#include "FileIO.h"
#include "Gallery.h"
#include "NumberText.h"
#include "PreviewRenderer.h"
#include "SurfaceFile.h"
#include "SurfaceFiles.h"
#include "SurfaceRenderer.h"
#include "ViewCopy.h"
#include "ViewOptions.h"
#include "fonction.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// "LO,HI": two finite numbers, LO at most HI.
bool intervalOf(const std::string& text, float& low, float& high)
{
    const std::vector<std::string> parts = splitAt(text, ',');
    return parts.size() == 2 && parseWholeFloat(parts[0], &low) && parseWholeFloat(parts[1], &high) &&
           std::isfinite(low) && std::isfinite(high) && low <= high;
}

// The definition's text for a surface key of the address; none for gallery.
std::string* fieldOf(WebViewDefinition& d, const std::string& key)
{
    if (key == "x")
        return &d.x;
    if (key == "y")
        return &d.y;
    if (key == "z")
        return &d.z;
    if (key == "u")
        return &d.u;
    if (key == "v")
        return &d.v;
    if (key == "implicit")
        return &d.f;
    if (key == "box")
        return &d.box;
    if (key == "cells")
        return &d.cells;
    return nullptr;
}

bool isSurfaceKey(const std::string& key)
{
    for (const char* k : {"x", "y", "z", "u", "v", "implicit", "box", "cells", "gallery"})
        if (key == k)
            return true;
    return false;
}

}  // namespace

WebView::WebView()
{
    const DSurfaceParam defaults(ViewSettings{}.grid, ViewSettings{}.grid);
    definitionFrom(defaults, definition);
    std::vector<std::string> problems;
    std::string problem;
    adopt(surfaceOf(definition, problems), definition, choice, problem);
}

WebView::~WebView() = default;

void WebView::definitionFrom(const DSurface& s, Definition& d) const
{
    if (const auto* implicitSurface = dynamic_cast<const DSurfaceImplicit*>(&s)) {
        const ImplicitBox& b = implicitSurface->box();
        d.implicit = true;
        d.f = implicitSurface->function().printExactly();
        d.box = formatShortestFloat(b.low[0]) + "," + formatShortestFloat(b.high[0]) + "," + formatShortestFloat(b.low[1]) + "," +
                formatShortestFloat(b.high[1]) + "," + formatShortestFloat(b.low[2]) + "," + formatShortestFloat(b.high[2]);
        d.cells = formatInt(implicitSurface->cells());
        return;
    }
    d.implicit = false;
    d.x = s.exprX->printExactly();
    d.y = s.exprY->printExactly();
    d.z = s.exprZ->printExactly();
    d.u = formatShortestFloat(s.uMin) + "," + formatShortestFloat(s.uMax);
    d.v = formatShortestFloat(s.vMin) + "," + formatShortestFloat(s.vMax);
}

std::unique_ptr<DSurface> WebView::surfaceOf(const Definition& d, std::vector<std::string>& problems) const
{
    if (!d.gallery.empty()) {
        const std::optional<GalleryEntry> entry = galleryEntryNamed(d.gallery);
        if (!entry) {
            problems.push_back("gallery: " + unknownGalleryEntry(d.gallery, "the gallery"));
            return nullptr;
        }
        std::string bytes, problem;
        if (!readWholeFile(entry->path, maxSurfaceFileSize, &bytes).ok()) {
            problems.push_back("gallery: " + entry->key + " cannot be read");
            return nullptr;
        }
        std::unique_ptr<DSurface> surface = readSurface(bytes, entry->path.c_str(), &problem);
        if (!surface)
            problems.push_back(problem);
        return surface;
    }
    if (d.implicit) {
        const std::optional<std::string> f = expressionProblem(d.f, "F", ExpressionVariables::xyz);
        const std::optional<ImplicitBox> box = implicitBoxOf(d.box);
        const std::optional<long> cells = wholeNumberIn(d.cells, cellsRange);
        if (f)
            problems.push_back(*f);
        if (!box)
            problems.push_back("box wants X0,X1,Y0,Y1,Z0,Z1, six numbers with each end above its start, not '" + d.box +
                               "'");
        if (!cells)
            problems.push_back(cellsRange.problem(d.cells));
        if (f || !box || !cells)
            return nullptr;
        auto surface = std::make_unique<DSurfaceImplicit>();
        surface->setImplicit(std::make_unique<fonction>(d.f.c_str()), *box, static_cast<int>(*cells));
        return surface;
    }
    const std::size_t before = problems.size();
    for (const auto& [text, name] : {std::pair{&d.x, "x"}, std::pair{&d.y, "y"}, std::pair{&d.z, "z"}})
        if (const std::optional<std::string> problem = expressionProblem(*text, name, ExpressionVariables::uv))
            problems.push_back(*problem);
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!intervalOf(d.u, u0, u1))
        problems.push_back("u wants LO,HI, two numbers with LO at most HI, not '" + d.u + "'");
    if (!intervalOf(d.v, v0, v1))
        problems.push_back("v wants LO,HI, two numbers with LO at most HI, not '" + d.v + "'");
    if (problems.size() != before)
        return nullptr;
    auto surface = std::make_unique<DSurfaceParam>(ViewSettings{}.grid, ViewSettings{}.grid);
    surface->setDefinition(std::make_unique<fonction>(d.x.c_str()), std::make_unique<fonction>(d.y.c_str()),
                           std::make_unique<fonction>(d.z.c_str()), u0, u1, v0, v1);
    return surface;
}

bool WebView::adopt(std::unique_ptr<DSurface> surface, const Definition& d, const ViewChoice& c,
                    std::string& problem)
{
    if (!surface)
        return false;
    // The surface as made is kept, so that a new setting prepares an exact copy of it again
    // rather than the surface read back from its printed texts.
    std::unique_ptr<DSurface> prepared = surface->copyOfDefinition();
    if (std::optional<std::string> wrong = prepareView(*prepared, c)) {
        problem = *wrong;
        return false;
    }
    definition = d;
    if (!d.gallery.empty())
        definitionFrom(*surface, definition);
    choice = c;
    source = std::move(surface);
    view = std::move(prepared);
    drawn.reset();
    return true;
}

std::vector<std::string> WebView::setAddress(const AddressPairs& pairs)
{
    std::vector<std::string> problems;
    // The defaults of the kind the address names, the address's keys over them.
    bool implicitKeys = false;
    for (const auto& pair : pairs)
        implicitKeys = implicitKeys || pair.first == "implicit" || pair.first == "box" || pair.first == "cells";
    Definition d;
    if (implicitKeys)
        definitionFrom(DSurfaceImplicit(), d);
    else
        definitionFrom(DSurfaceParam(ViewSettings{}.grid, ViewSettings{}.grid), d);
    ViewChoice c;
    for (const auto& [key, value] : pairs) {
        if (key == "gallery") {
            d.gallery = value;
        } else if (isSurfaceKey(key)) {
            if (std::string* field = fieldOf(d, key))
                *field = value;
        } else if (isViewOption(key)) {
            if (std::optional<std::string> problem = applyViewOption(key, value, c.settings, ""))
                problems.push_back(*problem);
            else if (isAppearanceOption(key))
                c.appearanceSettings.emplace_back(key, value);
            c.gridGiven = c.gridGiven || key == "grid";
            c.anglesGiven = c.anglesGiven || key == "angles";
            c.surfaceColorGiven = c.surfaceColorGiven || key == "surface-color";
        }
    }
    std::string problem;
    if (!adopt(surfaceOf(d, problems), d, c, problem) && !problem.empty())
        problems.push_back(problem);
    return problems;
}

std::string WebView::set(const std::string& key, const std::string& value)
{
    Definition d = definition;
    ViewChoice c = choice;
    std::vector<std::string> problems;
    if (key == "gallery") {
        d = Definition{};
        d.gallery = value;
        c = ViewChoice{};  // the entry's own view
    } else if (key == "implicit" || key == "box" || key == "cells") {
        // The defaults of the kind when it has none yet; the other kind's fields are kept for a way
        // back.
        if (d.f.empty())
            definitionFrom(DSurfaceImplicit(), d);
        d.implicit = true;
        d.gallery.clear();
        *fieldOf(d, key) = value;
        c.gridGiven = false;
    } else if (key == "x" || key == "y" || key == "z" || key == "u" || key == "v") {
        if (d.x.empty())
            definitionFrom(DSurfaceParam(ViewSettings{}.grid, ViewSettings{}.grid), d);
        d.implicit = false;
        d.gallery.clear();
        *fieldOf(d, key) = value;
    } else if (isAppearanceOption(key) && value.empty()) {
        // An appearance setting cleared: the view's others kept, this one at its default.
        c.settings = currentSettings();
        c.settings.appearance = Appearance{};
        c.appearanceSettings.clear();
        for (const auto& setting : settingsOf(view->appearance))
            if (setting.first != key && !applySetting(setting.first, setting.second, c.settings.appearance))
                c.appearanceSettings.push_back(setting);
    } else if (isViewOption(key)) {
        ViewSettings settings = currentSettings();
        if (std::optional<std::string> problem = applyViewOption(key, value, settings, ""))
            return *problem;
        // The view as it is, this one setting changed: given from now on, over a file's notes.
        c.settings = settings;
        c.gridGiven = c.gridGiven || key == "grid";
        c.anglesGiven = c.anglesGiven || key == "angles";
        c.surfaceColorGiven = c.surfaceColorGiven || key == "surface-color";
        if (isAppearanceOption(key)) {
            std::erase_if(c.appearanceSettings, [&](const auto& setting) { return setting.first == key; });
            c.appearanceSettings.emplace_back(key, value);
        }
    } else {
        return "there is no setting " + key;
    }
    std::string problem;
    const bool newSurface = isSurfaceKey(key);
    std::unique_ptr<DSurface> surface = newSurface ? surfaceOf(d, problems) : source->copyOfDefinition();
    if (!problems.empty())
        return problems.front();
    adopt(std::move(surface), d, c, problem);
    return problem;
}

ViewSettings WebView::currentSettings() const
{
    ViewSettings settings = ViewSettings::of(*view, view->appearance);
    // The light as given: read back from the surface's fields it may come out a step apart.
    settings.lightX = choice.settings.lightX;
    settings.lightY = choice.settings.lightY;
    settings.lightZ = choice.settings.lightZ;
    return settings;
}

bool WebView::implicit() const
{
    return definition.implicit;
}

AddressPairs WebView::address() const
{
    AddressPairs pairs;
    if (!definition.gallery.empty()) {
        pairs.emplace_back("gallery", definition.gallery);
    } else if (definition.implicit) {
        pairs.emplace_back("implicit", definition.f);
        pairs.emplace_back("box", definition.box);
        pairs.emplace_back("cells", definition.cells);
    } else {
        for (const auto& [key, value] : {std::pair{"x", &definition.x}, std::pair{"y", &definition.y},
                                         std::pair{"z", &definition.z}, std::pair{"u", &definition.u},
                                         std::pair{"v", &definition.v}})
            pairs.emplace_back(key, *value);
    }
    ViewSettings settings = currentSettings();
    ViewSettings unset = settings;
    unset.previewGrid.reset();
    if (settings.previewGrid == unset.previewCells())
        settings.previewGrid.reset();
    for (auto& option : viewOptionsOf(settings))
        if (!(definition.implicit && (option.first == "grid" || option.first == "preview-grid")))
            pairs.push_back(std::move(option));
    return pairs;
}

std::string WebView::valueOf(const std::string& key) const
{
    Definition d = definition;
    if (const std::string* field = fieldOf(d, key))
        return *field;
    for (const auto& [k, value] : address())
        if (k == key)
            return value;
    return {};
}

std::string WebView::load(const std::string& name, const std::string& bytes)
{
    if (bytes.size() > maxSurfaceFileSize)
        return "Not a surface file: it is larger than 1 MiB: " + name;
    std::string problem;
    std::unique_ptr<DSurface> surface = readSurface(bytes, name.c_str(), &problem);
    if (!surface)
        return problem + " " + name;
    Definition d;
    definitionFrom(*surface, d);
    adopt(std::move(surface), d, ViewChoice{}, problem);
    return problem;
}

std::string WebView::fileBytes() const
{
    return view->fileBytes();
}

std::string WebView::fileExtension() const
{
    return definition.implicit ? "vli" : "vlm";
}

void WebView::press(bool left)
{
    leftDrag = left;
    pressAngles[0] = view->angleX;
    pressAngles[1] = view->angleY;
    pressAngles[2] = view->angleZ;
    pressEye = view->eyeDistance;
}

void WebView::dragBy(int dx, int dy)
{
    float angles[3] = {view->angleX, view->angleY, view->angleZ};
    int eye = view->eyeDistance;
    if (leftDrag) {
        angles[0] = static_cast<float>(pressAngles[0] + dx * pi / 180);
        angles[1] = static_cast<float>(pressAngles[1] + dy * pi / 180);
    } else {
        angles[2] = static_cast<float>(pressAngles[2] + dx * pi / 180);
        eye = static_cast<int>(std::clamp<long>(static_cast<long>(pressEye) + dy, eyeRange.low, eyeRange.high));
    }
    for (DSurface* s : {view.get(), drawn.get()}) {
        if (s == nullptr)
            continue;
        s->setViewAngles(angles[0], angles[1], angles[2]);
        s->setEyeDistance(eye);
    }
    choice.settings.angleX = angles[0];
    choice.settings.angleY = angles[1];
    choice.settings.angleZ = angles[2];
    choice.settings.eye = eye;
    choice.anglesGiven = true;
}

const std::vector<std::uint8_t>& WebView::draw(int width, int height, bool preview)
{
    if (!drawn || width != drawnWidth || height != drawnHeight) {
        drawn = copyOfView(*view, width, height);
        drawnWidth = width;
        drawnHeight = height;
    }
    DrawingSurface picture(width, height);
    drawn->mathErrorSeen = 0;
    if (preview) {
        drawn->setPreviewStyle(view->previewWire);
        drawPreview(*drawn, picture, width, height, view->appearance.hidden);
    } else {
        // The stages velmora-render's picture goes through.
        drawn->bringVerticesUpToDate();
        if (drawn->fillStages().empty())
            drawn->bringUpToDate();
        ::draw(*drawn, picture, width, height, view->appearance, 1);
    }
    mathErrorSeen = drawn->mathErrorSeen != 0;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y)
        for (const std::uint32_t pixel : std::span(picture.row(y), static_cast<std::size_t>(width))) {
            *out++ = static_cast<std::uint8_t>(pixel >> 16);
            *out++ = static_cast<std::uint8_t>(pixel >> 8);
            *out++ = static_cast<std::uint8_t>(pixel);
            *out++ = 255;
        }
    return rgba;
}
