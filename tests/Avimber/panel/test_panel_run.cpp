// The simulator flying the trainer start at local noon: at frame 30 the
// forward view shows the stock panel of the trainer's cockpit type with the
// faces of its default layout at their slots (probed against the face
// files) and its tail number written live on the tail-number plate.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_TYPES_acft.h"
#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

const std::string k_bitmaps = QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/";

shot_image face(int type)
{
    std::string rel = ins_path[type];
    for (char& c : rel)
        if (c == ':') c = '/';
    shot_image im;
    EXPECT_TRUE(read_shot(k_bitmaps + rel + ".BMP", &im)) << rel;
    return im;
}

// The picture is drawn under the cockpit light's tint: a colour per
// channel that multiplies every pixel of the panel picture.
struct tint {
    double k[3] = {1, 1, 1};
    std::vector<int> of(const std::vector<int>& src) const
    {
        return {int(src[0] * k[0] + 0.5), int(src[1] * k[1] + 0.5), int(src[2] * k[2] + 0.5)};
    }
};

bool near(const std::vector<int>& a, const std::vector<int>& b, int tol)
{
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[size_t(k)] - b[size_t(k)]) > tol) return false;
    return true;
}

bool magenta(const std::vector<int>& p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

// The share of the face's own pixels (not the key) sampled at the slot
// centre (x, y) that the screenshot shows, tinted, within tol.
double face_match(const shot_image& shot, const tint& t, int type, float x, float y, int tol)
{
    const shot_image f = face(type);
    const int x0 = int(std::floor(x - f.w / 2.0f)), y0 = int(std::floor(y - f.h / 2.0f));
    int n = 0, ok = 0;
    for (int j = 1; j < f.h - 1; j += 2)
        for (int i = 1; i < f.w - 1; i += 2) {
            const std::vector<int> src = f.at(i, j);
            if (magenta(src)) continue;
            ++n;
            ok += near(shot.at(x0 + i, y0 + j), t.of(src), tol);
        }
    return n ? double(ok) / n : 0.0;
}

}  // namespace

TEST(PanelRun, TrainerStartShowsTheStockPanelWithItsFaces)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("panel run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // local noon at KSBD (zulu 20:00), whatever the hour of the run
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f);
    ASSERT_FALSE(prefs.empty());
    const std::string script = "30 shot " + dir + "/panel.bmp\n32 quit\n";
    const run_result r = run_sim_script(dir, script, prefs);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image shot;
    ASSERT_TRUE(read_shot(dir + "/panel.bmp", &shot));

    // the stock panel along a row without faces gives the light's tint
    shot_image general;
    ASSERT_TRUE(read_shot(k_bitmaps + "panels/Panel_General.BMP", &general));
    double sum_src[3] = {0, 0, 0}, sum_shot[3] = {0, 0, 0};
    int n = 0;
    for (int x = 20; x < 1000; x += 10) {
        const std::vector<int> p = general.at(x, 440), q = shot.at(x, 440);
        if (magenta(p)) continue;
        ++n;
        for (int c = 0; c < 3; ++c) {
            sum_src[c] += p[size_t(c)];
            sum_shot[c] += q[size_t(c)];
        }
    }
    ASSERT_GT(n, 50);
    tint t;
    for (int c = 0; c < 3; ++c) {
        t.k[c] = sum_src[c] > 0 ? sum_shot[c] / sum_src[c] : 1.0;
        EXPECT_GT(t.k[c], 0.5) << "at noon the panel is seen in daylight";
    }
    int same = 0;
    for (int x = 20; x < 1000; x += 10) {
        const std::vector<int> p = general.at(x, 440);
        if (!magenta(p)) same += near(shot.at(x, 440), t.of(p), 6);
    }
    EXPECT_GT(same, n * 9 / 10) << "the stock panel is one colour there";

    // layout F: the six-pack, the radios, the switches (type, x, y); the
    // attitude indicator's live picture covers its face (90 at 290, 270), the
    // VOR indicator's and the directional gyro's cards theirs (131 at 586,
    // 270; 109 at 290, 124), and the battery's lit button its switch (29 at
    // 364, 25); the pitot heat is off
    const struct { int type; float x, y; } slots[] = {
        {94, 446, 270}, {80, 134, 270}, {122, 446, 124}, {223, 740, 319},
        {232, 740, 187}, {3, 476, 25},  {339, 189, 345},
    };
    for (const auto& s : slots) EXPECT_GT(face_match(shot, t, s.type, s.x, s.y, 12), 0.6) << "type " << s.type;

    // the tail number, written over the plate at (290, 364): the plate's
    // own colour gives way to light text in its middle
    const shot_image plate = face(0);
    int changed = 0;
    for (int j = 360; j < 370; ++j)
        for (int i = 274; i < 310; ++i)
            if (!near(shot.at(i, j), t.of(plate.at(i - 260, j - 357)), 30)) ++changed;
    EXPECT_GT(changed, 20) << "the tail number on its plate";
}
