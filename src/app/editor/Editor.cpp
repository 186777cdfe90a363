/*
 * Edits a level's map in place: the keys and buttons held choose a mode for each frame, edit
 * applies them to the map, a brush or a chooser's selection, and drawEditor draws that same mode.
 * edit stores the held state and the mouse point, so the drawing shows what was acted on. Single
 * key presses go another way, through handleEditorKey, which moves the camera, zooms, saves and
 * places or deletes markers. While drawing, the read-out gathers line by line in buffer_ and is
 * put on the screen last. Edits live in the world's map until a save writes them.
 */
#include "app/editor/Editor.h"

#include "app/EventPump.h"
#include "app/HeldKeys.h"
#include "app/Resources.h"
#include "app/Translate.h"
#include "app/Window.h"
#include "audio/WeakSound.h"
#include "map/BlockImages.h"
#include "map/Map.h"
#include "world/World.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

const int paletteColumns = 16;
const float paletteCell = 48;  // a block picture at three quarters of its size
const float paletteTop = 64;   // below the preview row

// The key that sets a collision type while held, first match first.
struct TypeKey {
    sf::Keyboard::Key key;
    BlockType type;
};
const TypeKey typeKeys[] = {
    {sf::Keyboard::Numpad5, BlockType::solid},   {sf::Keyboard::Numpad8, BlockType::solid},
    {sf::Keyboard::Numpad4, BlockType::solid},   {sf::Keyboard::Numpad6, BlockType::solid},
    {sf::Keyboard::Numpad2, BlockType::solid},   {sf::Keyboard::Numpad0, BlockType::empty},
    {sf::Keyboard::Numpad7, BlockType::slopeUp}, {sf::Keyboard::Numpad9, BlockType::slopeDown},
    {sf::Keyboard::W, BlockType::exit},
};

const sf::Vector2f readOutCorner(600, 0);  // picture pixels
const float readOutMargin = 6;             // kept free at the picture's right edge

// Whole cells from the origin; −1 before it. Far points stay far without overflowing an int.
int cellOf(float coordinate, float cell)
{
    if (coordinate < 0)
        return -1;
    const float cells = std::floor(coordinate / cell);
    return cells >= 1e9f ? 1000000000 : static_cast<int>(cells);
}

}  // namespace

// With several mode keys held, the first in this order wins: palette and specials together give
// the palette. With none held the mouse works on the map.
EditorMode editorMode(const EditorHeld& held)
{
    if (held.palette)
        return EditorMode::Palette;
    if (held.enemies)
        return EditorMode::Enemies;
    if (held.powerUps)
        return EditorMode::PowerUps;
    if (held.specials)
        return EditorMode::Specials;
    return EditorMode::Map;
}

EditorHeld readEditorHeld(const sf::Window& window)
{
    using K = sf::Keyboard;
    EditorHeld held;
    const sf::Vector2f picturePoint =
        picturePointOf(sf::Vector2f(sf::Mouse::getPosition(window)), window.getSize(), scaleMode);
    // Rounded down rather than cut off, so a mouse just left of the picture, at -0.4, gives -1 and
    // not the picture's first pixel.
    held.pixel = sf::Vector2i(static_cast<int>(std::floor(picturePoint.x)), static_cast<int>(std::floor(picturePoint.y)));
    // Without the focus only the mouse position is filled in, so keys and clicks meant for another
    // window do not edit the map.
    if (!EventPump::windowFocused())
        return held;
    const HeldKeys& keys = HeldKeys::window();
    held.palette = keys.key(K::V);
    held.enemies = keys.key(K::B);
    held.powerUps = keys.key(K::N);
    held.specials = keys.key(K::M);
    held.paint = keys.button(sf::Mouse::Left);
    held.clear = keys.button(sf::Mouse::Right);
    for (const TypeKey& typeKey : typeKeys)
        if (keys.key(typeKey.key)) {
            held.type = typeKey.type;
            break;
        }
    return held;
}

