// Fuzzing harness of the bitmap reader: the input is a texture of a custom
// scenery folder, loaded as a custom terrain texture and as a colour-keyed
// texture of a placed object (mipmaps made). A damaged one is skipped with a line in
// "Error.out" and drawn as the grey checkerboard. No window is needed: the
// texture calls without a GL context do nothing.
#include <string>

#include "KQ_BITMAP.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static std::string path;
    if (path.empty()) {
        const std::string custom = fuzzkit::here() + "custom/";
        C_to_C(custom.c_str(), cus_path);
        path = custom + "X scenery/custom terrain textures/fuzz.bmp";
    }
    if (!fuzzkit::write(path, data, size)) return 0;
    int dx = 0, dy = 0;
    OGL_texbmp(BMP_MAKE_TEXTURE, 1000, BMP_RGB_MIPMAP, path.c_str(), &dx, &dy);
    OGL_texbmp(BMP_MAKE_TEXTURE, OBJ_TEX_BASE, BMP_KEY_MIPMAP, path.c_str(), &dx, &dy);
    return 0;
}
