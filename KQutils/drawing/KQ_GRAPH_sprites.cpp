// The instrument artwork on the panel sheets: needle rectangles, handle sprites by type and state, the network needles' handles.
#include "KQ_GRAPH.h"

#include <cstdint>

// Keeps the texel rectangles of the panel artwork as constant tables and turns an instrument's
// kind, or its type and state, into the sprite to draw. Needles and network handles have one row
// per kind, so the row number is the kind less the first kind. Handles are given by rules instead:
// a small index, built once at start-up from the rule table, leads from a type to its first rule,
// a short scan picks the rule that covers the state, and the rule then works out the centre for
// that state. Lookups only read, so the order of calls does not matter once the index is built.
const ins_needle_def ins_needles[INS_NEEDLE_LAST - INS_NEEDLE_FIRST + 1] = {
    // s1, s2, t1, t2, rat, glass
    {88, 99, 0, 98, 0.3333f, 0},  // 15
    {101, 110, 0, 98, 0.3333f, 0},  // 16
    {112, 121, 0, 98, 0.3333f, 0},  // 17
    {123, 132, 0, 98, 0.3333f, 0},  // 18
    {134, 145, 0, 98, 0.3333f, 0},  // 19
    {147, 158, 0, 98, 0.3333f, 0},  // 20
    {160, 169, 0, 98, 0.3333f, 0},  // 21
    {171, 180, 0, 98, 0.3333f, 0},  // 22
    {182, 191, 0, 98, 0.3333f, 0},  // 23
    {193, 220, 0, 88, 0.5f, 0},  // 24
    {193, 204, 90, 133, 0.0f, 0},  // 25
    {222, 233, 0, 98, 0.3333f, 0},  // 26
    {235, 244, 0, 98, 0.3333f, 0},  // 27
    {246, 255, 0, 98, 0.3333f, 0},  // 28
    {257, 266, 0, 98, 0.3333f, 0},  // 29
    {367, 373, 84, 135, 0.0f, 1},  // 30
    {268, 283, 0, 98, 0.5f, 0},  // 31
    {285, 300, 0, 98, 0.5f, 0},  // 32
    {302, 317, 0, 98, 0.5f, 0},  // 33
    {438, 451, 146, 161, 0.5f, 0},  // 34
    {438, 451, 129, 144, 0.5f, 1},  // 35
    {453, 466, 146, 161, 0.5f, 0},  // 36
    {453, 466, 129, 144, 0.5f, 1},  // 37
    {468, 481, 146, 161, 0.5f, 0},  // 38
    {468, 481, 129, 144, 0.5f, 1},  // 39
    {483, 496, 146, 161, 0.5f, 0},  // 40
    {484, 497, 129, 144, 0.5f, 1},  // 41
    {498, 511, 146, 161, 0.5f, 0},  // 42
    {499, 512, 129, 144, 0.5f, 1},  // 43
    {381, 438, 0, 121, 0.5f, 0},  // 44
    {447, 504, 0, 121, 0.5f, 1},  // 45
    {440, 445, 0, 121, 0.5f, 0},  // 46
    {506, 512, 0, 121, 0.5f, 1},  // 47
    {410, 420, 169, 241, 0.5f, 0},  // 48
    {421, 430, 169, 241, 0.5f, 1},  // 49
    {319, 326, 0, 47, 0.3333f, 0},  // 50
    {328, 335, 0, 47, 0.3333f, 0},  // 51
    {337, 343, 0, 47, 0.3333f, 0},  // 52
    {175, 183, 187, 196, 0.5f, 1},  // 53
    {375, 379, 84, 135, 0.3333f, 1},  // 54
    {6, 22, 1, 16, 0.5f, 1},  // 55
    {6, 22, 19, 34, 0.5f, 1},  // 56
    {6, 22, 37, 52, 0.5f, 1},  // 57
    {6, 22, 55, 70, 0.5f, 1},  // 58
    {402, 421, 129, 161, 0.5f, 1},  // 59
    {381, 400, 129, 161, 0.5f, 1},  // 60
    {50, 66, 97, 113, 0.5f, 1},  // 61
    {66, 78, 97, 113, 0.5f, 1},  // 62
    {319, 326, 84, 152, 0.0f, 0},  // 63
    {423, 436, 128, 144, 0.5f, 1},  // 64
    {175, 183, 199, 208, 0.5f, 1},  // 65
    {352, 357, 84, 117, 0.3333f, 0},  // 66
    {359, 365, 84, 117, 0.3333f, 0},  // 67
    {206, 213, 90, 133, 0.3333f, 0},  // 68
    {213, 220, 90, 133, 0.3333f, 0},  // 69
    {344, 350, 84, 135, 0.0f, 0},  // 70
    {345, 352, 0, 47, 0.0f, 0},  // 71
    {354, 360, 0, 47, 0.0f, 0},  // 72
    {362, 369, 0, 47, 0.0f, 0},  // 73
    {371, 378, 0, 47, 0.3333f, 0},  // 74
    {432, 442, 170, 233, 0.3333f, 0},  // 75
    {444, 454, 170, 233, 0.3333f, 0},  // 76
    {456, 466, 170, 233, 0.3333f, 0},  // 77
    {468, 478, 170, 233, 0.3333f, 0},  // 78
    {94, 104, 100, 163, 0.3333f, 0},  // 79
    {482, 492, 170, 233, 0.3333f, 0},  // 80
    {494, 512, 170, 233, 0.3333f, 0},  // 81
    {24, 40, 0, 36, 1.0f, 0},  // 82
    {40, 56, 0, 36, 0.0f, 0},  // 83
    {56, 72, 0, 36, 1.0f, 0},  // 84
    {72, 88, 0, 36, 0.0f, 0},  // 85
    {24, 40, 44, 80, 1.0f, 0},  // 86
    {40, 56, 44, 80, 0.0f, 0},  // 87
    {56, 72, 44, 80, 1.0f, 0},  // 88
    {72, 88, 44, 80, 0.0f, 0},  // 89
};

