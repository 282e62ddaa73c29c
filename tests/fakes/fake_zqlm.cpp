// A stand-in plugin manager: it exports the fourteen entry points, logs each
// call (one line each, kept in memory and, when ZQLM_FAKE_LOG names a file,
// appended to it), answers as the test sets (ZQLM_FAKE_DRAW12=0 makes it
// answer 0 to drawing phase 12), keeps the host table it was handed and the
// data references registered with it, and reads and writes them on request.
#include "fake_zqlm.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "../../Avimber/glue/ZQLMHooks.h"

namespace {

// One registration as kept for replay: type 1 goes through the int pair, any other type through
// the float pair, and ref is the first argument to whichever accessor is called.
struct reg_item {
    int32_t type = 0;
    ZQLMGetIntData_f get_int = nullptr;
    ZQLMSetIntData_f set_int = nullptr;
    ZQLMGetFloatData_f get_float = nullptr;
    ZQLMSetFloatData_f set_float = nullptr;
    void* ref = nullptr;
};

// zqlm_fake_log hands out a pointer into this string, so a caller must copy or finish with it
// before the next logged call or reset.
std::string g_log;
// Indexed by the ZQLM_FAKE_ constants; drawing phases take sixteen consecutive slots from
// ZQLM_FAKE_DRAW_0, so phase 12 is found at ZQLM_FAKE_DRAW_0 + 12.
int32_t g_answer[ZQLM_FAKE_ANSWER_DIM];
ZQLMHooks* g_hooks = nullptr;
std::map<std::string, reg_item> g_refs;

void reset_answers()
{
    for (int32_t& a : g_answer) a = 1;
    g_answer[ZQLM_FAKE_PLANES] = 8;
    const char* d12 = std::getenv("ZQLM_FAKE_DRAW12");
    // Only the first character is tested, so an unset variable or any other value leaves the phase
    // answering 1.
    if (d12 && d12[0] == '0') g_answer[ZQLM_FAKE_DRAW_0 + 12] = 0;
}

// Its constructor runs when the library is loaded, so the defaults are in place before the first
// hook call. The environment is read then and again at each reset; changing it in between has no
// effect on the answers.
struct init_answers {
    init_answers() { reset_answers(); }
} g_init;

void log_line(const std::string& s)
{
    g_log += s + "\n";
    if (const char* path = std::getenv("ZQLM_FAKE_LOG")) {
        // Opening and closing for each line puts it in the file at once, where another process can
        // read it. If the open fails, the line is still in g_log.
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", s.c_str());
            std::fclose(f);
        }
    }
}

}  // namespace

