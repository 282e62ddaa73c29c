// Bitmaps: the reader of 24-bit BMP files that turns them into textures or
// copies them into the work image, the texture index space with its memory
// count, mipmaps and the fill of transparent texels, the BMP writer, and the
// small users of the work image (colour samples, the sky colour tables, the
// video-memory estimate).
#ifndef KQ_BITMAP_H
#define KQ_BITMAP_H

#include <cstdint>
#include <cstdio>

// The shared work image: pixels bottom row first, left to right, as red,
// green, blue and, for 4-byte pixels, alpha. Every user overwrites it.
constexpr int scratch_array_dim = 4194304;
extern unsigned char scratch_array[scratch_array_dim];

// The texture index space: index n is OpenGL texture name n, 0 to 4893.
constexpr int tex_index_dim = 4894;
struct ram__struct {
    int vram[tex_index_dim];  // bytes of texture memory held by each index
    // runway geometry of the loaded region: last geometry slot, cross-section
    // and light in use (-1 after a region load's reset)
    int geo_runways_used;
    int runway_polys_used;
    int runway_lights_used;
    // the largest value each linear-feature counter of mnw has reached in any load
    int road_max_used;
    int trail_max_used;
    int railroad_max_used;
    int powerline_max_used;
    int taxiline_max_used;
    int river_max_used;
};
extern ram__struct ram;

// Call codes of OGL_texbmp.
constexpr int BMP_MAKE_TEXTURE = -100;  // index: texture index
constexpr int BMP_TO_IMAGE     = -101;  // index: position x * 10000 + y in the work image
constexpr int BMP_OWN_PANEL    = -102;  // the aircraft's own 1024 x 750 cockpit picture
constexpr int BMP_STOCK_PANEL  = -103;  // a stock cockpit picture

// Filter codes of OGL_texbmp.
constexpr int BMP_RGB_LINEAR    = -104;
constexpr int BMP_RGB_MIPMAP    = -105;
constexpr int BMP_KEY_LINEAR    = -106;  // pure magenta becomes transparent
constexpr int BMP_BRIGHT_LINEAR = -107;  // alpha from brightness
constexpr int BMP_KEY_MIPMAP    = -108;
constexpr int BMP_BRIGHT_MIPMAP = -109;
constexpr int BMP_INSTRUMENT    = 350;   // + instrument slot 0..199, work-image copies only

// A file read as one block at a time; a failed open or a short read sets the
// failure flag, and reads after a failure do nothing.
class xstream {
public:
    xstream();
    ~xstream();
    xstream(const xstream&) = delete;
    xstream& operator=(const xstream&) = delete;
    void open(const char* path);
    void read(void* buffer, int size);
    void seek(long offset);   // moves to a byte offset from the start
    long length() const;      // bytes in the file, 0 without one
    int  fail() const;

private:
    FILE* file;
    int   failed;
    long  file_len;
};

bool FILE_open(const char* full_path, FILE** file);
int  FILE_readbytes(FILE* file, int count, void* buffer);
void FILE_close(FILE* file);

// Reads a 24-bit BMP. type: a BMP_ call code; index: the texture index or the
// work-image position; filter_type: a BMP_ filter code; hard_path: a name
// under the bitmap folder or a full path, ':' between folders, with or
// without its ".bmp". Answers 1 when the file was read, 0 when it was missing
// (or damaged); dx, dy get the final size.
int OGL_texbmp(int type, int index, int filter_type, const char* hard_path, int* dx, int* dy);
// OGL_texbmp of a bitmap that belongs to a file the user chose (an
// aircraft's paint, instrument textures and panels, beside the aircraft
// file): a full path is read where it lies, inside the program folder or
// not; any other name as for OGL_texbmp.
int OGL_texbmp_file(int type, int index, int filter_type, const char* path, int* dx, int* dy);
// The width and height a bitmap file's header gives (named as for
// OGL_texbmp_file), before any scaling; 0 when there is no such bitmap.
int OGL_bmp_size(const char* hard_path, int* dx, int* dy);
// The aircraft editor and the world editor record, per texture slot, the
// size of the bitmap loaded (use) and of the power-of-two texture holding it
// (tot): count slots of their state record. A texture load into slots 340
// to 999 then records both, lays the picture out in rows of the padded
// width at its own size (never reduced), and makes and answers the padded
// texture.
void OGL_texbmp_sizes(float* dx_use, float* dy_use, float* dx_tot, float* dy_tot, int count);
// Uploads one mip level of dx x dy texels of rgb_type (GL_ALPHA, GL_RGB or
// GL_RGBA) as texture index; path is used only in messages.
void OGL_load_tex(const char* path, int index, int reduction, int rgb_type, int dx, int dy, unsigned char* array);
// How many times texture index has had its level 0 uploaded: what was made
// from a texture's pixels is made again when this changes.
unsigned OGL_tex_loads(int index);
// Builds and uploads every smaller mip level from the packed level 0 in
// array, overwriting array.
void OGL_mini_me(const char* path, int index, int filter_type, int rgb_type, int dx, int dy, unsigned char* array);
// Gives every fully transparent texel of the picture in scratch_array the
// mean colour of its opaque neighbours.
void OGL_filter_tex(int index, int filter_type, int* dx, int* dy, int bytes, int full_width);

// Writes the dx x dy packed RGB picture at the start of scratch_array as a
// 24-bit BMP. ".BMP" is appended to path in place (a 500-character buffer).
// Answers 1 when the whole file was written; a failure is logged.
int OGL_make_bmp(char* path, int dx, int dy);

// The colour of work-image pixel (i, j), each channel 0..1.
void get_color_sample(float* rgb, int i, int j);
// Reads the swatch bitmap into the sky, light and water colour tables.
void get_sky_colors(const char* path);
// Megabytes of video memory in use: the frame buffer and every texture.
float return_vram();

#endif
