// Bitmaps: the BMP writer and reader through real files, the work-image
// copies, the refusal of damaged files, the texture rules read back from a
// real OpenGL context under the test display, the part of a picture that
// shows, and the small users of the work image (sky colours, video memory).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TEX_SHAPE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

using testing::HasSubstr;

namespace {

// The closing slash lets callers append a file or folder name directly.
std::string cwd()
{
    return std::filesystem::current_path().string() + "/";
}

// The program folder of these tests is the working folder; bitmaps live in
// its "bitmaps" folder.
void set_test_folders()
{
    // The program's own paths separate folders with colons, while the paths it opens and reports
    // use slashes. The prefix therefore carries slashes from the system and a colon after
    // "bitmaps", and the expected messages show slashes throughout.
    C_to_C(cwd().c_str(), app_path);
    C_plus_C(app_path, "bitmaps:", bmp_path);
    // nothing left from an earlier test or run
    std::filesystem::remove_all(cwd() + "bitmaps");
    // The folder must exist again even when a case writes no picture, so that a missing file is
    // the only thing wrong.
    std::filesystem::create_directories(cwd() + "bitmaps");
}

// Parent folders are made on the way, which lets a case name a picture such as sub/Mixed.bMp. An
// existing file is truncated, so a loop can reuse one name for different contents.
void put_file(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// Red comes first here, as in the work image. The file stores blue first, and bmp_bytes swaps the
// order.
struct rgb8 { unsigned char r, g, b; };
using picture = std::function<rgb8(int, int)>;

// A BMP made by hand, every header field under the test's control.
struct bmp_spec {
    // The defaults describe a valid 4 x 4 picture, so a case changes only the fields it is about.
    // The header is written as told, even where the values contradict each other.
    int w = 4, h = 4;
    int bpp = 24;
    int comp = 0;
    uint32_t off = 54;
    uint32_t info = 40;
    const char* magic = "BM";
    long cut_to = -1;  // keep only this many bytes
    picture px = [](int i, int j) { return rgb8{(unsigned char)(i * 10), (unsigned char)(j * 10), 7}; };
};

std::string bmp_bytes(const bmp_spec& s)
{
    // A file row is rounded up to a multiple of four bytes: 3 pixels take 9 bytes and are stored
    // in 12, while 4 pixels take 12 and need no padding.
    const int row = (s.w * 3 + 3) & ~3;
    // A negative height reserves no pixel rows, so such a file holds the header alone while its
    // height field still carries the negative number.
    std::string b(s.off + size_t(row) * size_t(s.h > 0 ? s.h : 0), '\0');
    // Header numbers are stored lowest byte first, whatever the byte order of the machine.
    auto p32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = char(v >> (8 * k));
    };
    // Row j = 0 is written first in the file. The work image and the textures keep that order, so
    // the cases compare (i, j) directly without turning the picture over.
    for (int j = 0; j < s.h; ++j)
        for (int i = 0; i < s.w; ++i) {
            const rgb8 c = s.px(i, j);
            const size_t at = s.off + size_t(j) * size_t(row) + size_t(i) * 3;
            b[at] = char(c.b);
            b[at + 1] = char(c.g);
            b[at + 2] = char(c.r);
        }
    // the header last, so that pixels placed inside it cannot change it
    if (b.size() < 54) b.resize(54);
    b[0] = s.magic[0];
    b[1] = s.magic[1];
    // This is the size before any cut, so a shortened file still claims its full length.
    p32(2, uint32_t(b.size()));
    p32(10, s.off);
    p32(14, s.info);
    p32(18, uint32_t(s.w));
    p32(22, uint32_t(s.h));
    b[26] = 1;
    b[27] = 0;
    b[28] = char(s.bpp);
    b[29] = char(s.bpp >> 8);
    p32(30, uint32_t(s.comp));
    // Cleared explicitly, because with a small pixel offset the loop above has already written
    // colours into these bytes.
    for (int k = 34; k < 54; ++k) b[size_t(k)] = 0;
    // The cut comes last, so the header goes on promising pixels that are no longer there.
    if (s.cut_to >= 0) b.resize(size_t(s.cut_to));
    return b;
}

// The name must include its extension here, whereas the names given to load may leave it out.
void put_bmp(const std::string& name, const bmp_spec& s) { put_file(cwd() + "bitmaps/" + name, bmp_bytes(s)); }

// The work image has rows of 1024 pixels with four bytes each, whatever the width of the picture
// copied into it. Pixel (5, 7) starts at byte (7 * 1024 + 5) * 4 = 28692. Stock panels and the
// checkerboard use three bytes per pixel and are addressed by hand in their cases.
const unsigned char* image_px(int i, int j) { return scratch_array + (size_t(j) * 1024 + size_t(i)) * 4; }

// The log is read from the working folder and grows over the run, so the cases look only at its
// last two lines: a message, then the file's path.
std::vector<std::string> log_lines()
{
    std::vector<std::string> out;
    std::istringstream in(get_file("Error.out"));
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

// The loader is handed two real variables even when the caller does not want the sizes, so a case
// may leave them out.
int load(int type, int index, int filter, const char* name, int* dx = nullptr, int* dy = nullptr)
{
    int x = 0, y = 0;
    const int r = OGL_texbmp(type, index, filter, name, &x, &y);
    if (dx) *dx = x;
    if (dy) *dy = y;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- refusals

class BitmapDeathTest : public testing::Test {
protected:
    // GoogleTest runs suites whose names end in DeathTest before the others, so these cases fork
    // their child processes before the texture suite opens its window.
    void SetUp() override
    {
        set_test_folders();
        mnw.tres = 5;
    }
};

TEST_F(BitmapDeathTest, HeaderChecksEndTheProgramWithTheirAlertInTheirOrder)
{
    struct bad { const char* what; bmp_spec spec; const char* alert; };
    // A spec breaks one rule where it can. The tall picture breaks two, height and colour depth,
    // and expects the alert about height, which fixes the order of those checks.
    std::vector<bad> cases;
    { bmp_spec s; s.magic = "MB"; cases.push_back({"not a bitmap", s, "Trying to read a texture bitmap that is not a bitmap"}); }
    { bmp_spec s; s.w = 1025; s.h = 1; cases.push_back({"too wide", s, "Bitmap too wide! (max is 1024)"}); }
    { bmp_spec s; s.w = 1; s.h = 2000; s.bpp = 32; cases.push_back({"too tall before the depth", s, "Bitmap too tall! (max is 1024)"}); }
    { bmp_spec s; s.bpp = 32; cases.push_back({"32 bits", s, "Wrong bitmap color depth for texture!\n\nWe need 24-bit color."}); }
    { bmp_spec s; s.bpp = 8; cases.push_back({"8 bits", s, "Wrong bitmap color depth for texture!"}); }
    { bmp_spec s; s.comp = 1; cases.push_back({"compressed", s, "Bitmap is compressed!"}); }
    { bmp_spec s; s.cut_to = 30; cases.push_back({"short header", s, "File-scanning error!\n\ngrf_inf.fail\n\nfile:"}); }
    { bmp_spec s; s.w = 0; cases.push_back({"zero width", s, "OGL_mini_me: Trying to create a texture either less than 1 or greater than 1024 in dimension!"}); }
    { bmp_spec s; s.h = -4; cases.push_back({"negative height", s, "OGL_mini_me: Trying to create a texture either less than 1"}); }
    for (const bad& c : cases) {
        put_bmp("bad.BMP", c.spec);
        // The load runs in a child process, so ending the program does not end the test. The child
        // must exit with code 1 and its error output must contain the alert. The picture is
        // written by the parent beforehand, and the child finds it on disk.
        EXPECT_EXIT(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "bad"), testing::ExitedWithCode(1), HasSubstr(c.alert))
            << c.what;
    }
}

TEST_F(BitmapDeathTest, MissingOrDamagedFilesEndTheProgramForImagesAndStockPanels)
{
    // A row of 64 pixels takes 192 bytes, so this file has a valid header and ten of its 64 rows.
    // It passes the header checks and fails only when the pixels are read.
    put_bmp("short.BMP", [] { bmp_spec s; s.w = 64; s.h = 64; s.cut_to = 54 + 192 * 10; return s; }());
    EXPECT_EXIT(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "nothing here"), testing::ExitedWithCode(1),
                HasSubstr("Can't open bitmap!\n\n" + cwd() + "bitmaps/nothing here.BMP"));
    EXPECT_EXIT(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "short"), testing::ExitedWithCode(1),
                HasSubstr("Can't open bitmap!\n\n" + cwd() + "bitmaps/short.BMP\n\nThe file is damaged or cut short."));
    EXPECT_EXIT(load(BMP_STOCK_PANEL, 0, BMP_RGB_LINEAR, "no panel"), testing::ExitedWithCode(1),
                HasSubstr("Can't open panel!"));
}

