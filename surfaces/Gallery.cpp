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

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Edits (insert, delete, replace one character) from a to b, letters without case.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool containsWords(std::string_view text, std::string_view part)
{
    if (part.empty() || part.size() > text.size())
        return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (sameWords(text.substr(i, part.size()), part))
            return true;
    return false;
}

}  // namespace

bool namedBefore(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            // Numbers by their value: the one with fewer digits (leading zeros aside) first.
            std::string_view x = a.substr(i, ei - i), y = b.substr(j, ej - j);
            while (x.size() > 1 && x[0] == '0')
                x.remove_prefix(1);
            while (y.size() > 1 && y[0] == '0')
                y.remove_prefix(1);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            i = ei;
            j = ej;
            continue;
        }
        if (lower(a[i]) != lower(b[j]))
            return lower(a[i]) < lower(b[j]);
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

std::vector<std::string> gallerySuggestions(std::string_view name)
{
    std::vector<std::string> found;
    const std::vector<GalleryEntry> entries = galleryEntries();
    for (const GalleryEntry& entry : entries)
        if (containsWords(entry.name, name) || containsWords(entry.key, name))
            found.push_back(entry.name);
    if (found.empty()) {
        // The names a few typing slips away, nearest first.
        std::vector<std::pair<std::size_t, std::string>> near;
        for (const GalleryEntry& entry : entries) {
            const std::size_t distance = std::min(editDistance(entry.name, name), editDistance(entry.key, name));
            if (distance <= std::max<std::size_t>(2, name.size() / 3))
                near.emplace_back(distance, entry.name);
        }
        std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, entryName] : near)
            found.push_back(entryName);
    }
    if (found.size() > 4)
        found.resize(4);
    return found;
}

std::string unknownGalleryEntry(std::string_view name, const char* listedBy)
{
    std::string text = "the gallery has no entry '" + std::string(name) + "'";
    const std::vector<std::string> near = gallerySuggestions(name);
    if (near.empty())
        return text + " (" + listedBy + " lists them)";
    text += " (did you mean ";
    for (std::size_t i = 0; i < near.size(); ++i)
        text += (i == 0 ? "" : ", ") + near[i];
    return text + "?)";
}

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
    std::sort(entries.begin(), entries.end(),
              [](const GalleryEntry& a, const GalleryEntry& b) { return namedBefore(a.name, b.name); });
    return entries;
}

std::optional<GalleryEntry> galleryEntryNamed(std::string_view name)
{
    for (GalleryEntry& entry : galleryEntries())
        if (sameWords(entry.key, name) || sameWords(entry.name, name))
            return std::move(entry);
    return std::nullopt;
}
