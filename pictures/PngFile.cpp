#include "PngFile.h"

#include "DrawingSurface.h"
#include "Parallel.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kBandBytes = 1 << 17;  // raw bytes per band, filter bytes included
constexpr std::size_t kWindow = 32768;       // deflate's window: the priming of a band

// The picture's colours in order of first appearance, when there are at most 256.
class SmallPalette {
public:
    static std::optional<SmallPalette> of(const DrawingSurface& picture, int width, int height)
    {
        SmallPalette p;
        std::uint32_t last = 0;
        bool haveLast = false;
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* row = picture.row(y);
            for (int x = 0; x < width; ++x) {
                if (haveLast && row[x] == last)
                    continue;
                last = row[x];
                haveLast = true;
                if (p.indexOf(last) < 0) {
                    if (p.colours.size() == 256)
                        return std::nullopt;
                    p.insert(last);
                }
            }
        }
        return p;
    }

    // The index of a colour of the picture, -1 for one it does not hold.
    int indexOf(std::uint32_t pixel) const
    {
        for (std::size_t slot = hash(pixel);; slot = (slot + 1) % kSlots) {
            if (table[slot] < 0)
                return -1;
            if (colours[static_cast<std::size_t>(table[slot])] == pixel)
                return table[slot];
        }
    }

    std::vector<std::uint32_t> colours;

private:
    static constexpr std::size_t kSlots = 1024;  // at most a quarter full

    SmallPalette() { table.fill(-1); }

    static std::size_t hash(std::uint32_t pixel) { return (pixel * 2654435761u) >> 22; }

    void insert(std::uint32_t pixel)
    {
        std::size_t slot = hash(pixel);
        while (table[slot] >= 0)
            slot = (slot + 1) % kSlots;
        table[slot] = static_cast<int>(colours.size());
        colours.push_back(pixel);
    }

    std::array<int, kSlots> table;
};

// The filtered rows that the zlib stream holds: a filter byte 0, then the samples.
class RawRows {
public:
    RawRows(const DrawingSurface& source, int columns, const SmallPalette* indexed, bool withAlpha)
        : picture(source), width(columns), palette(indexed), alpha(withAlpha)
    {
    }

    std::size_t rowBytes() const { return 1 + static_cast<std::size_t>(width) * (palette ? 1 : alpha ? 4 : 3); }

    // Rows [first, end) into out.
    void write(int first, int end, unsigned char* out) const
    {
        for (int y = first; y < end; ++y) {
            const std::uint32_t* row = picture.row(y);
            *out++ = 0;
            if (palette) {
                std::uint32_t last = 0;
                int lastIndex = -1;
                for (int x = 0; x < width; ++x) {
                    if (lastIndex < 0 || row[x] != last) {
                        last = row[x];
                        lastIndex = palette->indexOf(last);
                    }
                    *out++ = static_cast<unsigned char>(lastIndex);
                }
            } else {
                for (int x = 0; x < width; ++x) {
                    *out++ = static_cast<unsigned char>(row[x] >> 16);
                    *out++ = static_cast<unsigned char>(row[x] >> 8);
                    *out++ = static_cast<unsigned char>(row[x]);
                    if (alpha)
                        *out++ = static_cast<unsigned char>(row[x] >> 24);
                }
            }
        }
    }

private:
    const DrawingSurface& picture;
    int width;
    const SmallPalette* palette;
    bool alpha;
};

struct Band {
    std::string deflated;  // raw deflate data, ended by a sync flush (the last band: finished)
    uLong adler = 1;       // of this band's rows
    std::size_t rawBytes = 0;
};

