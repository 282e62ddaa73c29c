// The plugin host: loads the plugin manager and wraps each of its entry points.
#include "ZQPluginGlue.h"

#include <cstdio>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "ZQCallbacks.h"
#include "ZQDataRefs.h"
#include "plat_lib.h"

// All pointers start null, so a wrapper called before the manager is loaded takes its path without
// plugins.
plat_lib* zqlmDLL = nullptr;
ZQLMInitializePlugins_f zqlmInitializePlugins = nullptr;
ZQLMShutdownPlugins_f zqlmShutdownPlugins = nullptr;
ZQLMDoDrawingHook_f zqlmDoDrawingHook = nullptr;
ZQLMMouseClickHook_f zqlmMouseClickHook = nullptr;
ZQLMKeyPressHook_f zqlmKeyPressHook = nullptr;
ZQLMEventHook_f zqlmEventHook = nullptr;
ZQLMCameraHook_f zqlmCameraHook = nullptr;
ZQLMRegisterDataAccessor_f zqlmRegisterDataAccessor = nullptr;
ZQLMUnregisterDataAccessor_f zqlmUnregisterDataAccessor = nullptr;
ZQLMMenuHook_f zqlmMenuHook = nullptr;
ZQLMCheckMenuHook_f zqlmCheckMenuHook = nullptr;
ZQLMMenuItemEnabled_f zqlmMenuItemEnabled = nullptr;
ZQLMGetNumberPlanesToHandle_f zqlmGetNumberPlanesToHandle = nullptr;
ZQLMUpdatePlaneNameAndPath_f zqlmUpdatePlaneNameAndPath = nullptr;
// Static storage keeps the address valid after ZQPInitializePlugins returns, so the manager may
// hold on to it.
ZQLMHooks zqlmHooks;
int32_t hasMouse = 0;

namespace {

// A settings or information screen is open: the drawing, mouse and key
// hooks are not offered to the plugins.
bool screen_open() { return mnw.top_win != 0; }

// The menu-bar line: mouse y above it is on the menu bar.
float menu_bar_line() { return 750.0f + mnw.yoff; }

// The entry point `name` of the manager, as its type.
template <typename F>
void find(F* fn, const char* name)
{
    *fn = reinterpret_cast<F>(plat_lib_symbol(zqlmDLL, name));
}

// The host functions, in the table's order.
void fill_hooks()
{
    // Each assignment lets the compiler check a host function against its slot's type. Slots of
    // equal type, such as the two coordinate conversions or the two path getters, are told apart
    // only by the names written here.
    ZQLMHooks& h = zqlmHooks;
    h.version = ZQLM_HOOKS_VERSION;
    h.structSize = int32_t(sizeof(ZQLMHooks));
    h.ZQLMGetScreenSize_f = ZQGetScreenSize;
    h.ZQLMGetMouseLocation_f = ZQGetMouseLocation;
    h.ZQLMSetGraphicsState_f = ZQSetGraphicsState;
    h.ZQLMBindTexture2d_f = ZQBindTexture2d;
    h.ZQLMGenerateTextureIDs_f = ZQGenerateTextureIDs;
    h.ZQLMGetTexture_f = ZQGetTexture;
    h.ZQLMLoadTextureFromBMP_f = ZQLoadTextureFromBMP;
    h.ZQLMWorldToLocal_f = ZQWorldToLocal;
    h.ZQLMLocalToWorld_f = ZQLocalToWorld;
    h.ZQLMDrawTranslucentDarkBox_f = ZQDrawTranslucentDarkBox;
    h.ZQLMDrawString_f = ZQDrawString;
    h.ZQLMDrawNumber_f = ZQDrawNumber;
    h.ZQLMGetFontDimensions_f = ZQGetFontDimensions;
    h.ZQLMGetElapsedTime_f = ZQGetElapsedTime;
    h.ZQLMReadCameraPosition_f = ZQReadCameraPosition;
    h.ZQLMDrawPlane_f = ZQDrawPlane;
    h.ZQLMLoadPlane_f = ZQLoadPlane;
    h.ZQLMGetPlaneName_f = ZQGetPlaneName;
    h.ZQLMCountPlanes_f = ZQCountPlanes;
    h.ZQLMLoadAirport_f = ZQLoadAirport;
    h.ZQLMSimulateKeyPress_f = ZQSimulateKeyPress;
    h.ZQLMSpeakString_f = ZQSpeakString;
    h.ZQLMCommandKeyStroke_f = ZQCommandKeyStroke;
    h.ZQLMCommandButtonPress_f = ZQCommandButtonPress;
    h.ZQLMGetSystemPath_f = ZQGetSystemPath;
    h.ZQLMGetPrefsPath_f = ZQGetPrefsPath;
    h.ZQLMGetVersions_f = ZQGetVersions;
    h.ZQLMGetLanguage_f = ZQGetLanguage;
    h.ZQLMDebugString_f = ZQDebugString;
    h.ZQLMCreateMenu_f = ZQCreateMenu;
    h.ZQLMAppendMenu_f = ZQAppendMenu;
    h.ZQLMSetMenuTitle_f = ZQSetMenuTitle;
}

}  // namespace

