/*
 * Moves an enemy to the teleporter place nearest the player, searching a list that the first call
 * with a running level fills from the map's records.
 */
#include "enemies/TeleportationAbility.h"

#include "app/Globals.h"
#include "map/MapCatalogue.h"
#include "world/World.h"

#include <limits>

namespace {

constexpr int bossTeleporterLocation = 12;

}  // namespace

void TeleportationAbility::collectLocations()
{
    if (locationsCollected || !currentWorld)
        return;
    // Set even when the map turns out to hold no such place, so it is not searched again; without
    // a world the flag stays false and a later call retries.
    locationsCollected = true;
    teleportLocations.clear();
    for (const MapEntity& record : currentWorld->map().entities())
        if (record.type == SpecialEntity && record.what == bossTeleporterLocation)
            teleportLocations.emplace_back(record.x, record.y);
}

void TeleportationAbility::teleportNearPlayer()
{
    collectLocations();
    const Player* player = currentWorld ? currentWorld->getPlayer() : nullptr;
    if (teleportLocations.empty() || !player)
        return;
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < teleportLocations.size(); ++i) {
        const float dx = teleportLocations[i].x - player->x;
        const float dy = teleportLocations[i].y - player->y;
        // Squared distances rank the places as true distances would, without a root: offsets 3 and
        // 4 give 25.
        const float distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    x = teleportLocations[nearest].x;
    y = teleportLocations[nearest].y;
}
