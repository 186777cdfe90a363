#include "ContactSheet.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct Loaded {
    std::string name;
    cairo_surface_t* picture;
    double scale;
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            const double v = (i + j) % 2 ? 0.36 : 0.30;
            cairo_set_source_rgb(cr, v, v, v + 0.02);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

void writeContactSheet(const fs::path& sheet, const std::string& family, const fs::path& dataDir,
                       const std::vector<std::string>& paths)
{
    std::vector<Loaded> pictures;
    for (const std::string& path : paths) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png((dataDir / path).c_str());
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(picture);
            continue;
        }
        const int w = cairo_image_surface_get_width(picture);
        // Full-screen pictures are shown at half size; the rest at game size, the small at double.
        const double scale = w >= 600 ? 0.5 : (w <= 64 ? 2.0 : 1.0);
        std::string name = path.substr(path.find_last_of('/') + 1);
        pictures.push_back({name, picture, scale});
    }
    if (pictures.empty())
        return;

    const double sheetWidth = 1400, gap = 10, label = 14;
    // Lay out like text; find the height first.
    double x = gap, y = gap + 24, rowHeight = 0;
    struct Place {
        double x, y;
    };
    std::vector<Place> places;
    for (const Loaded& p : pictures) {
        const double w = cairo_image_surface_get_width(p.picture) * p.scale;
        const double h = cairo_image_surface_get_height(p.picture) * p.scale;
        const double cell = std::max(w, 70.0);
        if (x + cell > sheetWidth - gap && x > gap) {
            x = gap;
            y += rowHeight + label + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += cell + gap;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = static_cast<int>(y + rowHeight + label + gap);

    Canvas canvas(static_cast<int>(sheetWidth), height);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.13, 0.12, 0.14);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.9, 0.85, 0.7);
    textPath(cr, "contact sheet: " + family, gap, 18, 16, true);
    cairo_fill(cr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Loaded& p = pictures[i];
        const double w = cairo_image_surface_get_width(p.picture) * p.scale;
        const double h = cairo_image_surface_get_height(p.picture) * p.scale;
        checkerboard(cr, places[i].x, places[i].y, w, h);
        cairo_save(cr);
        cairo_translate(cr, places[i].x, places[i].y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, p.picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), p.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
        cairo_new_path(cr);
        textPath(cr, p.name, places[i].x, places[i].y + h + 11, 9, false);
        cairo_fill(cr);
        cairo_surface_destroy(p.picture);
    }
    fs::create_directories(sheet.parent_path());
    canvas.save(sheet);
}
