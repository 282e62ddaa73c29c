// The host functions the plugin manager calls through its table, and the plugin-to-simulator number tables.
#include "ZQCallbacks.h"

#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "FUNCT.h"
#include "KQ_BITMAP.h"
#include "KQ_DRPLANE.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"

// Functions that a plugin calls to read the simulator's state, draw, load aircraft and airports,
// press keys and buttons and build menus. Nearly all of them check the arguments, translate plugin
// numbers through the tables below, and pass the work to the simulator's own routines or to its
// shared globals such as mnw, con, set and flt. Plugin text goes through take_text into a buffer
// of fixed size before the simulator uses it. Output pointers may be null, and such a value is
// just not returned. Indices outside their table end the call or skip the entry.
const ZQFontInfo zq_FontProperties[ZQ_FONT_DIM] = {
    {6, 10, 0},  {7, 10, 0},  {6, 10, 0},  {6, 10, 0},  {10, 10, 0}, {6, 10, 0},
    {6, 10, 0},  {6, 10, 0},  {10, 10, 1}, {10, 10, 1}, {10, 10, 1}, {6, 10, 1},
    {6, 10, 1},  {6, 10, 1},  {6, 10, 1},  {6, 10, 1},  {6, 10, 1},  {14, 10, 0},
};
// Indexed by the plugin's font number, in step with zq_FontProperties, so a new font needs an
// entry at the same place in both. The order is not plain counting: font 1 gives 101, font 2 gives
// 103, and 102 belongs to the last font, 17.
const int32_t zq_Charsets[ZQ_FONT_DIM] = {100, 101, 103, 104, 105, 106, 107, 108, 109,
                                          110, 111, 112, 113, 114, 115, 116, 117, 102};
const int32_t zq_Textures[1] = {300};
// plugin key command c: key-map slot c below 6, slot c + 1 from 6 on
const int32_t zq_CommandKeys[ZQ_COMMAND_KEY_DIM] = {
    0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55,
    56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
    82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92,
};
// plugin button command b: joystick button command b
const int32_t zq_JoyButtons[ZQ_JOY_BUTTON_DIM] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
    55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
    81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93,
};
// The index is the plugin's language number and the value is the simulator's. Entry 0 holds -1
// because it has no counterpart, so simulator language 0 is plugin language 1.
const int32_t zq_Language_Table[ZQ_LANGUAGE_DIM] = {-1, 0, 1, 2, 3, 4, 5};

namespace {

constexpr int32_t k_sim_version = 651;  // the simulator's version x 100
constexpr int32_t k_manager_version = 1;
constexpr int k_plugin_color = 113;  // palette entry of plugin text
constexpr int k_button_list_max = 1000;  // a button list is read this far at most

bool valid_slot(int32_t p) { return p >= 0 && p < FLT_PLN_DIM; }
bool valid_font(int32_t f) { return f >= 0 && f < ZQ_FONT_DIM; }

// A plugin's text, read at most n - 1 characters far, into out (size n).
void take_text(const char* in, char* out, int n)
{
    // The output is terminated before the null test, so a null input yields an empty string. n
    // must be at least 1, or the length below would wrap to a huge size.
    out[0] = 0;
    if (!in) return;
    // strnlen stops at the limit even if the plugin's text has no terminator. With n = 8 at most 7
    // characters are copied and the closing zero lands at index 7 at the latest.
    const size_t len = strnlen(in, size_t(n - 1));
    std::memcpy(out, in, len);
    out[len] = 0;
}

// Rewrites the one palette entry shared by all plugin text, so it has to run right before the
// drawing call that uses it. A null colour leaves the entry as the previous call set it.
void set_plugin_color(const float* rgb)
{
    if (rgb) OGL_assigncolor(k_plugin_color, rgb[0], rgb[1], rgb[2]);
}

}  // namespace

void ZQGetScreenSize(int32_t* outWidth, int32_t* outHeight)
{
    if (outWidth) *outWidth = int32_t(mnw.win_dx);
    if (outHeight) *outHeight = int32_t(mnw.win_dy);
}

void ZQGetMouseLocation(int32_t* outX, int32_t* outY, int32_t inRaw)
{
    float y = mnw.my;
    const float line = 750.0f + mnw.yoff;
    // Unless raw coordinates are asked for, y is held at or below 750 + yoff. With yoff = 18, a
    // mouse at y = 790 is reported as 768, while x is passed through unchanged.
    if (!inRaw && y > line) y = line;
    if (outX) *outX = int32_t(mnw.mx);
    if (outY) *outY = int32_t(y);
}