TEST_F(BitmapDeathTest, TheInterfaceAtlasIsRequired)
{
    // Most missing textures become a checkerboard, but the interface at index 300 ends the program
    // instead.
    EXPECT_EXIT(load(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface"), testing::ExitedWithCode(1),
                HasSubstr("Can't open the interface bitmap!\n\n" + cwd() + "bitmaps/general_interface.BMP"));
    // A whole picture of this size takes 54 + 512 * 1536 = 786486 bytes, so 4000 bytes leave only
    // the header and the first rows.
    put_bmp("general_interface.BMP", [] { bmp_spec s; s.w = 512; s.h = 512; s.cut_to = 4000; return s; }());
    EXPECT_EXIT(load(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface"), testing::ExitedWithCode(1),
                HasSubstr("The file is damaged or cut short."));
}

TEST_F(BitmapDeathTest, SizeRulesOfTerrainAndCockpitPictures)
{
    // This picture is higher than it is wide. At the same terrain index, 512 x 512 and 1024 x 128
    // are accepted in the cases further down.
    put_bmp("tall.BMP", [] { bmp_spec s; s.w = 256; s.h = 512; return s; }());
    EXPECT_EXIT(load(BMP_MAKE_TEXTURE, 10, BMP_RGB_LINEAR, "tall"), testing::ExitedWithCode(1),
                HasSubstr("Wrong size terrain texture!\n\nTexture must be power of 2 high"));
    // At 1024 x 1024 the picture is within the general limit of 1024, so it is the lower limit at
    // index 4000 that refuses it.
    put_bmp("huge.BMP", [] { bmp_spec s; s.w = 1024; s.h = 1024; return s; }());
    EXPECT_EXIT(load(BMP_MAKE_TEXTURE, 4000, BMP_RGB_LINEAR, "huge"), testing::ExitedWithCode(1),
                HasSubstr("Texture must be at most 512 texels high"));
    put_bmp("cockpit.BMP", [] { bmp_spec s; s.w = 1024; s.h = 768; return s; }());
    EXPECT_EXIT(load(BMP_OWN_PANEL, 0, BMP_RGB_LINEAR, "cockpit"), testing::ExitedWithCode(1),
                HasSubstr("Custom cockpit bitmap is not 1024 x 750 pixels!"));
}

TEST_F(BitmapDeathTest, FilterCodesAndInstrumentSlots)
{
    put_bmp("ok.BMP", bmp_spec());
    // Codes of the form 350 + slot, such as 353 and 357 below, load an instrument face into the
    // work image. Here 350 is asked of a texture and 550 lies far above the slots; both are
    // refused, as is a negative code.
    EXPECT_EXIT(load(BMP_TO_IMAGE, 0, -110, "ok"), testing::ExitedWithCode(1), HasSubstr("Bad filter type!\n\n\n\n\n\nok"));
    EXPECT_EXIT(load(BMP_MAKE_TEXTURE, 0, 350, "ok"), testing::ExitedWithCode(1), HasSubstr("Bad filter type!"));
    EXPECT_EXIT(load(BMP_TO_IMAGE, 0, 550, "ok"), testing::ExitedWithCode(1), HasSubstr("Bad filter type!"));
}

TEST_F(BitmapDeathTest, APixelBeyondTheWorkImageIsRefused)
{
    put_bmp("ok.BMP", bmp_spec());
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "Aircraft:Test:Test.acf");
    // For a copy into the work image the index is a position, column * 10000 + row. This one means
    // column 0, row 1022, so of the picture's four rows two fit and the third would fall on row
    // 1024, one past the end.
    EXPECT_EXIT(load(BMP_TO_IMAGE, 1022, BMP_RGB_LINEAR, "ok"), testing::ExitedWithCode(1),
                HasSubstr("OGL_texbmp data out of bounds!\n\n" + cwd() + "bitmaps/ok.BMP\n\nThis may be a custom cockpit"));
}

TEST_F(BitmapDeathTest, UploadIndexLimits)
{
    // There are only four texels here, far fewer than some sizes passed below, so the size checks
    // have to come before any reading of the texels.
    unsigned char texel[4 * 4] = {0};
    // The highest index accepted is 4893, which the wrap case below loads, so 4894 is the first
    // one refused.
    EXPECT_EXIT(OGL_load_tex("p", 4894, 0, GL_RGBA, 1, 1, texel), testing::ExitedWithCode(1),
                HasSubstr("OGL_load_tex: Trying to bind too high a texture index!\n\np"));
    EXPECT_EXIT(OGL_load_tex("p", -1, 0, GL_RGBA, 1, 1, texel), testing::ExitedWithCode(1),
                HasSubstr("OGL_load_tex: Trying to bind too low  a texture index!"));
    EXPECT_EXIT(OGL_load_tex("p", 5, 0, GL_RGBA, 3, 4, texel), testing::ExitedWithCode(1),
                HasSubstr("OGL_load_tex: Trying to read a texture that is not a power of 2!\n\np"));
    EXPECT_EXIT(OGL_load_tex("p", 5, 0, GL_RGBA, 2048, 4, texel), testing::ExitedWithCode(1),
                HasSubstr("OGL_load_tex: Trying to create a texture either less than 1 or greater than 1024"));
    EXPECT_EXIT(OGL_mini_me("p", 4894, BMP_KEY_MIPMAP, GL_RGBA, 2, 2, texel), testing::ExitedWithCode(1),
                HasSubstr("OGL_mini_me: Trying to bind too high a texture index!"));
}

TEST_F(BitmapDeathTest, AMissingSkyColourBitmapEndsTheProgram)
{
    EXPECT_EXIT(get_sky_colors("skycolors"), testing::ExitedWithCode(1), HasSubstr("Can't open bitmap!"));
    // The file itself is sound and readable; only its size is wrong for the swatches, which the
    // cases below supply as 140 x 256. That is why the alert differs from the one for a missing
    // file.
    put_bmp("small sky.BMP", [] { bmp_spec s; s.w = 100; s.h = 100; return s; }());
    EXPECT_EXIT(get_sky_colors("small sky"), testing::ExitedWithCode(1), HasSubstr("Could not open sky colors bitmap!"));
}

// ---------------------------------------------------------------- writing and reading

class Bitmap : public testing::Test {
protected:
    void SetUp() override
    {
        set_test_folders();
        mnw.tres = 5;
        mnw.win_x = mnw.win_y = 0;
    }
};

TEST_F(Bitmap, WrittenFilesHaveTheLayoutAndPadding)
{
    // red at (0, 0), green at (1, 0)
    const unsigned char two[6] = {255, 0, 0, 0, 255, 0};
    // The writer takes its pixels from scratch_array as tightly packed red, green, blue triples,
    // not in the four-byte layout that the reader leaves there.
    std::memcpy(scratch_array, two, 6);
    // The path needs a writable buffer with room to spare, because OGL_make_bmp appends the
    // extension to it in place.
    char path[str_dim];
    std::snprintf(path, sizeof path, "%stwo", cwd().c_str());
    ASSERT_EQ(OGL_make_bmp(path, 2, 1), 1);
    EXPECT_EQ(std::string(path), cwd() + "two.BMP");
    const std::string b = get_file(path);
    // Two pixels take 6 bytes, padded to 8, after a header of 54.
    ASSERT_EQ(b.size(), 62u);
    const unsigned char expect_head[54] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0,
                                           1,   0,   0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0,   0,   0,  0, 0, 0, 0,  0, 0, 0};
    EXPECT_EQ(b.substr(0, 54), std::string(reinterpret_cast<const char*>(expect_head), 54));
    // blue, green, red per pixel, then two zero bytes
    EXPECT_EQ(b.substr(54), std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8));
}

