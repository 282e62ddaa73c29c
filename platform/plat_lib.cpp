// Run-time libraries through dlopen.
#include "plat_lib.h"

#include <cstdio>
#include <dlfcn.h>

namespace {
// Holds the reason for the latest plat_lib_open only, cut to 511 characters; the next open
// overwrites it, so a caller that needs it longer must copy it.
char g_error[512] = "";
}

plat_lib* plat_lib_open(const char* path)
{
    g_error[0] = 0;
    if (!path || path[0] != '/') {
        std::snprintf(g_error, sizeof g_error, "not an absolute path: %s", path ? path : "(none)");
        return nullptr;
    }
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        // dlerror clears its message as it hands it over, so it is asked just once.
        const char* why = dlerror();
        std::snprintf(g_error, sizeof g_error, "%s", why ? why : path);
    }
    return static_cast<plat_lib*>(h);
}

void* plat_lib_symbol(plat_lib* lib, const char* name)
{
    if (!lib || !name) return nullptr;
    return dlsym(static_cast<void*>(lib), name);
}

void plat_lib_close(plat_lib* lib)
{
    if (lib) dlclose(static_cast<void*>(lib));
}

const char* plat_lib_error() { return g_error; }
