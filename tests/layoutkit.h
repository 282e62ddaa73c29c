// The boxes of what a screen draws: a test file that includes this header
// wraps OGL_string, OGL_number, OGL_2dquad and BTN_frame2 at link time (its
// "Link-time wrap" lines name _Z10OGL_stringiffPKcfi,
// _Z10OGL_numberifffiiii, the quad's and the panel's mangled names), so
// every label, read-out and number field drawn from outside the text module
// is recorded with its box, every control drawn from the interface atlas
// with the box of what it shows, and every panel with its frame, before it
// is drawn. A screen whose texts overlap, leave the window or their panel,
// or run into a control hides something from the user.
#pragma once

#include "KQ_GRAPH.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace layoutkit {

struct text_box {
    float x1, y1, x2, y2;
    std::string text;
};

inline bool g_recording = false;

// A text or a control drawn under a scissor box smaller than the window
// belongs to a clipped view (a map, a plot), not to the form; a box of the
// whole window clips nothing.
inline bool in_clipped_view()
{
    if (!glIsEnabled(GL_SCISSOR_TEST)) return false;
    GLint box[4] = {0, 0, 0, 0}, view[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glGetIntegerv(GL_VIEWPORT, view);
    return box[0] > view[0] || box[1] > view[1] || box[0] + box[2] < view[0] + view[2] ||
           box[1] + box[3] < view[1] + view[3];
}
inline std::vector<text_box> g_boxes;
// Each one-line text as drawn: its cells' box from the point it is drawn at
// and the text without the blanks around it.
inline std::vector<text_box> g_lines;

// The advance of one character cell in each font 100..118, design units.
inline float pitch_of(int charset)
{
    static const float pitch[19] = {6, 7, 14, 6, 6, 10, 6, 6, 6, 10, 10, 10, 6, 6, 6, 6, 6, 6, 12};
    return charset >= 100 && charset <= 118 ? pitch[charset - 100] : 6.0f;
}

// The drawn texels of an atlas as the GL holds it (the interface atlas is
// texture 300).
struct atlas_alpha {
    int w = 0, h = 0;
    std::vector<unsigned char> a;
    bool drawn(int s, int t) const { return s >= 0 && t >= 0 && s < w && t < h && a[size_t(t) * size_t(w) + size_t(s)] > 0; }
};
inline atlas_alpha read_atlas(GLuint tex)
{
    atlas_alpha m;
    GLint was = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &was);
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &m.w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &m.h);
    m.a.assign(size_t(std::max(m.w, 0)) * size_t(std::max(m.h, 0)), 0);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!m.a.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, m.a.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    glBindTexture(GL_TEXTURE_2D, GLuint(was));
    return m;
}
inline atlas_alpha& atlas()
{
    static atlas_alpha m;
    if (m.w == 0) m = read_atlas(300);
    return m;
}

// The inked texels of one glyph of the interface atlas's fonts (100, 101,
// 103 to 105: cells of 6 x 11 texels, 21 a row, from the cell origins the
// text module gives them), as offsets from the cell's lower left corner
// (x2 <= x1 for a glyph with no ink); false for a font of another atlas.
struct ink_box {
    int x1, y1, x2, y2;  // x2, y2 one past the last inked texel
};
inline bool glyph_ink(int charset, unsigned char c, ink_box* out)
{
    float s0 = 0, t0 = 0;
    switch (charset) {
    case 100: case 104: case 105: s0 = 134; t0 = 289; break;
    case 101: s0 = 265; t0 = 289; break;
    case 103: s0 = 0; t0 = 175; break;
    default: return false;
    }
    static const char marks[] = "!@#$%^&*()-_+=[]|\\':;<.>,?/`";
    int g = 0;
    if (c >= '0' && c <= '9') g = 1 + (c - '0');
    else if (c >= 'A' && c <= 'Z') g = 11 + 2 * (c - 'A');
    else if (c >= 'a' && c <= 'z') g = 12 + 2 * (c - 'a');
    else if (c > 0 && c < 128 && std::strchr(marks, c)) g = 63 + int(std::strchr(marks, c) - marks);
    const atlas_alpha& m = atlas();
    const int s = int(s0) + (g % 21) * 6, t = int(t0) + (g / 21) * 11;
    ink_box b{6, 11, 0, 0};
    for (int r = 0; r < 11; ++r)
        for (int k = 0; k < 6; ++k)
            if (m.drawn(s + k, t + r)) {
                b.x1 = std::min(b.x1, k);
                b.x2 = std::max(b.x2, k + 1);
                b.y1 = std::min(b.y1, r);
                b.y2 = std::max(b.y2, r + 1);
            }
    *out = b;
    return true;
}

