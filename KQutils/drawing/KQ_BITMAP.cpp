// Bitmaps: the BMP reader and writer, textures and their index space, and the work image's users.
#include "KQ_BITMAP.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

unsigned char scratch_array[scratch_array_dim];
ram__struct ram;

// ---------------------------------------------------------------- file reading

bool FILE_open(const char* full_path, FILE** file)
{
    *file = plat_fopen(full_path, "rb");
    return *file != nullptr;
}

int FILE_readbytes(FILE* file, int count, void* buffer)
{
    if (!file || count < 0) return 0;
    return std::fread(buffer, 1, size_t(count), file) == size_t(count) ? count : 0;
}

void FILE_close(FILE* file)
{
    if (file) std::fclose(file);
}

xstream::xstream() : file(nullptr), failed(0), file_len(0) {}

xstream::~xstream() { FILE_close(file); }

void xstream::open(const char* path)
{
    FILE_close(file);
    file = nullptr;
    failed = 0;
    file_len = 0;
    if (!FILE_open(path, &file)) {
        failed = 1;
        return;
    }
    if (std::fseek(file, 0, SEEK_END) == 0) file_len = std::ftell(file);
    if (file_len < 0) file_len = 0;
    std::rewind(file);
}

void xstream::read(void* buffer, int size)
{
    if (!file || failed) return;
    if (FILE_readbytes(file, size, buffer) != size) failed = 1;
}

void xstream::seek(long offset)
{
    if (!file || failed) return;
    if (std::fseek(file, offset, SEEK_SET) != 0) failed = 1;
}

long xstream::length() const { return file_len; }

int xstream::fail() const { return failed; }

// ---------------------------------------------------------------- helpers

namespace {

constexpr int tex_max_dim = 1024;
constexpr int full_row = 1024;  // pixels per row of the work image

uint32_t le16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void put16(unsigned char* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(unsigned char* p, uint32_t v)
{
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(v >> (8 * k));
}

bool ends_in_bmp(const char* s)
{
    size_t n = strnlen(s, str_dim);
    if (n < 4) return false;
    const char* e = s + n - 4;
    return e[0] == '.' && (e[1] | 0x20) == 'b' && (e[2] | 0x20) == 'm' && (e[3] | 0x20) == 'p';
}

bool is_magenta(const unsigned char* px) { return px[0] == 255 && px[1] == 0 && px[2] == 255; }

void fatal(const char* l1, const char* l2, const char* l3, const char* l4)
{
    MACIBM_alert(0, l1, l2, l3, l4, 16);
    plat_exit(1);  // the serious-problem alert does not come back
}

void bad_dimension(const char* who, const char* path)
{
    char l1[str_dim];
    std::snprintf(l1, sizeof l1, "%s: Trying to create a texture either less than 1 or greater than 1024 in dimension!", who);
    fatal(l1, "I cannot do this!",
          "ZERO-dim textures are invalid for OpenGL, and textures greater than 1024 are invalid for Avimber!", path);
}

void bad_index(const char* who, int index, const char* path)
{
    char l1[str_dim];
    if (index < 0) std::snprintf(l1, sizeof l1, "%s: Trying to bind too low  a texture index!", who);
    else std::snprintf(l1, sizeof l1, "%s: Trying to bind too high a texture index!", who);
    fatal(l1, path, "", "");
}

// A bitmap whose header does not agree with the file: treated as a missing
// one, and logged so that the damage can be found.
void log_damaged(const char* full_path)
{
    MACIBM_open_streams();
    xer << "Bitmap is damaged or cut short, so I am treating it as missing!\n" << full_path << "\n";
    xer.flush();
    xer.clear();
}

// A texture of the custom scenery: it comes from outside the program's own
// data, so one that fails its checks is skipped (drawn as a missing one) with
// one line in "Error.out" in place of the fatal alert.
bool custom_scenery_file(const char* full_path)
{
    if (!cus_path[0]) return false;
    char base[str_dim];
    C_to_C(cus_path, base);
    set_dir_chars(base);
    const size_t n = strnlen(base, str_dim);
    return n > 0 && std::strncmp(full_path, base, n) == 0;
}

void log_skipped_texture(const char* full_path, const char* why)
{
    MACIBM_open_streams();
    char label[str_dim + 32];
    std::snprintf(label, sizeof label, "the custom texture %.*s", str_dim - 1, full_path ? full_path : "");
    log_skipped(label, why, "", "", "");
}

// The interface atlas holds every letter and button of the interface.
[[noreturn]] void atlas_missing(const char* full_path, bool damaged)
{
    MACIBM_alert(0, "Can't open the interface bitmap!", full_path,
                 damaged ? "The file is damaged or cut short." : "",
                 "All the menus, buttons and text are drawn from it, so Avimber cannot go on without it.", 16);
    plat_exit(1);
}

// Texture scale for the texture-resolution setting and the index.
float texture_scale(int index, int width, int height)
{
    float scale = 1.0f;
    const int tres = mnw.tres;
    if (tres >= 4) scale = 1.0f;
    else if (tres == 3) scale = 0.5f;
    else if (tres == 2) scale = 0.25f;
    else if (tres == 1) scale = 0.125f;
    else scale = 0.0625f;
    const bool terrain = (index >= 0 && index <= 49) || index >= 1000 || index == 205 || index == 206;
    if (terrain && tres <= 4) scale *= 0.5f;
    if ((index == 132 || index == 133) && scale < 1.0f) scale *= 2.0f;
    if (index == 140 || (index >= 146 && index <= 168)) scale = 1.0f;
    if (index >= 252 && index <= 299) scale *= 0.5f;
    if ((index >= 300 && index <= 308) || (index >= 340 && index <= 343)) scale = 1.0f;
    scale = fltmax2(scale, 1.0f / float(width));
    scale = fltmax2(scale, 1.0f / float(height));
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size < 1) max_size = tex_max_dim;  // no context: the largest this program makes
    while (float(width) * scale > float(max_size) || float(height) * scale > float(max_size)) scale *= 0.5f;
    return scale;
}

bool power_of_two(int n) { return n >= 1 && (n & (n - 1)) == 0; }

bool power_fraction(float scale)
{
    for (int k = 0; k <= 6; ++k)
        if (scale == 1.0f / float(1 << k)) return true;
    return false;
}

// Edge softening of a picture with alpha: every visible pixel's alpha is
// scaled by the visible share of the 9 x 9 window around it.
void soften_edges(unsigned char* img, int x0, int y0, int w, int h, int stride)
{
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            unsigned char* px = img + (size_t(y0 + j) * size_t(stride) + size_t(x0 + i)) * 4;
            if (px[3] == 0) continue;
            int seen = 0, all = 0;
            for (int jj = intmax2(0, j - 4); jj <= intmin2(h - 1, j + 4); ++jj) {
                for (int ii = intmax2(0, i - 4); ii <= intmin2(w - 1, i + 4); ++ii) {
                    ++all;
                    if (img[(size_t(y0 + jj) * size_t(stride) + size_t(x0 + ii)) * 4 + 3] != 0) ++seen;
                }
            }
            px[3] = (unsigned char)(int(px[3]) * seen / all);
        }
    }
}

