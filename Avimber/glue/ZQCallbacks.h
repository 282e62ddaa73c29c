// The host functions the plugin manager calls through its table (ZQLMHooks),
// and the fixed tables that map plugin numbers to the simulator's. Every
// string a plugin hands over is read only up to its field's size, every
// index is checked against its table, and null pointers are skipped.
#ifndef ZQCALLBACKS_H
#define ZQCALLBACKS_H

#include <cstdint>

struct ZQFontInfo {
    int32_t width;
    int32_t height;
    int32_t digitsOnly;
};

inline constexpr int ZQ_FONT_DIM = 18;         // plugin fonts 0..17
inline constexpr int ZQ_LANGUAGE_DIM = 7;      // plugin language codes 0..6
inline constexpr int ZQ_COMMAND_KEY_DIM = 92;  // plugin key commands 0..91
inline constexpr int ZQ_JOY_BUTTON_DIM = 94;   // plugin button commands 0..93
inline constexpr int ZQ_MENU_FIRST = 320;      // plugin menus: menu slots 320..419
inline constexpr int ZQ_MENU_LAST = 419;
inline constexpr int ZQ_FIRST_TEXTURE_ID = 4894;  // first texture number handed to plugins
inline constexpr int ZQ_TEXT_LEN = 500;           // longest text taken from a plugin, terminator included

extern const ZQFontInfo zq_FontProperties[ZQ_FONT_DIM];
extern const int32_t zq_Charsets[ZQ_FONT_DIM];
extern const int32_t zq_Textures[1];
extern const int32_t zq_Language_Table[ZQ_LANGUAGE_DIM];
extern const int32_t zq_CommandKeys[ZQ_COMMAND_KEY_DIM];
extern const int32_t zq_JoyButtons[ZQ_JOY_BUTTON_DIM];

void ZQGetScreenSize(int32_t* outWidth, int32_t* outHeight);
void ZQGetMouseLocation(int32_t* outX, int32_t* outY, int32_t inRaw);
void ZQSetGraphicsState(int32_t inFog, int32_t inTexUnits, int32_t inLighting, int32_t inAlphaTest,
                        int32_t inAlphaBlend, int32_t inDepthTest, int32_t inDepthWrite);
void ZQBindTexture2d(int32_t inTexture, int32_t inUnit);
void ZQGenerateTextureIDs(int32_t* outIDs, int32_t inCount);
int32_t ZQGetTexture(int32_t inWhich);
int32_t ZQLoadTextureFromBMP(const char* inPath, int32_t inTexture, int32_t inFlags, int32_t* outWidth,
                             int32_t* outHeight);
void ZQWorldToLocal(double inLat, double inLon, double inEle, double* outX, double* outY, double* outZ);
void ZQLocalToWorld(double inX, double inY, double inZ, double* outLat, double* outLon, double* outEle);
void ZQDrawTranslucentDarkBox(int32_t inLeft, int32_t inTop, int32_t inRight, int32_t inBottom);
void ZQDrawString(float* inRGB, int32_t inX, int32_t inY, const char* inText, int32_t* inWrapWidth, int32_t inFont);
void ZQDrawNumber(float* inRGB, int32_t inX, int32_t inY, double inValue, int32_t inDigits, int32_t inDecimals,
                  int32_t inShowSign, int32_t inFont);
void ZQGetFontDimensions(int32_t inFont, int32_t* outWidth, int32_t* outHeight, int32_t* outDigitsOnly);
float ZQGetElapsedTime();
void ZQReadCameraPosition(float* outX, float* outY, float* outZ, float* outPitch, float* outHeading, float* outRoll,
                          float* outZoom);
void ZQDrawPlane(int32_t inPlane, float inX, float inY, float inZ, float inPitch, float inRoll, float inHeading,
                 int32_t inFull);
void ZQLoadPlane(int32_t inPlane, const char* inPath, const char* inName);
// Copies slot inPlane's path and file name out (500 characters each at most,
// terminator included).
void ZQGetPlaneName(int32_t inPlane, char* outPath, char* outName);
int32_t ZQCountPlanes();
// Places the user at the airport inID as the airport screen does; an
// unknown identifier does nothing but write a line to "Error.out".
void ZQLoadAirport(const char* inID);
void ZQSimulateKeyPress(int32_t inEventType, int32_t inKey);
void ZQSpeakString(const char* inText);
void ZQCommandKeyStroke(int32_t inCommand);
void ZQCommandButtonPress(int32_t* inList, int32_t inRelease, int32_t inAlways);
// The program folder and the general preference file's path (500
// characters at most, terminator included).
void ZQGetSystemPath(char* outPath);
void ZQGetPrefsPath(char* outPath);
void ZQGetVersions(int32_t* outSimVersion, int32_t* outManagerVersion);
int32_t ZQGetLanguage();
void ZQDebugString(const char* inText);
int32_t ZQCreateMenu(int32_t inParentMenu, int32_t inParentItem, const char* inName);
int32_t ZQAppendMenu(int32_t inMenu, int32_t inItem, const char* inName, int32_t inFlag);
void ZQSetMenuTitle(int32_t inMenu, int32_t inItem, const char* inName, int32_t inFlag);

#endif
