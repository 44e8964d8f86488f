/*
 * Turns the set pieces of a level into the JSON object list of its scene. The chained calls work
 * out positions from a few measures and append finished objects to one of two lists: scenery_ for
 * boards, legs, posts and markers, targets_ for cans, crates, figures and the carriers that cans
 * ride on. Build then puts both lists after the shared prefabs, with the targets nested under one
 * parent. Counters keep object names apart, and shelf_ remembers the latest shelf, so Shelf has to
 * come before the Stack calls that fill it. Uneven rows, an unknown letter or an overhanging stack
 * throw std::runtime_error.
 */
#include "LevelBuilder.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kShelfTilt = 2.0;  // degrees back, so a can leans on the shelf, not off it
// Two characters make one pitch of 0.45, so a row can shift by half a can: in " C " over "C C" the
// upper can sits at 0, between cans at -0.225 and 0.225.
constexpr double kColumn = 0.225;   // half a can's pitch along a row
// Stacked cans start with that half millimetre between them, so none begins inside another.
constexpr double kRow = 0.5005;     // a can's height and half a millimetre
// Half the 0.1 board plus half a 0.5 can makes 0.3; the rest is 2 mm of air under the bottom row.
constexpr double kOnShelf = 0.302;  // centre of a can above the centre of its shelf
// Half a 0.5 can plus 5 mm of air. It counts from the top of the board, unlike kOnShelf, because a
// carrier has its origin at its board's top face.
constexpr double kOnBoard = 0.255;  // centre of a can above the top of a carrier

double Rad(double degrees) {
    return degrees * kPi / 180.0;
}

Json Vec(double x, double y, double z) {
    return Json::array({x, y, z});
}

/// Where a point given in a shelf's own axes lies, the shelf turned by `roll` about z first
/// and then tilted back about x, as the engine applies Euler angles.
Json OnShelf(double sx, double sy, double sz, double roll, double lx, double ly) {
    // Without roll, a bottom-row can at ly 0.302 lands 0.3018 above the shelf's centre and 0.0105
    // behind it, so higher rows stand further back. Another order of the two turns would no longer
    // match the rotation the board itself is given.
    double r = Rad(roll), t = Rad(kShelfTilt);
    double x = lx * std::cos(r) - ly * std::sin(r);
    double y = lx * std::sin(r) + ly * std::cos(r);
    double yz = y * std::cos(t), z = y * std::sin(t);
    return Vec(sx + x, sy + yz, sz + z);
}

Json Renderer(const char* mesh, const std::string& color, bool wood = false) {
    Json fields = {{"mesh", mesh}};
    if (wood) fields["mainTexture"] = "floor_wood";
    fields["color"] = color;
    return {{"type", "MeshRenderer"}, {"fields", fields}};
}

// solid adds a plain BoxCollider. A caller that needs a collider with a material passes false and
// adds its own, so the box does not end up with two.
Json Box(const std::string& name, Json position, Json scale, const std::string& color, bool wood,
         bool solid) {
    Json o = {{"name", name}, {"position", std::move(position)}, {"scale", std::move(scale)}};
    o["components"] = Json::array({Renderer("cube", color, wood)});
    if (solid) o["components"].push_back({{"type", "BoxCollider"}});
    return o;
}

// Scale y is half the height here, not the whole as for Box: a post of height h standing on the
// floor has both its centre and its scale y at h / 2.
Json Cylinder(const std::string& name, Json position, Json scale, const std::string& color,
              bool solid) {
    Json o = {{"name", name}, {"position", std::move(position)}, {"scale", std::move(scale)}};
    o["components"] = Json::array({Renderer("cylinder", color)});
    if (solid) o["components"].push_back({{"type", "CylinderCollider"}});
    return o;
}

std::string Numbered(const std::string& base, int n) {
    return n == 1 ? base : base + " " + std::to_string(n);
}

// EachCan centres each row by its own length, so a row one character short would slip sideways by
// half a column. The list must hold at least one row, as the first sets the width.
void CheckRows(std::initializer_list<const char*> rows) {
    std::size_t width = std::strlen(*rows.begin());
    for (const char* r : rows)
        if (std::strlen(r) != width) throw std::runtime_error("stack rows differ in width");
}