TEST_F(Bitmap, AFileWrittenAndReadBackIsIdentical)
{
    // The widths cover rows with and without padding: 5 pixels take 15 bytes of 16, 64 pixels fill
    // 192 exactly and 1 pixel takes 3 bytes of 4.
    for (auto [w, h] : {std::pair{5, 3}, std::pair{64, 32}, std::pair{1, 7}}) {
        // Red and blue of a pixel are two steps apart and so differ by 74 modulo 256. No pixel can
        // therefore be the colour key 255, 0, 255, which the reader would skip and so spoil the
        // comparison.
        for (int k = 0; k < w * h * 3; ++k) scratch_array[k] = (unsigned char)((k * 37 + 11) % 256);
        char path[str_dim];
        std::snprintf(path, sizeof path, "%sbitmaps/round", cwd().c_str());
        ASSERT_EQ(OGL_make_bmp(path, w, h), 1);
        // Copied, because the path buffer is used again for the second file.
        const std::string written = path;
        const std::string first = get_file(written);
        EXPECT_EQ(first.size(), 54u + size_t((w * 3 + 3) & ~3) * size_t(h));

        int dx = 0, dy = 0;
        ASSERT_EQ(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "round", &dx, &dy), 1);
        EXPECT_EQ(dx, w);
        EXPECT_EQ(dy, h);
        // Reading back leaves four bytes per pixel in rows of 1024, while the writer wants tight
        // triples. The pixels are gathered in a separate vector first, since source and
        // destination are the same array and packing in place could overwrite pixels not yet read.
        std::vector<unsigned char> packed;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                EXPECT_EQ(image_px(i, j)[3], 255);
                packed.insert(packed.end(), image_px(i, j), image_px(i, j) + 3);
            }
        std::memcpy(scratch_array, packed.data(), packed.size());
        std::snprintf(path, sizeof path, "%sbitmaps/again", cwd().c_str());
        ASSERT_EQ(OGL_make_bmp(path, w, h), 1);
        EXPECT_EQ(get_file(path), first) << w << " x " << h;
    }
}

TEST_F(Bitmap, AFileThatCannotBeWrittenIsLoggedAndReported)
{
    char path[str_dim];
    std::snprintf(path, sizeof path, "%sno such folder/shot", cwd().c_str());
    EXPECT_EQ(OGL_make_bmp(path, 2, 2), 0);
    const auto log = log_lines();
    // Without this guard a log of one line would make size() - 2 wrap round to a huge index.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Could not write the bitmap!");
    EXPECT_EQ(log.back(), cwd() + "no such folder/shot.BMP");
}

TEST_F(Bitmap, NamesAndExtensions)
{
    // A name without an extension gets .BMP added; a name that already ends in one keeps it, in
    // whatever mixture of capitals.
    put_bmp("plain.BMP", bmp_spec());
    put_bmp("lower.bmp", bmp_spec());
    put_bmp("sub/Mixed.bMp", bmp_spec());
    put_file(cwd() + "elsewhere/full.BMP", bmp_bytes(bmp_spec()));
    EXPECT_EQ(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "plain"), 1);
    EXPECT_EQ(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "lower.bmp"), 1);
    EXPECT_EQ(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "sub:Mixed.bMp"), 1);
    // a full path under the program folder is not put under the bitmap folder
    const std::string full = cwd() + "elsewhere:full";
    EXPECT_EQ(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, full.c_str()), 1);
}

TEST_F(Bitmap, CopiesIntoTheWorkImageKeepTheirPlaceAndSkipTheColourKey)
{
    // The image is filled with 9, a value the picture does not contain, so that pixels left alone
    // can be told from pixels written.
    std::memset(scratch_array, 9, 1024 * 64 * 4);
    bmp_spec s;
    s.w = 3;  // three padding bytes per file row
    s.h = 2;
    s.px = [](int i, int j) {
        // The first pixel is exactly the key, the second misses it by one level of blue. Only an
        // exact match may be left out.
        if (i == 0 && j == 0) return rgb8{255, 0, 255};
        if (i == 1 && j == 0) return rgb8{255, 0, 254};
        return rgb8{(unsigned char)(10 + i), (unsigned char)(20 + j), 30};
    };
    put_bmp("key.BMP", s);
    int dx = 0, dy = 0;
    // The position means column 5, row 7, so pixel (i, j) of the file belongs at (5 + i, 7 + j).
    ASSERT_EQ(load(BMP_TO_IMAGE, 5 * 10000 + 7, BMP_RGB_LINEAR, "key", &dx, &dy), 1);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 2);
    const unsigned char* keyed = image_px(5, 7);
    EXPECT_EQ(std::vector<int>(keyed, keyed + 4), (std::vector<int>{9, 9, 9, 9})) << "pure magenta leaves the image";
    const unsigned char* near_key = image_px(6, 7);
    EXPECT_EQ(std::vector<int>(near_key, near_key + 4), (std::vector<int>{255, 0, 254, 255}));
    // This is file pixel (2, 1): red 10 + 2, green 20 + 1. A reader that ignored the padding would
    // take the second row from the wrong bytes.
    const unsigned char* top = image_px(7, 8);
    EXPECT_EQ(std::vector<int>(top, top + 4), (std::vector<int>{12, 21, 30, 255}));
    EXPECT_EQ(image_px(8, 8)[0], 9) << "nothing beside the picture";
}

TEST_F(Bitmap, InstrumentFacesAreScaledByTheirSlotAndMayHangOffThePicture)
{
    std::memset(scratch_array, 0, 1024 * 64 * 4);
    // Filter code 353 below stands for slot 3, so this is the size it picks up.
    pln[0].ins_size[3] = 2.0f;
    bmp_spec s;
    s.w = 2;
    s.h = 2;
    s.px = [](int i, int j) { return rgb8{(unsigned char)(100 + i), (unsigned char)(100 + j), 0}; };
    put_bmp("face.BMP", s);
    int dx = 0, dy = 0;
    // position 4999, 5000: one pixel left of the picture's edge
    ASSERT_EQ(load(BMP_TO_IMAGE, 4999 * 10000 + 5000, 353, "face", &dx, &dy), 1);
    // Two pixels at size 2 give 4. The reported size is that of the scaled face, including the
    // column that falls outside the image.
    EXPECT_EQ(dx, 4);
    EXPECT_EQ(dy, 4);
    // column 0 of the file goes to -1 and fills -1..0: only column 0 shows
    EXPECT_EQ(image_px(0, 0)[0], 100);
    EXPECT_EQ(image_px(0, 1)[0], 100);
    // Column 1 of the file fills columns 1 and 2 of the image, since its place is -1 + 1 * 2 = 1.
    EXPECT_EQ(image_px(1, 0)[0], 101);
    EXPECT_EQ(image_px(2, 0)[0], 101);
    EXPECT_EQ(image_px(0, 3)[1], 101);
    // In memory, column -1 of row 1 is the same place as column 1023 of row 0, so a copy without a
    // check on the column would leave its mark here.
    EXPECT_EQ(image_px(1023, 0)[3], 0) << "the pixel left of the edge does not wrap to the row's end";
}

