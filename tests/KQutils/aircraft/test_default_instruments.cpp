// The instrument-type table and the default panel layouts: the table's rows
// by group with the names kept as spelled, and which layout an aircraft
// gets, how many slots it fills, at what size, and where.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"

namespace {

std::string group_of(int t)
{
    const std::string row = ins_path[t];
    const size_t a = row.find(':'), b = row.find(':', a + 1);
    return row.substr(a + 1, b - a - 1);
}

}  // namespace

TEST(InstrumentTypes, RowsByGroupAndNamesAsSpelled)
{
    std::map<std::string, int> count;
    for (int t = 0; t < INS_TYPE_DIM; ++t) {
        ASSERT_EQ(std::strncmp(ins_path[t], "cockpit:", 8), 0) << t;
        ++count[group_of(t)];
    }
    const std::map<std::string, int> expected = {
        {"standard", 84}, {"buttons", 65},    {"autopilot", 60},    {"EFIS", 47},
        {"engine", 36},   {"radios", 33},     {"supplement", 31},   {"handles", 29},
        {"ECAM", 18},     {"weapons", 16},    {"annunciators", 15}, {"rheostats", 9},
        {"pressurization", 6},
    };
    EXPECT_EQ(count, expected);
    const struct { int t; const char* path; } rows[] = {
        {0, "cockpit:supplement:tailnum"},          {54, "cockpit:handles:han_slider_cheat_lin"},
        {110, "cockpit:standard:HSI1_GA"},          {301, "cockpit:engine:Engine_dig_RPM"},
        {349, "cockpit:supplement:Fuel_TwinRound_GA"}, {392, "cockpit:handles:han_rigt_end"},
        {416, "cockpit:pressurization:bleed_air"},  {448, "cockpit:standard:Arthorizon_GA_electric"},
    };
    for (const auto& r : rows) EXPECT_STREQ(ins_path[r.t], r.path);
}

TEST(DefaultInstruments, LayoutByCockpitAndFirstEngine)
{
    // cockpit type, first engine type, slots, the first entry, the last entry
    const struct {
        int cockpit, engine, slots;
        int first[3], last[3];
    } cases[] = {
        {2, 0, 63, {0, 512, 440}, {39, 60, 115}},     // A: fighter
        {2, 4, 63, {0, 512, 440}, {39, 60, 115}},     // A: jet fighter
        {2, 6, 68, {206, 192, 329}, {209, 234, 315}}, // B: rocket fighter
        {4, 0, 23, {0, 47, 437}, {25, 298, 27}},      // C: helicopter
        {1, 4, 82, {165, 186, 155}, {108, 938, 653}}, // D: airliner
        {3, 2, 66, {0, 512, 417}, {39, 21, 245}},     // E: glider with a turboprop
        {5, 2, 66, {0, 512, 417}, {39, 21, 245}},     // E: autogyro with a turboprop
        {3, 0, 39, {0, 290, 364}, {39, 531, 27}},     // F: glider
        {0, 0, 39, {0, 290, 364}, {39, 531, 27}},     // F: the trainer
        {6, 1, 39, {0, 290, 364}, {39, 531, 27}},     // F: general IFR
    };
    for (const auto& c : cases) {
        pln[0] = acft_struct{};
        for (int s = 0; s < ACF_INS_DIM; ++s) {
            pln[0].ins_type[s] = 77;
            pln[0].ins_size[s] = 3.0f;
            pln[0].ins_delx[s] = 12.0f;
        }
        pln[0].cockpit_type = c.cockpit;
        pln[0].en_type[0] = c.engine;
        set_default_instruments();
        const acft_struct& a = pln[0];
        int used = 0;
        for (int s = 0; s < ACF_INS_DIM; ++s) {
            EXPECT_EQ(a.ins_size[s], 1.0f);
            EXPECT_EQ(a.ins_delx[s], 12.0f) << "sizes are left to the design check";
            if (a.ins_type[s] != -1) {
                EXPECT_EQ(s, used) << "the layout fills the first slots";
                ++used;
            }
        }
        EXPECT_EQ(used, c.slots) << c.cockpit << " " << c.engine;
        EXPECT_EQ(a.ins_type[0], c.first[0]);
        EXPECT_EQ(a.ins_x[0], float(c.first[1]));
        EXPECT_EQ(a.ins_y[0], float(c.first[2]));
        EXPECT_EQ(a.ins_type[c.slots - 1], c.last[0]);
        EXPECT_EQ(a.ins_x[c.slots - 1], float(c.last[1]));
        EXPECT_EQ(a.ins_y[c.slots - 1], float(c.last[2]));
    }
}

TEST(DefaultInstruments, ATypeMayRepeatInALayout)
{
    pln[0] = acft_struct{};
    pln[0].cockpit_type = 2;
    set_default_instruments();
    int gear_lights = 0, landing_lights = 0;
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        gear_lights += pln[0].ins_type[s] == 22;
        landing_lights += pln[0].ins_type[s] == 1;
    }
    EXPECT_EQ(gear_lights, 3);
    EXPECT_EQ(landing_lights, 2);
}
