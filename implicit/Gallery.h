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
// Every entry, by key.
std::vector<GalleryEntry> galleryEntries();
// The entry whose key or name is name, letters compared without case.
std::optional<GalleryEntry> galleryEntryNamed(std::string_view name);