// A line of n cells at x, y: the box of the ink its glyphs leave, for the
// interface atlas's fonts read from the atlas (a cell starts 2 units below
// the line's y, as the text module draws it); for the other fonts from the
// first glyph's left edge to the last one's right edge (a glyph is 6 units
// wide, 12 in font 118), the glyphs' body high, which lines 10 apart never
// share. Texts drawn in a clipped view (a map, a plot) belong to no form.
inline void record(float x, float y, int cells, int charset, const std::string& text)
{
    if (!g_recording || cells <= 0 || in_clipped_view()) return;
    if (text.size() == size_t(cells) && atlas().w > 0) {
        float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
        bool any = false, known = true;
        for (int k = 0; k < cells && known; ++k) {
            ink_box b;
            if (text[size_t(k)] == ' ') continue;
            known = glyph_ink(charset, static_cast<unsigned char>(text[size_t(k)]), &b);
            if (!known) break;
            if (b.x2 <= b.x1) continue;
            const float cx = x + pitch_of(charset) * float(k), cy = y - 2.0f;
            x1 = std::min(x1, cx + float(b.x1));
            x2 = std::max(x2, cx + float(b.x2));
            y1 = std::min(y1, cy + float(b.y1));
            y2 = std::max(y2, cy + float(b.y2));
            any = true;
        }
        if (known && any) {
            g_boxes.push_back({x1, y1, x2, y2, text});
            return;
        }
    }
    const float glyph = charset == 118 ? 12.0f : 6.0f;
    g_boxes.push_back({x, y + 1.0f, x + pitch_of(charset) * float(cells - 1) + glyph, y + 8.0f, text});
}

// A line of text, word by word: blanks left in a text for a number drawn
// over them hide nothing.
inline void record_words(float x, float y, const std::string& text, int charset)
{
    if (g_recording && !in_clipped_view()) {
        const size_t from = text.find_first_not_of(' '), to = text.find_last_not_of(' ');
        if (from != std::string::npos)
            g_lines.push_back({x + pitch_of(charset) * float(from), y, x + pitch_of(charset) * float(to + 1), y + 8.0f,
                               text.substr(from, to - from + 1)});
    }
    if (charset == 102) {
        // Korean: Latin characters at the Latin font's pitch
        if (g_recording && text.size() >= 2 && !in_clipped_view())
            g_boxes.push_back({x, y + 1.0f, x + OGL_korean_width(text.c_str(), pitch_of(102)), y + 8.0f, text});
        return;
    }
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && text[k] == ' ') ++k;
        size_t end = k;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > k) record(x + pitch_of(charset) * float(k), y, int(end - k), charset, text.substr(k, end - k));
        k = end;
    }
}

// A text of several lines, as the text module lays it out: a new line 10
// units lower at each '\n', and, when dx is under 9999, where the next word
// would end past x + dx (a word ends at a blank, '-', '/' or ':').
inline void record_lines(float x, float y, const std::string& text, float dx, int charset)
{
    const float pitch = pitch_of(charset);
    auto ends_word = [](char c) { return c == 0 || c == ' ' || c == '-' || c == '/' || c == ':'; };
    std::string line;
    float line_y = y, cx = x;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c != '\n') {
            line += c;
            cx += pitch;
        }
        bool next_line = pos + 1 < text.size() && text[pos + 1] == '\n';
        if (dx < 9999.0f && ends_word(c)) {
            float x_eow = cx;
            for (size_t k = pos + 1; k < text.size() && !ends_word(text[k]); ++k) x_eow += pitch;
            next_line = next_line || x_eow > x + dx;
        }
        if (next_line) {
            record_words(x, line_y, line, charset);
            line.clear();
            cx = x;
            line_y -= 10.0f;
        }
    }
    record_words(x, line_y, line, charset);
}

// ---------------------------------------------------------------- controls and panels

// What a control of the interface atlas shows: the box of its pieces' drawn
// texels (a check box's 12 x 12 square, not its 22 x 22 cell), the pieces
// drawn one after another without a text between them taken together (a
// field's strip and its digits' arrows, a button's caps and middle).
struct control_box {
    float x1, y1, x2, y2;
    size_t texts_before;  // the texts recorded before it
};
inline std::vector<control_box> g_controls;

