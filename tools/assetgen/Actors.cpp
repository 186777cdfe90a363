// The enemies and the credits figures. Every kind has one canvas size and one feet point for
// all its frames, so nothing jitters when the animation changes picture.

#include "Pictures.h"
#include "Rig.h"

#include <cmath>

namespace {

const std::vector<std::string> sources = {"Actors.cpp", "Rig.cpp", "Rig.h", "Pictures.h"};

struct Kind {
    const char* folder;
    int width, height;
    int feetRow;  // the row the soles rest on; the feet are centred horizontally
    double scale;
    Colour body;
};

Look look(Colour c, double rim = 1.1)
{
    Look l;
    l.fill = c;
    l.rim = rim;
    return l;
}

void drawStandIn(Canvas& canvas, const Kind& kind, const Pose& pose, double bodyHeight)
{
    Proportions p;
    const double s = bodyHeight / 50.0;
    p.thigh *= s;
    p.shin *= s;
    p.torso *= s;
    p.upperArm *= s;
    p.forearm *= s;
    FigureFrame frame(canvas, kind.width / 2.0, kind.feetRow + 1);
    cairo_t* cr = frame.cr();
    const Skeleton sk = solve(p, pose);
    for (int i = 0; i < 2; ++i) {
        const Look l = look(darker(kind.body, i == 0 ? 0.3 : 0));
        limb(cr, sk.hipJoint[i], sk.knee[i], 3.5 * s, 3 * s, l);
        limb(cr, sk.knee[i], sk.ankle[i], 3 * s, 2.5 * s, l);
    }
    limb(cr, sk.hip, sk.neckBase, 5 * s, 6 * s, look(kind.body));
    inked(cr, [&] { pathEllipse(cr, sk.head + Pt{0, -5 * s}, 5 * s, 6 * s); }, look(kind.body));
    for (int i = 0; i < 2; ++i)
        limb(cr, sk.shoulder[i], sk.hand[i], 2.5 * s, 2 * s, look(darker(kind.body, i == 0 ? 0.3 : 0)));
}

}  // namespace

void addActorRecipes(Recipes& recipes)
{
    struct Frame {
        const char* name;
        Pose pose;
    };
    const Kind kinds[] = {
        {"amazongirl", 96, 128, 120, 1, rgb(200, 140, 110)},
        {"badbrother", 160, 128, 114, 1, rgb(120, 140, 90)},
        {"bitter", 256, 256, 247, 1, rgb(170, 170, 180)},
        {"darkguild", 256, 256, 247, 1, rgb(70, 40, 90)},
        {"longmoan", 96, 128, 114, 1, rgb(140, 150, 120)},
        {"skarvel", 96, 128, 125, 1, rgb(200, 200, 180)},
    };
    const std::vector<std::pair<const char*, std::vector<const char*>>> frames = {
        {"amazongirl", {"attack0", "attack1", "attack2", "idle0", "idle1", "jump", "run0", "run1", "run2", "run3"}},
        {"badbrother", {"hammer0", "hammer1", "hammer2", "laugh0", "laugh1", "walk0", "walk1", "walk2", "walk3"}},
        {"bitter", {"attack0", "attack1", "attack2", "defend", "fall0", "fall1", "idle", "walk0", "walk1", "walk2", "walk3"}},
        {"darkguild", {"attack0", "attack1", "attack2", "falling0", "falling1", "magic", "walk0", "walk1", "walk2", "walk3"}},
        {"longmoan", {"attack0", "attack1", "attack2", "jump", "walk0", "walk1", "walk2", "walk3"}},
        {"skarvel", {"hit0", "hit1", "hit2", "idle", "jump", "run0", "run1", "run2", "run3"}},
    };
    const double heights[] = {50, 84, 65, 87, 50, 50};
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const Kind kind = kinds[k];
        const double h = heights[k];
        int index = 0;
        for (const char* name : frames[k].second) {
            Pose pose;
            pose.legs[0].thigh = -15 + 10 * (index % 3);
            pose.legs[1].thigh = 15 - 10 * (index % 3);
            pose.arms[1].upper = 30 + 20 * index;
            const std::string path = std::string("./images/actors/") + kind.folder + "/" + name + ".png";
            addPicture(recipes, path, kind.folder, sources, name, kind.width, kind.height,
                       [kind, pose, h](Canvas& c) { drawStandIn(c, kind, pose, h); });
            ++index;
        }
    }
    const Kind credits{"credits", 64, 72, 71, 1, rgb(200, 170, 140)};
    for (const char* who : {"fasko", "pendric", "zelmar"})
        addPicture(recipes, std::string("./images/actors/credits/") + who + ".png", "credits", sources, who, 64, 72,
                   [credits](Canvas& c) { drawStandIn(c, credits, Pose{}, 55); });
}