// Plain table lookup by kind. The pointer leads into the constant table, so it stays good for the
// whole run and the caller must not free it. Kinds outside the table give null, which the caller
// has to test before reading a field. For the row found, rat places the pivot: kind 15 is 98
// texels long with rat 0.3333, so about 33 texels lie behind the pivot, while a rat of 0 turns the
// needle about its end.
const ins_needle_def* ins_needle_of(int kind)
{
    // The test has to come before the subtraction below is used as an index: kind 14 would give
    // row -1 and kind 90 row 75, while the table ends at row 74. Both bounds come from the
    // constants that also size the table, so a kind added at either end needs the constant and the
    // row changed together.
    if (kind < INS_NEEDLE_FIRST || kind > INS_NEEDLE_LAST) return nullptr;
    // Rows must stand in the order of the kinds with none left out, since a row does not store its
    // kind; the numbers behind the rows are only comments. Kind 44 gives row 29, the rectangle
    // 381..438 by 0..121. A row missing from the middle would shift every later needle by one and
    // leave the last row all zeros, and the compiler would not complain.
    return &ins_needles[kind - INS_NEEDLE_FIRST];
}

// Two orders matter here. All rules of one type must be neighbours, because the lookup stops at
// the first rule that does not cover the type. Within a type, rules for single states must stand
// before the rule for every state, which would otherwise hide them: type 38 lists states 0 and 4
// first and the general rule last. Fields left out take the defaults of the struct, and those
// given must keep its order of declaration, as C++ demands of designated initialisers. Several
// rules may name the same sprite, as types 5 and 37 do.
const ins_handle_rule ins_handle_rules[] = {
    // Every sprite has texels of its own: none shares a texel with another
    // sprite, a font's glyph cells or the gauge artwork of its sheet (the
    // data kit checks this when it draws the sheets); the rows of states keep
    // their order, the selector knobs one row of positions 22 texels apart.
    {.type_lo = 1, .type_hi = 1, .s = 423, .t = 105, .ds = 15, .dt = 15},
    {.type_lo = 2, .type_hi = 2, .s = 490, .t = 199, .ds = 15, .dt = 15},
    {.type_lo = 3, .type_hi = 3, .s = 391, .t = 225, .ds = 15, .dt = 15},
    {.type_lo = 4, .type_hi = 4, .s = 235, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 5, .type_hi = 6, .s = 345, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 4},
    {.type_lo = 7, .type_hi = 7, .s = 451, .t = 259, .ds = 15, .dt = 15},
    {.type_lo = 8, .type_hi = 8, .s = 481, .t = 259, .ds = 15, .dt = 15},
    {.type_lo = 9, .type_hi = 9, .s = 415, .t = 261, .ds = 15, .dt = 15},
    {.type_lo = 10, .type_hi = 10, .s = 305, .t = 117, .ds = 15, .dt = 15},
    {.type_lo = 11, .type_hi = 11, .s = 335, .t = 117, .ds = 15, .dt = 15},
    {.type_lo = 12, .type_hi = 12, .s = 110, .t = 125, .ds = 15, .dt = 15},
    {.type_lo = 13, .type_hi = 13, .s = 140, .t = 125, .ds = 15, .dt = 15},
    {.type_lo = 14, .type_hi = 14, .s = 170, .t = 125, .ds = 15, .dt = 15},
    {.type_lo = 15, .type_hi = 15, .s = 200, .t = 125, .ds = 15, .dt = 15},
    {.type_lo = 16, .type_hi = 16, .s = 360, .t = 175, .ds = 15, .dt = 15},
    {.type_lo = 17, .type_hi = 17, .s = 390, .t = 175, .ds = 15, .dt = 15},
    {.type_lo = 18, .type_hi = 18, .s = 420, .t = 195, .ds = 15, .dt = 15},
    {.type_lo = 19, .type_hi = 19, .s = 209, .t = 299, .ds = 22, .dt = 5},
    {.type_lo = 20, .type_hi = 20, .s = 431, .t = 60, .ds = 15, .dt = 30},
    {.type_lo = 21, .type_hi = 21, .s = 271, .t = 72, .ds = 19, .dt = 72},
    {.type_lo = 22, .type_hi = 22, .s = 406, .t = 66, .ds = 4, .dt = 4, .t_step = -8, .col = 61, .states = 2},
    {.type_lo = 23, .type_hi = 23, .s = 412, .t = 82, .ds = 4, .dt = 4, .t_step = -8, .col = 61, .states = 2},
    {.type_lo = 24, .type_hi = 27, .s = 367, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 3},
    {.type_lo = 28, .type_hi = 28, .s = 301, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 7},
    {.type_lo = 29, .type_hi = 29, .s = 361, .t = 213, .ds = 15, .dt = 15},
    {.type_lo = 30, .type_hi = 30, .s = 15, .t = 228, .ds = 15, .dt = 15},
    {.type_lo = 31, .type_hi = 31, .s = 480, .t = 229, .ds = 15, .dt = 15},
    {.type_lo = 32, .type_hi = 32, .s = 421, .t = 231, .ds = 15, .dt = 15},
    {.type_lo = 33, .type_hi = 33, .s = 85, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 34, .type_hi = 35, .s = 298, .t = 62, .ds = 8, .dt = 8, .s_step = 16, .states = 5},
    {.type_lo = 37, .type_hi = 37, .s = 345, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 3},
    {.type_lo = 38, .type_hi = 38, .state_lo = 0, .state_hi = 0, .s = 345, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 38, .type_hi = 38, .state_lo = 4, .state_hi = 4, .s = 389, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 38, .type_hi = 38, .s = 323, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 47, .type_hi = 47, .s = 203, .t = 218, .ds = 16, .dt = 16, .lin = 1},
    {.type_lo = 48, .type_hi = 48, .s = 203, .t = 182, .ds = 16, .dt = 13, .lin = 1},
    {.type_lo = 49, .type_hi = 49, .s = 235, .t = 218, .ds = 16, .dt = 16, .lin = 1},
    {.type_lo = 50, .type_hi = 50, .s = 235, .t = 182, .ds = 16, .dt = 13, .lin = 1},
    {.type_lo = 51, .type_hi = 51, .s = 267, .t = 218, .ds = 16, .dt = 16, .lin = 1},
    {.type_lo = 52, .type_hi = 52, .s = 267, .t = 182, .ds = 16, .dt = 13, .lin = 1},
    {.type_lo = 53, .type_hi = 53, .s = 299, .t = 218, .ds = 16, .dt = 16, .lin = 1},
    {.type_lo = 54, .type_hi = 54, .s = 299, .t = 182, .ds = 16, .dt = 13, .lin = 1},
    {.type_lo = 55, .type_hi = 55, .s = 331, .t = 218, .ds = 16, .dt = 16, .lin = 1},
    {.type_lo = 56, .type_hi = 57, .s = 363, .t = 218, .ds = 16, .dt = 16, .lin = 1},
    {.type_lo = 58, .type_hi = 59, .state_lo = 0, .state_hi = 0, .s = 395, .t = 218, .ds = 15, .dt = 16, .lin = 1},
    {.type_lo = 58, .type_hi = 59, .state_lo = 1, .state_hi = 1, .s = 430, .t = 153, .ds = 6, .dt = 6, .lin = 1},
    {.type_lo = 60, .type_hi = 60, .s = 331, .t = 182, .ds = 16, .dt = 13, .lin = 1},
    {.type_lo = 61, .type_hi = 61, .s = 363, .t = 182, .ds = 16, .dt = 13, .lin = 1},
    {.type_lo = 62, .type_hi = 64, .s = 395, .t = 182, .ds = 15, .dt = 13, .lin = 1},
    {.type_lo = 65, .type_hi = 65, .s = 180, .t = 226, .ds = 3, .dt = 3, .lin = 1},
    {.type_lo = 66, .type_hi = 66, .s = 483, .t = 60, .ds = 5, .dt = 30, .t_step = 64, .states = 2},
    {.type_lo = 67, .type_hi = 67, .s = 180, .t = 220, .ds = 4, .dt = 3, .lin = 1, .states = 2},
    {.type_lo = 68, .type_hi = 68, .s = 320, .t = 75, .ds = 30, .dt = 5, .t_step = 10, .states = 2},
    {.type_lo = 69, .type_hi = 69, .s = 180, .t = 213, .ds = 3, .dt = 4, .lin = 1, .states = 2},
    {.type_lo = 70, .type_hi = 70, .s = 320, .t = 75, .ds = 30, .dt = 5, .t_step = 10, .states = 2},
    {.type_lo = 71, .type_hi = 71, .s = 180, .t = 213, .ds = 3, .dt = 4, .lin = 1, .states = 2},
    {.type_lo = 72, .type_hi = 72, .s = 483, .t = 60, .ds = 5, .dt = 30, .t_step = 64, .states = 2},
    {.type_lo = 73, .type_hi = 73, .s = 180, .t = 220, .ds = 4, .dt = 3, .lin = 1},
    {.type_lo = 91, .type_hi = 93, .s = 15, .t = 81, .ds = 7, .dt = 7, .lin = 1},
    {.type_lo = 101, .type_hi = 105, .s = 15, .t = 81, .ds = 7, .dt = 7, .lin = 1},
    {.type_lo = 131, .type_hi = 132, .state_lo = 0, .state_hi = 0, .s = 506, .t = 75, .ds = 6, .dt = 5},
    {.type_lo = 131, .type_hi = 132, .state_lo = 1, .state_hi = 1, .s = 506, .t = 85, .ds = 6, .dt = 5},
    {.type_lo = 131, .type_hi = 132, .state_lo = 2, .state_hi = 2, .s = 504, .t = 40, .ds = 4, .dt = 10},
    {.type_lo = 131, .type_hi = 132, .state_lo = 3, .state_hi = 3, .s = 504, .t = 60, .ds = 4, .dt = 10},
    {.type_lo = 131, .type_hi = 132, .state_lo = 4, .state_hi = 4, .s = 424, .t = 26, .ds = 8, .dt = 4},
    {.type_lo = 154, .type_hi = 156, .state_lo = 0, .state_hi = 0, .s = 230, .t = 125, .ds = 15, .dt = 15},
    {.type_lo = 154, .type_hi = 156, .state_lo = 1, .state_hi = 1, .s = 424, .t = 135, .ds = 15, .dt = 15},
    {.type_lo = 154, .type_hi = 156, .state_lo = 2, .state_hi = 2, .s = 454, .t = 141, .ds = 15, .dt = 15},
    {.type_lo = 154, .type_hi = 156, .state_lo = 3, .state_hi = 3, .s = 424, .t = 165, .ds = 15, .dt = 15},
    {.type_lo = 154, .type_hi = 156, .state_lo = 4, .state_hi = 4, .s = 484, .t = 169, .ds = 15, .dt = 15},
    {.type_lo = 154, .type_hi = 156, .state_lo = 5, .state_hi = 5, .s = 454, .t = 171, .ds = 15, .dt = 15},
    {.type_lo = 173, .type_hi = 173, .s = 334, .t = 96, .ds = 44, .dt = 6, .col = 61},
    {.type_lo = 174, .type_hi = 174, .s = 494, .t = 74, .ds = 6, .dt = 44, .col = 61},
    {.type_lo = 176, .type_hi = 176, .s = 304, .t = 138, .ds = 14, .dt = 6, .s_step = 33, .states = 2},
    {.type_lo = 177, .type_hi = 177, .s = 14, .t = 251, .ds = 14, .dt = 6, .s_step = 33, .states = 2},
    {.type_lo = 184, .type_hi = 184, .s = 363, .t = 139, .ds = 12, .dt = 5, .s_step = 27, .col = 61, .states = 2},
    {.type_lo = 185, .type_hi = 187, .state_lo = 1, .state_hi = 1, .s = 379, .t = 80, .ds = 29, .dt = 10, .col = 61},
    {.type_lo = 191, .type_hi = 191, .state_lo = 1, .state_hi = 1, .s = 379, .t = 80, .ds = 29, .dt = 10, .col = 61},
    {.type_lo = 191, .type_hi = 191, .s = 142, .t = 268, .ds = 15, .dt = 10, .col = 61},
    {.type_lo = 192, .type_hi = 192, .s = 142, .t = 268, .ds = 15, .dt = 10, .col = 61},
    {.type_lo = 206, .type_hi = 210, .s = 15, .t = 121, .ds = 15, .dt = 11, .col = 61},
    {.type_lo = 211, .type_hi = 211, .s = 106, .t = 168, .ds = 15, .dt = 8, .s_step = 32, .col = 61, .states = 8},
    {.type_lo = 212, .type_hi = 212, .s = 106, .t = 184, .ds = 15, .dt = 8, .s_step = 32, .col = 61, .states = 8},
    {.type_lo = 213, .type_hi = 214, .s = 360, .t = 128, .ds = 9, .dt = 6, .s_step = 18, .col = 61, .states = 3},
    {.type_lo = 231, .type_hi = 231, .state_lo = 0, .state_hi = 9, .s = 106, .t = 152, .ds = 15, .dt = 8, .s_step = 32},
    {.type_lo = 231, .type_hi = 231, .state_lo = 10, .state_hi = 19, .s = 91, .t = 195, .ds = 15, .dt = 3,
     .s_step = 32, .state_base = 10, .col = 61},
    {.type_lo = 232, .type_hi = 232, .s = 305, .t = 30, .ds = 15, .dt = 8, .s_step = 32, .col = 61, .states = 4},
    {.type_lo = 233, .type_hi = 233, .s = 305, .t = 46, .ds = 15, .dt = 8, .s_step = 32, .col = 61, .states = 4},
    {.type_lo = 234, .type_hi = 234, .s = 393, .t = 118, .ds = 15, .dt = 4, .t_step = -8, .col = 61, .states = 4},
    {.type_lo = 235, .type_hi = 235, .state_lo = 0, .state_hi = 0, .s = 386, .t = 62, .ds = 16, .dt = 8},
    {.type_lo = 235, .type_hi = 235, .state_lo = 1, .state_hi = 12, .s = 454, .t = 122, .ds = 8, .dt = 4,
     .t_step = -8, .state_base = 1, .col = 61},
    {.type_lo = 236, .type_hi = 236, .state_lo = 1, .state_hi = 12, .s = 470, .t = 122, .ds = 8, .dt = 4,
     .t_step = -8, .state_base = 1, .col = 61},
    {.type_lo = 237, .type_hi = 237, .state_lo = 0, .state_hi = 0, .s = 386, .t = 62, .ds = 16, .dt = 8},
    {.type_lo = 237, .type_hi = 237, .state_lo = 1, .state_hi = 12, .s = 454, .t = 122, .ds = 8, .dt = 4,
     .t_step = -8, .state_base = 1, .col = 61},
    {.type_lo = 238, .type_hi = 238, .state_lo = 1, .state_hi = 12, .s = 470, .t = 122, .ds = 8, .dt = 4,
     .t_step = -8, .state_base = 1, .col = 61},
    {.type_lo = 242, .type_hi = 242, .state_lo = 0, .state_hi = 0, .s = 172, .t = 267, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 242, .type_hi = 242, .state_lo = 1, .state_hi = 1, .s = 15, .t = 193, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 243, .type_hi = 243, .state_lo = 0, .state_hi = 0, .s = 412, .t = 302, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 243, .type_hi = 243, .state_lo = 1, .state_hi = 1, .s = 142, .t = 304, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 244, .type_hi = 244, .state_lo = 0, .state_hi = 0, .s = 450, .t = 201, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 244, .type_hi = 244, .state_lo = 1, .state_hi = 1, .s = 202, .t = 267, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 245, .type_hi = 245, .state_lo = 0, .state_hi = 0, .s = 232, .t = 267, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 245, .type_hi = 245, .state_lo = 1, .state_hi = 1, .s = 45, .t = 193, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 246, .type_hi = 246, .state_lo = 0, .state_hi = 0, .s = 361, .t = 314, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 246, .type_hi = 246, .state_lo = 1, .state_hi = 1, .s = 391, .t = 318, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 247, .type_hi = 247, .state_lo = 0, .state_hi = 0, .s = 91, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 247, .type_hi = 247, .state_lo = 1, .state_hi = 1, .s = 262, .t = 267, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 248, .type_hi = 248, .state_lo = 0, .state_hi = 0, .s = 292, .t = 267, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 248, .type_hi = 248, .state_lo = 1, .state_hi = 1, .s = 172, .t = 316, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 249, .type_hi = 249, .state_lo = 0, .state_hi = 0, .s = 421, .t = 318, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 249, .type_hi = 249, .state_lo = 1, .state_hi = 1, .s = 451, .t = 318, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 250, .type_hi = 250, .state_lo = 0, .state_hi = 0, .s = 121, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 250, .type_hi = 250, .state_lo = 1, .state_hi = 1, .s = 322, .t = 267, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 251, .type_hi = 251, .state_lo = 0, .state_hi = 0, .s = 352, .t = 267, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 251, .type_hi = 251, .state_lo = 1, .state_hi = 1, .s = 15, .t = 320, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 252, .type_hi = 252, .state_lo = 0, .state_hi = 0, .s = 481, .t = 318, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 252, .type_hi = 252, .state_lo = 1, .state_hi = 1, .s = 142, .t = 320, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 253, .type_hi = 253, .state_lo = 0, .state_hi = 0, .s = 151, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 253, .type_hi = 253, .state_lo = 1, .state_hi = 1, .s = 382, .t = 279, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 254, .type_hi = 254, .state_lo = 0, .state_hi = 0, .s = 445, .t = 283, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 254, .type_hi = 254, .state_lo = 1, .state_hi = 1, .s = 45, .t = 320, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 255, .type_hi = 255, .state_lo = 0, .state_hi = 0, .s = 331, .t = 320, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 255, .type_hi = 255, .state_lo = 1, .state_hi = 1, .s = 361, .t = 330, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 256, .type_hi = 256, .state_lo = 0, .state_hi = 0, .s = 181, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 256, .type_hi = 256, .state_lo = 1, .state_hi = 1, .s = 475, .t = 283, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 257, .type_hi = 257, .state_lo = 0, .state_hi = 0, .s = 172, .t = 285, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 257, .type_hi = 257, .state_lo = 1, .state_hi = 1, .s = 75, .t = 320, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 258, .type_hi = 258, .state_lo = 0, .state_hi = 0, .s = 391, .t = 334, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 258, .type_hi = 258, .state_lo = 1, .state_hi = 1, .s = 421, .t = 334, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 259, .type_hi = 259, .state_lo = 0, .state_hi = 0, .s = 211, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 259, .type_hi = 259, .state_lo = 1, .state_hi = 1, .s = 202, .t = 285, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 260, .type_hi = 260, .state_lo = 0, .state_hi = 0, .s = 232, .t = 285, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 260, .type_hi = 260, .state_lo = 1, .state_hi = 1, .s = 105, .t = 320, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 261, .type_hi = 261, .state_lo = 0, .state_hi = 0, .s = 451, .t = 334, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 261, .type_hi = 261, .state_lo = 1, .state_hi = 1, .s = 481, .t = 334, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 262, .type_hi = 262, .state_lo = 0, .state_hi = 0, .s = 241, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 262, .type_hi = 262, .state_lo = 1, .state_hi = 1, .s = 262, .t = 285, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 263, .type_hi = 263, .state_lo = 0, .state_hi = 0, .s = 292, .t = 285, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 263, .type_hi = 263, .state_lo = 1, .state_hi = 1, .s = 142, .t = 348, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 264, .type_hi = 264, .state_lo = 0, .state_hi = 0, .s = 142, .t = 336, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 264, .type_hi = 264, .state_lo = 1, .state_hi = 1, .s = 331, .t = 336, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 265, .type_hi = 265, .state_lo = 0, .state_hi = 0, .s = 271, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 265, .type_hi = 265, .state_lo = 1, .state_hi = 1, .s = 322, .t = 285, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 266, .type_hi = 266, .state_lo = 0, .state_hi = 0, .s = 352, .t = 285, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 266, .type_hi = 266, .state_lo = 1, .state_hi = 1, .s = 142, .t = 356, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 267, .type_hi = 267, .state_lo = 0, .state_hi = 0, .s = 183, .t = 337, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 267, .type_hi = 267, .state_lo = 1, .state_hi = 1, .s = 213, .t = 337, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 268, .type_hi = 268, .state_lo = 0, .state_hi = 0, .s = 301, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 268, .type_hi = 268, .state_lo = 1, .state_hi = 1, .s = 412, .t = 285, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 269, .type_hi = 269, .state_lo = 0, .state_hi = 0, .s = 142, .t = 287, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 269, .type_hi = 269, .state_lo = 1, .state_hi = 1, .s = 15, .t = 383, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 270, .type_hi = 270, .state_lo = 0, .state_hi = 0, .s = 243, .t = 337, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 270, .type_hi = 270, .state_lo = 1, .state_hi = 1, .s = 273, .t = 337, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 271, .type_hi = 271, .state_lo = 0, .state_hi = 0, .s = 331, .t = 213, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 271, .type_hi = 271, .state_lo = 1, .state_hi = 1, .s = 382, .t = 297, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 272, .type_hi = 272, .s = 45, .t = 383, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 273, .type_hi = 273, .s = 75, .t = 383, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 274, .type_hi = 274, .s = 105, .t = 383, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 275, .type_hi = 275, .s = 142, .t = 440, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 276, .type_hi = 276, .s = 485, .t = 443, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 277, .type_hi = 277, .s = 15, .t = 446, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 278, .type_hi = 278, .s = 45, .t = 446, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 279, .type_hi = 279, .s = 75, .t = 446, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 280, .type_hi = 280, .s = 105, .t = 446, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 281, .type_hi = 281, .s = 142, .t = 448, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 337, .type_hi = 337, .s = 115, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 339, .type_hi = 339, .s = 500, .t = 125, .ds = 12, .dt = 7, .col = 61},
    {.type_lo = 355, .type_hi = 355, .s = 251, .t = 299, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 356, .type_hi = 356, .s = 291, .t = 299, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 357, .type_hi = 357, .s = 486, .t = 347, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 358, .type_hi = 358, .s = 486, .t = 357, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 359, .type_hi = 359, .s = 358, .t = 363, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 360, .type_hi = 360, .s = 398, .t = 363, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 361, .type_hi = 361, .s = 438, .t = 363, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 362, .type_hi = 362, .s = 147, .t = 366, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 363, .type_hi = 363, .s = 478, .t = 367, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 364, .type_hi = 364, .s = 358, .t = 373, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 365, .type_hi = 365, .s = 398, .t = 373, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 366, .type_hi = 366, .s = 438, .t = 373, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 367, .type_hi = 367, .s = 147, .t = 376, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 369, .type_hi = 370, .s = 459, .t = 15, .ds = 15, .dt = 15, .s_step = 32, .states = 2},
    {.type_lo = 371, .type_hi = 373, .state_lo = 1, .state_hi = 1, .s = 379, .t = 80, .ds = 29, .dt = 10, .col = 61},
    {.type_lo = 376, .type_hi = 376, .s = 478, .t = 377, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 386, .type_hi = 386, .s = 147, .t = 386, .ds = 20, .dt = 5, .col = 61},
    {.type_lo = 387, .type_hi = 387, .s = 145, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 388, .type_hi = 388, .s = 175, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 389, .type_hi = 389, .s = 205, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 393, .type_hi = 393, .state_lo = 1, .state_hi = 1, .s = 345, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 393, .type_hi = 393, .state_lo = 2, .state_hi = 2, .s = 389, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 393, .type_hi = 393, .s = 323, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 394, .type_hi = 394, .state_lo = 1, .state_hi = 1, .s = 345, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 394, .type_hi = 394, .state_lo = 2, .state_hi = 2, .s = 389, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 394, .type_hi = 394, .state_lo = 4, .state_hi = 4, .s = 367, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 394, .type_hi = 394, .s = 323, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 395, .type_hi = 395, .state_lo = 1, .state_hi = 1, .s = 345, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 395, .type_hi = 395, .state_lo = 2, .state_hi = 2, .s = 367, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 395, .type_hi = 395, .state_lo = 3, .state_hi = 3, .s = 389, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 395, .type_hi = 395, .s = 323, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 396, .type_hi = 396, .state_lo = 1, .state_hi = 1, .s = 345, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 396, .type_hi = 396, .state_lo = 2, .state_hi = 2, .s = 367, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 396, .type_hi = 396, .state_lo = 3, .state_hi = 3, .s = 389, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 396, .type_hi = 396, .state_lo = 4, .state_hi = 4, .s = 411, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 396, .type_hi = 396, .s = 323, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 397, .type_hi = 397, .s = 115, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 398, .type_hi = 398, .state_lo = 1, .state_hi = 1, .s = 345, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 398, .type_hi = 398, .state_lo = 2, .state_hi = 2, .s = 367, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 398, .type_hi = 398, .state_lo = 3, .state_hi = 3, .s = 389, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 398, .type_hi = 398, .s = 323, .t = 11, .ds = 11, .dt = 11},
    {.type_lo = 399, .type_hi = 399, .state_lo = 0, .state_hi = 0, .s = 442, .t = 301, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 399, .type_hi = 399, .state_lo = 1, .state_hi = 1, .s = 485, .t = 451, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 400, .type_hi = 400, .state_lo = 0, .state_hi = 0, .s = 361, .t = 346, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 400, .type_hi = 400, .state_lo = 1, .state_hi = 1, .s = 391, .t = 350, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 401, .type_hi = 401, .state_lo = 0, .state_hi = 0, .s = 265, .t = 243, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 401, .type_hi = 401, .state_lo = 1, .state_hi = 1, .s = 472, .t = 301, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 402, .type_hi = 402, .s = 142, .t = 456, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 403, .type_hi = 403, .s = 345, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 3},
    {.type_lo = 411, .type_hi = 411, .s = 295, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 415, .type_hi = 416, .s = 345, .t = 11, .ds = 11, .dt = 11, .s_step = 44, .states = 2},
    {.type_lo = 422, .type_hi = 422, .s = 345, .t = 11, .ds = 11, .dt = 11, .s_step = 44, .states = 2},
    {.type_lo = 423, .type_hi = 428, .s = 345, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 3},
    {.type_lo = 429, .type_hi = 433, .s = 323, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 5},
    {.type_lo = 436, .type_hi = 436, .s = 325, .t = 243, .ds = 15, .dt = 15},
    {.type_lo = 437, .type_hi = 437, .state_lo = 0, .state_hi = 0, .s = 449, .t = 223, .ds = 13, .dt = 7, .col = 61},
    {.type_lo = 437, .type_hi = 437, .state_lo = 1, .state_hi = 1, .s = 363, .t = 112, .ds = 13, .dt = 10, .col = 61},
    {.type_lo = 437, .type_hi = 437, .state_lo = 2, .state_hi = 2, .s = 449, .t = 237, .ds = 13, .dt = 7, .col = 61},
    {.type_lo = 438, .type_hi = 439, .s = 323, .t = 11, .ds = 11, .dt = 11, .s_step = 22, .states = 4},
    {.type_lo = 441, .type_hi = 441, .state_lo = 0, .state_hi = 0, .s = 172, .t = 303, .ds = 15, .dt = 9, .yoff = -3},
    {.type_lo = 441, .type_hi = 441, .state_lo = 1, .state_hi = 1, .s = 485, .t = 459, .ds = 15, .dt = 4,
     .col = 61, .yoff = 10},
    {.type_lo = 442, .type_hi = 442, .state_lo = 0, .state_hi = 0, .s = 421, .t = 350, .ds = 15, .dt = 8, .yoff = 1},
    {.type_lo = 442, .type_hi = 442, .state_lo = 1, .state_hi = 1, .s = 451, .t = 350, .ds = 15, .dt = 8, .col = 61},
    {.type_lo = 443, .type_hi = 443, .state_lo = 0, .state_hi = 0, .s = 355, .t = 243, .ds = 15, .dt = 15, .yoff = 1},
    {.type_lo = 443, .type_hi = 443, .state_lo = 1, .state_hi = 1, .s = 331, .t = 303, .ds = 15, .dt = 9,
     .col = 61, .yoff = 1},
    {.type_lo = 444, .type_hi = 444, .s = 142, .t = 464, .ds = 15, .dt = 4, .col = 61},
    {.type_lo = 446, .type_hi = 446, .s = 385, .t = 255, .ds = 15, .dt = 15},
    {.type_lo = 447, .type_hi = 447, .s = 390, .t = 175, .ds = 15, .dt = 15},
};
// The header declares the rule table without a length, so other files cannot take its size and
// need this count. It is worked out from the table itself, so a new row is counted with no further
// edit. Being a constant expression, it has its value before any constructor runs, which the index
// below relies on.
const int ins_handle_rule_count = int(sizeof ins_handle_rules / sizeof ins_handle_rules[0]);