// A panel: its frame from x1, y1 to x2, y2 (the title band over its top
// border fades into the body, with no line under it).
struct panel_box {
    float x1, y1, x2, y2;
};
inline std::vector<panel_box> g_panels;
inline int g_in_panel = 0;  // a panel is being drawn: its pieces are no controls

// One textured quad of the atlas drawn upright over x1..x2, y1..y2 from the
// texture's s1..s2, t1..t2 (0 to 1): the box of its drawn texels joins the
// control drawn just before it, or starts a new one.
inline void record_quad(int tex, float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2)
{
    if (!g_recording || tex != 300 || g_in_panel > 0 || in_clipped_view()) return;
    const atlas_alpha& m = atlas();
    if (m.w <= 0 || s2 <= s1 || t2 <= t1 || x2 <= x1 || y2 <= y1) return;
    const int c1 = int(std::floor(s1 * float(m.w) + 0.01f)), c2 = int(std::ceil(s2 * float(m.w) - 0.01f));
    const int r1 = int(std::floor(t1 * float(m.h) + 0.01f)), r2 = int(std::ceil(t2 * float(m.h) - 0.01f));
    int lo_c = c2, hi_c = c1 - 1, lo_r = r2, hi_r = r1 - 1;
    for (int r = r1; r < r2; ++r)
        for (int c = c1; c < c2; ++c)
            if (m.drawn(c, r)) {
                lo_c = std::min(lo_c, c);
                hi_c = std::max(hi_c, c);
                lo_r = std::min(lo_r, r);
                hi_r = std::max(hi_r, r);
            }
    if (hi_c < lo_c) return;  // nothing drawn
    const float kx = (x2 - x1) / ((s2 - s1) * float(m.w)), ky = (y2 - y1) / ((t2 - t1) * float(m.h));
    control_box b{x1 + (float(lo_c) - s1 * float(m.w)) * kx, y1 + (float(lo_r) - t1 * float(m.h)) * ky,
                  x1 + (float(hi_c + 1) - s1 * float(m.w)) * kx, y1 + (float(hi_r + 1) - t1 * float(m.h)) * ky,
                  g_boxes.size()};
    if (!g_controls.empty()) {
        control_box& last = g_controls.back();
        const bool touching = b.x1 <= last.x2 + 1.0f && last.x1 <= b.x2 + 1.0f && b.y1 <= last.y2 + 1.0f &&
                              last.y1 <= b.y2 + 1.0f;
        if (last.texts_before == b.texts_before && touching) {
            last.x1 = std::min(last.x1, b.x1);
            last.y1 = std::min(last.y1, b.y1);
            last.x2 = std::max(last.x2, b.x2);
            last.y2 = std::max(last.y2, b.y2);
            return;
        }
    }
    g_controls.push_back(b);
}

// A panel over x, y, dx, dy (the shadow the shadowed kinds add right of it
// and under it is no part of it).
inline void record_panel(float x, float y, float dx, float dy)
{
    if (!g_recording || in_clipped_view()) return;
    g_panels.push_back({x, y, x + dx, y + dy});
}

inline std::string where(const text_box& a)
{
    return "'" + a.text + "' at " + std::to_string(int(a.x1)) + ", " + std::to_string(int(a.y1));
}

inline std::string where(float x1, float y1, float x2, float y2)
{
    return std::to_string(int(x1)) + ", " + std::to_string(int(y1)) + " to " + std::to_string(int(x2)) + ", " +
           std::to_string(int(y2));
}

// The least room between a text and another text or a control beside it on
// its line: less than half a character cell reads as one word.
constexpr float k_clear = 3.0f;
constexpr float k_frame = 2.0f;  // a panel's frame: its outer two units (two lines of bevel)
// The least room between a text and its panel's frame: a letter closer to
// the frame's lines reads as touching them.
constexpr float k_frame_room = 2.0f;

// One fault: its line, the text and the part of the text's box that does
// the harm (what lies outside the window or inside the other text or
// control; for a panel, how far the text reaches past each inner edge of
// the room its frame leaves: left, bottom, right, top), and what it harms.
struct fault {
    std::string line;
    text_box text;
    float harm[4];       // x1, y1, x2, y2 of the harmful part; for a panel the four reaches
    std::string target;  // "window", or the other text's or the control's or the panel's place
    bool panel;
};

