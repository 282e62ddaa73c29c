#include "ZQPluginGlue.h"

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
