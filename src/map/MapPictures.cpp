/*
 * Goes through the map's records, keeps those whose catalogue entry exists, has a picture role and
 * meets the view, and draws each one twice, the light on top of the tinted picture.
 */
#include "map/MapPictures.h"

#include "app/PictureCoverage.h"
#include "app/Resources.h"
#include "map/Catalogue.h"

#include <SFML/Graphics/Sprite.hpp>

void drawPlacedPictures(sf::RenderTarget& target, const Map& map)
{
    const sf::FloatRect view = viewRectangle(target.getView());
    for (const MapEntity& record : map.entities()) {
        const CatalogueEntry* entry = placedEntry(record.type, record.what);
        if (!entry || !isPicture(entry->role))
            continue;
        const Picture& picture = loadImage(entry->icon);
        const sf::Vector2f size(picture.size());
        // The record's point is the middle of the picture's bottom edge: a 64 by 32 picture at
        // (100, 200) spans x 68 to 132 and y 168 to 200.
        const sf::FloatRect area(record.x - size.x / 2, record.y - size.y, size.x, size.y);
        if (!area.intersects(view))
            continue;
        sf::Sprite sprite;
        showPicture(sprite, picture);
        sprite.setPosition(area.left, area.top);
        sprite.setColor(map.backgroundColor());
        drawShown(target, sprite);
        showPicture(sprite, loadImage(placedPictureLight(record.what)));
        sprite.setColor(sf::Color::White);
        drawShown(target, sprite);
    }
}