void ZQSetGraphicsState(int32_t inFog, int32_t inTexUnits, int32_t inLighting, int32_t inAlphaTest,
                        int32_t inAlphaBlend, int32_t inDepthTest, int32_t inDepthWrite)
{
    // Each on/off state has a pair of codes, the even one for on and the odd one for off: lighting
    // sends 4 or 5. The texture unit count is a number, not a switch, and goes through as it is.
    OGL_setstate(inFog ? 2 : 3, inTexUnits, inLighting ? 4 : 5, inAlphaTest ? 6 : 7, inAlphaBlend ? 8 : 9,
                 inDepthTest ? 10 : 11, inDepthWrite ? 12 : 13);
}

// Plugins count texture units from 0 and OGL_bindtex gets them counted from 1, hence the added 1.
void ZQBindTexture2d(int32_t inTexture, int32_t inUnit) { OGL_bindtex(inTexture, inUnit + 1); }

void ZQGenerateTextureIDs(int32_t* outIDs, int32_t inCount)
{
    if (!outIDs || inCount <= 0) return;
    GLuint id = ZQ_FIRST_TEXTURE_ID;
    // id carries on across the loop, so the numbers within one call differ even though no texture
    // exists for them yet. Without OpenGL the glIsTexture test is skipped and the numbers simply
    // run up from the first one.
    for (int32_t i = 0; i < inCount; ++i) {
        while (ogl_ready && glIsTexture(id)) ++id;
        outIDs[i] = int32_t(id++);
    }
}

int32_t ZQGetTexture(int32_t inWhich) { return inWhich == 0 ? zq_Textures[0] : 0; }

int32_t ZQLoadTextureFromBMP(const char* inPath, int32_t inTexture, int32_t inFlags, int32_t* outWidth,
                             int32_t* outHeight)
{
    int kind = 0;
    // Flags 0 to 2 choose the colour handling, and adding 4 selects the mipmapped kind of the
    // same: 1 is keyed linear, 5 is keyed mipmap. 3 and 7 have no kind and fail.
    switch (inFlags) {
        case 0: kind = BMP_RGB_LINEAR; break;
        case 1: kind = BMP_KEY_LINEAR; break;
        case 2: kind = BMP_BRIGHT_LINEAR; break;
        case 4: kind = BMP_RGB_MIPMAP; break;
        case 5: kind = BMP_KEY_MIPMAP; break;
        case 6: kind = BMP_BRIGHT_MIPMAP; break;
        default: return 0;  // no load kind for other flags
    }
    char path[ZQ_TEXT_LEN];
    take_text(inPath, path, ZQ_TEXT_LEN);
    if (!path[0]) return 0;
    int dx = 0, dy = 0;
    const int ok = OGL_texbmp(BMP_MAKE_TEXTURE, inTexture, kind, path, &dx, &dy);
    // The sizes are written only after a successful load, so on failure the caller's variables
    // keep their old values.
    if (ok) {
        if (outWidth) *outWidth = dx;
        if (outHeight) *outHeight = dy;
    }
    return ok;
}

void ZQWorldToLocal(double inLat, double inLon, double inEle, double* outX, double* outY, double* outZ)
{
    // The conversion delivers floats, so the doubles handed back have only single precision. Near
    // 100000 the steps are about 0.008.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    xyz_with_latlonel(&x, &y, &z, inLat, inLon, inEle);
    if (outX) *outX = x;
    if (outY) *outY = y;
    if (outZ) *outZ = z;
}

void ZQLocalToWorld(double inX, double inY, double inZ, double* outLat, double* outLon, double* outEle)
{
    // Single precision here too: at a longitude of 100 degrees neighbouring floats lie about
    // 0.0000076 degrees apart, a little under a metre on the ground.
    float lat = 0.0f, lon = 0.0f, ele = 0.0f;
    latlonel_with_xyz(&lat, &lon, &ele, inX, inY, inZ);
    if (outLat) *outLat = lat;
    if (outLon) *outLon = lon;
    if (outEle) *outEle = ele;
}

void ZQDrawTranslucentDarkBox(int32_t inLeft, int32_t inTop, int32_t inRight, int32_t inBottom)
{
    OGL_grayrect(float(inLeft), float(inTop), float(inRight), float(inBottom), 0.5f);
}

void ZQDrawString(float* inRGB, int32_t inX, int32_t inY, const char* inText, int32_t* inWrapWidth, int32_t inFont)
{
    if (!valid_font(inFont) || !inText) return;
    char text[ZQ_TEXT_LEN];
    take_text(inText, text, ZQ_TEXT_LEN);
    set_plugin_color(inRGB);
    // A null wrap width becomes 10000, wide enough that ordinary text is not wrapped.
    OGL_string(k_plugin_color, float(inX), float(inY), text, inWrapWidth ? float(*inWrapWidth) : 10000.0f,
               zq_Charsets[inFont]);
}

