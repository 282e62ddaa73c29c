// Terraforge's English interface texts of its object, airport and navaid
// panels: the object tools, the airport and runway fields with the surface
// choices, the navaid types and fields, and the add and delete buttons.
#include "dk_text_terraforge_edit.h"

void dk_text_terraforge_edit(std::map<int, std::string>& t)
{
    // the object panel: its tools (labels right of their buttons) and fields
    t[16] = "|delete";
    t[17] = "|move";
    t[18] = "|select";
    t[19] = "|add building block";
    t[20] = "|add radio tower";
    t[22] = "|add cooling tower";
    t[23] = "|add smoke stacks";
    t[24] = "|add custom object";
    t[25] = "height (ft)";
    t[26] = "height (m)";
    t[27] = "heading";
    t[28] = "Choose Object File";
    // the airport panel: the airport's fields
    t[30] = "elevation (ft)";
    t[31] = "tower";
    t[32] = "buildings";
    // the runway surfaces, in the order of the surface textures 112 to 121
    t[33] = "asphalt|concrete|grass|dirt|gravel|asphalt helipad|concrete helipad|grass helipad|dirt helipad|"
            "dry lakebed";
    t[35] = "latitude";
    t[36] = "longitude";
    t[37] = "number";
    t[38] = "heading";
    t[39] = "length";
    t[40] = "width";
    t[41] = "threshold 1st end";
    t[42] = "threshold 2nd end";
    t[43] = "blast pad 1st end";
    t[44] = "blast pad 2nd end";
    t[45] = "1st VASI";
    t[46] = "2nd VASI";
    // the navaid panel: the type filter (labels right of their buttons)
    t[47] = "|NDB";
    t[48] = "|VOR";
    t[49] = "|ILS localizer";
    t[50] = "|localizer";
    t[51] = "|glideslope";
    t[52] = "|outer marker";
    t[53] = "|middle marker";
    t[54] = "|inner marker";
    t[55] = "|DME";
    // the navaid's fields and buttons
    t[57] = "latitude";
    t[58] = "longitude";
    t[59] = "elevation (ft)";
    t[60] = "heading";
    t[61] = "VOR offset";
    t[62] = "glideslope angle";
    t[63] = "frequency";
    t[64] = "Add NAVAID";
    t[65] = "Delete NAVAID";
    // the airport panel's buttons and its tower and ramp fields
    t[333] = "Add Airport";
    t[334] = "Delete Airport";
    t[335] = "Add Runway";
    t[336] = "Delete Runway";
    t[337] = "tower height (ft)";
    t[338] = "ramp heading";
}