namespace {

// One more than the highest type the index can hold, so types 0 to 448 have a slot. It must stay
// above the largest type_hi of the rules, now 447: the constructor below writes a slot for each
// type of a rule without testing the bound, and a rule for type 449 would write past the end of
// the array. Raise this number together with such a rule.
constexpr int k_handle_types = 449;

// The first rule of each type, -1 for none; the rules of a type lie together.
struct handle_index {
    // Row numbers in ins_handle_rules, indexed by type. Only the first rule is kept, because the
    // others of the type follow it directly in the table. Sixteen bits are enough while the table
    // has fewer than 32768 rows.
    int16_t first[k_handle_types];
    // Fills the index from the rule table in two passes: first every type is marked as having no
    // rule, then each rule enters itself for the types it covers. The table and its count are
    // constants set before any constructor runs, so both are complete when this reads them.
    handle_index()
    {
        // The mark has to be negative because 0 is a real row, the rule of type 1. Types that no
        // rule covers, such as 0 and 36, keep the -1, and the lookup then leaves its loop before
        // reading a rule.
        for (int16_t& f : first) f = -1;
        // Going from the last rule to the first lets earlier rules overwrite later ones, so each
        // slot ends with the lowest row that covers its type. For type 38 the general rule is
        // entered first, then the rule of state 4, then that of state 0, whose row remains and is
        // where the scan must begin. Counting upwards would leave the general rule there, and the
        // rules for states 0 and 4 would never be reached. A rule for a span, such as 24 to 27,
        // enters the same row in each of its slots.
        for (int r = ins_handle_rule_count - 1; r >= 0; --r)
            for (int t = ins_handle_rules[r].type_lo; t <= ins_handle_rules[r].type_hi; ++t) first[t] = int16_t(r);
    }
};
// The one index, private to this file, built during start-up and not written afterwards. A
// constructor of a static object in another source file may run before this one, so ins_handle_of
// must not be called from there: the slots would still hold zeros, every search would begin at the
// rule of type 1, and other types would come back as the blank sprite.
const handle_index k_handle_index;

}  // namespace