int paletteIndex(sf::Vector2f mouse)
{
    if (mouse.y < paletteTop)
        return -1;
    const int column = cellOf(mouse.x, paletteCell);
    const int row = cellOf(mouse.y - paletteTop, paletteCell);
    // The row is checked before the multiplication below: cellOf can return 1000000000 for a far
    // point, and sixteen times that overflows an int.
    if (column < 0 || column >= paletteColumns || row >= blockImageCount)
        return -1;
    // The point 100, 120 lies in column 2 (100 / 48) and row 1 (56 / 48), which gives index 18.
    const int index = row * paletteColumns + column;
    return index < blockImageCount ? index : -1;
}

// Gives -1 left of or above the map and may lie past its far edges, so callers check both ends
// before they look up a block.
sf::Vector2i mouseBlock(sf::Vector2f mouse)
{
    return {cellOf(mouse.x, blockSize), cellOf(mouse.y, blockSize)};
}

void paintBlock(Map& map, sf::Vector2f mouse, const EditorHeld& held, int fgBrush, int bgBrush)
{
    const sf::Vector2i at = mouseBlock(mouse);
    if (at.x < 0 || at.x >= map.width() || at.y < 0 || at.y >= map.height())
        return;
    // The three actions can be held together and are applied in this order: clearing overrides
    // painting, and a type key has the last word on the type. Painting passes the block's own type
    // back in, so new pictures leave its collision as it was.
    Block& block = map.block(at.x, at.y);
    if (held.paint)
        map.setBlock(block, block.type, fgBrush, bgBrush);
    if (held.clear)
        map.setBlock(block, BlockType::empty, 0, 0);
    if (held.type)
        map.setBlock(block, *held.type, block.fg, block.bg);
}

// The entity's point is the bottom middle of a 30 x 30 box, edges included: a marker at 100, 200
// is hit from 85 to 115 across and from 170 to 200 down.
bool markerContains(const MapEntity& entity, sf::Vector2f point)
{
    return point.x >= entity.x - 15 && point.x <= entity.x + 15 && point.y >= entity.y - 30 && point.y <= entity.y;
}

// Removes every marker under the point, not just the topmost, and returns how many went.
int deleteMarkersAt(std::vector<MapEntity>& entities, sf::Vector2f point)
{
    const auto kept = std::remove_if(entities.begin(), entities.end(),
                                     [&](const MapEntity& entity) { return markerContains(entity, point); });
    // Counted before the erase, which makes both iterators invalid.
    const int removed = static_cast<int>(entities.end() - kept);
    entities.erase(kept, entities.end());
    return removed;
}

// The suffix goes after the whole name, so level.txt is saved as level.txt.new.txt and the level's
// own file is not overwritten.
std::string editorSaveName(const std::string& levelFileName)
{
    return levelFileName + ".new.txt";
}

// Keeps a pointer to the world, which must outlive the editor. The boundary takes the map's size
// here, once.
Editor::Editor(World& world, std::string levelFileName, bool writesFiles)
    : world(&world),
      selectedEnemy(enemyChooser.initialSelection),
      selectedPowerUp(powerUpChooser.initialSelection),
      selectedSpecial(specialChooser.initialSelection),
      saveName_(editorSaveName(levelFileName)),
      writesFiles_(writesFiles),
      text_("", loadFont(gameFontPath), 20)
{
    const Map& map = world.map();
    boundary.setSize(sf::Vector2f(static_cast<float>(map.width() * blockSize), static_cast<float>(map.height() * blockSize)));
    boundary.setFillColor(sf::Color::Transparent);
    boundary.setOutlineThickness(4);
    boundary.setOutlineColor(sf::Color(0, 0, 128, 255));
    text_.setFillColor(sf::Color::White);
    // The read-out lies over bright sky and dark earth alike.
    text_.setOutlineColor(sf::Color::Black);
    text_.setOutlineThickness(1.5f);
}

