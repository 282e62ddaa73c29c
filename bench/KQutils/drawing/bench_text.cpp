// A full screen of text per frame: about 3000 characters of font 100 from
// the interface atlas, as 25 lines of 120 characters, and the same text as
// one string wrapped by OGL_string. Needs a window; skipped without one.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <string>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace {

// Draws the same 3000 generated characters in two ways, timing the clear, the text and the finish
// together. The first benchmark to run opens the window and tries to load the atlas through
// open_window; the second reuses that outcome from g_window and g_atlas. Having no window skips a
// benchmark, while having no atlas only adds a label to its result, so look at the label before
// comparing runs.
bool g_window = false;
bool g_atlas = false;

bool open_window()
{
    static bool tried = false;
    if (tried) return g_window;
    // Set before the attempt, so a failed open is remembered and the next benchmark is skipped
    // without trying again.
    tried = true;
    if (!plat_window_open("Quenmark", 1024, 768, 0)) return false;
    g_window = true;
    OGL_get_multitex_entry_points();
    OGL_init_palette();
    mnw.xres = 1024;
    mnw.yres = 768;
    mnw.tres = 5;
    MACIBM_design_space();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    glAlphaFunc(GL_GREATER, 0.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // the atlas of the program folder next to the benchmarks, when it is there
    C_plus_C(plat_program_folder(), "../Quenmark/", app_path);
    C_plus_C(app_path, "Resources:bitmaps:", bmp_path);
    char atlas[str_dim];
    C_plus_C(bmp_path, "general_interface.BMP", atlas);
    if (plat_exists(atlas)) {
        int dx = 0, dy = 0;
        g_atlas = OGL_texbmp(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy) == 1;
    }
    return true;
}

// Starting k % 7 characters into the 72-character phrase makes neighbouring lines differ. For k =
// 6 two helpings of 66 characters give 132, cut back to 120 like the rest.
std::string line_of(int k)
{
    static const char* words = "Avimber flies the user's aircraft with blade elements: 0123456789 (-_.) ";
    std::string out;
    while (out.size() < 120) out += words + (k % 7);
    out.resize(120);
    return out;
}

void report(benchmark::State& state, int chars)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["chars"] = chars;
    state.SetItemsProcessed(int64_t(state.iterations()) * chars);
    if (!g_atlas) state.SetLabel("no interface atlas: untextured glyphs");
}

void BM_TextScreen(benchmark::State& state)
{
    if (!open_window()) {
        state.SkipWithError("no display");
        return;
    }
    std::string lines[25];
    int chars = 0;
    for (int k = 0; k < 25; ++k) {
        lines[k] = line_of(k);
        chars += int(lines[k].size());
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        // Lines go down 28 units at a time from 740, so the last one, k = 24, is placed at 68.
        for (int k = 0; k < 25; ++k) OGL_string(k % 2 ? 0 : 66, 10, 740 - 28.0f * float(k), lines[k].c_str(), 9999, 100);
        // Waits until the drawing is complete; without it the loop could time little more than the
        // queuing of commands.
        glFinish();
    }
    report(state, chars);
}
BENCHMARK(BM_TextScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextScreenWrapped(benchmark::State& state)
{
    if (!open_window()) {
        state.SkipWithError("no display");
        return;
    }
    std::string text;
    for (int k = 0; k < 25; ++k) text += line_of(k);
    // one string of 3000 characters, wrapped at 1000 units: about 25 lines
    std::string cut = text.substr(0, str_dim - 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        // A piece holds at most str_dim - 1 characters, and substr shortens the last one. If
        // str_dim were 1024, pieces would start at 0, 1023 and 2046 and be placed at 740, 695 and
        // 650.
        for (size_t at = 0; at < text.size(); at += cut.size()) {
            const std::string part = text.substr(at, cut.size());
            OGL_string(0, 10, 740 - 45.0f * float(at / cut.size()), part.c_str(), 1000, 100);
        }
        glFinish();
    }
    report(state, int(text.size()));
}
BENCHMARK(BM_TextScreenWrapped)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