/// Calls place(kind, row, x) for every can of a stack drawn top row first; row 0 is the bottom
/// and x is the offset from the stack's middle.
template <typename Place>
void EachCan(std::initializer_list<const char*> rowsTopFirst, Place place) {
    int rows = static_cast<int>(rowsTopFirst.size());
    int i = 0;
    for (const char* line : rowsTopFirst) {
        // The drawing runs downwards but rows count upwards: of three lines the first is row 2 and
        // the last row 0.
        int row = rows - 1 - i++;
        // For "C C" the width is 3, so characters 0 and 2 give x = -0.225 and 0.225; blanks take
        // up space but place nothing.
        double width = static_cast<double>(std::strlen(line));
        for (std::size_t c = 0; line[c]; ++c)
            if (line[c] != ' ')
                place(line[c], row, (static_cast<double>(c) - (width - 1) / 2) * kColumn);
    }
}
}  // namespace

// Makes one object from a letter of a drawing. The number comes from cans_, which all kinds share,
// crates included, so names read "Can 1", "ExtraCan 2", "Can 3". A null rotation leaves the field
// out, as for cans that ride on a carrier.
Json LevelBuilder::Target(char kind, int row, const Json& position, const Json& rotation) {
    ++cans_;
    std::string n = std::to_string(cans_);
    Json o;
    switch (kind) {
        case 'C':
            o = {{"prefab", "Can"}, {"name", "Can " + n}};
            break;
        case 'E':
        case 'B':
            o = {{"prefab", "ExplosiveCan"}, {"name", "ExplosiveCan " + n}};
            break;
        case 'X':
            o = {{"prefab", "ExtraCan"}, {"name", "ExtraCan " + n}};
            break;
        case 'D':
            // a crate that only gets in the way: it never counts and never scores
            o = {{"prefab", "Crate"}, {"name", "Crate " + n}};
            break;
        default:
            throw std::runtime_error(std::string("unknown can kind '") + kind + "'");
    }
    o["position"] = position;
    if (!rotation.is_null()) o["rotation"] = rotation;
    if (kind == 'C') {
        // Labels alternate by row, so cans stacked on each other differ. Turntable passes the
        // place in the ring as the row, which alternates them round the table instead.
        Json label = {{"mainTexture", theme_.labels[row % 2]}};
        o["components"] = Json::array({{{"type", "MeshRenderer"}, {"fields", label}}});
    } else if (kind == 'E' || kind == 'B') {
        // 'B' is a bigger blast that takes the neighbours of the neighbours too.
        Json blast = {{"explosiveForceMultiplier", kind == 'B' ? 0.55 : 0.3}};
        o["components"] = Json::array({{{"type", "TargetControl"}, {"fields", blast}}});
    }
    return o;
}

LevelBuilder& LevelBuilder::Shelf(float x, float y, float z, float width, float roll) {
    ++shelves_;
    const std::string& color =
        theme_.shelfColors[static_cast<std::size_t>(shelves_ - 1) % theme_.shelfColors.size()];
    std::string name = Numbered("Shelf", shelves_);
    Json board = {{"name", name},
                  {"position", Vec(x, y, z - 0.002)},
                  {"rotation", Vec(kShelfTilt, 0, roll)},
                  {"scale", Vec(width, 0.1, 0.45)}};
    board["components"] = Json::array(
        {Renderer("cube", color, true),
         {{"type", "BoxCollider"}, {"fields", {{"material", Json::array({0.6, 0.0})}}}}});
    scenery_.push_back(board);
    // Each leg reaches from the floor to the board's underside at its own end, so a roll gives
    // legs of two lengths. For y 1.0, width 2.6 and roll 4 the ends lie at lx -1.2 and 1.2, and
    // the legs come out about 0.87 and 1.03 high.
    for (int side : {-1, 1}) {
        double lx = side * (width / 2.0 - 0.1);
        Json under = OnShelf(x, y, z, roll, lx, -0.05);
        double top = under[1].get<double>();
        scenery_.push_back(Box(name + (side < 0 ? " LegLeft" : " LegRight"),
                               Vec(under[0].get<double>(), top / 2, z), Vec(0.12, top, 0.405),
                               theme_.legColor, false, true));
    }
    // Stack places cans from these values, so z carries the same 2 mm shift as the board. Each new
    // shelf overwrites them; earlier shelves can take no more stacks.
    shelf_ = {x, y, z - 0.002f, roll, width};
    return *this;
}