void Editor::switchOn(const sf::View& levelView)
{
    active = true;
    // The editor opens on what the level showed, so the mouse points at the same spot.
    camX = levelView.getCenter().x - levelView.getSize().x / 2;
    camY = levelView.getCenter().y - levelView.getSize().y / 2;
    // Forgets what was held when the editor was last on, so a draw before the next edit starts in
    // map mode. The clock restarts so that the first frame rate does not count the time spent
    // away.
    held_ = EditorHeld();
    frameClock_.restart();
}

void Editor::switchOff()
{
    active = false;
}

// The mouse point becomes the marker's bottom middle, the point markerContains measures from.
void Editor::place(int type, int what, sf::Vector2f mouse)
{
    world->map().entities().push_back(MapEntity{mouse.x, mouse.y, type, what});
}

void Editor::handleEditorKey(const KeyPress& key, sf::Vector2f mouse)
{
    using K = sf::Keyboard;
    switch (key.code) {
    case K::Left: camX -= blockSize; break;
    case K::Right: camX += blockSize; break;
    case K::Up: camY -= blockSize; break;
    case K::Down: camY += blockSize; break;
    // The two factors undo each other (1.25 x 0.8 = 1), so zooming in and then out returns to the
    // same scale.
    case K::Add: zoom *= 1.25f; break;
    case K::Subtract: zoom *= 0.8f; break;
    case K::Multiply: zoom = 1; break;
    case K::S: save(); break;
    case K::E: place(EnemyEntity, selectedEnemy, mouse); break;
    case K::P: place(PowerUpEntity, selectedPowerUp, mouse); break;
    case K::O: place(SpecialEntity, selectedSpecial, mouse); break;
    case K::Delete: deleteMarkersAt(world->map().entities(), mouse); break;
    case K::R:
        // There may be no player to bring back. The fall speed is cleared along with the height,
        // or the player would go on at the old speed.
        if (Player* player = world->getPlayer()) {
            player->y = 64;
            player->vy = 0;
        }
        break;
    default: break;
    }
}

// False only when the file could not be written; a playback that skips the writing counts as a
// success and sounds the same. The status text stays in the read-out until another save replaces
// it.
bool Editor::save()
{
    std::string problem;
    if (!writesFiles_) {
        // A replay shows the save; the designer's file on the disk stays as it is.
        std::cout << "Editor::save(): played back, " << saveName_ << " is not written" << std::endl;
    } else if (!world->map().write(saveName_, problem)) {
        // A lost session of edits costs more than a file not written: the designer can try again.
        std::cerr << "Editor::save(): " << saveName_ << " not written: " << problem << "; the editor keeps every edit."
                  << std::endl;
        saveStatus_ = formatted(_("NOT SAVED: %s"), saveName_);
        return false;
    }
    // Not through World::playSound: the level stands still, so its per-frame sound count would never reset.
    world->adoptSound(playSoundAt(0.0f, 0.0f, loadSoundBuffer("./sounds/menu/save1.ogg"), 1.0f));
    saveStatus_ = writesFiles_ ? formatted(_("Saved %s"), saveName_) : formatted(_("Played back: %s not written"), saveName_);
    return true;
}

void Editor::edit(const EditorHeld& held, sf::Vector2f mouse)
{
    held_ = held;
    mouse_ = mouse;
    switch (editorMode(held)) {
    case EditorMode::Palette: {
        const int index = paletteIndex(mouse);
        // Outside the palette both brushes stay as they are. Inside, the left button picks the
        // foreground and the right one the background.
        if (index < 0)
            break;
        if (held.paint)
            fgBrush = index;
        if (held.clear)
            bgBrush = index;
        break;
    }
    case EditorMode::Map:
        paintBlock(world->map(), mouse, held, fgBrush, bgBrush);
        break;
    case EditorMode::Enemies:
        pickFromChooser(enemyChoices(), selectedEnemy, held);
        break;
    case EditorMode::PowerUps:
        pickFromChooser(powerUpChoices(), selectedPowerUp, held);
        break;
    case EditorMode::Specials:
        pickFromChooser(specialChoices(), selectedSpecial, held);
        break;
    }
}

