#pragma once
// Builds one level scene from set pieces: shelves with stacks of cans drawn as small pictures,
// sliding boards and turntables that carry cans, walkers, figures, shield boards, and the
// scenery of the level's group (colours and the tent or yard around the stall).
#include <initializer_list>
#include <string>
#include <vector>

#include "SceneText.h"

enum class Decor { Tent, Yard, Lights, Bunting };

struct Theme {
    std::string stall;      // name of the prefab of the stall's surroundings
    std::string wallTint;   // multiplies the booth picture on the back wall
    std::string floorTint;  // multiplies the floor boards
    std::vector<std::string> shelfColors;
    std::string legColor;
    std::string labels[2];  // can labels, alternating by row
    Decor decor = Decor::Tent;
    std::string decorColors[2];
};

class LevelBuilder {
public:
    explicit LevelBuilder(const Theme& theme) : theme_(theme) {}

    /// A board on two legs, tilted back 2 degrees (and `roll` degrees sideways); later stacks
    /// stand on it.
    LevelBuilder& Shelf(float x, float y, float z, float width, float roll = 0);
    /// Cans on the last shelf, rows drawn top first; each character is half a can's pitch:
    /// 'C' a can, 'E' explosive, 'B' bigger blast, 'X' extra ball, 'D' a crate in the way (it
    /// does not count), ' ' nothing. Centred at world x `cx`.
    LevelBuilder& Stack(float cx, std::initializer_list<const char*> rowsTopFirst);
    /// A board sliding between x0 and x1 at height y (its top), `seconds` per leg, with a stack
    /// drawn as for Stack centred on it.
    LevelBuilder& Slider(float y, float z, float x0, float x1, float seconds, float width,
                         std::initializer_list<const char*> rowsTopFirst);
    /// A round board turning about its centre at `degrees` per second with cans on its rim,
    /// one per character of `ring` (as for Stack, spaces leave a gap).
    LevelBuilder& Turntable(float x, float y, float z, float radius, float degrees,
                            const char* ring);
    /// Cans walking down the floor towards the ball at `speed` units per second.
    LevelBuilder& Walkers(float z, std::initializer_list<float> xs, float speed);
    /// A figure walking towards the ball.
    LevelBuilder& Figure(float x, float z, float speed);
    /// An upright board from height `bottom` to `bottom + height`, hiding what stands behind.
    LevelBuilder& Shield(float x, float bottom, float z, float width, float height);
    /// A picket fence across the lane from x0 to x1: the cans behind it show between its posts,
    /// but the gaps are narrower than the ball.
    LevelBuilder& Fence(float x0, float x1, float z, float height);
    /// A springy side board standing along the lane at x from z0 to z1: a ball thrown at it
    /// comes back across the lane, round the end of a fence.
    LevelBuilder& Cushion(float x, float z0, float z1, float height);
    /// The one-line hint of the level that brings a new idea, shown on its first play in the
    /// stall's colours until the first throw.
    LevelBuilder& Hint(const std::string& text);

    Json Build() const;
    /// The prefab of a theme's surroundings (poles and valance, crates, lights or flags).
    static Json Stall(const Theme& theme);

private:
    struct ShelfSpot {
        float x, y, z, roll, width;
    };
    Json Target(char kind, int row, const Json& position, const Json& rotation);
    const Theme& theme_;
    std::string hint_;
    Json scenery_ = Json::array();
    Json targets_ = Json::array();
    ShelfSpot shelf_{0, 0, 0, 0, 0};
    int shelves_ = 0, platforms_ = 0, shields_ = 0, figures_ = 0, cans_ = 0, fences_ = 0,
        cushions_ = 0;
};
