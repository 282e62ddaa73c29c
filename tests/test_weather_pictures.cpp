// The data kit's weather and smoke pictures probed where the scene reads
// them: the six cumulus puffs inside their sixths (columns split at s 0.5,
// rows at t 0.3262 and 0.6875, nothing on the borders), the cirrus sheets
// tiling across their edges, the fire's twelve frames each with its foot at
// t = f / 12 and nothing at its top, and the wake's centre and edge lanes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit.h"

namespace {

struct bmp {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // BGR rows, bottom first, padded
    int row = 0;
    int grey(int x, int y) const
    {
        const unsigned char* p = &px[size_t(y) * size_t(row) + size_t(x) * 3];
        return (p[0] + p[1] + p[2]) / 3;
    }
    int red(int x, int y) const { return px[size_t(y) * size_t(row) + size_t(x) * 3 + 2]; }
    int blue(int x, int y) const { return px[size_t(y) * size_t(row) + size_t(x) * 3]; }
};

bmp load(const std::string& rel)
{
    const std::vector<unsigned char> d = testkit::read_file(std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/bitmaps/" + rel);
    bmp b;
    if (d.size() < 54) return b;
    auto u32 = [&](size_t o) { return uint32_t(d[o]) | uint32_t(d[o + 1]) << 8 | uint32_t(d[o + 2]) << 16 | uint32_t(d[o + 3]) << 24; };
    const uint32_t off = u32(10);
    b.w = int(u32(18));
    b.h = int(u32(22));
    if (b.w <= 0 || b.h <= 0 || b.w > 8192 || b.h > 8192) return bmp{};
    b.row = (b.w * 3 + 3) & ~3;
    if (d.size() < off + size_t(b.row) * size_t(b.h)) return bmp{};
    b.px.assign(d.begin() + off, d.begin() + off + size_t(b.row) * size_t(b.h));
    return b;
}

int row_max(const bmp& b, int y, int x0, int x1)
{
    int m = 0;
    for (int x = x0; x < x1; ++x) m = std::max(m, b.grey(x, y));
    return m;
}

int col_max(const bmp& b, int x, int y0, int y1)
{
    int m = 0;
    for (int y = y0; y < y1; ++y) m = std::max(m, b.grey(x, y));
    return m;
}

TEST(WeatherPictures, SixPuffsInTheirSixths)
{
    const bmp b = load("world/clouds/cld_cumulus.BMP");
    ASSERT_EQ(b.w, 256);
    ASSERT_EQ(b.h, 256);
    // the borders: t 0.3262 (row 83.5), 0.6875 (row 176), s 0.5 (column 127.5) and the edges
    for (int y : {0, 83, 84, 176, 255}) EXPECT_LT(row_max(b, y, 0, 256), 30) << "row " << y;
    for (int x : {0, 127, 128, 255}) EXPECT_LT(col_max(b, x, 0, 256), 30) << "column " << x;
    // every sixth holds a bright puff
    const int rows[4] = {0, 84, 176, 256};
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) {
            int m = 0;
            for (int y = rows[r]; y < rows[r + 1]; ++y) m = std::max(m, row_max(b, y, 128 * c, 128 * c + 128));
            EXPECT_GT(m, 150) << c << " " << r;
        }
}

TEST(WeatherPictures, CirrusSheetsTile)
{
    for (int k = 1; k <= 4; ++k) {
        const bmp b = load("world/clouds/cld_cirrus" + std::to_string(k) + ".BMP");
        ASSERT_EQ(b.w, 256) << k;
        double across = 0, inside = 0, wrap_x = 0, wrap_y = 0;
        for (int i = 0; i < 256; ++i) {
            wrap_x += std::abs(b.grey(255, i) - b.grey(0, i));
            inside += std::abs(b.grey(1, i) - b.grey(0, i));
            wrap_y += std::abs(b.grey(i, 255) - b.grey(i, 0));
            across += std::abs(b.grey(i, 1) - b.grey(i, 0));
        }
        EXPECT_LT(wrap_x, 2.0 * inside + 256 * 4) << k;
        EXPECT_LT(wrap_y, 2.0 * across + 256 * 4) << k;
        int bright = 0;
        for (int y = 0; y < 256; y += 4)
            for (int x = 0; x < 256; x += 4) bright += b.grey(x, y) > 60;
        EXPECT_GT(bright, 200) << k;
    }
}

TEST(WeatherPictures, TwelveFireFramesAlongT)
{
    const bmp b = load("world/fire/fire.BMP");
    ASSERT_GT(b.h, 0);
    const double fh = b.h / 12.0;
    for (int f = 0; f < 12; ++f) {
        const int foot = int(std::ceil(f * fh)), top = int(std::ceil((f + 1) * fh)) - 1;
        EXPECT_GT(row_max(b, foot, 0, b.w), 100) << f;
        EXPECT_LT(row_max(b, top, 0, b.w), 40) << f;
        EXPECT_GT(b.red(b.w / 2, foot), b.blue(b.w / 2, foot)) << f;  // flame coloured
    }
}

TEST(WeatherPictures, WakeLanes)
{
    const bmp b = load("world/overlays/wake.BMP");
    ASSERT_EQ(b.w, 64);
    auto column = [&](int x) {
        double s = 0;
        for (int y = 0; y < b.h; ++y) s += b.grey(x, y);
        return s / b.h;
    };
    // centre lane (s 0..0.5): densest in its middle, nothing at its sides
    EXPECT_GT(column(16), 60.0);
    EXPECT_LT(column(0), 0.3 * column(16));
    EXPECT_LT(column(31), 0.3 * column(16));
    // edge lane (s 0.5..1): the breaking outer edge near 0.5, fading to 1
    EXPECT_GT(column(36), 60.0);
    EXPECT_LT(column(63), 0.2 * column(36));
    EXPECT_GT(column(36), column(50));
}

}  // namespace