// Builds the list the first time it is asked for and keeps it in the caller's optional, so later
// frames reuse it.
const ChooserList& Editor::choices(std::optional<ChooserList>& list, const ChooserKind& kind)
{
    if (!list)
        list = makeChooserList(kind);
    return *list;
}

void Editor::pickFromChooser(const ChooserList& list, int& selection, const EditorHeld& held)
{
    // The choosers lie on the picture itself, where a point is a picture pixel; picking here
    // rather than while drawing keeps a replayed frame's choice without the drawing.
    std::vector<sf::Vector2u> sizes;
    for (const ChooserEntry& entry : list)
        sizes.push_back(entry.icon->size());
    // The sizes are in list order, so the pick is an index into the list. What is stored is the
    // entry's own value, the one that place writes into a marker.
    const int picked =
        chooserPick(chooserLayout(sizes), sf::Vector2f(static_cast<float>(held.pixel.x), static_cast<float>(held.pixel.y)),
                    held.paint);
    if (picked >= 0)
        selection = list[picked].what;
}

void Editor::drawEditor(sf::RenderTarget& target)
{
    // Restarting returns the time since the last draw: 0.02 seconds reads as 50.0. A zero time
    // shows 0.0 instead of dividing by it.
    const float seconds = frameClock_.restart().asSeconds();
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "Ostravel - FPS: " << (seconds > 0 ? 1 / seconds : 0.0f) << '\n';

    const EditorMode mode = editorMode(held_);
    const sf::FloatRect onPicture = pictureViewport(target.getSize(), scaleMode);
    if (mode == EditorMode::Map) {
        view.reset(sf::FloatRect(sf::Vector2f(camX, camY), sf::Vector2f(pictureWidth, pictureHeight)));
        // The view shrinks around its centre as the zoom grows: at 1.25 it covers 640 x 480 of the
        // world instead of 800 x 600. camX and camY are therefore its visible corner only at zoom
        // 1.
        view.zoom(1 / zoom);
        view.setViewport(onPicture);
        target.setView(view);
    } else {
        sf::View picture(sf::FloatRect(0, 0, pictureWidth, pictureHeight));
        picture.setViewport(onPicture);
        target.setView(picture);
    }
    // Set before the mode is drawn, as the palette and the map append their own lines to it.
    buffer_ = out.str();

    // The choosers lie on the picture itself, where a world point is a point of the picture.
    const sf::Vector2f chooserMouse(static_cast<float>(held_.pixel.x), static_cast<float>(held_.pixel.y));
    switch (mode) {
    case EditorMode::Palette: drawPalette(target, mouse_); break;
    case EditorMode::Enemies: drawChooser(target, enemyChoices(), selectedEnemy, chooserMouse, false); break;
    case EditorMode::PowerUps: drawChooser(target, powerUpChoices(), selectedPowerUp, chooserMouse, false); break;
    case EditorMode::Specials: drawChooser(target, specialChoices(), selectedSpecial, chooserMouse, false); break;
    case EditorMode::Map: drawMap(target, mouse_); break;
    }
    // The window shows no cursor; the hero's crosshair marks the spot E, P and O place at.
    sf::Sprite pointer = world->hero().crosshairSprite;
    // Chooser icons are laid out in picture pixels, so the pointer uses that position there, and
    // the point given to edit in the other modes.
    const bool chooser = mode != EditorMode::Map && mode != EditorMode::Palette;
    pointer.setPosition(chooser ? chooserMouse : mouse_);
    // Undoes the map view's zoom, so the crosshair keeps its size on the screen.
    const float pointerScale = mode == EditorMode::Map ? 1 / zoom : 1;
    pointer.setScale(pointerScale, pointerScale);
    target.draw(pointer);
    if (!saveStatus_.empty())
        buffer_ += saveStatus_ + '\n';
    // Last, so the text holds the lines added above and lies over the drawing.
    placeText(target);
}