// Finds the sprite in three steps: the index gives the first rule of the type, the loop walks on
// through the rules of that type until one covers the state, and ins_handle_at works out the
// centre. The index keeps this short: the longest run of rules for one type is six, for types 154
// to 156. The result is returned by value and is always filled in, so the caller has no null to
// test; a type or state that nothing covers gives the blank sprite at the end.
ins_handle_def ins_handle_of(int type, int state)
{
    // The type is used as an array index next, so a negative one or one of 449 and more must be
    // turned away here. Such types are not an error: they drop through to the blank sprite.
    if (type >= 0 && type < k_handle_types) {
        // A slot of -1 fails the first test at once, so a type without rules never touches the
        // table. The upper test stops the walk at the end of the table, for the case that the last
        // type's rules all pass over the state; with the present last row, which takes every
        // state, that does not happen.
        for (int r = k_handle_index.first[type]; r >= 0 && r < ins_handle_rule_count; ++r) {
            const ins_handle_rule& h = ins_handle_rules[r];
            // Rules of a type are neighbours, so the first one that does not cover the type ends
            // the search. Type 185 in state 0 shows it: its only rule holds for state 1 and is
            // passed over, the next row belongs to type 191, and the loop ends with the blank
            // sprite. A rule of the type placed further down the table would never be found.
            if (type < h.type_lo || type > h.type_hi) break;
            // A rule for other states is passed over, not taken as the end, since a later rule of
            // the same type may still fit. Type 394 in state 3 passes the rules of states 1, 2 and
            // 4 and takes the general one, centre (323, 11). The default limits are those of a
            // 16-bit number, so even a rule for every state refuses a state such as 40000.
            if (state < h.state_lo || state > h.state_hi) continue;
            // The first fit is final, which is why the order within a type decides. Type 191 in
            // state 1 takes the sprite at (379, 80), though the general rule after it would cover
            // that state too; its other states get (142, 268).
            return ins_handle_at(h, state);
        }
    }
    // The blank sprite, reached by a type outside the index, a type without rules, or a state that
    // none of its rules covers. Both half sizes are 0, so a quad made from them has no area. A
    // caller can therefore draw the result without first asking whether there was a rule.
    return {0.0f, 0.0f, 0.0f, 0.0f, 21, 0, 0.0f};
}