// What overlaps or leaves the w x h window, its panel or its control, one
// each; empty when the screen is clean:
// - a text that leaves the window;
// - two texts that overlap, or stand less than k_clear apart on one line;
// - a text that runs over a control without lying wholly inside it (a
//   button's or a field's own text), or stands less than k_clear beside
//   another control on its line (a control's own labels are drawn just after
//   it, at the places the widget set gives them);
// - a text that crosses a panel's frame or stands less than k_frame_room
//   inside it;
// - a label wrapped so that one of its lines holds a lone character or two
//   (two one-line texts 10 units apart, lined up with each other).
inline std::vector<fault> fault_list(float w, float h)
{
    std::vector<fault> out;
    auto cut = [](const text_box& a, float x1, float y1, float x2, float y2, const std::string& line,
                  const std::string& target) {
        return fault{line, a, {std::max(a.x1, x1), std::max(a.y1, y1), std::min(a.x2, x2), std::min(a.y2, y2)},
                     target, false};
    };
    for (size_t i = 0; i < g_boxes.size(); ++i) {
        const text_box& a = g_boxes[i];
        if (a.x1 < 0 || a.x2 > w || a.y1 < 0 || a.y2 > h)
            out.push_back({where(a) + " leaves the window", a,
                           {a.x1 < 0 ? a.x1 : 0, a.y1 < 0 ? a.y1 : 0, a.x2 > w ? a.x2 - w : 0, a.y2 > h ? a.y2 - h : 0},
                           "window", true});
        for (size_t j = i + 1; j < g_boxes.size(); ++j) {
            const text_box& b = g_boxes[j];
            const bool apart = a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
            // the same text drawn twice in one place (a pressed button) hides nothing
            const bool same = a.text == b.text && a.x1 == b.x1 && a.y1 == b.y1;
            if (!apart && !same)
                out.push_back(cut(a, b.x1, b.y1, b.x2, b.y2, where(a) + " overlaps " + where(b), where(b)));
            // two texts side by side on one line read as one word when
            // less than half a character cell lies between them
            const bool one_line = !(a.y2 <= b.y1 || b.y2 <= a.y1);
            const float gap = a.x2 <= b.x1 ? b.x1 - a.x2 : a.x1 - b.x2;
            if (apart && one_line && gap >= 0.0f && gap < k_clear)
                out.push_back(cut(a, b.x1 - k_clear, b.y1, b.x2 + k_clear, b.y2, where(a) + " runs into " + where(b),
                                  where(b)));
        }
        // the control the text belongs to: the last one drawn before it
        size_t owner = g_controls.size();
        for (size_t k = 0; k < g_controls.size(); ++k)
            if (g_controls[k].texts_before <= i) owner = k;
        for (size_t k = 0; k < g_controls.size(); ++k) {
            const control_box& c = g_controls[k];
            const bool apart = a.x2 <= c.x1 || c.x2 <= a.x1 || a.y2 <= c.y1 || c.y2 <= a.y1;
            const bool inside = a.x1 >= c.x1 && a.x2 <= c.x2 && a.y1 >= c.y1 && a.y2 <= c.y2;
            const bool one_line = !(a.y2 <= c.y1 || c.y2 <= a.y1);
            const float gap = a.x2 <= c.x1 ? c.x1 - a.x2 : a.x1 - c.x2;
            const std::string at = where(c.x1, c.y1, c.x2, c.y2);
            if (!apart && !inside)
                out.push_back(cut(a, c.x1, c.y1, c.x2, c.y2, where(a) + " runs over the control at " + at, at));
            else if (apart && one_line && gap < k_clear && k != owner)
                out.push_back(
                    cut(a, c.x1 - k_clear, c.y1, c.x2 + k_clear, c.y2, where(a) + " runs into the control at " + at, at));
        }
        for (const panel_box& p : g_panels) {
            if (a.x2 <= p.x1 || p.x2 <= a.x1 || a.y2 <= p.y1 || p.y2 <= a.y1) continue;
            // the room between the text and the frame's inner edge
            const float room = std::min({a.x1 - (p.x1 + k_frame), (p.x2 - k_frame) - a.x2, a.y1 - (p.y1 + k_frame),
                                         (p.y2 - k_frame) - a.y2});
            const std::string at = where(p.x1, p.y1, p.x2, p.y2);
            const float in = k_frame + k_frame_room;
            const fault f{"", a, {p.x1 + in - a.x1, p.y1 + in - a.y1, a.x2 - (p.x2 - in), a.y2 - (p.y2 - in)}, at, true};
            if (room < 0.0f) {
                out.push_back(f);
                out.back().line = where(a) + " crosses the frame of the panel at " + at;
            } else if (room < k_frame_room) {
                out.push_back(f);
                out.back().line = where(a) + " stands " + std::to_string(int(room)) + " from the frame of the panel at " + at;
            }
        }
    }
    // a label drawn as two lines, one 10 units under the other and lined up
    // with it (centred, or at the same left or right end), one of them a
    // lone character or two
    for (size_t i = 0; i + 1 < g_lines.size(); ++i) {
        const text_box &a = g_lines[i], &b = g_lines[i + 1];
        if (std::fabs(std::fabs(a.y1 - b.y1) - 10.0f) > 0.5f) continue;
        const bool lined_up = std::fabs((a.x1 + a.x2) - (b.x1 + b.x2)) < 1.0f || std::fabs(a.x1 - b.x1) < 0.5f ||
                              std::fabs(a.x2 - b.x2) < 0.5f;
        const text_box& lone = b.text.size() <= 2 ? b : a;
        const text_box& rest = b.text.size() <= 2 ? a : b;
        if (lined_up && lone.text.size() <= 2 && rest.text.size() > 2)
            out.push_back({where(lone) + " is torn from " + where(rest), lone, {lone.x1, lone.y1, lone.x2, lone.y2},
                           where(rest), false});
    }
    return out;
}