void ZQDrawNumber(float* inRGB, int32_t inX, int32_t inY, double inValue, int32_t inDigits, int32_t inDecimals,
                  int32_t inShowSign, int32_t inFont)
{
    if (!valid_font(inFont)) return;
    set_plugin_color(inRGB);
    // the plugin's double, within a float's range (not a number shows as 0)
    const float value = std::isfinite(inValue) ? float(std::clamp(inValue, -double(FLT_MAX), double(FLT_MAX))) : 0.0f;
    OGL_number(k_plugin_color, float(inX), float(inY), value, inDigits, inDecimals, inShowSign,
               zq_Charsets[inFont]);
}

void ZQGetFontDimensions(int32_t inFont, int32_t* outWidth, int32_t* outHeight, int32_t* outDigitsOnly)
{
    if (!valid_font(inFont)) return;
    const ZQFontInfo& f = zq_FontProperties[inFont];
    if (outWidth) *outWidth = f.width;
    if (outHeight) *outHeight = f.height;
    if (outDigitsOnly) *outDigitsOnly = f.digitsOnly;
}

float ZQGetElapsedTime() { return mnw.elapsed_time; }

void ZQReadCameraPosition(float* outX, float* outY, float* outZ, float* outPitch, float* outHeading, float* outRoll,
                          float* outZoom)
{
    if (outX) *outX = con.view_xyz[0];
    if (outY) *outY = con.view_xyz[1];
    if (outZ) *outZ = con.view_xyz[2];
    if (outPitch) *outPitch = con.view_the;
    if (outHeading) *outHeading = con.view_psi;
    if (outRoll) *outRoll = con.view_phi;
    if (outZoom) *outZoom = con.zoom_act;
}

void ZQDrawPlane(int32_t inPlane, float inX, float inY, float inZ, float inPitch, float inRoll, float inHeading,
                 int32_t inFull)
{
    if (!valid_slot(inPlane)) return;
    flit_struct& f = flt[inPlane];
    // plot_plane_3D is given only the slot number, so the requested pose is put into the slot
    // itself for the drawing. The slot's own position and angles are kept here meanwhile.
    const float x = f.x, y = f.y, z = f.z, the = f.the, phi = f.phi, psi = f.psi;
    f.x = inX, f.y = inY, f.z = inZ, f.the = inPitch, f.phi = inRoll, f.psi = inHeading;
    update_def_angles(inPlane);
    if (ogl_ready) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // OpenGL applies the last call first to the model: roll, then pitch, then heading, then
        // the move to its place. Changing the order would turn the aircraft about the wrong axes.
        glTranslatef(f.x, f.y, f.z);
        glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
        glRotatef(-f.the, -1.0f, 0.0f, 0.0f);
        glRotatef(-f.phi, 0.0f, 0.0f, 1.0f);
        plot_plane_3D(inPlane, inFull ? 1 : 0);
        glPopMatrix();
    }
    // Puts the slot's own position and angles back, so that drawing does not move the aircraft.
    f.x = x, f.y = y, f.z = z, f.the = the, f.phi = phi, f.psi = psi;
}

void ZQLoadPlane(int32_t inPlane, const char* inPath, const char* inName)
{
    if (!valid_slot(inPlane) || !inPath || !inName) return;
    // Path and name are stored first because load_plane receives nothing but the slot number.
    take_text(inPath, set.plane_path[inPlane], SET_PATH_LEN);
    take_text(inName, set.plane_name[inPlane], SET_PATH_LEN);
    load_plane(inPlane);
    // Slot 0 is the user's aircraft, and only a change there calls for this update.
    if (inPlane == 0) MACIBM_update_back_texes();
}

void ZQGetPlaneName(int32_t inPlane, char* outPath, char* outName)
{
    if (!valid_slot(inPlane)) return;
    // The caller's buffers must have room for SET_PATH_LEN characters, the closing zero included.
    if (outPath) take_text(set.plane_path[inPlane], outPath, SET_PATH_LEN);
    if (outName) take_text(set.plane_name[inPlane], outName, SET_PATH_LEN);
}

int32_t ZQCountPlanes() { return FLT_PLN_DIM; }

void ZQLoadAirport(const char* inID)
{
    char id[ZQ_TEXT_LEN];
    take_text(inID, id, ZQ_TEXT_LEN);
    int apt = -1;
    // The index must lie within both the airports in use and the array itself. The test comes
    // before any state is changed, so a failed lookup leaves msc and mnw as they were.
    if (!get_index_from_id(id, 1, &apt) || apt < 0 || apt > apt_wrl_max || apt >= APT_WRL_DIM) {
        // unknown: the user stays where he is
        xer << "Plugin asked for the unknown airport '" << id << "'.\n";
        xer.flush();
        return;
    }
    msc.loc_apt_wrl = apt;
    mnw.top_win = 3;
    MACIBM_startwind(0, "select airport");
}