// The fill of transparent texels in any packed RGBA picture.
void fill_transparent(unsigned char* img, int w, int h, int stride)
{
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            unsigned char* px = img + (size_t(j) * size_t(stride) + size_t(i)) * 4;
            if (px[3] != 0) continue;
            int n = 0, r = 0, g = 0, b = 0;
            for (int jj = intmax2(0, j - 1); jj <= intmin2(h - 1, j + 1); ++jj) {
                for (int ii = intmax2(0, i - 1); ii <= intmin2(w - 1, i + 1); ++ii) {
                    const unsigned char* q = img + (size_t(jj) * size_t(stride) + size_t(ii)) * 4;
                    if (q[3] == 0) continue;
                    ++n;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                }
            }
            if (n > 0) {
                px[0] = (unsigned char)(r / n);
                px[1] = (unsigned char)(g / n);
                px[2] = (unsigned char)(b / n);
            }
        }
    }
}

bool fill_applies(int index, int filter_type)
{
    if (filter_type < -109 || filter_type > -106) return false;
    return !(index == 126 || index == 301 || (index >= 251 && index <= 299));
}

int texel_bytes(int rgb_type)
{
    switch (rgb_type) {
    case GL_ALPHA: return 1;
    case GL_RGB: return 3;
    case GL_RGBA: return 4;
    default: return 0;
    }
}

bool wraps(int index)
{
    return (index >= 0 && index <= 48) || (index >= 54 && index <= 197) || (index >= 199 && index <= 206) ||
           (index >= 219 && index <= 229) || index == 235 || index == 309 || (index >= 350 && index <= 999);
}

void set_filters(GLint min_filter, GLint mag_filter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter);
}

}  // namespace

// ---------------------------------------------------------------- textures

namespace {
unsigned tex_loads[tex_index_dim];
}  // namespace

unsigned OGL_tex_loads(int index) { return index >= 0 && index < tex_index_dim ? tex_loads[index] : 0u; }

