// The hero of a level's best run, frame by frame, as he was drawn: enough to draw him again
// translucent beside the live hero without playing the run alongside. Taken while the record is
// checked, so it costs nothing while the level runs.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

class Player;

class GhostTrack {
public:
    // Frames over which the ghost fades where its run finished.
    static constexpr std::uint32_t fadeFrames = 60;

    // The hero after one more frame of the run.
    void add(const Player& hero);
    std::uint32_t frames() const { return static_cast<std::uint32_t>(poses_.size()); }
    bool empty() const { return poses_.empty(); }

    // How opaque the ghost is after `frame` frames of the live run, 0 once it has faded.
    std::uint8_t alphaAt(std::uint32_t frame) const;
    // Draws the ghost as it was after `frame` frames (its last pose, fading, after its end).
    void draw(sf::RenderTarget& target, std::uint32_t frame) const;

    // Bytes held, for the memory it costs.
    std::size_t bytes() const { return poses_.capacity() * sizeof(Pose); }

private:
    struct Part {
        const sf::Texture* texture = nullptr;
        sf::IntRect rect;
        sf::Vector2f position, origin, scale;
        float rotation = 0;
    };
    struct Pose {
        Part parts[3];
        std::uint8_t count = 0;  // none while he is not drawn (blinking, hidden, dead)
    };

    std::vector<Pose> poses_;
};
