// The gallery: surface files of both kinds (gallery/*.vlm, *.vli), each with its classical
// name, a one-line description and the view that shows it well as notes (SurfaceFileLines.h).
// Installed with the program; found beside it (../share/velmora/gallery from its folder) or
// else in the source tree it was built from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GalleryEntry {
    std::string key;   // the file's name without its extension: "boy-surface"
    std::string name;  // "Boy's surface"
    std::string description;
    std::string path;
    bool implicit = false;
};

std::string galleryDirectory();
// Every entry, by name as shown: letters without case, numbers by their value (Bretzel 2
// before Bretzel 5, Cube with holes after Catalan).
std::vector<GalleryEntry> galleryEntries();
// That order: whether name a comes before name b.
bool namedBefore(std::string_view a, std::string_view b);
// The names of the entries nearest to a name that names none: those holding it (without case),
// else those a few typing slips away; at most four, none when nothing is near.
std::vector<std::string> gallerySuggestions(std::string_view name);
// "the gallery has no entry 'klein' (did you mean Klein bottle, Klein bottle (figure eight)?)",
// or with "(--list-gallery lists them)" (listedBy) when nothing is near.
std::string unknownGalleryEntry(std::string_view name, const char* listedBy);
// The entry whose key or name is name, letters compared without case.
std::optional<GalleryEntry> galleryEntryNamed(std::string_view name);