void OGL_load_tex(const char* path, int index, int reduction, int rgb_type, int dx, int dy, unsigned char* array)
{
    for (int size : {dx, dy}) {
        int i = size;
        float f = float(size);
        while (i > 1) {
            i /= 2;
            f *= 0.5f;
        }
        if (std::fabs(float(i) - f) > 0.0001f)
            fatal("OGL_load_tex: Trying to read a texture that is not a power of 2!", path, "", "");
    }
    if (dx < 1 || dx > tex_max_dim || dy < 1 || dy > tex_max_dim) bad_dimension("OGL_load_tex", path);
    if (index < 0 || index >= tex_index_dim) bad_index("OGL_load_tex", index, path);

    // the lit and rose pictures shrink to placeholders at low settings
    if ((mnw.tres < 3 && (index == 307 || index == 308)) || (mnw.tres < 2 && (index == 303 || index == 305))) {
        dx = intmin2(dx, 4);
        dy = intmin2(dy, 4);
        if (dx * dy > 16) dx = dy = 4;
    }

    const int bytes = dx * dy * texel_bytes(rgb_type);
    if (reduction == 0) {
        ram.vram[index] = bytes;
        ++tex_loads[index];
    } else {
        ram.vram[index] += bytes;
    }

    OGL_bindtex(index, 1);
    glTexImage2D(GL_TEXTURE_2D, reduction, rgb_type, dx, dy, 0, GLenum(rgb_type), GL_UNSIGNED_BYTE, array);

    GLint wrap = GL_REPEAT;
    if (!wraps(index)) wrap = tex_clamp_avail ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void OGL_mini_me(const char* path, int index, int filter_type, int rgb_type, int dx, int dy, unsigned char* array)
{
    if (dx < 1 || dx > tex_max_dim || dy < 1 || dy > tex_max_dim) bad_dimension("OGL_mini_me", path);
    if (index < 0 || index >= tex_index_dim) bad_index("OGL_mini_me", index, path);

    const int bytes = texel_bytes(rgb_type);
    const bool average = bytes != 4 || index == 140 || (index >= 186 && index <= 191) || index <= 49 || index >= 4000;
    int w = dx, h = dy, level = 0;
    while (w > 1 || h > 1) {
        const int nw = intmax2(1, w / 2), nh = intmax2(1, h / 2);
        for (int j = 0; j < nh; ++j) {
            for (int i = 0; i < nw; ++i) {
                // the 2 x 2 block below the new texel; a one-texel-wide or
                // -high level repeats its last column or row
                const int i0 = intmin2(2 * i, w - 1), i1 = intmin2(2 * i + 1, w - 1);
                const int j0 = intmin2(2 * j, h - 1), j1 = intmin2(2 * j + 1, h - 1);
                const unsigned char* q[4] = {
                    array + (size_t(j0) * size_t(w) + size_t(i0)) * size_t(bytes),
                    array + (size_t(j0) * size_t(w) + size_t(i1)) * size_t(bytes),
                    array + (size_t(j1) * size_t(w) + size_t(i0)) * size_t(bytes),
                    array + (size_t(j1) * size_t(w) + size_t(i1)) * size_t(bytes),
                };
                unsigned char out[4];
                if (average) {
                    for (int c = 0; c < bytes; ++c)
                        out[c] = (unsigned char)(float(q[0][c] + q[1][c] + q[2][c] + q[3][c]) * 0.25f);
                } else {
                    const unsigned char* pick = q[intrand(0, 3)];
                    for (int c = 0; c < bytes; ++c) out[c] = pick[c];
                }
                std::memcpy(array + (size_t(j) * size_t(nw) + size_t(i)) * size_t(bytes), out, size_t(bytes));
            }
        }
        w = nw;
        h = nh;
        ++level;
        if (bytes == 4 && fill_applies(index, filter_type)) fill_transparent(array, w, h, w);
        OGL_load_tex(path, index, level, rgb_type, w, h, array);
        set_filters(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    }
}

void OGL_filter_tex(int index, int filter_type, int* dx, int* dy, int bytes, int full_width)
{
    if (bytes != 4 || !fill_applies(index, filter_type)) return;
    if (*dx < 1 || *dy < 1 || full_width < *dx) return;
    if (size_t(full_width) * size_t(*dy) * 4 > size_t(scratch_array_dim)) return;
    fill_transparent(scratch_array, *dx, *dy, full_width);
}

namespace {

struct texture_sizes {
    float* dx_use = nullptr;
    float* dy_use = nullptr;
    float* dx_tot = nullptr;
    float* dy_tot = nullptr;
    int count = 0;
};
texture_sizes g_sizes;

// The smallest power of two from 1 to 1024 not below n.
int padded_size(int n)
{
    int tot = 2048;
    while (tot > 1 && tot / 2 >= n) tot /= 2;
    return intmin2(tot, tex_max_dim);
}

// The loads that show a progress line: the simulator every tenth slot, the
// aircraft editor every fifth, the world editor every fourth, the other two
// programs every load.
int progress_every()
{
    switch (mnw_program) {
    case MNW_FRAMEFORGE: return 5;
    case MNW_TERRAFORGE: return 4;
    case MNW_METEOFORGE:
    case MNW_CAMBERFORGE: return 1;
    default: return 10;
    }
}

}  // namespace

void OGL_texbmp_sizes(float* dx_use, float* dy_use, float* dx_tot, float* dy_tot, int count)
{
    g_sizes = {dx_use, dy_use, dx_tot, dy_tot, (dx_use && dy_use && dx_tot && dy_tot) ? count : 0};
}

namespace {

// The file a bitmap name stands for: a path under the program folder as it
// is, any other name under the bitmap folder; ".BMP" added when missing.
// With as_given a full path is taken as it is wherever it lies (the bitmaps
// of a file the user chose, beside it). Answers the part of the name shown
// in progress lines.
const char* texbmp_path(const char* hard_path, char* full, bool as_given)
{
    const char* shown = hard_path;
    const size_t app_len = strnlen(app_path, str_dim);
    if (app_len > 0 && std::strncmp(hard_path, app_path, app_len) == 0) {
        C_to_C(hard_path, full);
        shown = hard_path + app_len;
    } else if (as_given && hard_path[0] == '/') {
        C_to_C(hard_path, full);
    } else {
        C_plus_C(bmp_path, hard_path, full);
    }
    set_dir_chars(full);
    if (!ends_in_bmp(full)) app_C(full, ".BMP");
    return shown;
}

}  // namespace

int OGL_bmp_size(const char* hard_path, int* dx, int* dy)
{
    *dx = *dy = 0;
    char full[str_dim];
    texbmp_path(hard_path, full, true);
    xstream in;
    in.open(full);
    if (in.fail()) return 0;
    unsigned char h[54] = {0};
    in.read(h, 54);
    if (in.fail() || h[0] != 'B' || h[1] != 'M') return 0;
    *dx = int(int32_t(le32(h + 18)));
    *dy = int(int32_t(le32(h + 22)));
    return 1;
}

namespace {

// What a bitmap load is, as its type, slot and filter code say: a texture
// or a copy into the work image (an editor's, a slot the program pads),
// its pixel size and GL format, and its place in the work image.
struct bmp_kind {
    bool texture = false, editor = false, sized = false, slot_filter = false;
    int bytes = 3;
    GLint rgb_type = GL_RGB;
    int x0 = 0, y0 = 0;
};

// What a bitmap file's header says, once checked against the file: its
// size, where its pixels start and the length of a row in it; missing
// (with damaged: the file is there but not whole) when it cannot be read.
struct bmp_header {
    int width = 0, height = 0;
    bool missing = false, damaged = false;
    uint32_t off_bits = 54;
    long file_row = 0;
};

// How a picture lands in the work image: its scale and scaled size, the
// width of a destination row, a padded texture's size, and the reading
// step (every step-th pixel, or each twice when enlarged).
struct bmp_scale {
    float scale = 1.0f;
    double sw = 0.0, sh = 0.0;
    int full_width = 0;
    int tot_x = 0, tot_y = 0;
    bool enlarge = false;
    int step = 1;
};

// 1.-4. the path into full, the progress line, the filter code and the place in the work image
bmp_kind bmp_setup(int type, int index, int filter_type, const char* hard_path, bool as_given, char* full)
{
    bmp_kind kind;
    const char* shown = texbmp_path(hard_path, full, as_given);

    kind.texture = type != BMP_TO_IMAGE && type != BMP_OWN_PANEL && type != BMP_STOCK_PANEL;

    // a companion program that records texture sizes pads slots 340 to 999
    kind.editor = MACIBM_is_editor();
    kind.sized = type == BMP_MAKE_TEXTURE && kind.editor && index >= 340 && index <= 999 && index < g_sizes.count;

    // 2. progress
    if (type == BMP_MAKE_TEXTURE && index % progress_every() == 0) {
        char line[str_dim];
        std::snprintf(line, sizeof line, "Loading bitmap %s.", shown);
        MACIBM_showinit(line);
    }

    // 3. the filter code; an instrument face names one of the 200 slots
    const bool colour_filter = filter_type >= BMP_BRIGHT_MIPMAP && filter_type <= BMP_RGB_LINEAR;
    kind.slot_filter = type == BMP_TO_IMAGE && filter_type >= BMP_INSTRUMENT && filter_type < BMP_INSTRUMENT + 200;
    if (!colour_filter && !kind.slot_filter) fatal("Bad filter type!", "", "", hard_path);

    kind.bytes = (type == BMP_TO_IMAGE || (filter_type >= BMP_BRIGHT_MIPMAP && filter_type <= BMP_KEY_LINEAR)) ? 4 : 3;
    kind.rgb_type = kind.bytes == 4 ? GL_RGBA : GL_RGB;

    // 4. position in the work image
    kind.x0 = 0;
    kind.y0 = 0;
    if (!kind.texture) {
        kind.x0 = index / 10000;
        kind.y0 = index % 10000;
        // (the companion programs place every copy where it is asked)
        if (kind.slot_filter && !kind.editor) {
            kind.x0 = int(float(kind.x0 - 5000) + mnw.win_x);
            kind.y0 = int(float(kind.y0 - 5000) + mnw.win_y);
        }
    }
    return kind;
}

// 5., 6. the file opened into grf_inf and its header, checked against the file
bmp_header bmp_open(xstream& grf_inf, const char* full, bool texture, bool sized)
{
    bmp_header hd;
    grf_inf.open(full);
    if (grf_inf.fail()) hd.missing = true;

    hd.off_bits = 54;
    hd.file_row = 0;
    if (!hd.missing) {
        // 6. the header
        unsigned char h[54] = {0};
        grf_inf.read(h, 54);
        hd.width = int(int32_t(le32(h + 18)));
        hd.height = int(int32_t(le32(h + 22)));
        // the first check the header fails, with the lines of its alert
        struct check { bool failed; const char* l[4]; };
        const check checks[] = {
            {h[0] != 'B' || h[1] != 'M', {"Trying to read a texture bitmap that is not a bitmap", "", "", full}},
            // a padded texture is at most 1024 x 1024
            {sized && (hd.width > tex_max_dim || hd.height > tex_max_dim),
             {"OGL_texbmp data out of bounds!", full, "", ""}},
            {hd.width > tex_max_dim, {"Bitmap too wide! (max is 1024)", "", "", full}},
            {hd.height > tex_max_dim, {"Bitmap too tall! (max is 1024)", "", "", full}},
            {le16(h + 28) != 24, {"Wrong bitmap color depth for texture!", "We need 24-bit color.", "", full}},
            {le32(h + 30) != 0, {"Bitmap is compressed!", "", "", full}},
            {grf_inf.fail() != 0, {"File-scanning error!", "grf_inf.fail", "file:", full}},
        };
        for (const check& c : checks) {
            if (!c.failed) continue;
            // a texture of the custom scenery is skipped, drawn as a missing one
            if (!(texture && custom_scenery_file(full))) fatal(c.l[0], c.l[1], c.l[2], c.l[3]);
            log_skipped_texture(full, c.l[0]);
            hd.missing = true;
            break;
        }
        if (!hd.missing && (hd.width < 1 || hd.height < 1)) {
            if (!(texture && custom_scenery_file(full))) bad_dimension("OGL_mini_me", full);
            log_skipped_texture(full, "Trying to create a texture less than 1 in dimension!");
            hd.missing = true;
        }

        // the header must agree with the file before a pixel is read
        hd.off_bits = le32(h + 10);
        const uint32_t info_size = le32(h + 14);
        hd.file_row = (long(hd.width) * 3 + 3) & ~3L;
        if (!hd.missing && (info_size < 40 || hd.off_bits < 54 || long(hd.off_bits) > grf_inf.length() ||
                            long(hd.off_bits) + hd.file_row * long(hd.height) > grf_inf.length())) {
            hd.damaged = true;
            hd.missing = true;
        }
    }
    return hd;
}

// 14. a texture's upload: the picture of dx x dy in the work image, its
// rows full_width long, filtered and sent to its slot
void bmp_upload(int index, int filter_type, const char* full, const bmp_kind& kind, int full_width, int* dx, int* dy)
{
    if (kind.texture) {
        OGL_filter_tex(index, filter_type, dx, dy, kind.bytes, full_width);
        OGL_load_tex(full, index, 0, kind.rgb_type, *dx, *dy, scratch_array);
        if (filter_type == BMP_RGB_MIPMAP || filter_type == BMP_KEY_MIPMAP || filter_type == BMP_BRIGHT_MIPMAP)
            OGL_mini_me(full, index, filter_type, kind.rgb_type, *dx, *dy, scratch_array);
        else if (index == 300 || index == 302 || index == 303) set_filters(GL_NEAREST, GL_NEAREST);
        else set_filters(GL_LINEAR, GL_LINEAR);
    }
}

// a missing or refused picture: the 16 x 16 grey checkerboard in its place
int bmp_checkerboard(int index, int filter_type, const char* full, const bmp_kind& kind, int* dx, int* dy)
{
    const int bytes = kind.bytes;
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            unsigned char* px = scratch_array + size_t(j * 16 + i) * size_t(bytes);
            const unsigned char c = ((i + j) % 2 == 0) ? 100 : 200;
            px[0] = px[1] = px[2] = c;
            if (bytes == 4) px[3] = 255;
        }
    }
    *dx = 16;
    *dy = 16;
    bmp_upload(index, filter_type, full, kind, 16, dx, dy);
    return 0;
}

// a missing or damaged picture told: fatal for a work-image copy or the stock panel
void bmp_report_missing(int type, int index, const char* full, bool texture, bool damaged)
{
    if (damaged) log_damaged(full);
    if (type == BMP_TO_IMAGE) fatal("Can't open bitmap!", full, damaged ? "The file is damaged or cut short." : "", "");
    if (type == BMP_STOCK_PANEL) fatal("Can't open panel!", full, damaged ? "The file is damaged or cut short." : "", "");
    if (texture && index == 300) atlas_missing(full, damaged);
}

// 7, 8. destination row length and scale; false for a custom-scenery texture
// whose size is no power of two
bool bmp_sizes(int index, int filter_type, const char* full, const bmp_kind& kind, int width, int height, bmp_scale& sc)
{
    sc.scale = 1.0f;
    if (kind.slot_filter) {
        // the slot's size comes from the aircraft file; one outside its range
        // (or no number at all) would place the face anywhere
        const float size = pln[0].ins_size[filter_type - BMP_INSTRUMENT];
        if (size >= 0.25f && size <= 4.0f) {
            sc.scale = size;
        } else {
            MACIBM_open_streams();
            xer << "Instrument size is not between 0.25 and 4, so I am drawing the instrument at its own size!\n"
                << full << "\n";
            xer.flush();
            xer.clear();
        }
    }
    if (kind.texture) sc.scale = texture_scale(index, width, height);
    // the scaled size; a product that misses a whole number only by the
    // rounding of the scale counts as that number
    sc.sw = double(width) * double(sc.scale);
    sc.sh = double(height) * double(sc.scale);
    if (std::fabs(sc.sw - std::round(sc.sw)) < 1e-4) sc.sw = std::round(sc.sw);
    if (std::fabs(sc.sh - std::round(sc.sh)) < 1e-4) sc.sh = std::round(sc.sh);
    sc.full_width = kind.texture ? intmax2(1, int(sc.sw)) : full_row;
    sc.tot_x = 0;
    sc.tot_y = 0;
    if (kind.sized) {
        // the picture at its own size in the corner of the padded texture
        sc.tot_x = padded_size(width);
        sc.tot_y = padded_size(height);
        g_sizes.dx_use[index] = float(width);
        g_sizes.dy_use[index] = float(height);
        g_sizes.dx_tot[index] = float(sc.tot_x);
        g_sizes.dy_tot[index] = float(sc.tot_y);
        sc.scale = 1.0f;
        sc.sw = width;
        sc.sh = height;
        sc.full_width = sc.tot_x;
        std::memset(scratch_array, 0, size_t(sc.tot_x) * size_t(sc.tot_y) * size_t(kind.bytes));
    }
    // a texture of the custom scenery whose size is no power of two is
    // skipped, drawn as a missing one (the program's own ends the program
    // when it is loaded)
    if (kind.texture && custom_scenery_file(full)) {
        const int fw = kind.sized ? sc.tot_x : int(sc.sw), fh = kind.sized ? sc.tot_y : int(sc.sh);
        if (!power_of_two(fw) || !power_of_two(fh)) {
            log_skipped_texture(full, "OGL_load_tex: Trying to read a texture that is not a power of 2!");
            return false;
        }
    }
    sc.enlarge = sc.scale > 1.01f;
    sc.step = intmax2(1, sc.scale > 0.0f ? int(1.0f / sc.scale) : 1);
    return true;
}

// 9, 10. terrain textures and cockpit pictures of the sizes they must have
void bmp_size_checks(int type, int index, const char* full, bool texture, int width, int height)
{
    // 9. terrain textures
    if (texture && (index < 49 || index >= 4000)) {
        if (width > 1024 || height > 512)
            fatal("Wrong size terrain texture!",
                  "Texture must be at most 512 texels high, and 256, 512, or 1024 texels wide!", full, "");
        bool multiple = false;
        for (int k = 1; k <= 64; k *= 2)
            if (width == height * k) multiple = true;
        if (!multiple)
            fatal("Wrong size terrain texture!",
                  "Texture must be power of 2 high, and some integer multipe (including 1) of that wide. 1024 is the maximum dimension in either direction.",
                  full, "");
    }

    // 10. cockpit pictures
    if ((type == BMP_OWN_PANEL || type == BMP_STOCK_PANEL) && (width != 1024 || height != 750))
        fatal("Custom cockpit bitmap is not 1024 x 750 pixels! The cockpit bitmap must be 1024 x 750 pixels, with 32 or 24 bit RGB color.",
              "You are probably trying to use a custom cockpit from an older version of Avimber that is not the right size.",
              "Throw this obsolete panel away.", full);
}

// 11. the pixels from grf_inf; false when the file ends short
bool bmp_pixels(int type, const char* full, const bmp_kind& kind, const bmp_header& hd, const bmp_scale& sc,
                xstream& grf_inf)
{
    const bool whole = kind.x0 == 0 && kind.y0 == 0 && type != BMP_TO_IMAGE && power_fraction(sc.scale) &&
                       sc.sw == std::floor(sc.sw) && sc.sh == std::floor(sc.sh) && sc.full_width == int(sc.sw);
    grf_inf.seek(long(hd.off_bits));
    if (whole) {
        grf_inf.read(scratch_array, int(hd.file_row * hd.height));
        if (grf_inf.fail()) {
            log_damaged(full);
            return false;
        }
        // in place, row by row: RGBA from the last pixel back (a wider
        // pixel lands at or after the one it is read from), RGB from the
        // first on (it lands at or before)
        const size_t w = size_t(hd.width);
        if (kind.bytes == 4) {
            for (size_t y = size_t(hd.height); y-- > 0;) {
                const unsigned char* s = scratch_array + y * size_t(hd.file_row);
                unsigned char* d = scratch_array + y * w * 4;
                for (size_t x = w; x-- > 0;) {
                    const unsigned char b = s[3 * x], g = s[3 * x + 1], r = s[3 * x + 2];
                    d[4 * x] = r;
                    d[4 * x + 1] = g;
                    d[4 * x + 2] = b;
                    d[4 * x + 3] = 255;
                }
            }
        } else {
            for (size_t y = 0; y < size_t(hd.height); ++y) {
                const unsigned char* s = scratch_array + y * size_t(hd.file_row);
                unsigned char* d = scratch_array + y * w * 3;
                for (size_t x = 0; x < w; ++x) {
                    const unsigned char b = s[3 * x], g = s[3 * x + 1], r = s[3 * x + 2];
                    d[3 * x] = r;
                    d[3 * x + 1] = g;
                    d[3 * x + 2] = b;
                }
            }
        }
        if (sc.scale < 1.0f) {
            // every n x n block becomes one pixel: the mean of its pixels
            // that are not the colour key, or the key when most of it is
            const int n = intround(1.0f / sc.scale);
            const int nw = hd.width / n, nh = hd.height / n;
            for (int by = 0; by < nh; ++by) {
                for (int bx = 0; bx < nw; ++bx) {
                    int sum[3] = {0, 0, 0}, kept = 0;
                    for (int yy = 0; yy < n; ++yy) {
                        for (int xx = 0; xx < n; ++xx) {
                            const unsigned char* q =
                                scratch_array +
                                (size_t(by * n + yy) * size_t(hd.width) + size_t(bx * n + xx)) * size_t(kind.bytes);
                            if (is_magenta(q)) continue;
                            ++kept;
                            for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        }
                    }
                    unsigned char* d = scratch_array + (size_t(by) * size_t(nw) + size_t(bx)) * size_t(kind.bytes);
                    if (kept < n * n / 2) {
                        d[0] = 255;
                        d[1] = 0;
                        d[2] = 255;
                    } else {
                        for (int c = 0; c < 3; ++c) d[c] = (unsigned char)(sum[c] / kept);
                    }
                    if (kind.bytes == 4) d[3] = 255;
                }
            }
        }
    } else {
        unsigned char row[1024 * 3 + 3];
        const int rows_total = scratch_array_dim / (sc.full_width * kind.bytes);
        auto put = [&](int col, int r, const unsigned char* rgb) {
            // a pixel beside the picture would land in a neighbouring row
            if (col < 0 || col >= sc.full_width) return;
            if (r < 0 || r >= rows_total)
                fatal("OGL_texbmp data out of bounds!", full,
                      "This may be a custom cockpit with an instrument too far off the edge... fix the panel in Frameforge!",
                      kind.editor ? "" : set.plane_path[0]);
            unsigned char* d = scratch_array + (size_t(r) * size_t(sc.full_width) + size_t(col)) * size_t(kind.bytes);
            d[0] = rgb[0];
            d[1] = rgb[1];
            d[2] = rgb[2];
            if (kind.bytes == 4) d[3] = 255;
        };
        for (int j = 0; j < hd.height; j += sc.step) {
            const int reads = intmin2(sc.step, hd.height - j);
            for (int k = 0; k < reads; ++k) grf_inf.read(row, int(hd.file_row));
            if (grf_inf.fail()) {
                log_damaged(full);
                return false;
            }
            const int r = int(double(j) * double(sc.scale) + double(kind.y0));
            for (int i = 0; i < hd.width; i += sc.step) {
                const unsigned char rgb[3] = {row[i * 3 + 2], row[i * 3 + 1], row[i * 3]};
                if (type == BMP_TO_IMAGE && kind.bytes == 4 && is_magenta(rgb)) continue;
                const int col = int(double(i) * double(sc.scale) + double(kind.x0));
                put(col, r, rgb);
                if (sc.enlarge) {
                    put(col + 1, r, rgb);
                    put(col, r + 1, rgb);
                    put(col + 1, r + 1, rgb);
                }
            }
        }
    }
    return true;
}

// 12. the final size
void bmp_final_size(const char* full, bool sized, const bmp_scale& sc, int* dx, int* dy)
{
    *dx = sized ? sc.tot_x : int(sc.sw);
    *dy = sized ? sc.tot_y : int(sc.sh);
    if (*dx < 1 || *dx > tex_max_dim || *dy < 1 || *dy > tex_max_dim) bad_dimension("OGL_mini_me", full);
}

// 13. adjustments over the picture of dx x dy
void bmp_adjust(int index, int filter_type, const bmp_kind& kind, int full_width, int dx, int dy)
{
    {
        const int stride = kind.texture ? full_width : full_row;
        const int ax = kind.texture ? 0 : kind.x0, ay = kind.texture ? 0 : kind.y0;
        // only the part of the picture that lies in the work image
        const int i_lo = intmax2(0, -ax), i_hi = intmin2(dx, stride - ax);
        const int rows_total = scratch_array_dim / (stride * kind.bytes);
        const int j_lo = intmax2(0, -ay), j_hi = intmin2(dy, rows_total - ay);
        const bool key = filter_type == BMP_KEY_LINEAR || filter_type == BMP_KEY_MIPMAP;
        const bool bright = filter_type == BMP_BRIGHT_LINEAR || filter_type == BMP_BRIGHT_MIPMAP;
        const bool tex_adjust = kind.texture && (index == 132 || index == 133 || index == 143 || index == 199 ||
                                                 index == 141 || (index >= 146 && index <= 168));
        if ((kind.bytes == 4 && (key || bright)) || tex_adjust) {
            for (int j = j_lo; j < j_hi; ++j) {
                for (int i = i_lo; i < i_hi; ++i) {
                    unsigned char* px =
                        scratch_array + (size_t(ay + j) * size_t(stride) + size_t(ax + i)) * size_t(kind.bytes);
                    if (kind.bytes == 4 && key) {
                        if (is_magenta(px)) {
                            px[0] = px[1] = px[2] = 128;
                            px[3] = 0;
                        } else {
                            px[3] = 255;
                        }
                    }
                    if (kind.bytes == 4 && bright) px[3] = (unsigned char)((px[0] + px[1] + px[2]) / 3);
                    if (!kind.texture) continue;
                    for (int c = 0; c < 3; ++c) {
                        if (index == 132 || index == 133) px[c] = (unsigned char)(px[c] / 4 + 192);
                        else if (index == 143) px[c] = (unsigned char)(px[c] / 2 + 128);
                        else if (index == 199) px[c] = 0;
                        else if (index == 141 || (index >= 146 && index <= 168)) px[c] = 255;
                    }
                }
            }
        }
        if (kind.bytes == 4 && ((index >= 114 && index <= 121) || index == 186 || index == 188 || index == 190) &&
            i_hi > i_lo && j_hi > j_lo)
            soften_edges(scratch_array, ax + i_lo, ay + j_lo, i_hi - i_lo, j_hi - j_lo, stride);
    }
}

int texbmp_load(int type, int index, int filter_type, const char* hard_path, bool as_given, int* dx, int* dy)
{
    char full[str_dim];
    const bmp_kind kind = bmp_setup(type, index, filter_type, hard_path, as_given, full);  // 1.-4.
    xstream grf_inf;
    const bmp_header hd = bmp_open(grf_inf, full, kind.texture, kind.sized);             // 5., 6.
    if (hd.missing) {
        bmp_report_missing(type, index, full, kind.texture, hd.damaged);
        return bmp_checkerboard(index, filter_type, full, kind, dx, dy);
    }
    bmp_scale sc;
    if (!bmp_sizes(index, filter_type, full, kind, hd.width, hd.height, sc))  // 7, 8
        return bmp_checkerboard(index, filter_type, full, kind, dx, dy);
    bmp_size_checks(type, index, full, kind.texture, hd.width, hd.height);  // 9, 10
    if (!bmp_pixels(type, full, kind, hd, sc, grf_inf)) return 0;          // 11
    bmp_final_size(full, kind.sized, sc, dx, dy);                           // 12
    bmp_adjust(index, filter_type, kind, sc.full_width, *dx, *dy);         // 13
    bmp_upload(index, filter_type, full, kind, sc.full_width, dx, dy);     // 14
    return 1;
}

}  // namespace