// The lines of fault_list().
inline std::vector<std::string> faults(float w, float h)
{
    std::vector<std::string> out;
    for (const fault& f : fault_list(w, h)) out.push_back(f.line);
    return out;
}

// The boxes of one frame drawn by draw() with the recorders on, in g_boxes,
// g_controls and g_panels.
template <class F>
void record_frame(F draw)
{
    g_boxes.clear();
    g_lines.clear();
    g_controls.clear();
    g_panels.clear();
    g_recording = true;
    draw();
    g_recording = false;
}

// The six interface languages by their number in the preferences.
inline const char* language_name(int lang)
{
    static const char* const names[6] = {"English", "French", "German", "Italian", "Spanish", "Korean"};
    return lang >= 0 && lang < 6 ? names[lang] : "?";
}

// A fault a screen is known to show, with the reason it is kept: on the
// screen of that name, in the language (-1: every language), the fault
// lines that hold `where`. In a language other than English an entry of
// every language holds only for a fault whose English twin it holds for
// (the same fault of the text on the same line, against the same window,
// text, control or panel) and which reaches no further than that twin: the
// places are the screen's own, the words the language's, and a longer word
// that runs further is a fault of its own.
struct known_fault {
    const char* screen;
    int lang;
    const char* where;
    const char* why;
};

// The English faults of each screen that the known faults hold, for the
// other languages' twins; the tests draw every screen in English first.
inline std::vector<std::pair<std::string, fault>>& english_known()
{
    static std::vector<std::pair<std::string, fault>> list;
    return list;
}

// The fault's line without its text: its kind and what it harms.
inline std::string kind_of(const std::string& line)
{
    const size_t at = line.find("' at ");
    const size_t comma = at == std::string::npos ? std::string::npos : line.find(", ", at);
    const size_t rest = comma == std::string::npos ? std::string::npos : line.find(' ', comma + 2);
    const std::string kind = rest == std::string::npos ? line : line.substr(rest);
    // standing too near a frame is crossing it less far: one kind
    const size_t frame = kind.find("the frame of the panel at ");
    return frame == std::string::npos ? kind : kind.substr(frame);
}

inline bool twin_holds(const fault& f, const fault& en)
{
    if (kind_of(f.line) != kind_of(en.line) || std::fabs(f.text.y1 - en.text.y1) > 12.0f) return false;
    if (f.panel)
        for (int k = 0; k < 4; ++k)
            if (f.harm[k] > std::max(en.harm[k], 0.0f) + 1.0f) return false;
    // the lines of a label lie as the widget puts them, whatever the words:
    // what counts is how far along the line the text reaches
    if (!f.panel) return f.harm[0] >= en.harm[0] - 1.0f && f.harm[2] <= en.harm[2] + 1.0f;
    return true;
}

