// The binary interface between the simulator and the plugin manager library
// "Resources/plugins/ZQLM.so": the table of host functions handed to the
// manager at start, the types of the manager's fourteen entry points, and
// the numbers passed through them. C calling convention, int32_t integers,
// native pointers; the table's slots are pointer-sized, in this order.
#ifndef ZQLMHOOKS_H
#define ZQLMHOOKS_H

#include <cstddef>
#include <cstdint>

extern "C" {

// ---------------------------------------------------------------- host functions
typedef void (*ZQLMGetScreenSize_fn)(int32_t* outWidth, int32_t* outHeight);
// Coordinates come back through the two pointers, while inRaw is passed by value.
typedef void (*ZQLMGetMouseLocation_fn)(int32_t* outX, int32_t* outY, int32_t inRaw);
// The seven arguments are all plain int32_t, so the compiler cannot notice two of them exchanged.
// Callers have to keep the order fog, texture units, lighting, alpha test, alpha blend, depth
// test, depth write.
typedef void (*ZQLMSetGraphicsState_fn)(int32_t inFog, int32_t inTexUnits, int32_t inLighting, int32_t inAlphaTest,
                                       int32_t inAlphaBlend, int32_t inDepthTest, int32_t inDepthWrite);
typedef void (*ZQLMBindTexture2d_fn)(int32_t inTexture, int32_t inUnit);
// The count comes after the array here, and outIDs needs room for inCount numbers.
typedef void (*ZQLMGenerateTextureIDs_fn)(int32_t* outIDs, int32_t inCount);
typedef int32_t (*ZQLMGetTexture_fn)(int32_t inWhich);
typedef int32_t (*ZQLMLoadTextureFromBMP_fn)(const char* inPath, int32_t inTexture, int32_t inFlags, int32_t* outWidth,
                                            int32_t* outHeight);
// This type and ZQLMLocalToWorld_fn have the same signature, three doubles in and three double
// pointers out. Exchanging the two functions when the table is filled would therefore compile
// without complaint and convert in the wrong direction.
typedef void (*ZQLMWorldToLocal_fn)(double inLat, double inLon, double inEle, double* outX, double* outY,
                                   double* outZ);
typedef void (*ZQLMLocalToWorld_fn)(double inX, double inY, double inZ, double* outLat, double* outLon,
                                   double* outEle);
typedef void (*ZQLMDrawTranslucentDarkBox_fn)(int32_t inLeft, int32_t inTop, int32_t inRight, int32_t inBottom);
typedef void (*ZQLMDrawString_fn)(float* inRGB, int32_t inX, int32_t inY, const char* inText, int32_t* inWrapWidth,
                                 int32_t inFont);
// The number travels as a double among int32_t arguments. Under the C calling convention on 64-bit
// platforms it uses a floating-point register, so both sides must agree on this exact parameter
// list.
typedef void (*ZQLMDrawNumber_fn)(float* inRGB, int32_t inX, int32_t inY, double inValue, int32_t inDigits,
                                 int32_t inDecimals, int32_t inShowSign, int32_t inFont);
typedef void (*ZQLMGetFontDimensions_fn)(int32_t inFont, int32_t* outWidth, int32_t* outHeight,
                                        int32_t* outDigitsOnly);
typedef float (*ZQLMGetElapsedTime_fn)();
// The angles run pitch, heading, roll here, as in ZQLMCameraHook_f, but ZQLMDrawPlane_fn takes
// pitch, roll, heading. Values read from the camera must be reordered before they are passed to a
// plane drawing call.
typedef void (*ZQLMReadCameraPosition_fn)(float* outX, float* outY, float* outZ, float* outPitch, float* outHeading,
                                         float* outRoll, float* outZoom);
typedef void (*ZQLMDrawPlane_fn)(int32_t inPlane, float inX, float inY, float inZ, float inPitch, float inRoll,
                                float inHeading, int32_t inFull);
// Path first, then name, as in ZQLMGetPlaneName_fn. The manager's ZQLMUpdatePlaneNameAndPath_f
// takes the name first.
typedef void (*ZQLMLoadPlane_fn)(int32_t inPlane, const char* inPath, const char* inName);
// Neither buffer comes with a size, so the caller must provide the full 500 characters for each.
typedef void (*ZQLMGetPlaneName_fn)(int32_t inPlane, char* outPath, char* outName);
typedef int32_t (*ZQLMCountPlanes_fn)();
typedef void (*ZQLMLoadAirport_fn)(const char* inID);
typedef void (*ZQLMSimulateKeyPress_fn)(int32_t inEventType, int32_t inKey);
typedef void (*ZQLMSpeakString_fn)(const char* inText);
typedef void (*ZQLMCommandKeyStroke_fn)(int32_t inCommand);
typedef void (*ZQLMCommandButtonPress_fn)(int32_t* inList, int32_t inRelease, int32_t inAlways);
// No buffer size is passed, so the 500-character limit is part of the contract.
// ZQLMGetPrefsPath_fn has the same signature, and only the slot tells the two apart.
typedef void (*ZQLMGetSystemPath_fn)(char* outPath);
typedef void (*ZQLMGetPrefsPath_fn)(char* outPath);
typedef void (*ZQLMGetVersions_fn)(int32_t* outSimVersion, int32_t* outManagerVersion);
typedef int32_t (*ZQLMGetLanguage_fn)();
typedef void (*ZQLMDebugString_fn)(const char* inText);
typedef int32_t (*ZQLMCreateMenu_fn)(int32_t inParentMenu, int32_t inParentItem, const char* inName);
// Differs from ZQLMSetMenuTitle_fn only in its return value; the arguments have the same types and
// order.
typedef int32_t (*ZQLMAppendMenu_fn)(int32_t inMenu, int32_t inItem, const char* inName, int32_t inFlag);
typedef void (*ZQLMSetMenuTitle_fn)(int32_t inMenu, int32_t inItem, const char* inName, int32_t inFlag);

// The table of host functions, one static instance filled before the
// manager starts and handed to it by address.
struct ZQLMHooks {
    // The two 32-bit fields together fill exactly 8 bytes, so the first pointer follows at offset
    // 8 with no padding. They must stay a pair in front of the slots.
    int32_t version;     // ZQLM_HOOKS_VERSION
    // With 32 slots this is 8 + 32 * 8 = 264, which lets the receiver compare the table's size
    // with the one it was built for.
    int32_t structSize;  // sizeof(ZQLMHooks)
    // Slot k, counted from 0, lies at 8 + 8 * k. ZQLMDrawString_f is slot 10, for example, so it
    // lies at 8 + 80 = 88. Moving or inserting a member shifts the ones behind it, and a manager
    // built for the old layout would then call the wrong function.
    ZQLMGetScreenSize_fn ZQLMGetScreenSize_f;
    ZQLMGetMouseLocation_fn ZQLMGetMouseLocation_f;
    ZQLMSetGraphicsState_fn ZQLMSetGraphicsState_f;
    ZQLMBindTexture2d_fn ZQLMBindTexture2d_f;
    ZQLMGenerateTextureIDs_fn ZQLMGenerateTextureIDs_f;
    ZQLMGetTexture_fn ZQLMGetTexture_f;
    ZQLMLoadTextureFromBMP_fn ZQLMLoadTextureFromBMP_f;
    ZQLMWorldToLocal_fn ZQLMWorldToLocal_f;
    ZQLMLocalToWorld_fn ZQLMLocalToWorld_f;
    ZQLMDrawTranslucentDarkBox_fn ZQLMDrawTranslucentDarkBox_f;
    ZQLMDrawString_fn ZQLMDrawString_f;
    ZQLMDrawNumber_fn ZQLMDrawNumber_f;
    ZQLMGetFontDimensions_fn ZQLMGetFontDimensions_f;
    ZQLMGetElapsedTime_fn ZQLMGetElapsedTime_f;
    ZQLMReadCameraPosition_fn ZQLMReadCameraPosition_f;
    ZQLMDrawPlane_fn ZQLMDrawPlane_f;
    ZQLMLoadPlane_fn ZQLMLoadPlane_f;
    ZQLMGetPlaneName_fn ZQLMGetPlaneName_f;
    ZQLMCountPlanes_fn ZQLMCountPlanes_f;
    ZQLMLoadAirport_fn ZQLMLoadAirport_f;
    ZQLMSimulateKeyPress_fn ZQLMSimulateKeyPress_f;
    ZQLMSpeakString_fn ZQLMSpeakString_f;
    ZQLMCommandKeyStroke_fn ZQLMCommandKeyStroke_f;
    ZQLMCommandButtonPress_fn ZQLMCommandButtonPress_f;
    ZQLMGetSystemPath_fn ZQLMGetSystemPath_f;
    ZQLMGetPrefsPath_fn ZQLMGetPrefsPath_f;
    ZQLMGetVersions_fn ZQLMGetVersions_f;
    ZQLMGetLanguage_fn ZQLMGetLanguage_f;
    ZQLMDebugString_fn ZQLMDebugString_f;
    ZQLMCreateMenu_fn ZQLMCreateMenu_f;
    ZQLMAppendMenu_fn ZQLMAppendMenu_f;
    // The last slot, number 31, lies at 8 + 31 * 8 = 256 and ends at 264, the size of the table.
    ZQLMSetMenuTitle_fn ZQLMSetMenuTitle_f;
};

// ---------------------------------------------------------------- data accessors
typedef int32_t (*ZQLMGetIntData_f)(void* inRef);
// inRef is the reference given at registration. One reader and one writer can therefore serve many
// variables, the reference alone telling them apart.
typedef void (*ZQLMSetIntData_f)(void* inRef, int32_t inValue);
typedef float (*ZQLMGetFloatData_f)(void* inRef);
typedef void (*ZQLMSetFloatData_f)(void* inRef, float inValue);

// ---------------------------------------------------------------- the manager's entry points
typedef int32_t (*ZQLMInitializePlugins_f)(const char* inFolderPath, ZQLMHooks* inHooks);
typedef void (*ZQLMShutdownPlugins_f)();
// For an even phase an answer of 0 suppresses the layer, so "no objection" has to be a nonzero
// answer; the host's wrapper gives 1 when there is no manager.
typedef int32_t (*ZQLMDoDrawingHook_f)(int32_t inPhase);
// An answer of 0 means that a plugin took the click. After a button-down the host then treats the
// mouse as the plugin's.
typedef int32_t (*ZQLMMouseClickHook_f)(int32_t inX, int32_t inY, int32_t inDown);
typedef int32_t (*ZQLMKeyPressHook_f)(int32_t inMessage, int32_t inParam1, int32_t inParam2);
// The last two arguments are long, not int32_t like the other integers of this interface. On
// 64-bit Linux a long has 64 bits, so the host widens its 32-bit values before the call.
typedef int32_t (*ZQLMEventHook_f)(int32_t inEvent, float inElapsedTime, float inFuture0, long inFuture1,
                                   long inFuture2);
// All seven pointers are both input and output: the manager sees the current camera and may
// overwrite it in place.
typedef int32_t (*ZQLMCameraHook_f)(float* ioX, float* ioY, float* ioZ, float* ioPitch, float* ioHeading,
                                    float* ioRoll, float* ioZoom);
// name, type (1 integer, 2 float), writable, the integer reader and writer,
// the float reader and writer, six unused accessor slots (null), the read
// reference and the write reference.
typedef void (*ZQLMRegisterDataAccessor_f)(const char* inName, int32_t inType, int32_t inWritable,
                                           ZQLMGetIntData_f inGetInt, ZQLMSetIntData_f inSetInt,
                                           ZQLMGetFloatData_f inGetFloat, ZQLMSetFloatData_f inSetFloat,
                                           void* inUnused1, void* inUnused2, void* inUnused3, void* inUnused4,
                                           void* inUnused5, void* inUnused6, void* inReadRef, void* inWriteRef);
// The name is the only key here, so it has to be the same text that was registered.
typedef void (*ZQLMUnregisterDataAccessor_f)(const char* inName);
typedef int32_t (*ZQLMMenuHook_f)(int32_t inCode);
// The answer and the check state are separate: the state goes through outCheck, the return value
// is the hook's answer.
typedef int32_t (*ZQLMCheckMenuHook_f)(int32_t inMenu, int32_t inItem, int32_t* outCheck);
typedef int32_t (*ZQLMMenuItemEnabled_f)(int32_t inMenu, int32_t inItem);
// The answer is only a proposal; the host limits it to the number of slots it really has.
typedef int32_t (*ZQLMGetNumberPlanesToHandle_f)(int32_t inCount, int32_t inFlag);
// The name comes before the path, the reverse of ZQLMGetPlaneName_fn and ZQLMLoadPlane_fn. Both
// are char*, so a mix-up compiles.
typedef void (*ZQLMUpdatePlaneNameAndPath_f)(int32_t inPlane, char* ioName, char* ioPath);

}  // extern "C"