extern "C" {

// Restores the log and answers only: the host table, the registered references and anything
// already appended to the log file stay.
__attribute__((visibility("default"))) void zqlm_fake_reset()
{
    g_log.clear();
    reset_answers();
}
__attribute__((visibility("default"))) void zqlm_fake_answer(int32_t which, int32_t value)
{
    if (which >= 0 && which < ZQLM_FAKE_ANSWER_DIM) g_answer[which] = value;
}
__attribute__((visibility("default"))) const char* zqlm_fake_log() { return g_log.c_str(); }
__attribute__((visibility("default"))) void* zqlm_fake_hooks() { return g_hooks; }
__attribute__((visibility("default"))) void* zqlm_fake_ref(const char* name)
{
    auto it = g_refs.find(name);
    return it == g_refs.end() ? nullptr : it->second.ref;
}
// Returns 0 and leaves value untouched for an unregistered name.
__attribute__((visibility("default"))) int32_t zqlm_fake_get(const char* name, double* value)
{
    auto it = g_refs.find(name);
    if (it == g_refs.end()) return 0;
    const reg_item& r = it->second;
    *value = r.type == 1 ? double(r.get_int(r.ref)) : double(r.get_float(r.ref));
    return 1;
}
__attribute__((visibility("default"))) int32_t zqlm_fake_set(const char* name, double value)
{
    auto it = g_refs.find(name);
    if (it == g_refs.end()) return 0;
    const reg_item& r = it->second;
    // The conversion drops the fraction, so setting 2.9 on an int reference passes 2 to the host.
    if (r.type == 1) r.set_int(r.ref, int32_t(value));
    else r.set_float(r.ref, float(value));
    return 1;
}

#ifndef ZQLM_FAKE_WITHOUT_START
__attribute__((visibility("default"))) int32_t ZQLMInitializePlugins(const char* folder, ZQLMHooks* hooks)
{
    // The pointer is kept, not the contents, so the host's table must outlive any use of
    // zqlm_fake_hooks. It is also dereferenced below, so it can't be null.
    g_hooks = hooks;
    log_line(std::string("init ") + folder + " " + std::to_string(hooks->version) + " " +
             std::to_string(hooks->structSize));
    return 1;
}
#endif

__attribute__((visibility("default"))) void ZQLMShutdownPlugins() { log_line("shutdown"); }

__attribute__((visibility("default"))) int32_t ZQLMDoDrawingHook(int32_t phase)
{
    log_line("draw " + std::to_string(phase));
    // The range check keeps the index inside the drawing slots; a phase outside 0 to 15 is logged
    // and answers 1.
    return phase >= 0 && phase < 16 ? g_answer[ZQLM_FAKE_DRAW_0 + phase] : 1;
}

__attribute__((visibility("default"))) int32_t ZQLMMouseClickHook(int32_t x, int32_t y, int32_t down)
{
    log_line("mouse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(down));
    return g_answer[ZQLM_FAKE_MOUSE];
}

__attribute__((visibility("default"))) int32_t ZQLMKeyPressHook(int32_t message, int32_t p1, int32_t p2)
{
    log_line("key " + std::to_string(message) + " " + std::to_string(p1) + " " + std::to_string(p2));
    return g_answer[ZQLM_FAKE_KEY];
}

__attribute__((visibility("default"))) int32_t ZQLMEventHook(int32_t code, float, float, long, long)
{
    log_line("event " + std::to_string(code));
    return 1;
}

__attribute__((visibility("default"))) int32_t ZQLMCameraHook(float* x, float* y, float* z, float* pitch,
                                                              float* heading, float* roll, float* zoom)
{
    log_line("camera");
    // A nonzero answer leaves the caller's camera alone. With 0, seven different values are
    // written, so swapped arguments would show up in a test.
    if (g_answer[ZQLM_FAKE_CAMERA] != 0) return 1;
    *x = 1, *y = 2, *z = 3, *pitch = 4, *heading = 5, *roll = 6, *zoom = 7;
    return 0;
}

__attribute__((visibility("default"))) void ZQLMRegisterDataAccessor(
    const char* name, int32_t type, int32_t writable, ZQLMGetIntData_f gi, ZQLMSetIntData_f si, ZQLMGetFloatData_f gf,
    ZQLMSetFloatData_f sf, void* u1, void* u2, void* u3, void* u4, void* u5, void* u6, void* read_ref,
    void* write_ref)
{
    const bool extras_null = !u1 && !u2 && !u3 && !u4 && !u5 && !u6;
    // Exactly the pair matching the type must be given: type 1 with a float getter as well is
    // logged with BAD, as is any type other than 1 or 2.
    const bool accessors_ok = type == 1 ? (gi && si && !gf && !sf) : (type == 2 && !gi && !si && gf && sf);
    log_line("reg " + std::string(name) + " " + std::to_string(type) + " " + std::to_string(writable) +
             (extras_null && accessors_ok && read_ref && read_ref == write_ref ? "" : " BAD"));
    reg_item r;
    r.type = type, r.get_int = gi, r.set_int = si, r.get_float = gf, r.set_float = sf, r.ref = read_ref;
    // Stored even when marked BAD; registering a name again replaces its earlier entry.
    g_refs[name] = r;
}

// Logs only; the entry remains in g_refs, so the log is where a test sees the removal.
__attribute__((visibility("default"))) void ZQLMUnregisterDataAccessor(const char* name)
{
    log_line(std::string("unreg ") + name);
}

__attribute__((visibility("default"))) int32_t ZQLMMenuHook(int32_t code)
{
    log_line("menu " + std::to_string(code));
    return g_answer[ZQLM_FAKE_MENU];
}

__attribute__((visibility("default"))) int32_t ZQLMCheckMenuHook(int32_t menu, int32_t item, int32_t* flag)
{
    log_line("check " + std::to_string(menu) + " " + std::to_string(item));
    // flag is written only when the answer is 0; otherwise the caller's value stands.
    if (g_answer[ZQLM_FAKE_CHECK] != 0) return 1;
    *flag = g_answer[ZQLM_FAKE_CHECK_FLAG];
    return 0;
}

__attribute__((visibility("default"))) int32_t ZQLMMenuItemEnabled(int32_t menu, int32_t item)
{
    log_line("enabled " + std::to_string(menu) + " " + std::to_string(item));
    return g_answer[ZQLM_FAKE_ENABLED];
}

__attribute__((visibility("default"))) int32_t ZQLMGetNumberPlanesToHandle(int32_t count, int32_t flag)
{
    log_line("planes " + std::to_string(count) + " " + std::to_string(flag));
    return g_answer[ZQLM_FAKE_PLANES];
}

__attribute__((visibility("default"))) void ZQLMUpdatePlaneNameAndPath(int32_t slot, char* name, char* path)
{
    log_line("update " + std::to_string(slot) + " " + std::string(name) + " " + std::string(path));
}

}  // extern "C"