TEST_F(Bitmap, AnInstrumentSizeOutsideItsRangeIsLoggedAndDrawnAtSizeOne)
{
    bmp_spec s;
    s.w = 2;
    s.h = 2;
    put_bmp("face.BMP", s);
    // Both sides of the range are covered, and so are values that are not ordinary numbers. NaN
    // makes every ordered comparison false, so a check written only as "too small or too large"
    // would let it through.
    const float bad[] = {0.0f, -2.0f, 0.1f, 5.0f, 1e30f, std::nanf(""), INFINITY};
    for (float size : bad) {
        pln[0].ins_size[7] = size;
        int dx = 0, dy = 0;
        // Instrument positions carry an offset of 5000, which is how they can be negative: 5010
        // means column 10 and row 10, and 4999 in the case above means -1.
        ASSERT_EQ(load(BMP_TO_IMAGE, 5010 * 10000 + 5010, 357, "face", &dx, &dy), 1) << size;
        EXPECT_EQ(dx, 2) << size;
        EXPECT_EQ(dy, 2) << size;
        const auto log = log_lines();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2],
                  "Instrument size is not between 0.25 and 4, so I am drawing the instrument at its own size!")
            << size;
        EXPECT_EQ(log.back(), cwd() + "bitmaps/face.BMP");
    }
    pln[0].ins_size[7] = 0.5f;
    int dx = 0, dy = 0;
    ASSERT_EQ(load(BMP_TO_IMAGE, 5010 * 10000 + 5010, 357, "face", &dx, &dy), 1);
    // Two pixels at size 0.5 leave one, which also shows that the fallback to size one is not
    // applied to good sizes.
    EXPECT_EQ(dx, 1) << "a size in range is kept";
}

TEST_F(Bitmap, AMissingOwnPanelLeavesTheCheckerboardQuietly)
{
    int dx = 0, dy = 0;
    EXPECT_EQ(load(BMP_OWN_PANEL, 0, BMP_RGB_LINEAR, "no own panel", &dx, &dy), 0);
    EXPECT_EQ(dx, 16);
    EXPECT_EQ(dy, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) EXPECT_EQ(scratch_array[(j * 16 + i) * 3], (i + j) % 2 ? 200 : 100);
}

TEST_F(Bitmap, AStockPanelIsReadWhole)
{
    bmp_spec s;
    s.w = 1024;
    s.h = 750;
    // Red holds the low eight bits of the column and blue the rest, so columns 256 apart still
    // differ: column 300 gives red 44 and blue 1.
    s.px = [](int i, int j) { return rgb8{(unsigned char)(i & 255), (unsigned char)(j & 255), (unsigned char)(i >> 8)}; };
    put_bmp("panel.BMP", s);
    int dx = 0, dy = 0;
    ASSERT_EQ(load(BMP_STOCK_PANEL, 0, BMP_RGB_LINEAR, "panel", &dx, &dy), 1);
    EXPECT_EQ(dx, 1024);
    EXPECT_EQ(dy, 750);
    for (auto [i, j] : {std::pair{0, 0}, std::pair{1023, 0}, std::pair{300, 749}, std::pair{777, 400}}) {
        // A stock panel stays at three bytes per pixel, so image_px with its four would point at
        // the wrong place.
        const unsigned char* px = scratch_array + (size_t(j) * 1024 + size_t(i)) * 3;
        EXPECT_EQ(px[0], i & 255);
        EXPECT_EQ(px[1], j & 255);
        EXPECT_EQ(px[2], i >> 8);
    }
}

TEST_F(Bitmap, DamagedFilesAreMissingOnesAndAreLogged)
{
    struct damaged { const char* what; bmp_spec spec; };
    // The specs are damaged in the pixel data or in the offsets that lead to it. The first keeps
    // 63 whole rows and 10 bytes of the last; the second claims a million pixels and supplies one
    // row of them.
    std::vector<damaged> cases;
    { bmp_spec s; s.w = 64; s.h = 64; s.cut_to = 54 + 192 * 63 + 10; cases.push_back({"pixels cut short", s}); }
    { bmp_spec s; s.w = 1000; s.h = 1000; s.cut_to = 54 + 3000; cases.push_back({"sizes that lie", s}); }
    { bmp_spec s; s.off = 100000; s.cut_to = 200; cases.push_back({"pixel offset past the end", s}); }
    { bmp_spec s; s.off = 20; cases.push_back({"pixel offset inside the header", s}); }
    { bmp_spec s; s.info = 12; cases.push_back({"old info header", s}); }
    for (const damaged& c : cases) {
        put_bmp("damaged.BMP", c.spec);
        int dx = 0, dy = 0;
        // An own panel is used because its absence is allowed: the call returns 0 and the log can
        // be examined, where a plain image or a stock panel would end the program.
        EXPECT_EQ(load(BMP_OWN_PANEL, 0, BMP_RGB_LINEAR, "damaged", &dx, &dy), 0) << c.what;
        // The size is that of the checkerboard, not the one in the damaged header.
        EXPECT_EQ(dx, 16) << c.what;
        const auto log = log_lines();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2], "Bitmap is damaged or cut short, so I am treating it as missing!") << c.what;
        EXPECT_EQ(log.back(), cwd() + "bitmaps/damaged.BMP");
    }
}

TEST_F(Bitmap, PixelsStartWhereTheHeaderSays)
{
    bmp_spec s;
    // The offset is the 14 bytes of the file header plus the 124 of the info header. The gap
    // between byte 54 and byte 138 is not filled with this picture's colours, so a reader that
    // assumed 54 would return wrong pixels.
    s.off = 138;  // a file with the larger info header
    s.info = 124;
    s.px = [](int i, int j) { return rgb8{(unsigned char)(50 + i), (unsigned char)(60 + j), 70}; };
    put_bmp("v5.BMP", s);
    ASSERT_EQ(load(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, "v5"), 1);
    EXPECT_EQ(image_px(0, 0)[0], 50);
    EXPECT_EQ(image_px(3, 2)[0], 53);
    EXPECT_EQ(image_px(3, 2)[1], 62);
    EXPECT_EQ(image_px(3, 2)[2], 70);
}

TEST_F(Bitmap, SkyColoursComeFromTheSwatches)
{
    bmp_spec s;
    // The picture has ten swatch columns of 14 pixels each. Outside column 4 a pixel's colour
    // tells where it lies: red is 20 times the column number, green is the row and blue the
    // distance from the column's left edge. A sampled colour thus reveals the exact pixel taken.
    s.w = 140;
    s.h = 256;
    s.px = [](int i, int j) {
        const int c = i / 14;
        if (c == 4) return rgb8{51, 102, 204};  // one colour for the whole column
        return rgb8{(unsigned char)(c * 20), (unsigned char)j, (unsigned char)(i % 14)};
    };
    put_bmp("skycolors.BMP", s);
    get_sky_colors("skycolors");
    // Column 4 has a single colour, so its values check the scaling alone: 51 / 255 = 0.2, 102 /
    // 255 = 0.4 and 204 / 255 = 0.8.
    for (int k = 0; k < 10; ++k) {
        EXPECT_FLOAT_EQ(con.raw_sky_color[4][k][0], 0.2f);
        EXPECT_FLOAT_EQ(con.raw_sky_color[4][k][2], 0.8f);
    }
    EXPECT_FLOAT_EQ(con.raw_lit_color[4][1][1], 0.4f);
    EXPECT_FLOAT_EQ(con.raw_wat_color[4][2], 0.8f);
    // the sample rows and columns
    const int rows[10] = {33, 57, 82, 106, 131, 155, 180, 204, 229, 254};
    // Green equals the row number, so these comparisons prove which ten rows are sampled, from the
    // horizon upward.
    for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(con.raw_sky_color[7][k][1], float(rows[k]) / 255.0f) << k;
    // Blue gives the place within the column: the sky is taken 7 pixels in, the middle of 14, and
    // the two light colours 4 and 10 pixels in.
    EXPECT_FLOAT_EQ(con.raw_sky_color[7][0][2], 7.0f / 255.0f);
    EXPECT_FLOAT_EQ(con.raw_lit_color[7][0][2], 4.0f / 255.0f);
    EXPECT_FLOAT_EQ(con.raw_lit_color[7][0][1], 19.0f / 255.0f);
    EXPECT_FLOAT_EQ(con.raw_lit_color[7][1][2], 10.0f / 255.0f);
    // The water colour comes from row 12, below the light samples at row 19 and the first sky
    // sample at row 33.
    EXPECT_FLOAT_EQ(con.raw_wat_color[7][1], 12.0f / 255.0f);
    EXPECT_FLOAT_EQ(con.raw_wat_color[9][0], 180.0f / 255.0f);
}