// Stored in the table's first field, where the manager can read it before it relies on any slot.
inline constexpr int32_t ZQLM_HOOKS_VERSION = 1;
// Agrees with the layout: (264 - 8) / 8 = 32 pointer slots.
inline constexpr int32_t ZQLM_HOST_FUNCTIONS = 32;
// One for each name the host looks up in the library when it loads it.
inline constexpr int32_t ZQLM_ENTRY_POINTS = 14;
// The library below the program folder.
inline constexpr const char* ZQLM_LIBRARY_PATH = "Resources/plugins/ZQLM.so";
// Data reference types of the register entry point.
inline constexpr int32_t ZQLM_TYPE_INT = 1, ZQLM_TYPE_FLOAT = 2;
// Drawing phases: the even one before a layer (0 suppresses it), the odd one after.
enum : int32_t {
    // Only the even number of each pair has a name; the call after the layer passes the name plus
    // 1, such as 2 + 1 = 3 for the scene.
    ZQLM_PHASE_SCENE = 2,       // 2, 3: terrain, vector scenery and airports
    ZQLM_PHASE_AIRPORTS = 4,    // 4, 5
    ZQLM_PHASE_VECTORS = 6,     // 6, 7: roads and other vector features
    ZQLM_PHASE_OBJECTS = 8,     // 8, 9: objects, ships, cars, fires, lightning
    ZQLM_PHASE_BACKGROUND = 10, // 10, 11: interface background
    ZQLM_PHASE_PANEL = 12,      // 12, 13: instrument panel
    ZQLM_PHASE_OVERLAY = 14,    // 14, 15: 2-D overlays
};
// Events of the event entry point.
enum : int32_t {
    // These numbers go to the manager unchanged as the event hook's first argument, so they are
    // part of the binary interface and must not be renumbered.
    ZQLM_EVENT_PAUSED_FRAME = 0,
    ZQLM_EVENT_VIEW_CHANGED = 1,
    ZQLM_EVENT_CRASHED = 2,
    ZQLM_EVENT_PLANE_LOADED = 3,
    ZQLM_EVENT_FLIGHT_STARTED = 4,
};
// The key entry point's message numbers: the platform's key events.
inline constexpr int32_t ZQLM_KEY_DOWN = 3, ZQLM_KEY_UP = 4;

