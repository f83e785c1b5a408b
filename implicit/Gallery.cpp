#include "Gallery.h"

#include "FileIO.h"
#include "ImplicitFile.h"
#include "SurfaceFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

bool sameWords(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
               return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
           });
}

// The entry the file at path holds; none when it is no surface file.
std::optional<GalleryEntry> entryOf(const std::filesystem::path& path)
{
    std::string bytes;
    if (!readWholeFile(path.string().c_str(), maxSurfaceFileSize, &bytes).ok())
        return std::nullopt;
    GalleryEntry entry{path.stem().string(), "", "", path.string(), looksImplicit(bytes)};
    std::string problem;
    FileNotes notes;
    if (entry.implicit) {
        ImplicitDefinition definition;
        if (!decodeImplicitFile(bytes, &definition, &problem))
            return std::nullopt;
        notes = definition.notes;
    } else {
        SurfaceDefinition definition;
        if (!decodeSurfaceFile(bytes, &definition, &problem))
            return std::nullopt;
        notes = definition.notes;
    }
    entry.name = notes.name.empty() ? entry.key : notes.name;
    entry.description = notes.description;
    return entry;
}

}  // namespace

std::string galleryDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = program.parent_path() / ".." / "share" / "velmora" / "gallery";
        if (std::filesystem::is_directory(installed, error))
            return std::filesystem::weakly_canonical(installed, error).string();
    }
    return VELMORA_GALLERY_SOURCE_DIR;
}

std::vector<GalleryEntry> galleryEntries()
{
    std::vector<GalleryEntry> entries;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(galleryDirectory(), error)) {
        const std::string extension = file.path().extension().string();
        if (extension != ".vlm" && extension != ".vli")
            continue;
        if (std::optional<GalleryEntry> entry = entryOf(file.path()))
            entries.push_back(std::move(*entry));
    }
    std::sort(entries.begin(), entries.end(), [](const GalleryEntry& a, const GalleryEntry& b) { return a.key < b.key; });
    return entries;
}

std::optional<GalleryEntry> galleryEntryNamed(std::string_view name)
{
    for (GalleryEntry& entry : galleryEntries())
        if (sameWords(entry.key, name) || sameWords(entry.name, name))
            return std::move(entry);
    return std::nullopt;
}