TEST_F(Bitmap, TheDataKitSkyColoursLoad)
{
    // This replaces the folder chosen in SetUp; the next case's SetUp sets it back.
    std::snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", QUENMARK_PROGRAM_FOLDER);
    get_sky_colors("skycolors");
    // a clear day is brighter at the horizon than overhead, and bluer overhead
    EXPECT_GT(con.raw_sky_color[0][0][0], con.raw_sky_color[0][9][0]);
    EXPECT_GT(con.raw_sky_color[0][9][2], con.raw_sky_color[0][9][0]);
    EXPECT_LT(con.raw_sky_color[3][5][2], 0.1f) << "night";
}

TEST_F(Bitmap, TheDataKitDrawsTheSameBitmapsTwice)
{
    const std::string kit = std::string(QUENMARK_PROGRAM_FOLDER) + "../datakit";
    ASSERT_TRUE(std::filesystem::exists(kit));
    for (const char* run : {"kit1", "kit2"}) {
        // Output of an earlier run is removed first, so that old files cannot stand in for ones
        // the kit failed to write.
        std::filesystem::remove_all(cwd() + run);
        // The paths are quoted because they may contain spaces. Leak detection is turned off for
        // the kit's process, so that its exit status speaks only of the drawing.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + kit + "' '" + cwd() + run + "/' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    const char* names[] = {"general_interface.BMP", "panel_test_nearest.BMP", "panel_test_linear.BMP",
                           "world/overlays/lights.BMP", "skycolors.BMP", "runways/concrete/numbers/rway_7R.BMP",
                           "world/moon/moon12.BMP", "world/clouds/cld_cirrus3.BMP", "world/trees/Tree1_5_0.BMP",
                           "earth1.BMP", "mars2.BMP"};
    for (const char* n : names) {
        const std::string a = get_file(cwd() + "kit1/Resources/bitmaps/" + n);
        // A size above the bare header is demanded as well, because two empty results would also
        // compare equal.
        EXPECT_GT(a.size(), 54u) << n;
        EXPECT_EQ(a, get_file(cwd() + "kit2/Resources/bitmaps/" + n)) << n;
    }
    for (const char* run : {"kit1", "kit2"}) std::filesystem::remove_all(cwd() + run);
}

TEST_F(Bitmap, VideoMemoryEstimate)
{
    // The estimate adds up this table, so sizes left by earlier loads have to go first.
    std::memset(&ram, 0, sizeof ram);
    mnw.xres = 1024;
    mnw.yres = 768;
    mnw.cres = 32;
    // The screen alone counts 1024 * 768 * 32 / 8 = 3145728 bytes, given in millions. The texture
    // below adds 1048576, which makes 4.194304.
    EXPECT_FLOAT_EQ(return_vram(), 3.145728f);
    ram.vram[300] = 1048576;
    ram.vram[12] = -5;  // never counted
    EXPECT_FLOAT_EQ(return_vram(), 4.194304f);
    // Cleared again, so that the made-up sizes do not reach later cases.
    std::memset(&ram, 0, sizeof ram);
}

TEST_F(Bitmap, ColourSamplesStayInTheImage)
{
    // Starting from 9 shows that a position outside the image writes zeros and does not just leave
    // the colour alone.
    float c[3] = {9, 9, 9};
    get_color_sample(c, 1024, 0);
    EXPECT_EQ(c[0], 0.0f);
    get_color_sample(c, 0, -1);
    EXPECT_EQ(c[2], 0.0f);
    // This is the green byte of column 6, row 5, and 51 / 255 = 0.2. The sampler takes the column
    // before the row.
    scratch_array[(5 * 1024 + 6) * 4 + 1] = 51;
    get_color_sample(c, 6, 5);
    EXPECT_FLOAT_EQ(c[1], 0.2f);
}

// ---------------------------------------------------------------- textures

class Texture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // the software renderer draws on this thread alone, so that the leak
        // check at exit does not meet its worker threads
        setenv("LP_NUM_THREADS", "0", 0);
        // The set-up runs once for the suite and only when a window opens, since the calls inside
        // belong to a live OpenGL context. The thread setting above must come first, because the
        // renderer reads it when it starts; it leaves a value already in the environment alone.
        if (testkit::open_bare_window()) {
            OGL_get_multitex_entry_points();
            OGL_init_palette();
            tex_clamp_avail = 1;
        }
    }
    // The window stays open until the process ends: closing it unloads the
    // GL driver, whose allocations at exit then cannot be told apart from
    // the program's own by the leak checker.
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_bare_window());
        set_test_folders();
        mnw.tres = 5;
        // Emptied so that the sizes checked after a load come from that load.
        std::memset(&ram, 0, sizeof ram);
    }

    // The texels of level `level` of texture index, as RGBA.
    static std::vector<unsigned char> texels(int index, int level, int* w, int* h)
    {
        // The binding goes straight to OpenGL, past the program's record of the bound texture,
        // which is why that record has to be dropped before returning.
        glBindTexture(GL_TEXTURE_2D, GLuint(index < 0 ? 0 : index));
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, h);
        std::vector<unsigned char> out(size_t(*w) * size_t(*h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // OpenGL returns four channels even for a texture stored without alpha, and fills the
        // missing one with 255.
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        OGL_bindtex(-1, 1);  // the cache no longer knows what is bound
        return out;
    }
    static GLint tex_param(int index, GLenum what)
    {
        GLint v = 0;
        glBindTexture(GL_TEXTURE_2D, GLuint(index < 0 ? 0 : index));
        glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
        OGL_bindtex(-1, 1);
        return v;
    }
};

TEST_F(Texture, AMissingTextureIsAQuietCheckerboard)
{
    int dx = 0, dy = 0;
    EXPECT_EQ(load(BMP_MAKE_TEXTURE, 140, BMP_RGB_LINEAR, "not there", &dx, &dy), 0);
    EXPECT_EQ(dx, 16);
    EXPECT_EQ(dy, 16);
    // The checkerboard takes three bytes per texel here, 768 in all; the keyed filter below makes
    // it four, 1024 in all.
    EXPECT_EQ(ram.vram[140], 16 * 16 * 3);
    int w = 0, h = 0;
    auto t = texels(140, 0, &w, &h);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) ASSERT_EQ(t[(j * 16 + i) * 4], (i + j) % 2 ? 200 : 100);
    EXPECT_EQ(load(BMP_MAKE_TEXTURE, 141, BMP_KEY_LINEAR, "not there"), 0);
    EXPECT_EQ(ram.vram[141], 16 * 16 * 4);
}