// cx is a position in the level, not on the shelf: it is turned into an offset from the shelf's
// middle, which then runs along the board's own axis.
LevelBuilder& LevelBuilder::Stack(float cx, std::initializer_list<const char*> rowsTopFirst) {
    if (shelves_ == 0) throw std::runtime_error("a stack needs a shelf");
    // Has to come first, because the overhang check below measures only the top line.
    CheckRows(rowsTopFirst);
    // A can whose middle is off the board tips over before the first throw.
    double half = (static_cast<double>(std::strlen(*rowsTopFirst.begin())) - 1) / 2 * kColumn;
    // The reach goes to the middle of the outermost character, blanks included. "C C" at cx -0.45
    // on a shelf 2.8 wide at x 0 reaches 0.45 + 0.225 = 0.675, well inside 1.4.
    if (std::fabs(cx - shelf_.x) + half > shelf_.width / 2)
        throw std::runtime_error("a stack hangs over the end of its shelf");
    EachCan(rowsTopFirst, [&](char kind, int row, double x) {
        Json at = OnShelf(shelf_.x, shelf_.y, shelf_.z, shelf_.roll, cx - shelf_.x + x,
                          kOnShelf + kRow * row);
        // The can takes the same angles as its shelf, so its base lies flat on the board.
        targets_.push_back(Target(kind, row, at, Vec(kShelfTilt, 0, shelf_.roll)));
    });
    return *this;
}

// y is the top of the board, where Shelf takes the board's centre. The width must suit the rows,
// since only Stack checks for overhang: "C C C" puts its outer cans 0.45 from the middle.
LevelBuilder& LevelBuilder::Slider(float y, float z, float x0, float x1, float seconds, float width,
                                   std::initializer_list<const char*> rowsTopFirst) {
    CheckRows(rowsTopFirst);
    std::string k = std::to_string(++platforms_);
    std::string a = "SliderMarker" + k + "A", b = "SliderMarker" + k + "B";
    // The markers are separate scene objects, not children of the carrier, so they stay in place
    // while it moves between them.
    scenery_.push_back({{"name", a}, {"position", Vec(x0, y, z)}});
    scenery_.push_back({{"name", b}, {"position", Vec(x1, y, z)}});
    Json carrier = {{"name", "platfromSlider" + k}, {"position", Vec(x0, y, z)}};
    // The carrier starts on marker A, so B is listed first as the place to go.
    Json mover = {{"targets", Json::array({{{"path", b}}, {{"path", a}}})}, {"speed", seconds}};
    carrier["components"] = Json::array({{{"type", "lineMover"}, {"fields", mover}}});
    // Centred 0.05 below the carrier's origin and 0.1 thick, so its top face is at 0, where
    // kOnBoard starts.
    Json board = Box("Board", Vec(0, -0.05, 0), Vec(width, 0.1, 0.45), theme_.shelfColors.back(),
                     true, false);
    board["components"].push_back(
        {{"type", "BoxCollider"}, {"fields", {{"material", Json::array({0.6, 0.0})}}}});
    board["components"].push_back(
        {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}});
    carrier["children"] = Json::array({board});
    EachCan(rowsTopFirst, [&](char kind, int row, double x) {
        carrier["children"].push_back(Target(kind, row, Vec(x, kOnBoard + kRow * row, 0), nullptr));
    });
    targets_.push_back(carrier);
    return *this;
}

LevelBuilder& LevelBuilder::Turntable(float x, float y, float z, float radius, float degrees,
                                      const char* ring) {
    std::string k = std::to_string(++platforms_);
    Json table = {{"name", "platfromTurntable" + k}, {"position", Vec(x, y, z)}};
    table["components"] =
        Json::array({{{"type", "simpleRotate"}, {"fields", {{"speed", degrees}}}}});
    // The disc reaches 0.225, half a can's pitch, beyond the circle on which the cans' centres
    // stand.
    double across = 2 * radius + 0.45;
    Json board = Cylinder("Board", Vec(0, -0.05, 0), Vec(across, 0.05, across),
                          theme_.shelfColors.front(), true);
    board["components"].push_back(
        {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}});
    table["children"] = Json::array({board});
    // A blank keeps its share of the circle: "C C" has three places, so its cans stand at 0 and
    // 240 degrees with a gap at 120.
    std::size_t n = std::strlen(ring);
    for (std::size_t i = 0; i < n; ++i) {
        if (ring[i] == ' ') continue;
        double a = 2 * kPi * static_cast<double>(i) / static_cast<double>(n);
        // the first can faces the ball
        Json at = Vec(radius * std::sin(a), kOnBoard, -radius * std::cos(a));
        table["children"].push_back(Target(ring[i], static_cast<int>(i), at, nullptr));
    }
    // The post ends at the underside of the board, 0.1 below y: at y 1.0 it is 0.9 high with its
    // centre at 0.45. A table at 0.2 or lower gets none.
    if (y > 0.2f) {
        double h = y - 0.1;
        scenery_.push_back(Cylinder("Turntable" + k + " Post", Vec(x, h / 2, z),
                                    Vec(0.16, h / 2, 0.16), theme_.legColor, true));
    }
    targets_.push_back(table);
    return *this;
}

