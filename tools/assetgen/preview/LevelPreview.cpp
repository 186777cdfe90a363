// levelpreview LEVEL DATA_DIR OUT [BACKDROP]: a picture of a compiled level as the game
// draws it (backdrop, background blocks, the placed objects, foreground blocks), for
// reviewing levels and the art together.

#include "../Canvas.h"
#include "BlockTable.h"
#include "map/Catalogue.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Draws one level file into a single picture, 64 pixels to a block. The level is read in full
// first: its size, its blocks row by row, then its objects. After that everything is painted back
// to front on one canvas, so the order of the drawing steps decides what covers what. Pictures
// loads each image once and keeps it for the whole run, and place puts an image down by a chosen
// point in it. An image that cannot be loaded is left out and the rest is still drawn.
struct Surface {
    cairo_surface_t* s = nullptr;
    ~Surface()
    {
        if (s)
            cairo_surface_destroy(s);
    }
    int width() const { return s ? cairo_image_surface_get_width(s) : 0; }
    int height() const { return s ? cairo_image_surface_get_height(s) : 0; }
};

// Owns every surface it hands out, so callers must not destroy them or use them after it is gone.
class Pictures {
public:
    explicit Pictures(fs::path dataDir) : dir_(std::move(dataDir)) {}
    cairo_surface_t* get(const std::string& relative)
    {
        auto found = cache_.find(relative);
        if (found == cache_.end()) {
            auto surface = std::make_unique<Surface>();
            surface->s = cairo_image_surface_create_from_png((dir_ / relative).c_str());
            // On failure cairo returns a surface in an error state rather than null, so the status
            // has to be asked for. The null kept instead is cached as well, and a missing file is
            // tried only once.
            if (cairo_surface_status(surface->s) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(surface->s);
                surface->s = nullptr;
            }
            found = cache_.emplace(relative, std::move(surface)).first;
        }
        return found->second->s;
    }

private:
    fs::path dir_;
    std::map<std::string, std::unique_ptr<Surface>> cache_;
};