TEST_F(Texture, TerrainTexturesAreReducedByBlockMeansWithoutTheColourKey)
{
    // At this setting the terrain index is reduced to a quarter, so one texel comes from a block
    // of 4 x 4 file pixels and 512 becomes 128.
    mnw.tres = 3;
    bmp_spec s;
    s.w = 512;
    s.h = 512;
    // block (0, 0) has 9 magenta pixels, block (1, 0) has 8; the rest is a
    // colour per block
    s.px = [](int i, int j) {
        // The block is (bi, bj), and k counts the 16 pixels inside it row by row from 0 to 15.
        const int bi = i / 4, bj = j / 4, k = (j % 4) * 4 + (i % 4);
        // With 9 of 16 pixels magenta the key has the majority and the texel stays magenta. With 8
        // of 16 it does not, and the texel is the mean of the other eight, so the key does not
        // tint the result.
        if (bj == 0 && bi == 0 && k < 9) return rgb8{255, 0, 255};
        if (bj == 0 && bi == 1 && k < 8) return rgb8{255, 0, 255};
        if (bj == 0 && bi == 1) return rgb8{(unsigned char)(k * 10), 40, 60};
        // These blocks have one colour throughout, so their mean is exact and names the block:
        // texel (30, 20) must read 30, 20.
        return rgb8{(unsigned char)(bi % 256), (unsigned char)(bj % 256), 77};
    };
    put_bmp("terrain.BMP", s);
    int dx = 0, dy = 0;
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 10, BMP_RGB_LINEAR, "terrain", &dx, &dy), 1);
    EXPECT_EQ(dx, 128);
    EXPECT_EQ(dy, 128);
    EXPECT_EQ(ram.vram[10], 128 * 128 * 3);
    int w = 0, h = 0;
    auto t = texels(10, 0, &w, &h);
    ASSERT_EQ(w, 128);
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 3), (std::vector<int>{255, 0, 255}));
    // the mean of k = 8..15: (80 + ... + 150) / 8 = 115
    EXPECT_EQ(std::vector<int>(t.begin() + 4, t.begin() + 7), (std::vector<int>{115, 40, 60}));
    const unsigned char* px = &t[(size_t(20) * 128 + 30) * 4];
    EXPECT_EQ(std::vector<int>(px, px + 3), (std::vector<int>{30, 20, 77}));
    EXPECT_EQ(tex_param(10, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(tex_param(10, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST_F(Texture, ScaleByIndexAndSetting)
{
    struct row { int tres, index, w, h, out_w, out_h; };
    // In the last row 1/16 would leave the height of 4 at a quarter of a texel. The scale is
    // raised until the shorter side is one texel, and the width follows with the same factor, 8 /
    // 4 = 2, so the proportions hold.
    const row rows[] = {
        {0, 132, 256, 256, 32, 32},  // clouds: 1/16 doubled
        {0, 300, 64, 64, 64, 64},    // the interface atlas keeps its size
        {0, 140, 32, 32, 32, 32},
        {4, 10, 1024, 128, 512, 64},  // terrain halved even at setting 4
        {5, 10, 1024, 128, 1024, 128},
        {5, 260, 64, 64, 32, 32},  // paint is halved
        {1, 500, 16, 16, 2, 2},
        {0, 500, 8, 4, 2, 1},  // never below one texel: 1/16 raised to 1/4
    };
    for (const row& r : rows) {
        mnw.tres = r.tres;
        bmp_spec s;
        s.w = r.w;
        s.h = r.h;
        put_bmp("scaled.BMP", s);
        int dx = 0, dy = 0;
        ASSERT_EQ(load(BMP_MAKE_TEXTURE, r.index, BMP_RGB_LINEAR, "scaled", &dx, &dy), 1);
        EXPECT_EQ(dx, r.out_w) << r.index << " at " << r.tres;
        EXPECT_EQ(dy, r.out_h) << r.index << " at " << r.tres;
        int w = 0, h = 0;
        // The size is asked of OpenGL as well, since the loader's reported size alone would not
        // show what was uploaded.
        texels(r.index, 0, &w, &h);
        EXPECT_EQ(w, r.out_w);
    }
}

// Every texel where the file has it, for rows with and without the file's
// padding (a 1- or 2-pixel row is padded to 4 or 8 bytes), into RGB and RGBA.
TEST_F(Texture, EveryPixelLandsInItsTexel)
{
    // Index 140 keeps its size even at the lowest setting, as the table above shows, so file
    // pixels and texels match one to one.
    mnw.tres = 0;
    // rows of texels packed tight, as the programs' window set-up leaves
    // the unpacking (this test's bare window keeps GL's 4-byte rows)
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The 2-pixel RGB rows depend on the tight unpacking set above: they are 6 bytes long, and
    // with 4-byte alignment OpenGL would step 8 bytes and start the second row two bytes late.
    struct row { int w, h, filter; };
    const row rows[] = {
        {1, 4, BMP_RGB_LINEAR}, {2, 2, BMP_RGB_LINEAR}, {8, 4, BMP_RGB_LINEAR},
        {1, 4, BMP_KEY_LINEAR}, {2, 2, BMP_KEY_LINEAR}, {8, 4, BMP_KEY_LINEAR},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h) + (r.filter == BMP_KEY_LINEAR ? " RGBA" : " RGB"));
        bmp_spec s;
        s.w = r.w;
        s.h = r.h;
        // Red names the column and green the row, so a shifted or swapped texel shows at once.
        s.px = [](int i, int j) { return rgb8{(unsigned char)(10 + 20 * i), (unsigned char)(100 + 30 * j), 7}; };
        put_bmp("texels.BMP", s);
        int dx = 0, dy = 0;
        ASSERT_EQ(load(BMP_MAKE_TEXTURE, 140, r.filter, "texels", &dx, &dy), 1);
        ASSERT_EQ(dx, r.w);
        ASSERT_EQ(dy, r.h);
        int w = 0, h = 0;
        const auto t = texels(140, 0, &w, &h);
        ASSERT_EQ(w, r.w);
        ASSERT_EQ(h, r.h);
        for (int j = 0; j < r.h; ++j)
            for (int i = 0; i < r.w; ++i) {
                const unsigned char* px = &t[(size_t(j) * size_t(w) + size_t(i)) * 4];
                EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{10 + 20 * i, 100 + 30 * j, 7, 255}))
                    << i << ", " << j;
            }
    }
}

TEST_F(Texture, ColourKeyAndBrightnessGiveAlpha)
{
    bmp_spec s;
    s.w = 4;
    s.h = 4;
    // The key pixel sits at (1, 1), with eight opaque neighbours around it. One of them, (0, 0),
    // is black, and it serves below as the darkest case for the brightness filter.
    s.px = [](int i, int j) {
        if (i == 1 && j == 1) return rgb8{255, 0, 255};
        if (i == 0 && j == 0) return rgb8{0, 0, 0};
        return rgb8{(unsigned char)(i * 60), 90, 30};
    };
    put_bmp("alpha.BMP", s);
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 500, BMP_KEY_LINEAR, "alpha"), 1);
    int w = 0, h = 0;
    auto t = texels(500, 0, &w, &h);
    const unsigned char* key = &t[(1 * 4 + 1) * 4];
    EXPECT_EQ(key[3], 0);
    // the mean colour of its eight opaque neighbours
    EXPECT_EQ(key[0], (0 + 60 + 120 + 0 + 120 + 0 + 60 + 120) / 8);
    // Seven neighbours have green 90 and the black one 0: 630 / 8 = 78, with the fraction dropped.
    // The hidden texel takes its neighbours' colour because linear filtering mixes it into the
    // visible edge, where magenta would show as a fringe.
    EXPECT_EQ(key[1], (0 + 90 * 7) / 8);
    EXPECT_EQ(t[3], 255);
    EXPECT_EQ(tex_param(500, GL_TEXTURE_WRAP_S), GL_REPEAT);

    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 501, BMP_BRIGHT_LINEAR, "alpha"), 1);
    t = texels(501, 0, &w, &h);
    EXPECT_EQ(t[3], 0) << "black";
    // With this filter alpha is the mean of the three channels, here 300 / 3 = 100, so dark parts
    // of a light become transparent.
    EXPECT_EQ(t[(2 * 4 + 3) * 4 + 3], (180 + 90 + 30) / 3);
    s.px = [](int, int) { return rgb8{255, 255, 255}; };
    put_bmp("white.BMP", s);
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 502, BMP_BRIGHT_LINEAR, "white"), 1);
    t = texels(502, 0, &w, &h);
    EXPECT_EQ(t[3], 255);
}

TEST_F(Texture, IndexAdjustments)
{
    bmp_spec s;
    s.w = 2;
    s.h = 2;
    s.px = [](int, int) { return rgb8{100, 40, 0}; };
    put_bmp("adjust.BMP", s);
    struct row { int index, filter, r, g, b; };
    // At index 133 the expected colour is 192 plus a quarter of the original, so 100 gives 217. At
    // index 143 it is 128 plus a half, so 100 gives 178. The remaining rows are painted wholly
    // black or white.
    const row rows[] = {
        {133, BMP_RGB_LINEAR, 217, 202, 192},
        {143, BMP_RGB_LINEAR, 178, 148, 128},
        {199, BMP_BRIGHT_LINEAR, 0, 0, 0},
        {141, BMP_BRIGHT_LINEAR, 255, 255, 255},
        {150, BMP_BRIGHT_LINEAR, 255, 255, 255},
    };
    for (const row& r : rows) {
        ASSERT_EQ(load(BMP_MAKE_TEXTURE, r.index, r.filter, "adjust"), 1);
        int w = 0, h = 0;
        auto t = texels(r.index, 0, &w, &h);
        EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 3), (std::vector<int>{r.r, r.g, r.b})) << r.index;
        if (r.filter == BMP_BRIGHT_LINEAR) {
            // The alpha comes from the brightness of the file's colour, (100 + 40 + 0) / 3 = 46,
            // so it has to be taken before the colour is replaced.
            EXPECT_EQ(t[3], 140 / 3) << "alpha stays";
        }
    }
}

