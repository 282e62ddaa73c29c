// The plugin host: the simulator's side of the plugin manager library.
#ifndef ZQPLUGINGLUE_H
#define ZQPLUGINGLUE_H

#include <cstdint>

// Passes a simulation event to the plugin manager and returns its answer;
// 1 without a plugin manager.
int32_t ZQPEventHook(int32_t inEventType, float inElapsedTime, float inFuture0, int32_t inFuture1,
                     int32_t inFuture2);
// Lets the plugins rewrite the file name and full path (500-character
// fields) of aircraft slot inPlaneIndex before it loads; without a plugin
// manager it does nothing.
void ZQPUpdatePlaneNameAndPath(int32_t inPlaneIndex, char* outPlaneName, char* outPlanePath);
// How many aircraft slots the simulator flies (the user's included); the
// plugin manager may ask for fewer. Without a plugin manager it answers
// inCount. Callers limit the answer to 1..8 (ZQP_planes_in_use).
int32_t ZQPGetNumberPlanesToHandle(int32_t inCount, int32_t inFlag);
// The plugin manager's aircraft count limited to the eight aircraft slots:
// 1 (the user's aircraft alone) to 8.
int32_t ZQP_planes_in_use();
// The plugin manager's camera: given the addresses of the eye position
// (local m), its pitch, heading and roll (degrees) and the zoom, it answers
// 0 when a plugin has written them (the scene then leaves them alone), 1 to
// let the scene place its own camera. Without a plugin manager it answers 1.
int32_t ZQPCameraHook(float* ioX, float* ioY, float* ioZ, float* ioPitch, float* ioHeading, float* ioRoll,
                      float* ioZoom);

#endif
