#include "Kq_MNW.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "KQ_BIG_FUN.h"

int32_t gdone = 0;
int32_t ogl_ready = 0;

void MACIBM_alert(int32_t close_to, const char* C_string1, const char* C_string2,
                  const char* C_string3, const char* C_string4, int32_t type)
{
    (void)close_to;
    const char* in[4] = {C_string1, C_string2, C_string3, C_string4};
    static char line[4][str_dim];
    for (int k = 0; k < 4; ++k) {
        line[k][0] = 0;
        if (in[k]) C_to_C(in[k], line[k]);
    }
    if (type != 14) {
        if (FILE* xer = std::fopen("Error.out", "a")) {
            for (int k = 0; k < 4; ++k) std::fprintf(xer, "%s\n", line[k]);
            std::fclose(xer);
        }
    }
    std::string text = std::string(line[0]) + "\n\n" + line[1] + "\n\n" + line[2] + "\n\n" + line[3];
    plat_beep();
    plat_message_box("Quenmark Message", text.c_str());
    if (type == 16) {
        gdone = 1;
        MACIBM_finishup();
        plat_exit(1);
    }
}

void MACIBM_init()
{
    gdone = 0;
    if (!plat_window_open("Quenmark", 1024, 768, 0)) {
        MACIBM_alert(0, "I could not set up the graphics for Avimber! I hope your monitor is at 1024x768 or higher! It must be!",
                     "You do not meet the system requirements or you do not have OpenGL drivers or you entered a bad resolution in Avimber!",
                     "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D accelerator card!",
                     "If you reset the resolution, you can try launching Avimber again, since I am resetting Avimber to default resolution now.",
                     16);
    }
    ogl_ready = 1;
}

void MACIBM_event_proc()
{
    plat_script_frame();
    plat_event ev;
    while (plat_poll_event(&ev)) {
        if (ev.type == PLAT_EV_QUIT) gdone = 1;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plat_script_after_draw();
    plat_swap();
}

void MACIBM_finishup()
{
    plat_window_close();
    ogl_ready = 0;
}