// Works on the given rule alone, so code that walks ins_handle_rules itself can use it without a
// search. It does not test that the rule covers the state, nor compare the state with the rule's
// states field; both are up to the caller. Type 5 has four positions, with centres at s 345, 367,
// 389 and 411; a state of 4 would give 433, a place on the sheet outside that set.
ins_handle_def ins_handle_at(const ins_handle_rule& h, int state)
{
    // Counts steps from the state at which s and t are given. Without state_base the second rule
    // of type 231, which covers states 10 to 19, would begin ten steps too far along. For a rule
    // with no s_step or t_step the count is multiplied by 0 and has no effect, which is why rules
    // for a single state can leave state_base out.
    const int steps = state - h.state_base;
    // Type 231 in state 12 is two steps past its base of 10, so s is 91 + 32 * 2 = 155 and t stays
    // 195. Steps may be negative: type 235 in state 12 gives t = 122 - 8 * 11 = 34. The sum is
    // made in whole numbers and then cast, because a braced list does not accept an int variable
    // for a float field. The values must follow the field order of ins_handle_def. The sizes are
    // halves: type 1, centre (423, 105) and half size 15, covers texels 408..438 by 90..120.
    return {float(h.s + h.s_step * steps), float(h.t + h.t_step * steps), float(h.ds), float(h.dt), h.col, h.lin,
            float(h.yoff)};
}

// Indexed by kind less NET_HANDLE_FIRST, so kind 16 reads row 8, (472, 385). There is no lookup
// function here that tests the range, so whoever indexes the table must keep the kind within 8 to
// 26. These are corners, not centres as in the handle rules: at 40 x 9 texels, kind 16 covers
// 472..512 by 385..394 and just reaches the right edge of the 512-texel sheet. Kinds 25 and 26
// both hold (0, 0), the corner of the sheet.
const int16_t net_handle_uv[NET_HANDLE_LAST - NET_HANDLE_FIRST + 1][2] = {
    {127, 427}, {470, 430}, {30, 110}, {30, 129}, {0, 149}, {40, 149}, {0, 169},  // 8..14
    {40, 169}, {472, 385}, {127, 391}, {470, 394}, {127, 400}, {470, 403}, {127, 409},  // 15..21
    {470, 412}, {127, 418}, {470, 421}, {0, 0}, {0, 0},  // 22..26
};