// The cans stand on the floor, 0.26 being half a can and 1 cm of air. The speed is given as a
// positive number and negated, so they come towards the player.
LevelBuilder& LevelBuilder::Walkers(float z, std::initializer_list<float> xs, float speed) {
    for (float x : xs) {
        ++cans_;
        Json o = {{"prefab", "MovingCan"},
                  {"name", "MovingCan " + std::to_string(cans_)},
                  {"position", Vec(x, 0.26, z)}};
        o["components"] = Json::array(
            {{{"type", "MovingTargetControl"}, {"fields", {{"speed", Vec(0, 0, -speed)}}}}});
        targets_.push_back(o);
    }
    return *this;
}

// Takes a number from cans_ too, though its name counts figures only, so the next can's number
// skips one.
LevelBuilder& LevelBuilder::Figure(float x, float z, float speed) {
    ++cans_;
    Json o = {{"prefab", "Monster"},
              {"name", Numbered("Monster", ++figures_)},
              {"position", Vec(x, 0, z)}};
    o["components"] = Json::array(
        {{{"type", "MonsterTargetControl"}, {"fields", {{"speed", Vec(0, 0, -speed)}}}}});
    targets_.push_back(o);
    return *this;
}

LevelBuilder& LevelBuilder::Shield(float x, float bottom, float z, float width, float height) {
    scenery_.push_back(Box(Numbered("ShieldBoard", ++shields_), Vec(x, bottom + height / 2, z),
                           Vec(width, height, 0.06), theme_.decorColors[1], true, true));
    return *this;
}

LevelBuilder& LevelBuilder::Fence(float x0, float x1, float z, float height) {
    // Posts 7 cm wide with 21 cm between them: the ball is 32 cm across.
    constexpr double kPost = 0.07, kPitch = 0.28;
    std::string name = Numbered("Fence", ++fences_);
    // From -0.05 to 0.62 there is room for floor(0.60 / 0.28) + 1 = 3 posts. The small addend
    // keeps the last post when rounding leaves an exact fit just under a whole number. The span
    // must be at least one post wide.
    int posts = static_cast<int>(std::floor((x1 - x0 - kPost) / kPitch + 1e-6)) + 1;
    double first = x0 + kPost / 2;
    for (int i = 0; i < posts; ++i)
        scenery_.push_back(Box(name + " Post " + std::to_string(i + 1),
                               Vec(first + i * kPitch, height / 2.0, z), Vec(kPost, height, 0.07),
                               theme_.legColor, true, true));
    // The last post may end short of x1, here at 0.58 instead of 0.62, so the rail is measured
    // from the posts and ends flush with them.
    double last = first + (posts - 1) * kPitch;
    scenery_.push_back(Box(name + " Rail", Vec((first + last) / 2, height + 0.03, z),
                           Vec(last - first + kPost, 0.06, 0.09), theme_.decorColors[0], true,
                           true));
    return *this;
}

LevelBuilder& LevelBuilder::Cushion(float x, float z0, float z1, float height) {
    // Read before cushions_ goes up, so the first cushion takes the first colour.
    const std::string& color =
        theme_.shelfColors[static_cast<std::size_t>(cushions_) % theme_.shelfColors.size()];
    Json board = Box(Numbered("Cushion", ++cushions_), Vec(x, height / 2.0, (z0 + z1) / 2.0),
                     Vec(0.1, height, z1 - z0), color, true, false);
    // No grip and all the spring a board has: the ball keeps most of its speed along the lane
    // and comes off at a steady angle a player can learn.
    board["components"].push_back(
        {{"type", "BoxCollider"}, {"fields", {{"material", Json::array({0.0, 1.0})}}}});
    scenery_.push_back(board);
    return *this;
}

