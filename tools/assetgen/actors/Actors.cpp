// The enemies and the credits figures: the table of kinds and their recipes. A kind's
// pictures are remade when its own file or the shared parts change, not when another kind's do.
//
// Kinds, their feet rows and the reach of their blows follow the game's tuning: the blow of
// an attack frame lands where the game puts the enemy's hit box (reach ahead, hitOffsetY up).

#include "ActorKinds.h"
#include "Figures.h"
#include "Pictures.h"

#include <stdexcept>

namespace {

// In contact-sheet order.
const std::vector<ActorArt>& actorKinds()
{
    static const std::vector<ActorArt> kinds = {badBrotherArt(), longmoanArt(), skarvelArt(), amazonGirlArt(),
                                                bitterArt(),     darkGuildArt(), creditsEnemyArt()};
    return kinds;
}

const ActorArt& kindArt(const std::string& folder)
{
    for (const ActorArt& art : actorKinds())
        if (art.folder == folder)
            return art;
    throw std::runtime_error("no actor kind " + folder);
}

}  // namespace

std::vector<std::string> actorSources(const std::vector<std::string>& folders)
{
    std::vector<std::string> sources;
    for (const std::string& folder : folders)
        sources.push_back(kindArt(folder).source);
    for (const char* shared : {"actors/ActorParts.cpp", "actors/ActorParts.h", "Rig.cpp", "Rig.h", "Pictures.h"})
        sources.push_back(shared);
    return sources;
}

void paintActor(cairo_t* cr, const std::string& kind, const std::string& frame)
{
    const ActorArt& art = kindArt(kind);
    auto found = art.frames.find(frame);
    if (found == art.frames.end())
        throw std::runtime_error("no frame " + frame + " of actor kind " + kind);
    found->second(cr);
}

void addActorRecipes(Recipes& recipes)
{
    for (const ActorArt& art : actorKinds()) {
        const std::vector<std::string> sources = actorSources({art.folder});
        for (const auto& [name, paint] : art.frames)
            addPicture(recipes, "./images/actors/" + art.folder + "/" + name + ".png", art.folder, sources, name, art.width,
                       art.height, [paint = paint, art = &art](Canvas& c) { paintFrame(c, *art, paint); });
    }
}
