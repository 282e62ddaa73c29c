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