// Puts the picture's own point (ox, oy) at (x, y) on the canvas and scales around that point. With
// an origin of (80, 114) placed at (300, 400), the top left corner falls at (220, 286). A null
// picture draws nothing, so results of Pictures::get can be passed straight in.
void place(cairo_t* cr, cairo_surface_t* picture, double x, double y, double ox, double oy, double scale = 1.0)
{
    if (!picture)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, -ox, -oy);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: levelpreview LEVEL DATA_DIR OUT [BACKDROP]\n";
        // Wrong usage exits with 2, an unreadable level with 1.
        return 2;
    }
    std::ifstream level(argv[1]);
    int width = 0, height = 0;
    level >> width >> height;
    if (!level || width <= 0 || height <= 0) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    struct Block {
        int type, fg, bg;
    };
    std::vector<Block> blocks(width * height);
    // `type` is not drawn, but it has to be read to keep the numbers in step. Blocks come row by
    // row, which is why the index later is col + row * width.
    for (Block& b : blocks)
        level >> b.type >> b.fg >> b.bg;
    int count = 0;
    level >> count;
    struct Object {
        float x, y;
        int type, what;
    };
    // A negative count is treated as no objects.
    std::vector<Object> objects(std::max(0, count));
    for (Object& o : objects)
        level >> o.x >> o.y >> o.type >> o.what;

    Pictures pictures(argv[2]);
    const std::string backdrop = argc > 4 ? argv[4] : "images/backgrounds/dead_woods.png";
    Canvas canvas(width * 64, height * 64);
    cairo_t* cr = canvas.cr();

    // The backdrop as the game shows it: one picture height per 600 pixels of screen,
    // 1.83 picture widths per 800.
    if (cairo_surface_t* back = pictures.get(backdrop)) {
        const double bw = cairo_image_surface_get_width(back), bh = cairo_image_surface_get_height(back);
        // A tile comes out about 437 pixels wide (800 / 1.83104) and 600 high, whatever the size
        // of the image.
        const double sx = (800 / 1.83104) / bw, sy = 600 / bh;
        // The backdrop sits on the bottom of the level: at 20 blocks high it starts at 1280 - 600
        // = 680. Below 10 blocks this is negative and the top of the image is cut off.
        const double top = height * 64 - 600;
        cairo_save(cr);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(back);
        // Repeats the edge pixels outside the image, so in a tall level its top row fills
        // everything above `top`.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 1 / sx, 1 / sy);
        cairo_matrix_translate(&m, 0, -top);
        cairo_pattern_set_matrix(pattern, &m);
        // One tile after another until the width is covered: a level of 20 blocks, 1280 pixels,
        // takes three, starting at 0, about 437 and about 874.
        for (double x = 0; x < width * 64; x += bw * sx) {
            // A pattern's matrix goes from the canvas to the image, hence the inverse scale and
            // the negative offsets: the canvas point (x, top) becomes the image's (0, 0).
            cairo_matrix_init_scale(&m, 1 / sx, 1 / sy);
            cairo_matrix_translate(&m, -x, -top);
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source(cr, pattern);
            // One pixel wider than the tile, to close the seam where a tile ends between two
            // pixels; the next tile paints over it.
            cairo_rectangle(cr, x, 0, bw * sx + 1, height * 64);
            cairo_fill(cr);
        }
        cairo_pattern_destroy(pattern);
        cairo_restore(cr);
    }

    // Only a block with both numbers 0 is skipped outright. With fg 0 and bg 5, the foreground
    // pass still looks up picture 0.
    auto layer = [&](bool foreground) {
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                const Block& b = blocks[col + row * width];
                if (b.fg == 0 && b.bg == 0)
                    continue;
                const int index = foreground ? b.fg : b.bg;
                // A number outside the picture table draws nothing, rather than reading past its
                // end.
                if (index < 0 || index >= static_cast<int>(blockPictures.size()))
                    continue;
                // A picture of 64 pixels is drawn 65 wide and high, so that it overlaps its right
                // and lower neighbours by a pixel and no gap shows between them.
                place(cr, pictures.get("images/blocks/" + std::string(blockPictures[index]) + ".png"), col * 64, row * 64,
                      0, 0, 65.0 / 64);
            }
    };
    layer(false);

    // Objects standing where they will land: actors on their feet, items hanging above.
    struct Look {
        const char* picture;
        double originX, originY;  // negative: centre
        // In pixels, downwards: 4 puts a figure's origin just below its placed point, -26 lifts an
        // item above it.
        double drop;              // how far below the placed point the figure comes to rest
    };
    // Keyed by the object's `what`. Kinds without a row are passed over by the last loop, except
    // 9, which is put together there from several pictures.
    const std::map<int, Look> looks = {
        {0, {"images/actors/badbrother/laugh0.png", 80, 114, 4}},
        {1, {"images/actors/longmoan/walk2.png", 48, 114, 4}},
        {2, {"images/actors/skarvel/idle.png", 48, 125, 4}},
        {3, {"images/powerups/cigar.png", -1, -1, -26}},
        {4, {"images/powerups/ale.png", -1, -1, -26}},
        {5, {"images/powerups/fireblaster.png", -1, -1, -26}},
        {6, {"images/actors/bitter/idle.png", 128, 247, 4}},
        {7, {"images/actors/bitter/attack0.png", 128, 247, 4}},
        {8, {"images/powerups/smoker.png", -1, -1, -26}},
        {10, {"images/actors/amazongirl/idle0.png", 48, 120, 4}},
        {11, {"images/actors/darkguild/walk0.png", 128, 247, 4}},
        {15, {"images/powerups/cannon.png", -1, -1, -26}},
        {16, {"images/powerups/death_spreader.png", -1, -1, -26}},
        {17, {"images/powerups/keg.png", -1, -1, -26}},
        {18, {"images/misc/explosive_barrel.png", -1, -1, -9}},
    };
    // The signs first, standing on the middle of their bottom edge: scenery behind the rest.
    for (const Object& o : objects) {
        const CatalogueEntry* entry = placedEntry(o.type, o.what);
        if (!entry || !isPicture(entry->role))
            continue;
        // The second picture goes over the first at the same spot. The first two characters of
        // each path are cut off before the lookup, so both paths need at least that many.
        for (const char* path : {entry->icon, placedPictureLight(o.what)}) {
            cairo_surface_t* picture = pictures.get(std::string(path).substr(2));
            if (picture)
                place(cr, picture, o.x, o.y, cairo_image_surface_get_width(picture) / 2.0,
                      cairo_image_surface_get_height(picture));
        }
    }
    for (const Object& o : objects) {
        if (o.what == 9) {
            // Built from three pictures, each with its own pivot, the later ones over the earlier.
            // Placed at y 400, the body stands at 404, the head's pivot is at 350 and the gun's at
            // 357.
            const double x = o.x, y = o.y + 4;
            place(cr, pictures.get("images/actors/thevarrok/run0.png"), x, y, 20, 52);
            place(cr, pictures.get("images/actors/thevarrok/head.png"), x, y - 54, 16, 19);
            place(cr, pictures.get("images/actors/thevarrok/gun_aim_front.png"), x - 6.5, y - 47, 28, 12);
            continue;
        }
        auto found = looks.find(o.what);
        if (found == looks.end())
            continue;
        const Look& look = found->second;
        cairo_surface_t* picture = pictures.get(look.picture);
        if (!picture)
            continue;
        // Each axis is centred on its own when negative. Kind 2 placed at (300, 400) has its
        // origin (48, 125) at (300, 404), so its picture starts at (252, 279).
        const double ox = look.originX < 0 ? cairo_image_surface_get_width(picture) / 2.0 : look.originX;
        const double oy = look.originY < 0 ? cairo_image_surface_get_height(picture) / 2.0 : look.originY;
        if (o.what == 7) {
            // The golden one: the same pictures multiplied by yellow.
            cairo_save(cr);
            cairo_push_group(cr);
            place(cr, picture, o.x, o.y + look.drop, ox, oy);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        place(cr, picture, o.x, o.y + look.drop, ox, oy);
    }
    // Comes after the objects, so that foreground blocks cover them.
    layer(true);
    canvas.save(argv[3]);
    return 0;
}
