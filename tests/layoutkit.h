// The boxes of the texts a screen draws: a test file that includes this
// header wraps OGL_string and OGL_number at link time (its "Link-time wrap"
// line names _Z10OGL_stringiffPKcfi and _Z10OGL_numberifffiiii), so every
// label, read-out and number field drawn from outside the text module is
// recorded with its box before it is drawn. A screen whose texts overlap
// or leave the window hides something from the user.
#pragma once

#include "KQ_GRAPH.h"

#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

namespace layoutkit {

struct text_box {
    float x1, y1, x2, y2;
    std::string text;
};

inline bool g_recording = false;
inline std::vector<text_box> g_boxes;

// The advance of one character cell in each font 100..118, design units.
inline float pitch_of(int charset)
{
    static const float pitch[19] = {6, 7, 14, 6, 6, 10, 6, 6, 6, 10, 10, 10, 6, 6, 6, 6, 6, 6, 12};
    return charset >= 100 && charset <= 118 ? pitch[charset - 100] : 6.0f;
}

// A line of n cells at x, y: from the first glyph's left edge to the last
// one's right edge (a glyph is 6 units wide, 12 in font 118), the glyphs'
// body high, which lines 10 apart never share.
// Texts drawn under the scissor belong to a clipped view (a map, a plot),
// not to the form.
inline void record(float x, float y, int cells, int charset, const std::string& text)
{
    if (!g_recording || cells <= 0 || glIsEnabled(GL_SCISSOR_TEST)) return;
    const float glyph = charset == 118 ? 12.0f : 6.0f;
    g_boxes.push_back({x, y + 1.0f, x + pitch_of(charset) * float(cells - 1) + glyph, y + 8.0f, text});
}

// A line of text, word by word: blanks left in a text for a number drawn
// over them hide nothing.
inline void record_words(float x, float y, const std::string& text, int charset)
{
    if (charset == 102) {
        record(x, y, int(text.size() / 2), charset, text);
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

// What overlaps or leaves the w x h window, one line each; empty when the
// screen is clean.
inline std::vector<std::string> faults(float w, float h)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < g_boxes.size(); ++i) {
        const text_box& a = g_boxes[i];
        if (a.x1 < 0 || a.x2 > w || a.y1 < 0 || a.y2 > h)
            out.push_back("'" + a.text + "' at " + std::to_string(int(a.x1)) + ", " + std::to_string(int(a.y1)) +
                          " leaves the window");
        for (size_t j = i + 1; j < g_boxes.size(); ++j) {
            const text_box& b = g_boxes[j];
            const bool apart = a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
            // the same text drawn twice in one place (a pressed button) hides nothing
            const bool same = a.text == b.text && a.x1 == b.x1 && a.y1 == b.y1;
            if (!apart && !same)
                out.push_back("'" + a.text + "' at " + std::to_string(int(a.x1)) + ", " + std::to_string(int(a.y1)) +
                              " overlaps '" + b.text + "' at " + std::to_string(int(b.x1)) + ", " +
                              std::to_string(int(b.y1)));
            // two texts side by side on one line read as one word when
            // less than half a character cell lies between them
            const bool one_line = !(a.y2 <= b.y1 || b.y2 <= a.y1);
            const float gap = a.x2 <= b.x1 ? b.x1 - a.x2 : a.x1 - b.x2;
            if (apart && one_line && gap >= 0.0f && gap < 3.0f)
                out.push_back("'" + a.text + "' at " + std::to_string(int(a.x1)) + ", " + std::to_string(int(a.y1)) +
                              " runs into '" + b.text + "' at " + std::to_string(int(b.x1)) + ", " +
                              std::to_string(int(b.y1)));
        }
    }
    return out;
}

// The boxes of one frame drawn by draw() with the recorders on, in g_boxes.
template <class F>
void record_frame(F draw)
{
    g_boxes.clear();
    g_recording = true;
    draw();
    g_recording = false;
}

// faults() as lines of one text, "" when the screen is clean.
inline std::string fault_text(float w, float h)
{
    std::string all;
    for (const std::string& f : faults(w, h)) all += "  " + f + "\n";
    return all;
}

}  // namespace layoutkit

// The recorders: one definition in each layout test program.
#define LAYOUTKIT_RECORDERS                                                                                         \
    void layout_real_string(int, float, float, const char*, float, int) asm("__real__Z10OGL_stringiffPKcfi");       \
    void layout_real_number(int, float, float, float, int, int, int, int) asm("__real__Z10OGL_numberifffiiii");     \
    void layout_wrap_string(int, float, float, const char*, float, int) asm("__wrap__Z10OGL_stringiffPKcfi");       \
    void layout_wrap_number(int, float, float, float, int, int, int, int) asm("__wrap__Z10OGL_numberifffiiii");     \
    void layout_wrap_string(int color, float x, float y, const char* input, float dx, int charset)                  \
    {                                                                                                               \
        if (input && !std::strchr(input, '\n') && dx >= 9999.0f) layoutkit::record_words(x, y, input, charset);   \
        layout_real_string(color, x, y, input, dx, charset);                                                        \
    }                                                                                                               \
    void layout_wrap_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset)      \
    {                                                                                                               \
        const float sign_cell = sign ? layoutkit::pitch_of(charset) - 1.0f : 0.0f;                                  \
        layoutkit::record(x - sign_cell, y, dig + (sign ? 1 : 0), charset, "#" + std::to_string(input));           \
        layout_real_number(color, x, y, input, dig, dec, sign, charset);                                            \
    }
