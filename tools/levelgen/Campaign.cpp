// The campaign from level 11 on. Levels come in groups of ten (the last group six), each with
// its own stall; inside a group a new idea arrives, gets an easier level to settle in, and then
// comes back mixed with the ones before it. Stacks are drawn top row first, one character per
// half can: "C" can, "E" explosive, "B" big blast, "X" extra ball, "D" a crate in the way.
#include "Campaign.h"

#include <stdexcept>
#include <string>

#include "LevelBuilder.h"

namespace {
const Theme kBigTop{"StallBigTop", "#FFFFFF",
                    "#FFFFFF",     {"#E8A56A", "#F2C14E", "#E86A5A"},
                    "#8A4F2A",     {"can_label_1", "can_label_2"},
                    Decor::Tent,   {"#D8343A", "#F5E6C8"}};
const Theme kBlueTent{"StallBlueTent", "#B8D0FF",
                      "#D8E4F0",       {"#6FC3D8", "#4FA3E0", "#B07AE0"},
                      "#3A4A6A",       {"can_label_2", "can_label_4"},
                      Decor::Tent,     {"#2F6FD0", "#F0F4FF"}};
const Theme kWoodYard{"StallWoodYard", "#E0BE98",
                      "#C8A070",       {"#C08850", "#A0703C", "#D8A060"},
                      "#5A3A1A",       {"can_label_3", "can_label_1"},
                      Decor::Yard,     {"#B07840", "#8A5A30"}};
const Theme kNightFair{"StallNightFair", "#7878A8",
                       "#9898B8",        {"#E85A8A", "#5FCFA0", "#F29E4C"},
                       "#2A2A3A",        {"can_label_4", "can_label_2"},
                       Decor::Lights,    {"#FFE070", "#FF6A6A"}};
const Theme kGarden{"StallGarden",  "#C0E4B0",
                    "#D0DCA8",      {"#8FD46A", "#5FCFA0", "#F2C14E"},
                    "#4A6A2A",      {"can_label_1", "can_label_3"},
                    Decor::Bunting, {"#3FA34D", "#F2C14E"}};
const Theme kGoldRing{"StallGoldRing", "#FFDC98",
                      "#E8C890",       {"#D4A020", "#E8A56A", "#C0504A"},
                      "#6A3A10",       {"can_label_2", "can_label_1"},
                      Decor::Tent,     {"#C09020", "#7A1F2A"}};
const Theme kGrandFinal{"StallGrandFinal", "#DCB8EC",
                        "#D4C4DC",         {"#B07AE0", "#E85A8A", "#6FC3D8"},
                        "#3A2050",         {"can_label_4", "can_label_3"},
                        Decor::Lights,     {"#C070FF", "#FFFFFF"}};

const Theme& ThemeOf(int n) {
    if (n <= 20) return kBigTop;
    if (n <= 30) return kBlueTent;
    if (n <= 40) return kWoodYard;
    if (n <= 50) return kNightFair;
    if (n <= 60) return kGarden;
    if (n <= 70) return kGoldRing;
    return kGrandFinal;
}

void Build(int n, LevelBuilder& L) {
    switch (n) {
        // --- the big top, 3 balls: towers, big pyramids, two heights, tilted shelves, rewards
        case 11:  // towers
            L.Shelf(0, 1.0f, 4.6f, 2.8f).Stack(-0.45f, {"C C", "C C", "C C"}).Stack(0.8f, {"C"});
            break;
        case 12:  // twin towers, a breather
            L.Shelf(0, 0.9f, 4.6f, 2.6f)
                .Stack(-0.45f, {"C", "C", "C"})
                .Stack(0.45f, {"C", "C", "C"});
            break;
        case 13:  // a tall pyramid crowned with a ball
            L.Shelf(0, 1.05f, 6.8f, 3.0f).Stack(0, {"  X  ", " C C ", "C C C"});
            break;
        case 14:  // two small pyramids at two heights
            L.Shelf(-0.7f, 0.8f, 4.5f, 1.4f).Stack(-0.7f, {" C ", "C C"});
            L.Shelf(0.7f, 1.3f, 5.5f, 1.4f).Stack(0.7f, {" C ", "C C"});
            break;
        case 15:  // near and far
            L.Shelf(-0.6f, 0.6f, 4.2f, 1.6f).Stack(-0.6f, {"C C"});
            L.Shelf(0.5f, 1.6f, 6.8f, 2.0f).Stack(0.5f, {" C ", "C C"});
            break;
        case 16:  // a pyramid round an explosive can
            L.Shelf(0, 1.1f, 5.2f, 2.8f).Stack(-0.7f, {" E ", "C C"}).Stack(0.6f, {"C C", "C C"});
            break;
        case 17:  // a tilted shelf
            L.Shelf(0, 1.0f, 5.0f, 2.6f, 4).Stack(-0.5f, {" C ", "C C"}).Stack(0.6f, {"C", "C"});
            break;
        case 18:  // tilted the other way, one pyramid
            L.Shelf(0.2f, 1.2f, 7.0f, 2.4f, -2).Stack(0.2f, {" C C ", "C C C"});
            break;
        case 19:  // an extra ball on top of a tower, for a throw that takes it all
            L.Shelf(0, 0.9f, 4.8f, 2.8f).Stack(-0.7f, {"C C", "C C"}).Stack(0.7f, {"X", "C", "C"});
            break;
        case 20:  // low and near, tilted and far
            L.Shelf(-0.7f, 0.7f, 4.3f, 1.4f).Stack(-0.7f, {" C ", "C C"});
            L.Shelf(0.55f, 1.5f, 6.5f, 2.0f, 2).Stack(0.3f, {" X ", "C C"});
            break;

        // --- the blue tent, 4 balls: boards that slide and tables that turn
        case 21:  // a sliding board under the shelf
            L.Slider(1.0f, 5.0f, -0.7f, 0.7f, 2.6f, 1.2f, {"C C C"});
            L.Shelf(0, 1.9f, 7.5f, 2.4f).Stack(0, {" C ", "C C"});
            break;
        case 22:  // three towers
            L.Shelf(0, 1.0f, 5.0f, 3.0f)
                .Stack(-0.85f, {"C", "C"})
                .Stack(0, {" C ", "C C"})
                .Stack(0.85f, {"C", "C"});
            break;
        case 23:  // a turning table
            L.Hint("The table turns: throw where the can will be!");
            L.Turntable(0, 0.9f, 5.5f, 0.5f, 40, "CCCC");
            L.Shelf(0, 1.9f, 7.8f, 2.4f).Stack(0, {" C ", "C C"});
            break;
        case 24:  // a smaller table turning the other way, a breather
            L.Turntable(-0.6f, 0.7f, 4.2f, 0.4f, -20, "CCC");
            L.Shelf(0.7f, 1.2f, 4.6f, 1.6f).Stack(0.7f, {" C ", "C C"});
            break;
        case 25:  // walkers come back under a pyramid
            L.Shelf(0, 1.2f, 4.5f, 2.6f).Stack(0, {" C C ", "C C C"});
            L.Walkers(8.6f, {-0.2f, 0.2f}, 0.5f);
            break;
        case 26:  // a pyramid that slides
            L.Slider(1.1f, 5.2f, -0.8f, 0.8f, 3.0f, 1.0f, {" C ", "C C"});
            L.Shelf(0, 2.0f, 7.8f, 2.8f).Stack(-0.6f, {"C", "C"}).Stack(0.6f, {"C", "C"});
            break;
        case 27:  // two boards sliding past each other
            L.Slider(0.8f, 4.6f, -0.9f, 0.9f, 3.2f, 1.3f, {"  X  ", "C C C"});
            L.Slider(1.8f, 7.0f, 0.9f, -0.9f, 3.6f, 1.3f, {"C"});
            L.Shelf(1.3f, 0.4f, 3.4f, 0.6f).Stack(1.3f, {"C"});
            break;
        case 28:  // a tall tilted tower, a breather
            L.Shelf(0, 1.0f, 7.4f, 2.8f, -2).Stack(-0.45f, {"C C", "C C"}).Stack(0.9f, {"C"});
            L.Shelf(1.1f, 0.5f, 4.2f, 0.6f).Stack(1.1f, {"C"});
            break;
        case 29:  // a turning ring with a ball to win back before a high shelf
            L.Turntable(0, 1.0f, 5.6f, 0.4f, 50, "CXCC");
            L.Shelf(0, 2.2f, 9.2f, 1.6f).Stack(0, {"C C"});
            break;
        case 30:  // low shelf, slider and a figure
            L.Shelf(-0.7f, 0.8f, 4.4f, 1.5f).Stack(-0.7f, {" C ", "C C"});
            L.Slider(1.4f, 6.2f, -1.0f, -0.2f, 3.0f, 1.0f, {"C C"});
            // right of the low shelf and the slider: in the open
            L.Figure(0.9f, 8.2f, 0.5f);
            break;

        // --- the wood yard, 4 balls: boards in the way, blasts that clear a row, figures
        case 31:  // a board hides the bottom of a pyramid: throw over it
            L.Shield(0, 0, 3.8f, 2.6f, 0.7f);
            L.Shelf(0, 0.6f, 7.5f, 2.4f).Stack(0, {"  C  ", " C C ", "C C C"});
            L.Shelf(-1.1f, 1.9f, 8.6f, 0.6f).Stack(-1.1f, {"C"});
            break;
        case 32:  // a board in front, a low shelf behind the gap
            L.Shield(0, 0, 3.5f, 1.4f, 0.8f);
            L.Shelf(-0.75f, 1.0f, 5.0f, 1.3f).Stack(-0.75f, {" C ", "C C"});
            L.Shelf(0.75f, 1.0f, 5.0f, 1.3f).Stack(0.75f, {"C", "C"});
            L.Shelf(0, 0.9f, 7.0f, 1.2f).Stack(0, {"C C"});
            break;
        case 33:  // a row that one blast clears
            L.Shelf(0, 1.1f, 8.0f, 3.0f).Stack(0, {" C C C C ", "C E C C C"});
            L.Shelf(1.1f, 2.5f, 9.4f, 0.6f).Stack(1.1f, {"C"});
            break;
        case 34:  // a bigger blast, a breather
            L.Shelf(-0.65f, 0.8f, 7.5f, 1.5f).Stack(-0.65f, {"C E C"});
            L.Shelf(0.7f, 1.5f, 8.5f, 1.8f).Stack(0.45f, {" C ", "C C"}).Stack(1.2f, {"C"});
            break;
        case 35:  // two figures walk in from under a shelf
            L.Shelf(0, 1.3f, 8.4f, 2.6f).Stack(0, {" C ", "C C"});
            L.Figure(-0.8f, 7.6f, 0.45f).Figure(0.8f, 8.0f, 0.45f);
            break;
        case 36:  // a blast behind a board
            L.Shield(-0.5f, 0, 3.6f, 1.6f, 0.75f);
            L.Shelf(-0.4f, 0.7f, 8.2f, 2.0f).Stack(-0.4f, {" C C ", "C B C"});
            L.Shelf(1.0f, 1.4f, 7.0f, 1.0f).Stack(1.0f, {"C", "C", "C"});
            L.Shelf(-1.1f, 2.2f, 8.6f, 0.6f).Stack(-1.1f, {"C"});
            L.Shelf(-1.15f, 0.5f, 4.6f, 0.6f).Stack(-1.15f, {"C"});
            break;
        case 37:  // a can behind a fence: throw it off the side board
            L.Hint("Bank it off the springy board!");
            L.Fence(-0.05f, 0.62f, 3.2f, 1.7f).Cushion(1.3f, 2.4f, 5.4f, 1.8f);
            L.Shelf(0.45f, 0.5f, 6.5f, 0.6f).Stack(0.45f, {"C"});
            L.Shelf(-0.8f, 0.9f, 5.5f, 1.4f).Stack(-0.8f, {" C ", "C C"});
            break;
        case 38:  // walkers under a board, a tower above it, a breather
            L.Shield(0, 0, 4.0f, 2.8f, 0.45f);
            L.Shelf(0, 1.2f, 6.0f, 1.6f).Stack(0, {"C", "C", "C"});
            L.Walkers(9.5f, {-0.5f, 0.5f}, 0.6f);
            break;
        case 39:  // a turning table with a blast, and a figure
            L.Turntable(-0.1f, 0.8f, 5.2f, 0.5f, -28, "CECC");
            L.Shelf(-0.9f, 1.6f, 8.0f, 1.2f).Stack(-0.9f, {" C ", "C C"});
            L.Figure(1.1f, 8.0f, 0.6f);  // its lane clear of the table
            break;
        case 40:  // the yard's finale: board, blast row, slider
            L.Shield(0, 0, 3.4f, 2.8f, 0.6f);
            L.Shelf(0, 1.0f, 5.2f, 2.8f).Stack(0, {" C C C C ", "C E C E C"});
            L.Slider(2.0f, 7.6f, -0.8f, 0.8f, 2.8f, 1.0f, {" C ", "C C"});
            L.Shelf(1.1f, 2.4f, 8.8f, 0.6f).Stack(1.1f, {"C"});
            break;

        // --- the night fair: everything so far, mixed; 5 balls from level 46
        case 41:  // two tilted shelves facing each other, a crate in the way
            L.Hint("Crates never count: get the cans round them!");
            L.Shelf(-0.7f, 0.9f, 4.8f, 1.5f, 2).Stack(-0.7f, {" C ", "C C"});
            L.Shelf(0.7f, 1.6f, 7.6f, 1.5f, -2).Stack(0.7f, {" C D ", "C C C"});
            break;
        case 42:  // a tower between two walkers
            L.Shelf(0, 1.1f, 5.4f, 1.4f).Stack(0, {"C C", "C C", "C C"});
            L.Walkers(9.4f, {-1.1f, 1.1f}, 0.65f);
            break;
        case 43:  // a turning table above a board
            L.Shield(0, 0, 3.6f, 2.4f, 0.6f);
            L.Turntable(0, 1.2f, 6.0f, 0.6f, 20, "CCXCCC");
            L.Shelf(-0.9f, 2.2f, 8.6f, 1.2f).Stack(-0.9f, {"C C"});
            break;
        case 44:  // two sliders, a tower on the near one
            L.Slider(0.9f, 4.8f, 0.8f, -0.8f, 2.6f, 1.2f, {"  X  ", "C C C"});
            L.Slider(1.9f, 6.8f, -0.9f, 0.9f, 3.2f, 1.3f, {"C C"});
            L.Shelf(-1.05f, 0.45f, 3.8f, 0.7f).Stack(-1.05f, {"C"});
            break;
        case 45:  // a wide heap, a breather before five balls
            L.Shelf(0, 0.9f, 7.6f, 3.0f).Stack(-0.55f, {" C C ", "C C C"}).Stack(0.9f, {"E", "C"});
            break;
        case 46:  // three shelves, three heights
            L.Shelf(-0.8f, 0.6f, 4.2f, 1.2f).Stack(-0.8f, {" C ", "C C"});
            L.Shelf(0.8f, 1.2f, 5.4f, 1.2f).Stack(0.8f, {" C ", "C C"});
            L.Shelf(0, 2.0f, 8.0f, 2.0f).Stack(0, {" C C ", "C X C"});
            break;
        case 47:  // figures and walkers together
            L.Shelf(0, 1.4f, 7.2f, 2.6f).Stack(0, {" C E ", "C C C"});
            L.Figure(-0.9f, 9.0f, 0.45f);
            L.Walkers(9.8f, {0.5f, 0.9f}, 0.7f);
            L.Shelf(-1.1f, 2.5f, 8.9f, 0.6f).Stack(-1.1f, {"C"});
            break;
        case 48:  // a tall tower on a slider
            L.Slider(0.8f, 5.0f, -0.7f, 0.7f, 3.4f, 0.9f, {"X", "C", "C", "C"});
            L.Shelf(0, 2.0f, 8.0f, 2.6f)
                .Stack(-0.7f, {" C C ", "C C C"})
                .Stack(0.8f, {" C ", "C C"});
            L.Walkers(9.6f, {-1.0f}, 0.6f);
            break;
        case 49:  // two turning tables
            L.Turntable(-0.7f, 0.8f, 4.25f, 0.4f, 10, "CCC");
            L.Turntable(0.7f, 1.4f, 6.05f, 0.45f, -10, "CEC");
            L.Shelf(-0.6f, 2.1f, 7.2f, 1.4f).Stack(-0.6f, {"C C"});
            break;
        case 50:  // the fair's finale: board, tilted heap, figure, walkers
            L.Shield(-0.6f, 0, 3.6f, 1.4f, 0.7f);
            L.Shelf(0, 1.0f, 6.0f, 2.8f, 2).Stack(0, {" C E C ", "C C C C"});
            L.Figure(1.2f, 9.5f, 0.45f);
            L.Walkers(9.0f, {-1.0f}, 0.6f);
            L.Shelf(1.1f, 2.4f, 8.8f, 0.6f).Stack(1.1f, {"C"});
            break;

        // --- the garden, 5 balls: tables, walkers and figures get busier
        case 51:  // a ring of five
            L.Turntable(0, 1.0f, 4.6f, 0.5f, 20, "CCCCC");
            L.Shelf(0, 2.1f, 7.6f, 2.4f).Stack(-0.6f, {" C ", "C C"}).Stack(0.6f, {"X"});
            break;
        case 52:  // a pyramid behind a walking row
            L.Shelf(0, 1.2f, 8.8f, 2.8f).Stack(0, {" C C ", "C C C"});
            L.Walkers(9.5f, {-0.3f, 0.3f}, 0.65f);
            break;
        case 53:  // three figures
            L.Shelf(0, 1.6f, 9.0f, 2.2f).Stack(0, {"C C", "C C"});
            // in front of the heap, where a throw reaches them
            L.Figure(-1.0f, 7.6f, 0.4f).Figure(0.0f, 8.2f, 0.4f).Figure(1.0f, 7.9f, 0.4f);
            break;
        case 54:  // a table on top of the heap, a breather
            L.Shelf(0, 0.8f, 5.8f, 2.8f).Stack(-0.7f, {" C ", "C C"}).Stack(0.7f, {" C ", "C C"});
            L.Turntable(0, 1.8f, 7.5f, 0.45f, 45, "CCX");
            break;
        case 55:  // sliders crossing above a board
            L.Shield(0, 0, 3.4f, 2.8f, 0.55f);
            L.Slider(1.0f, 5.0f, -1.0f, 1.0f, 2.8f, 1.3f, {" C C ", "C C C"});
            L.Slider(1.9f, 7.2f, 1.0f, -1.0f, 2.4f, 1.0f, {" C ", "C C"});
            L.Shelf(0, 2.7f, 9.4f, 2.0f).Stack(0, {"C C C"});
            break;
        case 56:  // towers on two tilted shelves, a crate in one
            L.Shelf(-0.7f, 1.0f, 5.6f, 1.4f, -2).Stack(-0.7f, {"C C", "C C", "C C"});
            L.Shelf(0.7f, 1.0f, 6.2f, 1.4f, 2).Stack(0.7f, {"C C", "D C", "C C"});
            L.Shelf(1.15f, 2.3f, 8.8f, 0.6f).Stack(1.15f, {"C"});
            break;
        case 57:  // a ring of blasts behind walkers
            L.Turntable(0, 1.1f, 6.0f, 0.6f, -30, "CBCCBC");
            L.Walkers(9.4f, {-0.9f, 0.9f}, 0.7f);
            L.Walkers(10.2f, {0.0f}, 0.7f);
            L.Shelf(1.15f, 2.6f, 9.6f, 0.6f).Stack(1.15f, {"C"});
            break;
        case 58:  // front row guarding two heaps
            L.Shelf(0, 0.6f, 3.0f, 2.8f).Stack(0, {"  C   C  "});
            L.Shelf(-0.7f, 1.5f, 5.0f, 1.4f).Stack(-0.7f, {"C C C"});
            L.Shelf(0.7f, 1.8f, 5.8f, 1.4f).Stack(0.7f, {" X ", "C C"});
            break;
        case 59:  // a figure, a slider and a heap
            L.Slider(0.6f, 4.8f, -0.6f, 0.4f, 2.0f, 1.0f, {"C C"});  // low: throws pass over
            L.Shelf(0, 2.1f, 9.0f, 2.2f).Stack(0, {" C E C ", "C C C C"});
            L.Figure(0.9f, 8.2f, 0.5f).Figure(-0.9f, 8.5f, 0.5f);  // in front of the heap
            break;
        case 60:  // the garden's finale
            L.Turntable(-0.7f, 0.8f, 4.8f, 0.45f, 40, "CCCC");
            L.Shelf(0.7f, 1.3f, 5.6f, 1.5f, -3).Stack(0.7f, {" C ", "C C"});
            L.Shelf(0, 2.2f, 8.2f, 2.6f).Stack(0, {" C C C ", "C C B C"});
            L.Walkers(9.6f, {-0.2f}, 0.6f);
            L.Shelf(1.15f, 2.3f, 8.8f, 0.6f).Stack(1.15f, {"C"});
            break;

        // --- the gold ring, 5 balls: big heaps, boards and blasts
        case 61:  // a wall of cans
            L.Shelf(0, 0.9f, 5.2f, 3.0f).Stack(0, {" C C C C ", "C C C C C"});
            L.Shelf(1.15f, 2.1f, 7.8f, 0.6f).Stack(1.15f, {"C"});
            break;
        case 62:  // a can to bank beside a tilted heap
            L.Fence(-0.05f, 0.62f, 3.2f, 1.7f).Cushion(1.3f, 2.4f, 5.4f, 1.8f);
            L.Shelf(0.45f, 0.5f, 6.5f, 0.6f).Stack(0.45f, {"C"});
            L.Shelf(-0.5f, 1.2f, 7.0f, 1.8f, 2).Stack(-0.9f, {" C ", "C C"});
            break;
        case 63:  // a wall with a blast in its heart
            L.Shelf(0, 1.0f, 8.1f, 3.0f).Stack(0, {"  C C C  ", " C C E C ", "C C C C C"});
            L.Shelf(1.15f, 2.3f, 8.8f, 0.6f).Stack(1.15f, {"C"});
            L.Shelf(-1.15f, 0.9f, 6.0f, 0.6f).Stack(-1.15f, {"C"});
            break;
        case 64:  // two tables, two shelves
            L.Turntable(-0.8f, 0.7f, 4.6f, 0.4f, -55, "CCC");
            L.Turntable(0.8f, 0.7f, 4.6f, 0.4f, 55, "CXC");
            L.Shelf(0, 1.8f, 7.0f, 2.8f).Stack(0, {" C ", "C C"});
            break;
        case 65:  // a tall tilted heap, a breather
            L.Shelf(0, 1.0f, 6.4f, 3.0f, 2).Stack(0, {"  C C  ", " C C C ", "C C C C"});
            L.Shelf(-1.15f, 2.3f, 8.8f, 0.6f).Stack(-1.15f, {"C"});
            break;
        case 66:  // walkers in two waves and a tower
            L.Shelf(0, 0.7f, 6.6f, 1.2f).Stack(0, {"C", "C", "C", "C"});
            L.Walkers(9.0f, {-0.9f, 0.9f}, 0.55f);
            L.Walkers(10.6f, {-0.35f, 0.35f}, 0.55f);
            break;
        case 67:  // sliders at three heights
            L.Slider(0.7f, 3.9f, -0.9f, 0.9f, 2.0f, 1.0f, {"C C C"});
            L.Slider(1.4f, 5.5f, 0.9f, -0.9f, 2.4f, 1.0f, {"C C"});
            L.Slider(2.1f, 7.3f, -0.9f, 0.9f, 2.8f, 1.0f, {" X ", "C C"});
            L.Shelf(0, 0.3f, 3.1f, 1.0f).Stack(0, {"C C"});
            L.Shelf(1.15f, 2.3f, 9.3f, 0.6f).Stack(1.15f, {"C"});
            break;
        case 68:  // blasts in a chain down two shelves
            L.Shelf(-0.4f, 0.8f, 7.0f, 2.0f).Stack(-0.4f, {"  C  ", " C C ", "C C C"});
            L.Shelf(0.4f, 1.6f, 8.3f, 2.0f).Stack(0.4f, {"  C  ", " C C ", "C E C"});
            L.Shelf(1.15f, 2.3f, 8.8f, 0.6f).Stack(1.15f, {"C"});
            L.Shelf(-1.15f, 2.1f, 8.6f, 0.6f).Stack(-1.15f, {"C"});
            break;
        case 69:  // figures behind a board
            L.Shield(0, 0, 3.6f, 2.6f, 0.5f);
            L.Shelf(0, 1.4f, 8.6f, 2.2f).Stack(0, {"  C  ", " C C ", "C C C"});
            L.Figure(-0.8f, 7.6f, 0.5f).Figure(0.8f, 8.0f, 0.5f);  // in front of the shelf
            break;
        case 70:  // the ring's finale
            L.Shelf(-0.9f, 0.7f, 4.4f, 1.0f).Stack(-0.9f, {"C", "C"});
            L.Turntable(0, 1.5f, 6.6f, 0.5f, 35, "CEXC");
            L.Walkers(9.8f, {-0.9f, 1.2f}, 0.6f);
            break;

        // --- the grand final, 5 balls
        case 71:  // the tallest pyramid
            L.Shelf(0, 0.6f, 4.65f, 3.0f).Stack(0, {" C C X C C ", "C C C C C C"});
            L.Shelf(-1.15f, 2.1f, 7.05f, 0.6f).Stack(-1.15f, {"C"});
            break;
        case 72:  // two heaps on sliders
            L.Slider(0.9f, 5.0f, -0.9f, 0.3f, 2.2f, 1.2f, {"  C  ", " C C ", "C C C"});
            L.Slider(2.0f, 7.8f, 0.9f, -0.3f, 2.4f, 1.4f, {" C C ", "C C C"});
            L.Shelf(-0.9f, 2.4f, 9.2f, 1.2f).Stack(-0.9f, {"C C"});
            L.Shelf(-1.15f, 2.3f, 8.8f, 0.6f).Stack(-1.15f, {"C"});
            L.Shelf(1.15f, 0.9f, 5.4f, 0.6f).Stack(1.15f, {"C"});
            break;
        case 73:  // two rings turning against each other
            L.Turntable(-0.7f, 1.0f, 5.2f, 0.5f, 40, "CCECC");
            L.Turntable(0.7f, 1.0f, 5.2f, 0.5f, -40, "CCXCC");
            L.Shelf(0, 2.0f, 8.0f, 2.8f).Stack(0, {" C ", "C C"});
            break;
        case 74:  // a fence, a small tilted heap and two figures
            L.Fence(-0.05f, 0.62f, 3.2f, 1.7f).Cushion(1.3f, 2.4f, 5.4f, 1.8f);
            L.Shelf(0.45f, 0.5f, 6.5f, 0.6f).Stack(0.45f, {"C"});
            L.Shelf(-0.5f, 1.2f, 8.6f, 1.6f, -2).Stack(-0.75f, {" C ", "C C"});
            L.Figure(-0.85f, 7.6f, 0.4f).Figure(-0.25f, 8.0f, 0.4f);  // in front of the tower
            break;
        case 75:  // a blast wall over walkers
            L.Shelf(0, 1.3f, 7.8f, 3.0f).Stack(0, {" C C C C ", "C E C B C"});
            L.Walkers(9.4f, {-0.5f, 0.5f}, 0.6f);
            L.Shelf(-1.15f, 2.3f, 8.8f, 0.6f).Stack(-1.15f, {"C"});
            break;
        case 76:  // everything once more
            L.Turntable(0.8f, 0.9f, 4.8f, 0.4f, -25, "C C");
            L.Shelf(0, 1.8f, 8.3f, 2.2f, 2).Stack(0, {" C X ", "C C E"});
            // the figure and the walker in front of the shelf, their lanes left of the table
            L.Figure(-1.0f, 7.8f, 0.4f);
            L.Walkers(8.2f, {-0.35f}, 0.55f);
            break;
        default:
            throw std::runtime_error("no layout for level " + std::to_string(n));
    }
}
}  // namespace

std::vector<Json> CampaignStalls() {
    std::vector<Json> out;
    for (const Theme* t :
         {&kBigTop, &kBlueTent, &kWoodYard, &kNightFair, &kGarden, &kGoldRing, &kGrandFinal})
        out.push_back(LevelBuilder::Stall(*t));
    return out;
}

Json CampaignLevel(int n) {
    LevelBuilder builder(ThemeOf(n));
    Build(n, builder);
    return builder.Build();
}