int OGL_texbmp(int type, int index, int filter_type, const char* hard_path, int* dx, int* dy)
{
    return texbmp_load(type, index, filter_type, hard_path, false, dx, dy);
}

int OGL_texbmp_file(int type, int index, int filter_type, const char* path, int* dx, int* dy)
{
    return texbmp_load(type, index, filter_type, path, true, dx, dy);
}

// ---------------------------------------------------------------- writing

int OGL_make_bmp(char* path, int dx, int dy)
{
    app_C(path, ".BMP");
    const long row = (long(dx) * 3 + 3) & ~3L;
    bool ok = dx >= 1 && dy >= 1 && long(dx) * long(dy) * 3 <= long(scratch_array_dim);
    const bool opened = ok && ouf_open_raw(path);
    ok = opened;
    if (ok) {
        unsigned char h[54] = {0};
        h[0] = 'B';
        h[1] = 'M';
        put32(h + 2, uint32_t(54 + row * dy));
        put32(h + 10, 54);
        put32(h + 14, 40);
        put32(h + 18, uint32_t(dx));
        put32(h + 22, uint32_t(dy));
        put16(h + 26, 1);
        put16(h + 28, 24);
        ouf.write(reinterpret_cast<const char*>(h), 54);
        std::vector<unsigned char> line(size_t(row), 0);
        for (int j = 0; j < dy && ouf.good(); ++j) {
            const unsigned char* src = scratch_array + size_t(j) * size_t(dx) * 3;
            long k = 0;
            for (int i = 0; i < dx; ++i) {
                line[k++] = src[i * 3 + 2];
                line[k++] = src[i * 3 + 1];
                line[k++] = src[i * 3];
            }
            while (k < row) line[k++] = 0;
            ouf.write(reinterpret_cast<const char*>(line.data()), row);
        }
    }
    // a picture not written whole leaves the old file as it was
    if (opened && !ouf_close()) ok = false;
    if (!ok) {
        MACIBM_open_streams();
        xer << "Could not write the bitmap!\n" << path << "\n";
        xer.flush();
        xer.clear();
    }
    return ok ? 1 : 0;
}