// faults() as lines of one text, "" when the screen is clean; with a table
// of known faults, the faults of the screen and language that one of them
// holds are left out.
inline std::string fault_text(float w, float h, const std::string& screen, int lang, const known_fault* known,
                              size_t n_known)
{
    std::string all;
    for (const fault& f : fault_list(w, h)) {
        bool is_known = false;
        for (size_t k = 0; k < n_known && !is_known; ++k) {
            if (screen != known[k].screen || f.line.find(known[k].where) == std::string::npos) continue;
            if (known[k].lang == lang) is_known = true;
            else if (known[k].lang < 0 && lang == 0) {
                is_known = true;
                english_known().push_back({screen, f});
            } else if (known[k].lang < 0) {
                for (const auto& [s, en] : english_known())
                    is_known = is_known || (s == screen && twin_holds(f, en));
            }
        }
        if (!is_known) all += "  " + f.line + "\n";
    }
    return all;
}

// faults() as lines of one text, "" when the screen is clean.
inline std::string fault_text(float w, float h)
{
    std::string all;
    for (const std::string& f : faults(w, h)) all += "  " + f + "\n";
    return all;
}

}  // namespace layoutkit

// The recorders: one definition in each layout test program, which wraps
// _Z10OGL_stringiffPKcfi _Z10OGL_numberifffiiii
// _Z10OGL_2dquadiifffffffffffffffffiii _Z10BTN_frame2iffffPKc
#define LAYOUTKIT_RECORDERS                                                                                         \
    void layout_real_string(int, float, float, const char*, float, int) asm("__real__Z10OGL_stringiffPKcfi");       \
    void layout_real_number(int, float, float, float, int, int, int, int) asm("__real__Z10OGL_numberifffiiii");     \
    void layout_real_quad(int, int, float, float, float, float, float, float, float, float, float, float, float,    \
                          float, float, float, float, float, float, int, int, int)                                  \
        asm("__real__Z10OGL_2dquadiifffffffffffffffffiii");                                                        \
    void layout_real_frame2(int, float, float, float, float, const char*) asm("__real__Z10BTN_frame2iffffPKc");     \
    void layout_wrap_string(int, float, float, const char*, float, int) asm("__wrap__Z10OGL_stringiffPKcfi");       \
    void layout_wrap_number(int, float, float, float, int, int, int, int) asm("__wrap__Z10OGL_numberifffiiii");     \
    void layout_wrap_quad(int, int, float, float, float, float, float, float, float, float, float, float, float,    \
                          float, float, float, float, float, float, int, int, int)                                  \
        asm("__wrap__Z10OGL_2dquadiifffffffffffffffffiii");                                                        \
    void layout_wrap_frame2(int, float, float, float, float, const char*) asm("__wrap__Z10BTN_frame2iffffPKc");     \
    void layout_wrap_string(int color, float x, float y, const char* input, float dx, int charset)                  \
    {                                                                                                               \
        if (input && (std::strchr(input, '\n') || dx < 9999.0f))                                                  \
            layoutkit::record_lines(x, y, input, dx, charset);                                                      \
        else if (input)                                                                                             \
            layoutkit::record_words(x, y, input, charset);                                                          \
        layout_real_string(color, x, y, input, dx, charset);                                                        \
    }                                                                                                               \
    void layout_wrap_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset)      \
    {                                                                                                               \
        const float sign_cell = sign ? layoutkit::pitch_of(charset) - 1.0f : 0.0f;                                  \
        layoutkit::record(x - sign_cell, y, dig + (sign ? 1 : 0), charset, "#" + std::to_string(input));           \
        layout_real_number(color, x, y, input, dig, dec, sign, charset);                                            \
    }                                                                                                               \
    void layout_wrap_quad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2,  \
                          float s2, float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4, \
                          float t4, int num_tex, int alT, int alB)                                                  \
    {                                                                                                               \
        layoutkit::record_quad(tex, std::min({x1, x2, x3, x4}), std::min({y1, y2, y3, y4}),                         \
                               std::max({x1, x2, x3, x4}), std::max({y1, y2, y3, y4}), std::min({s1, s2, s3, s4}),  \
                               std::min({t1, t2, t3, t4}), std::max({s1, s2, s3, s4}), std::max({t1, t2, t3, t4})); \
        layout_real_quad(tex, col, alp, x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4, t4, num_tex,    \
                         alT, alB);                                                                                 \
    }                                                                                                               \
    void layout_wrap_frame2(int type, float x, float y, float dx, float dy, const char* label)                      \
    {                                                                                                               \
        layoutkit::record_panel(x, y, dx, dy);                                                                \
        ++layoutkit::g_in_panel;                                                                                    \
        layout_real_frame2(type, x, y, dx, dy, label);                                                              \
        --layoutkit::g_in_panel;                                                                                    \
    }
