// Scene textures under a real OpenGL context: the riverbank's size limit and
// its alpha-only border mask (in child processes, before anything is
// loaded), the first call loading every scene, tree and planet texture and
// no aircraft, a call without changes loading nothing, and the switch to
// Mars reloading only the planet halves (from the Mars pictures) and the
// trees.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

namespace {

// The indices texture_update fills: scene textures, trees, planet halves.
std::vector<int> scene_indices()
{
    std::vector<int> v;
    for (int i = 53; i <= 143; ++i) v.push_back(i);
    for (int i = 145; i <= 168; ++i) v.push_back(i);
    for (int i = 185; i <= 193; ++i) v.push_back(i);
    v.push_back(310);
    return v;
}
const int k_trees_lo = 198, k_trees_hi = 204;

void mark_unloaded()
{
    for (int i = 0; i < tex_index_dim; ++i) ram.vram[i] = -1;
}

// A riverbank picture of w x h in its own bitmap folder: brightness rising
// with the column, (x % 256) grey.
std::string riverbank_folder(const std::string& name, int w, int h)
{
    const std::string dir = testkit::here(name) + "/";
    std::filesystem::create_directories(dir + "world/roads");
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            p[0] = p[1] = p[2] = (unsigned char)(x % 256);
        }
    plat_write_bmp24((dir + "world/roads/riverbank.BMP").c_str(), w, h, rgb.data());
    return dir;
}

class Textures : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        MACIBM_open_streams();
        mnw.tres = 4;  // pictures at their own size
        mnw.planet = 0;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }
};

// In the child: the first call with the riverbank folder; exits 0 when the
// border mask is an alpha texture holding the picture's brightness, else 3.
void load_riverbank_and_check(const std::string& dir)
{
    C_to_C(dir.c_str(), bmp_path);
    texture_update();
    glBindTexture(GL_TEXTURE_2D, 193);
    GLint w = 0, h = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (w != 256 || h != 256 || format != GL_ALPHA) std::exit(3);
    std::vector<unsigned char> a(256 * 256);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, a.data());
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (a[size_t(y) * 256 + size_t(x)] != x) std::exit(4);
    // the mipmap chain is there down to one texel
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &w);
    std::exit(w == 1 ? 0 : 5);
}

TEST_F(Textures, RiverbankUpTo256Squared)
{
    // these run first, in children, while nothing has been loaded
    EXPECT_EXIT(load_riverbank_and_check(riverbank_folder("bank_256", 256, 256)), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(load_riverbank_and_check(riverbank_folder("bank_512", 512, 256)), testing::ExitedWithCode(1), "");
    EXPECT_EQ(testkit::log_tail(4), (std::vector<std::string>{"Oops!", "Riverbank texture cannot exceeed 256x256!", "", ""}));
    EXPECT_EXIT(load_riverbank_and_check(riverbank_folder("bank_tall", 256, 512)), testing::ExitedWithCode(1), "");
    EXPECT_EQ(testkit::log_tail(4)[1], "Riverbank texture cannot exceeed 256x256!");
    // 257 wide is not a power of two: the loader stops it first
    EXPECT_EXIT(load_riverbank_and_check(riverbank_folder("bank_257", 257, 256)), testing::ExitedWithCode(1), "");
    EXPECT_NE(testkit::log_tail(4)[0].find("not a power of 2"), std::string::npos) << testkit::log_tail(4)[0];
}

// Mean red and blue of the level-0 picture of texture t.
void mean_red_blue(int t, double* r, double* b)
{
    glBindTexture(GL_TEXTURE_2D, GLuint(t));
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 3);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    double sr = 0, sb = 0;
    for (size_t k = 0; k < px.size(); k += 3) {
        sr += px[k];
        sb += px[k + 2];
    }
    const double n = double(px.size() / 3);
    *r = sr / n;
    *b = sb / n;
}

TEST_F(Textures, LoadedAtTheFirstCallThenOnlyOnChanges)
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:bitmaps:", bmp_path);
    // slot 1's aircraft must not be reloaded (the shell has none to load)
    pln[1].lanlite_the = 123.0f;
    mark_unloaded();
    texture_update();
    for (int i : scene_indices()) EXPECT_GT(ram.vram[i], 0) << i;
    for (int i = k_trees_lo; i <= 206; ++i) EXPECT_GT(ram.vram[i], 0) << i;
    EXPECT_EQ(ram.vram[144], -1);  // not a scene texture
    EXPECT_EQ(pln[1].lanlite_the, 123.0f);
    // every file is in the data kit's folder: none took the 16 x 16
    // placeholder (RGB or RGBA, with or without its mipmaps)
    std::vector<int> all = scene_indices();
    for (int i = k_trees_lo; i <= 206; ++i) all.push_back(i);
    for (int i : all)
        for (int placeholder : {768, 1023, 1024, 1364}) EXPECT_NE(ram.vram[i], placeholder) << i;
    double er, eb;
    mean_red_blue(205, &er, &eb);

    // nothing changed: nothing loads
    mark_unloaded();
    texture_update();
    for (int i = 0; i < tex_index_dim; ++i) EXPECT_EQ(ram.vram[i], -1) << i;

    // Mars: the planet halves and the trees alone
    mnw.planet = 1;
    texture_update();
    for (int i : scene_indices()) EXPECT_EQ(ram.vram[i], -1) << i;
    for (int i = k_trees_lo; i <= 206; ++i) EXPECT_GT(ram.vram[i], 0) << i;
    double mr, mb;
    for (int t : {205, 206}) {
        mean_red_blue(t, &mr, &mb);
        EXPECT_GT(mr, 2.0 * mb) << t;  // the red planet
    }
    EXPECT_LT(er, 2.0 * eb);  // Earth's half was not
    mark_unloaded();
    texture_update();
    for (int i = 0; i < tex_index_dim; ++i) EXPECT_EQ(ram.vram[i], -1) << i;
    // and back to Earth
    mnw.planet = 0;
    texture_update();
    EXPECT_GT(ram.vram[205], 0);
    EXPECT_EQ(ram.vram[125], -1);
}

// The data kit's scene pictures: 24-bit, uncompressed, power-of-two sides
// up to 1024; the riverbank at most 256 square.
TEST(ScenePictures, TwentyFourBitPowersOfTwo)
{
    const std::string dir = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/bitmaps/";
    std::vector<std::string> files = {dir + "earth1.BMP", dir + "earth2.BMP", dir + "mars1.BMP", dir + "mars2.BMP"};
    for (const char* sub : {"runways", "world"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir + sub))
            if (e.is_regular_file() && e.path().extension() == ".BMP") files.push_back(e.path().string());
    EXPECT_GE(files.size(), 138u);
    auto power_of_two = [](int v) { return v >= 1 && v <= 1024 && (v & (v - 1)) == 0; };
    for (const std::string& f : files) {
        const std::vector<unsigned char> b = testkit::read_file(f);
        ASSERT_GE(b.size(), 54u) << f;
        auto le32 = [&](size_t o) { return int(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | uint32_t(b[o + 3]) << 24); };
        const int w = le32(18), h = le32(22);
        EXPECT_EQ(b[28] | b[29] << 8, 24) << f;
        EXPECT_EQ(le32(30), 0) << f;
        EXPECT_TRUE(power_of_two(w) && power_of_two(h)) << f << " " << w << " x " << h;
        if (f.find("riverbank") != std::string::npos) {
            EXPECT_TRUE(w <= 256 && h <= 256) << f;
        }
    }
}

}  // namespace
