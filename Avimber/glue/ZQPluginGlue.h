// The plugin host: the simulator's side of the plugin manager library. The
// manager "Resources/plugins/ZQLM.so" below the program folder is loaded once
// at start when present; each wrapper below calls its entry point when the
// manager has it and otherwise answers as the simulator does without
// plugins. The shell's wrappers (drawing, mouse, keys, menus, start and
// shut-down) are declared in Kq_MNW.h.
#ifndef ZQPLUGINGLUE_H
#define ZQPLUGINGLUE_H

#include <cstdint>

#include "ZQLMHooks.h"

struct plat_lib;

// The manager library (null until loaded; never unloaded) and its entry
// points, null until found.
extern plat_lib* zqlmDLL;
extern ZQLMInitializePlugins_f zqlmInitializePlugins;
extern ZQLMShutdownPlugins_f zqlmShutdownPlugins;
extern ZQLMDoDrawingHook_f zqlmDoDrawingHook;
extern ZQLMMouseClickHook_f zqlmMouseClickHook;
extern ZQLMKeyPressHook_f zqlmKeyPressHook;
extern ZQLMEventHook_f zqlmEventHook;
extern ZQLMCameraHook_f zqlmCameraHook;
extern ZQLMRegisterDataAccessor_f zqlmRegisterDataAccessor;
extern ZQLMUnregisterDataAccessor_f zqlmUnregisterDataAccessor;
extern ZQLMMenuHook_f zqlmMenuHook;
extern ZQLMCheckMenuHook_f zqlmCheckMenuHook;
extern ZQLMMenuItemEnabled_f zqlmMenuItemEnabled;
extern ZQLMGetNumberPlanesToHandle_f zqlmGetNumberPlanesToHandle;
extern ZQLMUpdatePlaneNameAndPath_f zqlmUpdatePlaneNameAndPath;
// The host functions handed to the manager at its start.
extern ZQLMHooks zqlmHooks;
// 1 while a plugin owns the mouse, having taken a button-down.
extern int32_t hasMouse;

// Forgets the manager: every entry point null, the mouse the simulator's
// (the library itself stays loaded). For the tests, which load several.
void ZQP_forget_manager();

// Passes a simulation event to the plugin manager and returns its answer;
// 1 without a plugin manager.
int32_t ZQPEventHook(int32_t inEventType, float inElapsedTime, float inFuture0, int32_t inFuture1,
                     int32_t inFuture2);
// 1 when the plugin manager takes the simulation's events (the step calls it
// in every frame, at rest too).
int32_t ZQPHasEventHook();
// Lets the plugins rewrite the file name and full path (500-character
// fields) of aircraft slot inPlaneIndex before it loads; without a plugin
// manager it does nothing.
void ZQPUpdatePlaneNameAndPath(int32_t inPlaneIndex, char* outPlaneName, char* outPlanePath);
// How many aircraft slots the simulator flies (the user's included): the
// manager's answer limited to 1..inCount; without a plugin manager inCount.
int32_t ZQPGetNumberPlanesToHandle(int32_t inCount, int32_t inFlag);
// The aircraft count for the eight aircraft slots: 1 (the user's aircraft
// alone) to 8.
int32_t ZQP_planes_in_use();
// The plugin manager's camera: given the addresses of the eye position
// (local m), its pitch, heading and roll (degrees) and the zoom, it answers
// 0 when a plugin has written them (the scene then leaves them alone), 1 to
// let the scene place its own camera. Without a plugin manager it answers 1.
int32_t ZQPCameraHook(float* ioX, float* ioY, float* ioZ, float* ioPitch, float* ioHeading, float* ioRoll,
                      float* ioZoom);

#endif
