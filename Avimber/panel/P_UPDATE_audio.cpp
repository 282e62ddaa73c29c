// The audio selector panel (which receiver's identifier is heard, and the
// marker-tone switch), the marker-beacon lamps and the DME heads.
#include <cmath>
#include <cstdio>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"

namespace {

// Takes the clicks and draws the faces of the audio selector, the marker lamps and the DME heads.
// Clicks are handled first and written to nav, and the drawing then reads nav, so a change shows
// in the same frame. A DME head picks a receiver, has dme_texts_of format its readings and places
// them with dme_text according to ins_type. Positions are in unscaled slot units until handle_at
// and dme_text multiply them by ins_size.
constexpr int k_color = 61;

struct pos { float x, y; };

void handle_at(pos p, int k)
{
    const float u = ins_size;
    plot_INS_handle(p.x * u, p.y * u, k);
}

// The texts of one DME receiver, with leading zeros; dashes without a DME.
struct dme_texts { char freq[16], dist[16], spd[16], tim[16]; };

// Makes a reading fit its digits. A value that is not finite becomes 0, because converting it to
// int is undefined, and hi keeps the number within the printed width. Fractions are cut, not
// rounded.
int readout(float v, float hi)
{
    if (!std::isfinite(v)) return 0;
    return int(fltlim(v, 0.0f, hi));
}

dme_texts dme_texts_of(int w)
{
    dme_texts t{};
    // The frequency is held in hundredths: 11030 prints as 110.30. It comes from radio 5 whichever
    // receiver w names, and is filled in even when the other texts are dashes.
    const int f = intlim(nav.rad_freq[5], 0, 99999);
    std::snprintf(t.freq, sizeof t.freq, "%03d.%02d", (f / 100) % 1000, f % 100);
    // The range test comes first so that w = -1, the caller's mark for no receiver, never indexes
    // the array.
    const bool has = w >= 0 && w < NAV_RAD_DIM && nav.has_dme[w] != 0;
    if (!has) {
        std::snprintf(t.dist, sizeof t.dist, "-----");
        std::snprintf(t.spd, sizeof t.spd, "---");
        std::snprintf(t.tim, sizeof t.tim, "---");
        return t;
    }
    // Goes through whole tenths so that both parts come from one number: 12.37 becomes 123 and
    // prints as 012.3. The limit of 9999 caps the display at 999.9.
    const int tenths = readout(nav.dme_dist[w] * 10.0f, 9999.0f);
    std::snprintf(t.dist, sizeof t.dist, "%03d.%01d", tenths / 10, tenths % 10);
    std::snprintf(t.spd, sizeof t.spd, "%03d", readout(nav.dme_spd[w], 999.0f));
    std::snprintf(t.tim, sizeof t.tim, "%03d", readout(nav.dme_time[w], 999.0f));
    return t;
}

// A text at p in the head's font, then its unit label (sprite k) at p + (dx, 3).
void dme_text(pos p, const char* s, int k, float dx, int font)
{
    const float u = ins_size;
    OGL_string(k_color, p.x * u, p.y * u, s, 9999.0f, font);
    handle_at({p.x + dx, p.y + 3.0f}, k);
}

}  // namespace

void update_rad_audiopanel()
{
    if (!esys_working()) return;
    struct button { int value; pos ga, bc; };  // value -1: the marker switch
    static const button buttons[8] = {
        {10, {-17, 6}, {-78, 2}}, {11, {-17, -6}, {-56, 2}}, {0, {10, 6}, {-34, 2}}, {1, {10, -6}, {-12, 2}},
        {2, {37, 6}, {10, 2}},    {3, {37, -6}, {32, 2}},    {5, {64, 6}, {54, 2}},  {-1, {64, -6}, {76, 2}},
    };
    const bool ga = ins_type != 212;
    for (int k = 0; k < 8; ++k) {
        const button& b = buttons[k];
        const pos c = ga ? b.ga : b.bc;
        // The click comes before the lamp test, so a new choice lights at once. audio_panel holds
        // a single value, so choosing one receiver puts out the one before; the marker switch
        // toggles on its own. The loop index also picks the lamp sprite.
        if (bool_but(c.x, c.y, 8, 0)) {
            if (b.value >= 0) nav.audio_panel = b.value;
            else nav.marker_panel = nav.marker_panel == 1 ? 0 : 1;
        }
        const bool lit = b.value >= 0 ? nav.audio_panel == b.value : nav.marker_panel == 1;
        if (lit) handle_at(c, k);
    }
}

