// The equipment screen with a console chosen on a serial port that does not
// exist: the once-a-second reopen tells the user "Com port file is bad!"
// (an information alert, answered by QUENMARK_AUTO_OK, its lines in
// "Error.out"), switches the console list back to none and returns to the
// screen; the next second tries nothing.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "KQ_HARDWARE.h"
#include "KQ_TYPES_sim.h"
#include "WINDOWS.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace {

void frame()
{
    if (mnw.top_win != 8) MACIBM_startwind(8, "test");
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    manage_eqp();
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -100.0f;
}

TEST(EquipmentScreen, AConsoleOnAMissingPortIsSwitchedOffAndTheProgramRunsOn)
{
    setenv("QUENMARK_AUTO_OK", "1", 1);
    setenv("QUENMARK_COM1", testkit::here("no_such_serial_port").c_str(), 1);
    NEED_WINDOW(testkit::open_english_shell());
    world_fixture::quiet_world();
    mnw.sercom = 0;
    mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
    mnw.puff1 = 0;
    frame();
    // the first console list steps to its first console
    mnw.mx = 300.0f;
    mnw.my = 685.0f - 6.0f * 30.0f - 38.0f + 10.0f;
    mnw.mouse_clicked = 1;
    frame();
    ASSERT_EQ(mnw.eq_cirrusII_fun, 1);
    // the next second: the port is reopened and is not there
    const size_t before = testkit::read_lines("Error.out").size();
    mnw.puff1 = 1;
    frame();
    mnw.puff1 = 0;
    const auto lines = testkit::read_lines("Error.out");
    ASSERT_GE(lines.size(), before + 1);
    EXPECT_EQ(lines[before], "Com port file is bad!");
    EXPECT_EQ(mnw.eq_cirrusII_fun, 0);
    EXPECT_EQ(serial_open, 0);
    EXPECT_EQ(mnw.top_win, 8) << "the alert returns to the equipment screen";
    // the second after: no console, nothing tried
    const size_t after = lines.size();
    mnw.puff1 = 1;
    frame();
    frame();
    EXPECT_EQ(testkit::read_lines("Error.out").size(), after);
    MACIBM_startwind(0, "test");
}

}  // namespace
