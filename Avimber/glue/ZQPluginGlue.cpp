#include "ZQPluginGlue.h"

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_sim.h"

// No plugin manager is loaded yet: the hooks answer as without one.

int32_t ZQPEventHook(int32_t inEventType, float inElapsedTime, float inFuture0, int32_t inFuture1,
                     int32_t inFuture2)
{
    (void)inEventType;
    (void)inElapsedTime;
    (void)inFuture0;
    (void)inFuture1;
    (void)inFuture2;
    return 1;
}

void ZQPUpdatePlaneNameAndPath(int32_t inPlaneIndex, char* outPlaneName, char* outPlanePath)
{
    (void)inPlaneIndex;
    (void)outPlaneName;
    (void)outPlanePath;
}

int32_t ZQPGetNumberPlanesToHandle(int32_t inCount, int32_t inFlag)
{
    (void)inFlag;
    return inCount;
}

int32_t ZQP_planes_in_use() { return intlim(ZQPGetNumberPlanesToHandle(FLT_PLN_DIM, 0), 1, FLT_PLN_DIM); }

int32_t ZQPCameraHook(float* ioX, float* ioY, float* ioZ, float* ioPitch, float* ioHeading, float* ioRoll,
                      float* ioZoom)
{
    (void)ioX;
    (void)ioY;
    (void)ioZ;
    (void)ioPitch;
    (void)ioHeading;
    (void)ioRoll;
    (void)ioZoom;
    return 1;
}