void update_markers()
{
    if (nav.om_lit) handle_at({-11, 0}, 0);
    if (nav.mm_lit) handle_at({0, 0}, 1);
    if (nav.im_lit) handle_at({11, 0}, 2);
}

void update_DME()
{
    if (!avio_working()) return;
    const int t = ins_type;
    // The default branches below stand for type 238 alone, so other types must leave here.
    if (t < 235 || t > 238) return;
    const bool ga = t == 235 || t == 237;
    const int font = ga ? 112 : 113;

    if (t == 235 || t == 236) {
        const pos knob = t == 235 ? pos{63, -8} : pos{17, -22};
        // Steps of 1 and 5 tell the two rings of the nested knob apart and are passed to NAVinc as
        // modes 1 and 2.
        const int inc = scroll_nested_but(knob.x, knob.y);
        if (inc == 1 || inc == -1) NAVinc(&nav.rad_freq[5], inc, 1);
        else if (inc == 5 || inc == -5) NAVinc(&nav.rad_freq[5], inc, 2);
    }
    // a selector from outside may hold any value: a flip gives 1 from 0, else 0
    auto flip = [](int32_t& v) { v = v == 0 ? 1 : 0; };
    switch (t) {
    case 235:
        if (bool_but(37, -1, 10, 0)) flip(nav.dme_dis_tim);
        if (nav.dme_dis_tim == 1) handle_at({37, -1}, 0);
        break;
    case 236:
        if (bool_but(24, 20, 10, 0)) flip(nav.dme_dis_tim);
        break;
    case 237:
        if (bool_but(60, 0, 10, 0)) flip(nav.dme_sel);
        if (nav.dme_sel == 1) handle_at({60, -1}, 0);
        break;
    default:
        if (bool_but(22, -20, 10, 0)) flip(nav.dme_sel);
        break;
    }

    // receivers 0..5 can be shown; any other selector value shows the dashes
    const int w = t <= 236 ? 5 : (nav.dme_sel >= 0 && nav.dme_sel <= 5 ? nav.dme_sel : -1);
    // Types 235 and 236 always read receiver 5, the one their knob tunes; types 237 and 238 follow
    // dme_sel.
    const dme_texts s = dme_texts_of(w);
    if (t == 235 || t == 236) {
        const pos first = t == 235 ? pos{-76, -1} : pos{-35, 20};
        const pos second = t == 235 ? pos{-22, -1} : pos{-35, 10};
        // A two-line head shows speed and time when the selector is 1, otherwise frequency and
        // distance. The other heads show distance, speed and time together.
        if (nav.dme_dis_tim == 1) {
            dme_text(first, s.spd, 3, 26, font);
            dme_text(second, s.tim, 4, 26, font);
        } else {
            dme_text(first, s.freq, 1, 44, font);
            dme_text(second, s.dist, 2, 38, font);
        }
    } else if (t == 237) {
        dme_text({-76, -1}, s.dist, 2, 38, font);
        dme_text({-30, -1}, s.spd, 3, 26, font);
        dme_text({0, -1}, s.tim, 4, 26, font);
    } else {
        dme_text({-35, 20}, s.dist, 2, 38, font);
        dme_text({-35, 10}, s.spd, 3, 26, font);
        dme_text({0, 10}, s.tim, 4, 26, font);
    }
}