// The manager's shut-down is not called here. Once its pointer is cleared ZQPShutdownPlugins does
// nothing, so a shut-down that is wanted has to come first.
void ZQP_forget_manager()
{
    zqlmInitializePlugins = nullptr;
    zqlmShutdownPlugins = nullptr;
    zqlmDoDrawingHook = nullptr;
    zqlmMouseClickHook = nullptr;
    zqlmKeyPressHook = nullptr;
    zqlmEventHook = nullptr;
    zqlmCameraHook = nullptr;
    zqlmRegisterDataAccessor = nullptr;
    zqlmUnregisterDataAccessor = nullptr;
    zqlmMenuHook = nullptr;
    zqlmCheckMenuHook = nullptr;
    zqlmMenuItemEnabled = nullptr;
    zqlmGetNumberPlanesToHandle = nullptr;
    zqlmUpdatePlaneNameAndPath = nullptr;
    zqlmDLL = nullptr;
    hasMouse = 0;
}

// The path is the program folder and must end with its separator, because the library's relative
// path is appended directly: "/sim/" gives "/sim/Resources/plugins/ZQLM.so".
void ZQPInitializePlugins(const char* path)
{
    if (!path) return;
    char lib_path[2 * MNW_PATH_LEN];
    const int n = std::snprintf(lib_path, sizeof lib_path, "%s%s", path, ZQLM_LIBRARY_PATH);
    // snprintf returns the length it needed. A result equal to the buffer size already means that
    // the last character was lost to the terminator, and a cut path could name another file, so
    // nothing is loaded.
    if (n < 0 || n >= int(sizeof lib_path)) return;
    // an absolute path only; absent, the simulator runs without plugins
    zqlmDLL = plat_lib_open(lib_path);
    if (!zqlmDLL) return;
    // The lookups come before everything else because RegisterDataAccessors, further down, needs
    // the manager's register entry point to be set.
    find(&zqlmInitializePlugins, "ZQLMInitializePlugins");
    find(&zqlmShutdownPlugins, "ZQLMShutdownPlugins");
    find(&zqlmDoDrawingHook, "ZQLMDoDrawingHook");
    find(&zqlmMouseClickHook, "ZQLMMouseClickHook");
    find(&zqlmKeyPressHook, "ZQLMKeyPressHook");
    find(&zqlmEventHook, "ZQLMEventHook");
    find(&zqlmCameraHook, "ZQLMCameraHook");
    find(&zqlmRegisterDataAccessor, "ZQLMRegisterDataAccessor");
    find(&zqlmUnregisterDataAccessor, "ZQLMUnregisterDataAccessor");
    find(&zqlmMenuHook, "ZQLMMenuHook");
    find(&zqlmCheckMenuHook, "ZQLMCheckMenuHook");
    find(&zqlmMenuItemEnabled, "ZQLMMenuItemEnabled");
    find(&zqlmGetNumberPlanesToHandle, "ZQLMGetNumberPlanesToHandle");
    find(&zqlmUpdatePlaneNameAndPath, "ZQLMUpdatePlaneNameAndPath");
    // the start entry point alone switches the host on; without it the
    // other entry points found are still called
    if (!zqlmInitializePlugins) return;
    // The table and the data references must be ready before the manager starts, since plugins may
    // use both while the start call is still running.
    fill_hooks();
    RegisterDataAccessors();
    // The manager receives the program folder, not the library's own path.
    zqlmInitializePlugins(path, &zqlmHooks);
}

// The entry points stay set afterwards; only ZQP_forget_manager clears them.
void ZQPShutdownPlugins()
{
    if (zqlmShutdownPlugins) zqlmShutdownPlugins();
}

// The answer 1 lets the layer be drawn, so an open screen or an absent hook never suppresses
// anything.
int32_t ZQPDoDrawingHook(int32_t phase)
{
    if (!zqlmDoDrawingHook || screen_open()) return 1;
    return zqlmDoDrawingHook(phase);
}

// Tells only whether the entry point exists. It can be 1 while an open screen keeps
// ZQPDoDrawingHook from calling it.
int32_t ZQPHasDrawingHook() { return zqlmDoDrawingHook ? 1 : 0; }

int32_t ZQPHasEventHook() { return zqlmEventHook ? 1 : 0; }