void ZQSimulateKeyPress(int32_t inEventType, int32_t inKey) { APPLICATION_handlekey(inEventType, inKey); }

void ZQSpeakString(const char* inText)
{
    char text[ZQ_TEXT_LEN];
    take_text(inText, text, ZQ_TEXT_LEN);
    speakstring(text);
}

void ZQCommandKeyStroke(int32_t inCommand)
{
    if (inCommand < 0 || inCommand >= ZQ_COMMAND_KEY_DIM) return;
    const int slot = zq_CommandKeys[inCommand];
    // The cast goes through unsigned char because plain char may be signed: a key code of 200
    // would otherwise arrive as -56.
    APPLICATION_handlekey(0, int32_t(static_cast<unsigned char>(set.key_map[slot])));
}

void ZQCommandButtonPress(int32_t* inList, int32_t inRelease, int32_t inAlways)
{
    if (!inList) return;
    // The list ends at its first 0. The limit stops the loop if a plugin forgot the terminator.
    for (int i = 0; i < k_button_list_max && inList[i] != 0; ++i) {
        const int32_t b = inList[i];
        // A number out of range is skipped without ending the list, so the buttons after it still
        // take effect.
        if (b < 1 || b >= ZQ_JOY_BUTTON_DIM) continue;
        const int code = zq_JoyButtons[b];
        if (inRelease)
            inAlways ? JOY_release_always(code) : JOY_release_one(code);
        else
            inAlways ? JOY_press_always(code) : JOY_press_one(code);
    }
}

void ZQGetSystemPath(char* outPath)
{
    // Up to MNW_PATH_LEN characters are written, closing zero included, so the caller's buffer
    // must be that large.
    if (outPath) take_text(app_path, outPath, MNW_PATH_LEN);
}

void ZQGetPrefsPath(char* outPath)
{
    if (outPath) take_text(gen_path, outPath, MNW_PATH_LEN);
}

void ZQGetVersions(int32_t* outSimVersion, int32_t* outManagerVersion)
{
    if (outSimVersion) *outSimVersion = k_sim_version;
    if (outManagerVersion) *outManagerVersion = k_manager_version;
}

int32_t ZQGetLanguage()
{
    // Searches the table backwards, from the simulator's value to the plugin's index. The test for
    // >= 0 keeps the -1 of entry 0 from counting as a match; a language not in the table gives 0.
    for (int i = 0; i < ZQ_LANGUAGE_DIM; ++i)
        if (zq_Language_Table[i] == mnw.lang && zq_Language_Table[i] >= 0) return i;
    return 0;
}

void ZQDebugString(const char* inText)
{
    char text[ZQ_TEXT_LEN];
    take_text(inText, text, ZQ_TEXT_LEN);
    xer << text;
    // Flushed at once, so the text is not left in the buffer if the plugin then brings the program
    // down.
    xer.flush();
}

int32_t ZQCreateMenu(int32_t inParentMenu, int32_t inParentItem, const char* inName)
{
    // Takes the first menu in the plugin range whose name is empty, and returns -1 without
    // creating anything when all are taken.
    int32_t slot = -1;
    for (int m = ZQ_MENU_FIRST; m <= ZQ_MENU_LAST && slot < 0; ++m)
        if (!mnw.menu_name[m][0]) slot = m;
    if (slot < 0) return -1;
    char name[MNW_NAME_LEN];
    take_text(inName, name, MNW_NAME_LEN);
    const bool under_item =
        inParentMenu > 0 && inParentMenu < MNW_MENU_DIM && inParentItem >= 0 && inParentItem < MNW_ITEM_DIM;
    // The parent is packed into one number, menu * 100 + item: item 2 of menu 3 is 302. A parent
    // outside the ranges gives 0.
    MACIBM_create_menu(slot, under_item ? inParentMenu * 100 + inParentItem : 0, name);
    return slot;
}

int32_t ZQAppendMenu(int32_t inMenu, int32_t inItem, const char* inName, int32_t inFlag)
{
    if (inMenu < 0 || inMenu >= MNW_MENU_DIM || inItem < 0 || inItem >= MNW_ITEM_DIM) return -1;
    char name[MNW_NAME_LEN];
    take_text(inName, name, MNW_NAME_LEN);
    // Uses the same packing as the parent code in ZQCreateMenu, and is returned so the plugin can
    // recognise the item. Codes stay distinct only while item numbers are below 100.
    const int32_t code = inMenu * 100 + inItem;
    MACIBM_append_menu(inMenu, inItem, code, name, inFlag);
    return code;
}

void ZQSetMenuTitle(int32_t inMenu, int32_t inItem, const char* inName, int32_t inFlag)
{
    // Setting a title is the same operation as appending at that menu and item, with the same
    // range checks; the item code is dropped.
    ZQAppendMenu(inMenu, inItem, inName, inFlag);
}
