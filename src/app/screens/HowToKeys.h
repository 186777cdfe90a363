// The rows of the how-to screen, drawn over its picture: the keys as the player has bound them,
// and what each does.
#pragma once

#include "app/Bindings.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <string>
#include <vector>

struct HowToRow {
    std::vector<std::string> keys;  // as written on their caps
    std::string action;
};

// Every key the player needs in a level, the bound ones from `bindings`.
std::vector<HowToRow> howToRows(const Bindings& bindings);

// What a key's cap says: "A", "SPACE", an arrow, "LEFT BUTTON".
std::string keycapLabel(Binding binding);

class HowToKeys : public sf::Drawable {
public:
    explicit HowToKeys(const Bindings& bindings);

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    sf::VertexArray caps_{sf::Triangles};  // the caps' rims and faces
    std::vector<sf::Text> texts_;          // the caps' labels, then the actions
};