// Returns 1 when the click is left to the simulator. The menu bar and the open menu are ruled out
// first, and only then is the manager asked and the mouse's owner updated.
int32_t ZQPMouseClickHook(int32_t x, int32_t y, int32_t down)
{
    if (!zqlmMouseClickHook || screen_open()) return 1;
    const float line = menu_bar_line();
    // y grows upwards. Above the line the click belongs to the menu bar unless a plugin holds the
    // mouse. In that case the plugin keeps receiving it with y held at the line: with yoff 0, y =
    // 760 is passed on as 750.
    if (float(y) > line) {
        if (!hasMouse) return 1;
        y = int32_t(line);
    }
    // a click inside the open pull-down menu is the simulator's
    const int32_t m = mnw.menu_up;
    // An index outside the table means that no menu is open, and the test also protects the array
    // accesses below.
    if (m >= 0 && m < MNW_MENU_DIM) {
        bool any = false;
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            // An empty name marks an unused item; its rectangle must not widen the box.
            if (!mnw.item_name[m][i][0]) continue;
            const int32_t ax = int32_t(mnw.itemx1[m][i]), ay = int32_t(mnw.itemy1[m][i]);
            const int32_t bx = int32_t(mnw.itemx2[m][i]), by = int32_t(mnw.itemy2[m][i]);
            // The stored corners may come in either order, so each rectangle is sorted before it
            // is merged.
            const int32_t ix1 = intmin2(ax, bx), iy1 = intmin2(ay, by), ix2 = intmax2(ax, bx), iy2 = intmax2(ay, by);
            if (!any) {
                // The first item sets the box. Merging it with the initial zeros would stretch the
                // box to the screen's origin.
                x1 = ix1, y1 = iy1, x2 = ix2, y2 = iy2;
                any = true;
            } else {
                // Items (100,700)-(200,720) and (100,680)-(200,700) give the box 100..200 by
                // 680..720.
                x1 = intmin2(x1, ix1), y1 = intmin2(y1, iy1), x2 = intmax2(x2, ix2), y2 = intmax2(y2, iy2);
            }
        }
        if (any && x >= x1 && x <= x2 && y >= y1 && y <= y2) return 1;
    }
    const int32_t answer = zqlmMouseClickHook(x, y, down);
    // Recomputed at each click that reaches the manager: a button-down answered with 0 gives the
    // mouse to the plugin, and a release or a refused press gives it back.
    hasMouse = (down && answer == 0) ? 1 : 0;
    return answer;
}

int32_t ZQPKeyPressHook(int32_t message, int32_t vk, int32_t lparam)
{
    if (!zqlmKeyPressHook || screen_open()) return 1;
    return zqlmKeyPressHook(message, vk, lparam);
}

int32_t ZQPEventHook(int32_t inEventType, float inElapsedTime, float inFuture0, int32_t inFuture1,
                     int32_t inFuture2)
{
    // Unlike drawing, mouse and keys, events are passed on with a screen open too.
    if (!zqlmEventHook) return 1;
    return zqlmEventHook(inEventType, inElapsedTime, inFuture0, long(inFuture1), long(inFuture2));
}

int32_t ZQPCameraHook(float* ioX, float* ioY, float* ioZ, float* ioPitch, float* ioHeading, float* ioRoll,
                      float* ioZoom)
{
    if (!zqlmCameraHook) return 1;
    return zqlmCameraHook(ioX, ioY, ioZ, ioPitch, ioHeading, ioRoll, ioZoom);
}

int32_t ZQPHandleMenu(int32_t code)
{
    if (!zqlmMenuHook) return 1;
    return zqlmMenuHook(code);
}

int32_t ZQPCheckMenu(int32_t menu, int32_t item, int32_t* state)
{
    // Without the hook *state is left untouched, so the caller must set it beforehand.
    if (!zqlmCheckMenuHook) return 1;
    return zqlmCheckMenuHook(menu, item, state);
}

int32_t ZQPMenuItemEnabled(int32_t menu, int32_t item)
{
    if (!zqlmMenuItemEnabled) return 1;
    return zqlmMenuItemEnabled(menu, item);
}

int32_t ZQPGetNumberPlanesToHandle(int32_t inCount, int32_t inFlag)
{
    // This path returns inCount unlimited, even 0. With a manager the upper limit is at least 1,
    // so the range stays valid: for inCount 8 an answer of 20 becomes 8 and an answer of 0 becomes
    // 1.
    if (!zqlmGetNumberPlanesToHandle) return inCount;
    // whatever the manager says, the simulator has inCount slots
    return intlim(zqlmGetNumberPlanesToHandle(inCount, inFlag), 1, intmax2(inCount, 1));
}

// The manager is asked at each call and nothing is stored, so the count can change between two
// calls.
int32_t ZQP_planes_in_use() { return intlim(ZQPGetNumberPlanesToHandle(FLT_PLN_DIM, 0), 1, FLT_PLN_DIM); }

// Both buffers must be SET_PATH_LEN characters long, because the terminator is written to the last
// one whatever the length of the text.
void ZQPUpdatePlaneNameAndPath(int32_t inPlaneIndex, char* outPlaneName, char* outPlanePath)
{
    if (!zqlmUpdatePlaneNameAndPath) return;
    zqlmUpdatePlaneNameAndPath(inPlaneIndex, outPlaneName, outPlanePath);
    // the fields are 500 characters: a plugin's longer text is cut
    if (outPlaneName) outPlaneName[SET_PATH_LEN - 1] = 0;
    // A shorter text is unaffected, as its own terminator comes earlier.
    if (outPlanePath) outPlanePath[SET_PATH_LEN - 1] = 0;
}