// One band of rows [first, end), primed with the rows before it, as raw deflate data.
bool compressBand(const RawRows& rows, int first, int end, bool last, Band& band)
{
    const std::size_t rowBytes = rows.rowBytes();
    const int primingRows =
        std::min(first, static_cast<int>((kWindow + rowBytes - 1) / rowBytes));
    std::vector<unsigned char> raw(static_cast<std::size_t>(end - first + primingRows) * rowBytes);
    rows.write(first - primingRows, end, raw.data());
    const std::size_t primingBytes = static_cast<std::size_t>(primingRows) * rowBytes;
    const std::size_t dictionary = std::min(primingBytes, kWindow);
    unsigned char* const input = raw.data() + primingBytes;
    band.rawBytes = raw.size() - primingBytes;
    band.adler = adler32_z(1, input, band.rawBytes);

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = dictionary == 0 ||
              deflateSetDictionary(&z, input - dictionary, static_cast<uInt>(dictionary)) == Z_OK;
    z.next_in = input;
    z.avail_in = static_cast<uInt>(band.rawBytes);
    unsigned char chunk[65536];
    int status = Z_OK;
    while (ok) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        if (status == Z_STREAM_ERROR) {
            ok = false;
            break;
        }
        band.deflated.append(reinterpret_cast<const char*>(chunk), sizeof chunk - z.avail_out);
        if (last ? status == Z_STREAM_END : z.avail_out != 0)
            break;
    }
    deflateEnd(&z);
    return ok;
}

// libpng's errors jump back to writeChunks quietly; no exception crosses its C frames.
[[noreturn]] void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp)
{
}

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "no memory for the file's bytes");
    }
}

void noFlush(png_structp)
{
}

void putBig32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

// The chunks around the stream: signature, IHDR, PLTE when indexed, the IDATs, IEND. Only
// plain data lives across libpng's error jump; false when libpng failed (for want of memory:
// the data are valid).
bool writeChunks(int width, int height, const SmallPalette* palette, bool alpha, const std::vector<std::string>& idats,
                 std::string& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    png_color colours[256];
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        for (std::size_t i = 0; i < palette->colours.size(); ++i)
            colours[i] = {static_cast<png_byte>(palette->colours[i] >> 16),
                          static_cast<png_byte>(palette->colours[i] >> 8), static_cast<png_byte>(palette->colours[i])};
        png_set_PLTE(png, info, colours, static_cast<int>(palette->colours.size()));
    }
    png_write_info(png, info);
    for (const std::string& idat : idats)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"),
                        reinterpret_cast<png_const_bytep>(idat.data()), idat.size());
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<std::string> encodePng(const DrawingSurface& picture, int width, int height, bool withAlpha)
{
    if (width <= 0 || height <= 0 || width > picture.width() || height > picture.height())
        return std::nullopt;
    const std::optional<SmallPalette> palette =
        withAlpha ? std::nullopt : SmallPalette::of(picture, width, height);
    const RawRows rows(picture, width, palette ? &*palette : nullptr, withAlpha);
    const int rowsPerBand = static_cast<int>(std::max<std::size_t>(1, kBandBytes / rows.rowBytes()));
    const int bandCount = (height + rowsPerBand - 1) / rowsPerBand;
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    std::atomic<bool> failed{false};
    parallelEach(bandCount, [&](std::int64_t b) {
        const int first = static_cast<int>(b) * rowsPerBand;
        if (!compressBand(rows, first, std::min(height, first + rowsPerBand), b + 1 == bandCount,
                          bands[static_cast<std::size_t>(b)]))
            failed = true;
    });
    if (failed)
        throw std::bad_alloc();  // zlib could not set up a stream

    // One IDAT a band: the zlib header before the first, the checksum of all rows after the last.
    std::vector<std::string> idats(bands.size());
    uLong adler = 1;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (b == 0)
            idats[b] = std::string("\x78\x01", 2);
        idats[b] += bands[b].deflated;
        bands[b].deflated = std::string();
        adler = adler32_combine(adler, bands[b].adler, static_cast<z_off_t>(bands[b].rawBytes));
    }
    putBig32(idats.back(), static_cast<std::uint32_t>(adler));
    std::string out;
    if (!writeChunks(width, height, palette ? &*palette : nullptr, withAlpha, idats, out))
        throw std::bad_alloc();
    return out;
}