// With 4-byte pointers the table would shrink to 8 + 32 * 4 = 136 bytes and every offset after the
// first slot would be wrong, so such a build stops here.
static_assert(sizeof(void*) == 8, "the table is laid out for 64-bit pointers");
// From here on each member's offset is pinned at compile time. Reordering or inserting a member
// breaks the build instead of the plugins. A changed signature goes unnoticed, because a function
// pointer keeps its 8 bytes whatever its parameters are.
static_assert(offsetof(ZQLMHooks, version) == 0 && offsetof(ZQLMHooks, structSize) == 4);
static_assert(offsetof(ZQLMHooks, ZQLMGetScreenSize_f) == 8);
static_assert(offsetof(ZQLMHooks, ZQLMGetMouseLocation_f) == 16);
static_assert(offsetof(ZQLMHooks, ZQLMSetGraphicsState_f) == 24);
static_assert(offsetof(ZQLMHooks, ZQLMBindTexture2d_f) == 32);
static_assert(offsetof(ZQLMHooks, ZQLMGenerateTextureIDs_f) == 40);
static_assert(offsetof(ZQLMHooks, ZQLMGetTexture_f) == 48);
static_assert(offsetof(ZQLMHooks, ZQLMLoadTextureFromBMP_f) == 56);
static_assert(offsetof(ZQLMHooks, ZQLMWorldToLocal_f) == 64);
static_assert(offsetof(ZQLMHooks, ZQLMLocalToWorld_f) == 72);
static_assert(offsetof(ZQLMHooks, ZQLMDrawTranslucentDarkBox_f) == 80);
static_assert(offsetof(ZQLMHooks, ZQLMDrawString_f) == 88);
static_assert(offsetof(ZQLMHooks, ZQLMDrawNumber_f) == 96);
static_assert(offsetof(ZQLMHooks, ZQLMGetFontDimensions_f) == 104);
static_assert(offsetof(ZQLMHooks, ZQLMGetElapsedTime_f) == 112);
static_assert(offsetof(ZQLMHooks, ZQLMReadCameraPosition_f) == 120);
static_assert(offsetof(ZQLMHooks, ZQLMDrawPlane_f) == 128);
static_assert(offsetof(ZQLMHooks, ZQLMLoadPlane_f) == 136);
static_assert(offsetof(ZQLMHooks, ZQLMGetPlaneName_f) == 144);
static_assert(offsetof(ZQLMHooks, ZQLMCountPlanes_f) == 152);
static_assert(offsetof(ZQLMHooks, ZQLMLoadAirport_f) == 160);
static_assert(offsetof(ZQLMHooks, ZQLMSimulateKeyPress_f) == 168);
static_assert(offsetof(ZQLMHooks, ZQLMSpeakString_f) == 176);
static_assert(offsetof(ZQLMHooks, ZQLMCommandKeyStroke_f) == 184);
static_assert(offsetof(ZQLMHooks, ZQLMCommandButtonPress_f) == 192);
static_assert(offsetof(ZQLMHooks, ZQLMGetSystemPath_f) == 200);
static_assert(offsetof(ZQLMHooks, ZQLMGetPrefsPath_f) == 208);
static_assert(offsetof(ZQLMHooks, ZQLMGetVersions_f) == 216);
static_assert(offsetof(ZQLMHooks, ZQLMGetLanguage_f) == 224);
static_assert(offsetof(ZQLMHooks, ZQLMDebugString_f) == 232);
static_assert(offsetof(ZQLMHooks, ZQLMCreateMenu_f) == 240);
static_assert(offsetof(ZQLMHooks, ZQLMAppendMenu_f) == 248);
static_assert(offsetof(ZQLMHooks, ZQLMSetMenuTitle_f) == 256);
// Catches what the offsets cannot: a slot added at the end leaves the earlier offsets right but
// makes the table larger than 264 bytes.
static_assert(sizeof(ZQLMHooks) == 264);

#endif
