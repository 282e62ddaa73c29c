// The stand-in plugin manager's controls, looked up by the tests in the
// loaded library: what it answers, its call log, the host-function table it
// was handed and the data references registered with it.
#pragma once

#include <cstdint>

// Answers the stand-in gives (default 1 each, the aircraft count 8).
enum zqlm_fake_answer : int32_t {
    ZQLM_FAKE_MOUSE = 0,
    ZQLM_FAKE_KEY,
    ZQLM_FAKE_CAMERA,   // 0: the camera is written as (1, 2, 3, 4, 5, 6, 7)
    ZQLM_FAKE_MENU,
    ZQLM_FAKE_CHECK,    // 0: the check flag is written as ZQLM_FAKE_CHECK_FLAG
    ZQLM_FAKE_CHECK_FLAG,
    ZQLM_FAKE_ENABLED,
    ZQLM_FAKE_PLANES,
    ZQLM_FAKE_DRAW_0,   // + phase 0..15
    ZQLM_FAKE_ANSWER_DIM = ZQLM_FAKE_DRAW_0 + 16
};

extern "C" {
typedef void (*zqlm_fake_reset_fn)();                    // "zqlm_fake_reset": log and answers afresh
typedef void (*zqlm_fake_answer_fn)(int32_t which, int32_t value);  // "zqlm_fake_answer"
typedef const char* (*zqlm_fake_log_fn)();               // "zqlm_fake_log": one line per call
typedef void* (*zqlm_fake_hooks_fn)();                   // "zqlm_fake_hooks": the host table, null before start
// "zqlm_fake_get" / "zqlm_fake_set": a registered reference read or written
// through its own accessors as a double; 0 when the name is unknown.
typedef int32_t (*zqlm_fake_get_fn)(const char* name, double* value);
typedef int32_t (*zqlm_fake_set_fn)(const char* name, double value);
// "zqlm_fake_ref": the read reference registered for the name, null when none.
typedef void* (*zqlm_fake_ref_fn)(const char* name);
}