void Editor::drawPalette(sf::RenderTarget& target, sf::Vector2f mouse)
{
    sf::Sprite picture;
    auto show = [&](int index, float x, float y, float scale) {
        showPicture(picture, *blockImages[index], false);
        picture.setTextureRect(sf::IntRect(0, 0, blockSize, blockSize));
        picture.setScale(scale, scale);
        picture.setPosition(x, y);
        target.draw(picture);
    };
    // The block as it will look, then each layer alone.
    show(bgBrush, 0, 0, 1);
    show(fgBrush, 0, 0, 1);
    show(fgBrush, 64, 0, 1);
    show(bgBrush, 128, 0, 1);
    // The same grid that paletteIndex reads back: index 18 is drawn at 96, 112. The two must
    // change together, or clicks would pick a neighbour.
    for (int index = 0; index < static_cast<int>(blockImages.size()); ++index)
        show(index, static_cast<float>(index % paletteColumns) * paletteCell,
             paletteTop + static_cast<float>(index / paletteColumns) * paletteCell, 0.75f);
    const int picked = paletteIndex(mouse);
    if (picked >= 0)
        drawHover(target, sf::Vector2f(static_cast<float>(picked % paletteColumns) * paletteCell,
                                       paletteTop + static_cast<float>(picked / paletteColumns) * paletteCell),
                  paletteCell);
    buffer_ += formatted(_("Palette index: %d"), picked) + '\n';
}

void Editor::drawMap(sf::RenderTarget& target, sf::Vector2f mouse)
{
    const Map& map = world->map();
    target.draw(boundary);
    map.drawBackground(target);
    map.drawForeground(target);
    map.drawTypes(target);
    drawMapEntityMarkers(target, map);
    const sf::Vector2i at = mouseBlock(mouse);
    // With the mouse off the map there is no block to look up, so neither the frame nor the tile
    // line appears.
    if (at.x >= 0 && at.x < map.width() && at.y >= 0 && at.y < map.height()) {
        drawHover(target, sf::Vector2f(static_cast<float>(at.x * blockSize), static_cast<float>(at.y * blockSize)),
                  blockSize);
        // TRANSLATORS: the level editor's read-out: the block under the mouse, and its collision type after it.
        buffer_ += formatted(_("Tile: (%d:%d) - Type: "), at.x, at.y);
        buffer_ += blockCharacter(map.block(at.x, at.y).type);
        buffer_ += '\n';
    }
}

void Editor::drawHover(sf::RenderTarget& target, sf::Vector2f corner, float size)
{
    sf::RectangleShape frame(sf::Vector2f(size, size));
    frame.setPosition(corner);
    frame.setFillColor(sf::Color::Transparent);
    frame.setOutlineColor(sf::Color(255, 255, 255, 160));
    frame.setOutlineThickness(-2);  // inside the cell, so neighbours stay clear
    target.draw(frame);
}

void Editor::placeText(sf::RenderTarget& target)
{
    // Decoded as UTF-8 explicitly, since a plain std::string would be read in the current locale
    // and garble translated text.
    text_.setString(sf::String::fromUtf8(buffer_.begin(), buffer_.end()));
    text_.setScale(1 / zoom, 1 / zoom);
    // Lines longer than the room right of the corner move left, so they stay on the screen.
    const float pixelsPerUnit = pictureWidth / target.getView().getSize().x;
    const float width = (text_.getLocalBounds().left + text_.getLocalBounds().width) / zoom * pixelsPerUnit;
    const float room = pictureWidth - readOutMargin - readOutCorner.x;
    const float shift = std::max(0.0f, width - room);
    const sf::Vector2f corner(std::trunc(readOutCorner.x - shift), std::trunc(readOutCorner.y));
    const sf::Vector2u size = target.getSize();
    // The corner goes from picture pixel to window pixel to a point of the current view, so the
    // read-out keeps its place on the screen wherever the camera is.
    text_.setPosition(viewPointOf(windowPixelOf(corner, size, scaleMode), target.getView(), size));
    target.draw(text_);
}