// ---------------------------------------------------------------- colour samples

void get_color_sample(float* rgb, int i, int j)
{
    rgb[0] = rgb[1] = rgb[2] = 0.0f;
    if (i < 0 || i >= full_row || j < 0 || j >= scratch_array_dim / (full_row * 4)) return;
    const unsigned char* px = scratch_array + (size_t(j) * full_row + size_t(i)) * 4;
    for (int c = 0; c < 3; ++c) rgb[c] = float(px[c]) / 255.0f;
}

void get_sky_colors(const char* path)
{
    int dx = 0, dy = 0;
    // the swatches reach column 136 and row 254
    if (!OGL_texbmp(BMP_TO_IMAGE, 0, BMP_RGB_LINEAR, path, &dx, &dy) || dx < 137 || dy < 255)
        fatal("Could not open sky colors bitmap!", "", "", "");
    for (int c = 0; c < CON_SKY_DIM; ++c) {
        const int x = 14 * c + 7;
        for (int k = 0; k < CON_SKY_DIM; ++k) get_color_sample(con.raw_sky_color[c][k], x, 33 + (254 - 33) * k / 9);
        get_color_sample(con.raw_lit_color[c][0], 14 * c + 4, 19);
        get_color_sample(con.raw_lit_color[c][1], 14 * c + 10, 19);
        get_color_sample(con.raw_wat_color[c], x, 12);
    }
}

float return_vram()
{
    double bytes = double(mnw.xres) * double(mnw.yres) * double(mnw.cres) / 8.0;
    for (int k = 0; k < tex_index_dim; ++k)
        if (ram.vram[k] > 0) bytes += double(ram.vram[k]);
    return float(bytes * 0.000001);
}