TEST_F(Texture, EdgeSofteningLeavesOpaquePicturesAlone)
{
    bmp_spec s;
    s.w = 16;
    s.h = 16;
    s.px = [](int, int) { return rgb8{10, 20, 30}; };
    put_bmp("opaque.BMP", s);
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 116, BMP_KEY_LINEAR, "opaque"), 1);
    int w = 0, h = 0;
    auto t = texels(116, 0, &w, &h);
    // The border texels are included: outside the picture must not count as transparent, or an
    // opaque picture would fade at its rim.
    for (int k = 0; k < 16 * 16; ++k) ASSERT_EQ(t[k * 4 + 3], 255);

    // a transparent left half: the right half fades toward it
    s.px = [](int i, int) { return i < 8 ? rgb8{255, 0, 255} : rgb8{10, 20, 30}; };
    // The left half is the key colour and so has alpha 0, the right half 255. Softening replaces
    // the alpha of a texel with the mean over a 9 x 9 window around it.
    put_bmp("half.BMP", s);
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 116, BMP_KEY_LINEAR, "half"), 1);
    t = texels(116, 0, &w, &h);
    const int row = 8;
    // column 8, row 8: the 9 x 9 window holds 5 visible columns of 9
    EXPECT_EQ(t[(row * 16 + 8) * 4 + 3], 255 * 45 / 81);
    // At column 15 the window covers only columns 11 to 15, all opaque, and the sum is divided by
    // the texels really inside, which leaves 255.
    EXPECT_EQ(t[(row * 16 + 15) * 4 + 3], 255 * (5 * 9) / (5 * 9)) << "the window is cut at the edge";
    // At column 2 the window covers columns 0 to 6, all of them transparent.
    EXPECT_EQ(t[(row * 16 + 2) * 4 + 3], 0);
}

TEST_F(Texture, MipmapsAverageTheirBlocks)
{
    bmp_spec s;
    s.w = 4;
    s.h = 1;
    // The reds are chosen so that the means are not whole numbers, which fixes the rounding: 31 /
    // 2 is stored as 15 and 303 / 2 as 151.
    s.px = [](int i, int) {
        const unsigned char v[4] = {10, 21, 100, 203};
        return rgb8{v[i], (unsigned char)(i * 2), 255};
    };
    put_bmp("strip.BMP", s);
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 600, BMP_RGB_MIPMAP, "strip"), 1);
    int w = 0, h = 0;
    auto l1 = texels(600, 1, &w, &h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    // the one-texel-high level repeats its row: (10 + 21 + 10 + 21) / 4
    EXPECT_EQ(l1[0], (10 + 21) / 2);
    EXPECT_EQ(l1[4], (100 + 203) * 2 / 4);
    EXPECT_EQ(l1[5], (4 + 6) * 2 / 4);
    auto l2 = texels(600, 2, &w, &h);
    ASSERT_EQ(w, 1);
    // The last level is the mean of the two texels above it: (15 + 151) / 2 = 83.
    EXPECT_EQ(l2[0], (15 + 151) * 2 / 4);
    // The memory count covers the whole chain of levels: 12 + 6 + 3 = 21 bytes.
    EXPECT_EQ(ram.vram[600], 4 * 3 + 2 * 3 + 1 * 3);
    EXPECT_EQ(tex_param(600, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(Texture, WrapAndFilterByIndex)
{
    bmp_spec s;
    put_bmp("small.BMP", s);
    struct row { int index; GLint wrap; GLint mag; };
    // Several rows sit on either side of a border where the wrap mode changes, such as 48 and 49
    // or 999 and 1000. The last row is the highest index accepted.
    const row rows[] = {
        {48, GL_REPEAT, GL_LINEAR},      {49, 0x812F, GL_LINEAR},      {198, 0x812F, GL_LINEAR},
        {235, GL_REPEAT, GL_LINEAR},     {302, 0x812F, GL_NEAREST},    {304, 0x812F, GL_LINEAR},
        {309, GL_REPEAT, GL_LINEAR},     {999, GL_REPEAT, GL_LINEAR},  {1000, 0x812F, GL_LINEAR},
        {4893, 0x812F, GL_LINEAR},
    };
    for (const row& r : rows) {
        ASSERT_EQ(load(BMP_MAKE_TEXTURE, r.index, BMP_RGB_LINEAR, "small"), 1);
        EXPECT_EQ(tex_param(r.index, GL_TEXTURE_WRAP_T), r.wrap) << r.index;
        EXPECT_EQ(tex_param(r.index, GL_TEXTURE_MAG_FILTER), r.mag) << r.index;
    }
}

TEST_F(Texture, LitAtlasesArePlaceholdersAtLowSettings)
{
    mnw.tres = 1;
    bmp_spec s;
    s.w = 64;
    s.h = 64;
    put_bmp("lit.BMP", s);
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 303, BMP_KEY_LINEAR, "lit"), 1);
    int w = 0, h = 0;
    texels(303, 0, &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(ram.vram[303], 4 * 4 * 4);
    mnw.tres = 2;
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 303, BMP_KEY_LINEAR, "lit"), 1);
    texels(303, 0, &w, &h);
    EXPECT_EQ(w, 64);
}

