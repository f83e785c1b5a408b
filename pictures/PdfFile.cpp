#include "PdfFile.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <new>

namespace {

// The document in memory; no exception may cross cairo's C frames, so memory running short is
// told as a write error and thrown once cairo has returned.
struct Document {
    std::string bytes;
    bool memoryShort = false;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    Document& document = *static_cast<Document*>(closure);
    try {
        document.bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        document.memoryShort = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, ColorRef colour)
{
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0, (colour >> 16 & 0xFF) / 255.0);
}

struct SurfaceGone {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextGone {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

void throwIfFailed(cairo_status_t status)
{
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::bad_alloc();  // writing into memory fails only for want of it
}

}  // namespace

std::string encodePdf(const VectorDrawing& drawing, const std::string& title)
{
    Document document;
    const std::unique_ptr<cairo_surface_t, SurfaceGone> page(
        cairo_pdf_surface_create_for_stream(appendBytes, &document, drawing.width, drawing.height));
    throwIfFailed(cairo_surface_status(page.get()));
    cairo_pdf_surface_set_metadata(page.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(page.get(), CAIRO_PDF_METADATA_CREATOR, "Velmora");
    {
        const std::unique_ptr<cairo_t, ContextGone> cr(cairo_create(page.get()));
        cairo_t* const c = cr.get();
        setColour(c, drawing.background);
        cairo_rectangle(c, 0, 0, drawing.width, drawing.height);
        cairo_fill(c);
        cairo_translate(c, drawingShiftX, drawingShiftY);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        for (const VectorDrawing::Shape& shape : drawing.shapes) {
            const Point* const corner = drawing.points.data() + shape.first;
            if (shape.lineWidth > 0) {
                // Through the pixel centres the line rule paints.
                cairo_move_to(c, corner[0].x + 0.5, corner[0].y + 0.5);
                cairo_line_to(c, corner[1].x + 0.5, corner[1].y + 0.5);
                cairo_set_line_width(c, shape.lineWidth);
                setColour(c, shape.color);
                cairo_stroke(c);
                continue;
            }
            const double step = 1.0 / shape.unit;
            cairo_move_to(c, corner[0].x * step, corner[0].y * step);
            for (std::uint32_t i = 1; i < shape.count; ++i)
                cairo_line_to(c, corner[i].x * step, corner[i].y * step);
            cairo_close_path(c);
            if (!shape.joinsNext) {
                setColour(c, shape.color);
                cairo_fill(c);
            }
        }
        throwIfFailed(cairo_status(c));
    }
    cairo_surface_finish(page.get());
    throwIfFailed(cairo_surface_status(page.get()));
    return std::move(document.bytes);
}
