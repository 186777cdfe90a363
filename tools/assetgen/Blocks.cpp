// Block pictures, 64 x 64. Stand-ins until the tile sets are drawn.

#include "Pictures.h"

#include <cmath>

namespace {

const std::vector<std::string> sources = {"Blocks.cpp", "Pictures.h"};

void standIn(Canvas& canvas, const std::string& name)
{
    cairo_t* cr = canvas.cr();
    unsigned h = 0;
    for (char c : name)
        h = h * 31 + static_cast<unsigned char>(c);
    setColour(cr, rgb(60 + h % 80, 50 + (h / 80) % 60, 40 + (h / 4800) % 50));
    if (name.find("flat_dirt_7") != std::string::npos || name.find("7+") != std::string::npos)
        pathPolygon(cr, {{64, 0}, {64, 64}, {0, 64}});
    else if (name.find("flat_dirt_9") != std::string::npos || name.find("9+") != std::string::npos)
        pathPolygon(cr, {{0, 0}, {64, 64}, {0, 64}});
    else
        cairo_rectangle(cr, 0, 0, 64, 64);
    cairo_fill(cr);
}

}  // namespace

void addBlockRecipes(Recipes& recipes)
{
    const char* names[] = {
        "0_workaround", "5_dirt_debris1_fg", "bg/7+_dirt", "bg/7_dirt", "bg/8+_dirt", "bg/9+_dirt", "bg/9_dirt",
        "bg/dark_dirt_1", "bg/dark_dirt_2", "bg/dark_dirt_3", "bg/dark_dirt_4", "bg/dark_dirt_5", "bg/dark_dirt_6",
        "bg/dark_dirt_7", "bg/dark_dirt_8", "bg/dark_dirt_9", "bg/dark_dirt_concave_1", "bg/dark_dirt_concave_3",
        "bg/dark_dirt_concave_7", "bg/dark_dirt_concave_9", "bg/dark_dirt_convex_1", "bg/dark_dirt_convex_3",
        "bg/dark_dirt_convex_7", "bg/dark_dirt_convex_9", "bg/dark_dirt_hole_a", "bg/dark_dirt_hole_b",
        "bg/dark_dirt_hole_c", "bg/dark_dirt_hole_d", "bg/lighted_torch", "bg/torch", "castle/barrel",
        "castle/concrete_bg", "castle/concrete_center_a", "castle/concrete_center_b", "castle/concrete_center_c",
        "castle/concrete_center_d", "castle/concrete_gate_left_2", "castle/concrete_gate_left_5",
        "castle/concrete_gate_left_7", "castle/concrete_gate_left_8", "castle/concrete_gate_right_2",
        "castle/concrete_gate_right_5", "castle/concrete_gate_right_8", "castle/concrete_gate_right_9",
        "castle/concrete_left_a", "castle/concrete_left_b", "castle/concrete_right_a", "castle/concrete_right_b",
        "castle/concrete_window_front_down", "castle/concrete_window_front_up", "castle/concrete_window_left_down",
        "castle/concrete_window_left_up", "castle/concrete_window_right_down", "castle/concrete_window_right_up",
        "castle/roof_a", "castle/wood_box_1x1", "castle/wood_boxes_1x1_7", "cave/chain_b", "fg/5_dirt", "fg/7+_dirt",
        "fg/7_dirt", "fg/8+_dirt", "fg/8_dirt", "fg/9+_dirt", "fg/9_dirt", "fg/ceiling_roots_1", "fg/ceiling_roots_2",
        "fg/ceiling_roots_3", "new_dirt/dirt_cliff_left_down", "new_dirt/dirt_cliff_left_up",
        "new_dirt/dirt_cliff_right_down", "new_dirt/dirt_cliff_right_up", "new_dirt/flat_dirt_1_a",
        "new_dirt/flat_dirt_1_b", "new_dirt/flat_dirt_3_a", "new_dirt/flat_dirt_3_b", "new_dirt/flat_dirt_7_a",
        "new_dirt/flat_dirt_7_b", "new_dirt/flat_dirt_9_a", "new_dirt/flat_dirt_9_b", "new_dirt/hard_dirt_2_a",
        "new_dirt/hard_dirt_2_b", "new_dirt/hard_dirt_2_c", "new_dirt/hard_dirt_2_d", "new_dirt/hard_dirt_2_e",
        "new_dirt/hard_dirt_2_f", "new_dirt/hard_dirt_7", "new_dirt/hard_dirt_8", "new_dirt/hard_dirt_9",
        "new_dirt/vertical_dirt_1_a", "new_dirt/vertical_dirt_3_a", "new_dirt/vertical_dirt_3_b-24",
        "new_dirt/vertical_dirt_3_b", "new_dirt/vertical_dirt_7_a", "new_dirt/vertical_dirt_7_b",
        "new_dirt/vertical_dirt_9_a", "new_dirt/vertical_dirt_9_b", "woods_misc/campfire", "woods_misc/grassdeath_1_a",
        "woods_misc/grassdeath_1_b", "woods_misc/grassdeath_2", "woods_misc/grassdeath_3", "woods_misc/grassdeath_4",
        "woods_misc/tent1", "woods_misc/tent_2_a", "woods_misc/tent_2_b",
    };
    for (const char* name : names) {
        const std::string n = name;
        addPicture(recipes, "./images/blocks/" + n + ".png", "blocks", sources, n, 64, 64,
                   [n](Canvas& c) { standIn(c, n); });
    }
}