TEST_F(Texture, TheDataKitAtlasesLoad)
{
    std::snprintf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", QUENMARK_PROGRAM_FOLDER);
    int dx = 0, dy = 0;
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 300, BMP_KEY_LINEAR, "general_interface", &dx, &dy), 1);
    EXPECT_EQ(dx, 512);
    EXPECT_EQ(dy, 512);
    // the background colour sample is a colour, not the key
    const unsigned char* back = scratch_array + size_t(189710) * 4;
    // Full alpha shows that the pixel was not keyed out, and a red below 100 rules out magenta
    // with its 255.
    EXPECT_EQ(back[3], 255);
    EXPECT_LT(back[0], 100);
    EXPECT_EQ(tex_param(300, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    for (const char* name : {"panel_test_nearest", "panel_test_linear"}) {
        ASSERT_EQ(load(BMP_MAKE_TEXTURE, 302, BMP_KEY_LINEAR, name, &dx, &dy), 1) << name;
        EXPECT_EQ(dx, 512);
    }
    ASSERT_EQ(load(BMP_MAKE_TEXTURE, 141, BMP_BRIGHT_LINEAR, "world:overlays:lights", &dx, &dy), 1);
    int w = 0, h = 0;
    auto t = texels(141, 0, &w, &h);
    // the middle of the ordinary light is bright, its corner dark
    EXPECT_GT(t[(size_t(h / 4) * size_t(w) + size_t(w / 4)) * 4 + 3], 200);
    EXPECT_EQ(t[3], 0);
}

// ---------------------------------------------------------------- the part of a picture that shows

namespace shape_test {

using glkit_picture = std::vector<unsigned char>;

// A 16 x 16 picture, transparent but for a small blob in its lower left
// quarter (texels (4, 5), (5, 5), (5, 6) opaque and (6, 6) faint) and one
// opaque texel at the right edge, row 3, that a wrapping linear filter
// carries over to the left edge.
std::vector<unsigned char> picture16()
{
    // The vector starts at zero, so the picture is transparent until alpha is set below.
    std::vector<unsigned char> px(16 * 16 * 4);
    for (int k = 0; k < 16 * 16; ++k) {
        // Hidden and visible texels share one colour, so only alpha decides what a texel adds to
        // the window.
        px[size_t(k) * 4 + 0] = 230;
        px[size_t(k) * 4 + 1] = 150;
        px[size_t(k) * 4 + 2] = 60;
    }
    // Entries are column, row and alpha.
    const int seen[5][3] = {{4, 5, 255}, {5, 5, 255}, {5, 6, 255}, {6, 6, 40}, {15, 3, 255}};
    for (const auto& s : seen) px[(size_t(s[1]) * 16 + size_t(s[0])) * 4 + 3] = (unsigned char)s[2];
    return px;
}

// The lower left quarter of texture index (s, t 0 to 0.5) drawn blended over
// a grey window as the square (x0, y0) to (x0 + 512, y0 + 512), or as the
// quads of its shape; the window's pixels. An index below 0 draws nothing:
// the bare grey window.
glkit_picture draw_quarter(int index, const tex_shape* shape)
{
    // The projection maps one unit to one pixel, so the square's corners are window pixels. Depth
    // test and culling are off because the octagon's and the square's corners must be drawn
    // whatever state earlier drawing left behind.
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1024.0, 0.0, 768.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.2f, 0.25f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(index < 0 ? 0 : index));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 0.9f);
    // The quarter is 8 texels wide, so at 512 pixels a texel covers 64 x 64 pixels and even half a
    // texel of filter reach is 32 pixels wide.
    const float x0 = 100.0f, y0 = 120.0f, side = 512.0f;
    // Square and octagon share this mapping from the unit square to texture and window. A pixel
    // covered by both therefore gets the same texture coordinates, and a difference can only come
    // from what the octagon leaves out.
    const auto corner = [&](float u, float v) {
        glTexCoord2f(0.5f * u, 0.5f * v);
        glVertex2f(x0 + side * u, y0 + side * v);
    };
    glBegin(GL_QUADS);
    if (index < 0) {
        // nothing over the window
    } else if (shape) {
        // The order array cuts the octagon into quads, since GL_QUADS takes its corners four at a
        // time.
        for (const int k : tex_shape_quad_order) corner(shape->u[k], shape->v[k]);
    } else {
        corner(0, 0);
        corner(0, 1);
        corner(1, 1);
        corner(1, 0);
    }
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    OGL_bindtex(-1, 1);  // the cache no longer knows what is bound
    glFinish();
    glkit_picture p(1024 * 768 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Nothing has been swapped to the screen, so the drawing is still in the back buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// The pixels of a and b that differ by more than `by` in a channel.
long differing(const glkit_picture& a, const glkit_picture& b, int by)
{
    long n = 0;
    for (size_t k = 0; k < a.size(); k += 3) {
        bool d = false;
        // The channels are widened to int before subtracting, so a darker value gives a negative
        // difference whose size can be taken. A pixel counts once, however many of its channels
        // differ.
        for (size_t c = 0; c < 3; ++c) d = d || std::abs(int(a[k + c]) - int(b[k + c])) > by;
        n += d;
    }
    return n;
}

// The octagon's area as a share of the rectangle (its corners turn as
// (0, 0), (0, 1), (1, 1), (1, 0) do: clockwise, a negative sum).
double area(const tex_shape& s)
{
    // This is the shoelace sum, and the index modulo 8 closes the outline from the last corner to
    // the first. The full square gives a sum of -2 and so an area of 1. Two corners in the same
    // place add nothing, so an outline with fewer distinct corners is measured correctly.
    double a2 = 0.0;
    for (int k = 0; k < 8; ++k) a2 += double(s.u[k]) * s.v[(k + 1) % 8] - double(s.u[(k + 1) % 8]) * s.v[k];
    return 0.5 * std::fabs(a2);
}

}  // namespace shape_test

// The octagon drawn in place of the square changes the window exactly where
// the square does: the filter's reach around each texel that shows (half a
// texel beyond its edges), the wrap from the far edge, the rows the right
// way up. A square of which nothing shows has no shape; one that shows
// almost whole, or a picture with mipmaps, is drawn whole.
// The counts follow from the linear filter over this picture: the blob
// changes some 31,000 pixels of the bare window by more than 8 levels
// (33,800 with the wrapped edge texel), and the wrap alone some 2,700.
TEST_F(Texture, TheShapeOfAPictureHoldsEveryPixelItsSquareChanges)
{
    using namespace shape_test;
    // One picture goes into two indices on either side of the wrap border, so the two textures
    // differ only in what happens at their edges.
    std::vector<unsigned char> px = picture16();
    OGL_load_tex("shape", 500, 0, GL_RGBA, 16, 16, px.data());  // wraps
    // The load leaves its texture bound, which is what these two calls act on. The linear
    // minifying filter matters: with one that uses mipmaps no shape is given, as the end of this
    // case shows.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    OGL_load_tex("shape", 4001, 0, GL_RGBA, 16, 16, px.data());  // clamped
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    OGL_bindtex(-1, 1);
    ASSERT_EQ(tex_param(500, GL_TEXTURE_WRAP_S), GL_REPEAT);
    ASSERT_NE(tex_param(4001, GL_TEXTURE_WRAP_S), GL_REPEAT);

    // The bare window is the reference that proves the square changes something; otherwise two
    // blank drawings would pass as equal.
    const glkit_picture bare = draw_quarter(-1, nullptr);
    for (const int index : {500, 4001}) {
        const tex_shape shape = OGL_tex_alpha_shape(index, 0.0f, 0.0f, 0.5f, 0.5f);
        // A count of 8 means an octagon, 0 means that nothing shows and -1 that the picture is to
        // be drawn whole.
        ASSERT_EQ(shape.n, 8) << index;
        const glkit_picture square = draw_quarter(index, nullptr);
        const glkit_picture octagon = draw_quarter(index, &shape);
        EXPECT_GT(differing(square, bare, 8), 20000) << index;  // the blob: some 3 x 3 texels of 64 x 64 pixels
        // the same picture, but for the last bit of the interpolation
        EXPECT_EQ(differing(square, octagon, 1), 0) << index;
    }
    // the blob and its reach: (3.5 to 7.5) by (4.5 to 7.5) texels of 8 by 8
    EXPECT_LT(area(OGL_tex_alpha_shape(4001, 0.0f, 0.0f, 0.5f, 0.5f)), 0.3);
    // the wrapped edge texel reaches the quarter's left edge only when the
    // picture wraps: there the square changes pixels at the left edge
    const glkit_picture wrapped = draw_quarter(500, nullptr), clamped = draw_quarter(4001, nullptr);
    // The linear filter carries the texel in column 15 half a texel past the seam, so the wrapped
    // drawing has a strip some 32 pixels wide at the left edge that the clamped one lacks.
    EXPECT_GT(differing(wrapped, clamped, 8), 1000);
    // The outline of the wrapping picture has to reach from the left edge across to the blob, so
    // it must be clearly larger.
    EXPECT_GT(area(OGL_tex_alpha_shape(500, 0.0f, 0.0f, 0.5f, 0.5f)),
              area(OGL_tex_alpha_shape(4001, 0.0f, 0.0f, 0.5f, 0.5f)) + 0.05);

    // the upper right quarter holds nothing that shows, not even the
    // filter's reach of the blob or of the edge texel
    EXPECT_EQ(OGL_tex_alpha_shape(4001, 0.5f, 0.5f, 1.0f, 1.0f).n, 0);
    // an opaque picture is drawn whole, and so is one with mipmaps
    for (int k = 0; k < 16 * 16; ++k) px[size_t(k) * 4 + 3] = 255;
    // The same texels with full alpha go to a third index, so the textures used above keep their
    // picture.
    OGL_load_tex("opaque", 501, 0, GL_RGBA, 16, 16, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    OGL_bindtex(-1, 1);
    EXPECT_EQ(OGL_tex_alpha_shape(501, 0.0f, 0.0f, 1.0f, 1.0f).n, -1);
    // Texture 500 gave an octagon earlier, and only its filter changes here. Smaller levels blend
    // texels from further away, so a shape worked out from the full-size picture would not hold
    // for them.
    glBindTexture(GL_TEXTURE_2D, 500);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    OGL_bindtex(-1, 1);
    EXPECT_EQ(OGL_tex_alpha_shape(500, 0.0f, 0.0f, 0.5f, 0.5f).n, -1);
    // a load counts
    const unsigned loads = OGL_tex_loads(501);
    OGL_load_tex("opaque", 501, 0, GL_RGBA, 16, 16, px.data());
    // Loading the same picture into the same index still raises the count by one, so the count
    // tells of uploads and not of changed content.
    EXPECT_EQ(OGL_tex_loads(501), loads + 1);
}