namespace {
/// The stall's surroundings: nothing here is solid, so it never changes a throw.
void AddDecor(const Theme& t, Json& out) {
    const std::string& a = t.decorColors[0];
    const std::string& b = t.decorColors[1];
    switch (t.decor) {
        case Decor::Tent:
            for (int side : {-1, 1})
                out.push_back(Cylinder(side < 0 ? "TentPoleLeft" : "TentPoleRight",
                                       Vec(side * 2.3, 2.0, 9.0), Vec(0.14, 2.0, 0.14), a, false));
            // Eleven pieces 0.5 wide, set 0.5 apart, join into one band from -2.75 to 2.75. Even
            // ones take the second colour, so both ends match.
            for (int i = 0; i < 11; ++i)
                out.push_back(Box("TentValance " + std::to_string(i + 1),
                                  Vec(-2.5 + 0.5 * i, 3.75, 9.0), Vec(0.5, 0.4, 0.05),
                                  i % 2 ? a : b, false, false));
            break;
        case Decor::Yard:
            for (int side : {-1, 1}) {
                std::string s = side < 0 ? "Left" : "Right";
                out.push_back(Box("Crate" + s, Vec(side * 2.3, 0.35, 8.5), Vec(0.7, 0.7, 0.7), a,
                                  true, false));
                // 0.95 is the lower crate's 0.7 plus half of this one's 0.5, so it rests on top.
                out.push_back(Box("CrateTop" + s, Vec(side * 2.25, 0.95, 8.5), Vec(0.5, 0.5, 0.5),
                                  b, true, false));
                out.push_back(Cylinder("Barrel" + s, Vec(side * 2.0, 0.4, 7.2), Vec(0.5, 0.4, 0.5),
                                       b, false));
            }
            break;
        case Decor::Lights:
            out.push_back(
                Box("LightWire", Vec(0, 3.45, 9.5), Vec(5.6, 0.02, 0.02), "#303030", false, false));
            // Fourteen bulbs 0.4 apart run from -2.6 to 2.6, evenly about the middle and within
            // the wire's 2.8 either side.
            for (int i = 0; i < 14; ++i) {
                Json bulb = {{"name", "Bulb " + std::to_string(i + 1)},
                             {"position", Vec(-2.6 + 0.4 * i, 3.35, 9.5)},
                             {"scale", Vec(0.14, 0.18, 0.14)}};
                bulb["components"] = Json::array({Renderer("sphere", i % 2 ? a : b)});
                out.push_back(bulb);
            }
            break;
        case Decor::Bunting:
            out.push_back(Box("BuntingLine", Vec(0, 3.6, 9.5), Vec(5.6, 0.02, 0.02), "#F5F0E6",
                              false, false));
            for (int i = 0; i < 13; ++i) {
                Json flag = Box("Flag " + std::to_string(i + 1), Vec(-2.4 + 0.4 * i, 3.45, 9.5),
                                Vec(0.22, 0.22, 0.02), i % 2 ? a : b, false, false);
                // Stands the square on its corner. Half its diagonal is about 0.156, so the upper
                // corner just meets the line at 3.6.
                flag["rotation"] = Vec(0, 0, 45);
                out.push_back(flag);
            }
            break;
    }
}
}  // namespace

// The prefab's name is the same theme.stall that Build refers to, so the two must stay equal for a
// level to find its surroundings.
Json LevelBuilder::Stall(const Theme& theme) {
    Json children = Json::array();
    AddDecor(theme, children);
    return {{"name", theme.stall}, {"children", children}};
}

// A second call replaces the first text, and an empty one leaves the hint object out of the level.
LevelBuilder& LevelBuilder::Hint(const std::string& text) {
    hint_ = text;
    return *this;
}

// Changes nothing in the builder, so it can be called again and gives the same list.
Json LevelBuilder::Build() const {
    Json objects = Json::array();
    objects.push_back({{"prefab", "SoundFxManager"}});
    objects.push_back({{"prefab", "MusicManager"}});
    Json wall = {
        {"path", "wallBack"},
        {"components",
         Json::array({{{"type", "MeshRenderer"}, {"fields", {{"color", theme_.wallTint}}}}})}};
    Json floor = {
        {"path", "floor"},
        {"components",
         Json::array({{{"type", "MeshRenderer"}, {"fields", {{"color", theme_.floorTint}}}}})}};
    objects.push_back({{"prefab", "Level"}, {"name", "Level"}, {"overrides", {wall, floor}}});
    objects.push_back({{"prefab", theme_.stall}});
    for (const Json& o : scenery_) objects.push_back(o);
    // Loose cans become direct children of Targets; those on sliders and turntables sit one level
    // deeper, under their carrier.
    objects.push_back({{"name", "Targets"}, {"children", targets_}});
    if (!hint_.empty()) {
        // White over the stall's first shelf colour, as its boards are painted.
        Json fields = {{"text", hint_}, {"top", "#FFFFFF"}, {"bottom", theme_.shelfColors[0]}};
        objects.push_back(
            {{"prefab", "LevelHint"},
             {"components", Json::array({{{"type", "LevelHint"}, {"fields", fields}}})}});
    }
    return objects;
}
