// Joysticks through SDL's joystick subsystem (see plat_joystick.h).
#include "plat_joystick.h"

#include <SDL2/SDL.h>

namespace {

// Opens up to two joysticks by device index and reports their axes, first hat and buttons in the
// ranges the callers of plat_joy_read expect. A stick is opened first, then each round of reading
// needs plat_joy_update before plat_joy_read, since reading only fetches the state SDL last
// gathered. The virtual sticks are set through their own handles, and what is set on them comes
// back by that same path. Both sides share one lazily started SDL subsystem.
constexpr int k_sticks = 2;
constexpr int k_virtual = 8;

// A handle stays here after its stick is unplugged, until the next plat_joy_open of that slot
// replaces it.
SDL_Joystick* g_stick[k_sticks] = {};
bool g_subsystem = false;

// The virtual sticks of the tests, by device index, held open for setting.
struct virtual_stick {
    int device = -1;
    SDL_Joystick* joy = nullptr;
};
virtual_stick g_virtual[k_virtual];

bool start_subsystem()
{
    if (g_subsystem) return true;
    // the sticks read the same whether or not the window has the focus, as
    // the game-port interface does
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    // the sticks are read when asked, never through the event queue
    SDL_JoystickEventState(SDL_IGNORE);
    // Set only after SDL has started, so a failed start is tried again on the next call.
    g_subsystem = true;
    return true;
}

void centred(plat_joy_pos* pos)
{
    for (uint32_t& a : pos->axis) a = 32768;
    pos->pov = PLAT_JOY_POV_CENTRED;
    pos->buttons = 0;
}

// Clockwise from up, 4500 for each eighth of a turn: right is two steps, 9000. hat_of_pov is the
// exact inverse, and any value between the steps centres the hat there.
uint32_t pov_of_hat(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return PLAT_JOY_POV_CENTRED;
    }
}

Uint8 hat_of_pov(uint32_t pov)
{
    switch (pov) {
    case 0: return SDL_HAT_UP;
    case 4500: return SDL_HAT_RIGHTUP;
    case 9000: return SDL_HAT_RIGHT;
    case 13500: return SDL_HAT_RIGHTDOWN;
    case 18000: return SDL_HAT_DOWN;
    case 22500: return SDL_HAT_LEFTDOWN;
    case 27000: return SDL_HAT_LEFT;
    case 31500: return SDL_HAT_LEFTUP;
    default: return SDL_HAT_CENTERED;
    }
}

SDL_Joystick* virtual_joy(int device)
{
    for (const virtual_stick& v : g_virtual)
        if (v.device == device && device >= 0) return v.joy;
    return nullptr;
}

}  // namespace

int plat_joy_open(int stick)
{
    if (stick < 0 || stick >= k_sticks) return 0;
    if (g_stick[stick] && SDL_JoystickGetAttached(g_stick[stick])) return 1;
    if (!start_subsystem()) return 0;
    if (stick >= SDL_NumJoysticks()) return 0;
    // Reached with a handle only when its stick is gone; the old handle is released before the
    // slot is overwritten.
    if (g_stick[stick]) SDL_JoystickClose(g_stick[stick]);
    g_stick[stick] = SDL_JoystickOpen(stick);
    return g_stick[stick] ? 1 : 0;
}

void plat_joy_update()
{
    if (g_subsystem) SDL_JoystickUpdate();
}

int plat_joy_read(int stick, plat_joy_pos* pos)
{
    // Filled in before any check, so a caller that ignores a result of 0 still sees a stick at
    // rest.
    centred(pos);
    if (stick < 0 || stick >= k_sticks) return 0;
    SDL_Joystick* j = g_stick[stick];
    if (!j || !SDL_JoystickGetAttached(j)) return 0;
    const int axes = SDL_JoystickNumAxes(j);
    // SDL's signed range moves up to start at zero: -32768 gives 0, 0 gives 32768 and 32767 gives
    // 65535. An axis the stick lacks reads 0, not the centre.
    for (int a = 0; a < PLAT_JOY_AXES; ++a)
        pos->axis[a] = a < axes ? uint32_t(int32_t(SDL_JoystickGetAxis(j, a)) + 32768) : 0;
    pos->pov = SDL_JoystickNumHats(j) > 0 ? pov_of_hat(SDL_JoystickGetHat(j, 0)) : PLAT_JOY_POV_CENTRED;
    const int buttons = SDL_JoystickNumButtons(j);
    // The button mask has 32 bits, so further buttons are dropped.
    for (int b = 0; b < buttons && b < 32; ++b)
        if (SDL_JoystickGetButton(j, b)) pos->buttons |= uint32_t(1) << b;
    return 1;
}

int plat_joy_virtual_attach(int axes, int buttons, int hats)
{
    if (!start_subsystem()) return -1;
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
    if (device < 0) return -1;
    for (virtual_stick& v : g_virtual) {
        if (v.joy) continue;
        v.joy = SDL_JoystickOpen(device);
        if (!v.joy) break;
        v.device = device;
        return device;
    }
    // Reached when all slots are taken or the open failed; the device is withdrawn so that none
    // stays attached without a slot.
    SDL_JoystickDetachVirtual(device);
    return -1;
}

void plat_joy_virtual_axis(int device, int axis, uint32_t value)
{
    SDL_Joystick* j = virtual_joy(device);
    if (!j) return;
    // Capped before the shift so the result fits Sint16: 70000 becomes 65535, then 32767.
    const int32_t v = int32_t(value > 65535 ? 65535 : value) - 32768;
    SDL_JoystickSetVirtualAxis(j, axis, Sint16(v));
}

void plat_joy_virtual_pov(int device, uint32_t pov)
{
    if (SDL_Joystick* j = virtual_joy(device)) SDL_JoystickSetVirtualHat(j, 0, hat_of_pov(pov));
}

void plat_joy_virtual_button(int device, int button, int down)
{
    if (SDL_Joystick* j = virtual_joy(device))
        SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void plat_joy_virtual_detach(int device)
{
    for (virtual_stick& v : g_virtual) {
        if (v.device != device || !v.joy) continue;
        // The handle is closed before its device goes, and the cleared slot can serve a later
        // attach.
        SDL_JoystickClose(v.joy);
        v.joy = nullptr;
        v.device = -1;
        SDL_JoystickDetachVirtual(device);
        return;
    }
}
