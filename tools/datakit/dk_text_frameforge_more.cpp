// Frameforge's English interface texts of the landing gear and door screens,
// the weight and balance screen, the special control, rotor and stability
// screens, the instrument panel editor and the limit screens. A label reads
// name, then its units after '|'; a choice list separates its choices by '|'.
#include "dk_text_frameforge_more.h"

void dk_frameforge_more_texts(std::map<int, std::string>& t)
{
    // the panel editor's palette
    t[34] = "size|";
    t[35] = "x|pix";
    t[36] = "y|pix";
    t[289] = "Default";
    t[290] = "Done";
    t[291] = "Panel";
    t[292] = "Move";
    t[320] = "Copy";
    t[323] = "Up";
    // screen 234: the gear legs (one column each) and the gear-wide data
    // the gear type lists stand 76 apart, one a leg: names of at most 9
    // characters keep each list's box (6 a character and 15) clear of the next
    t[166] = "none|skid|single|twin|tandem|4-wheel|6-wheel|8-wheel";
    t[167] = "gear type|";
    t[168] = "wheel fairing|";
    t[169] = "long arm|ft";
    t[170] = "lat arm|ft";
    t[171] = "vert arm|ft";
    t[172] = "long angle down|deg";
    t[173] = "lat angle down|deg";
    t[174] = "long angle up|deg";
    t[175] = "lat angle up|deg";
    t[176] = "leg length|ft";
    t[177] = "tire radius|ft";
    t[178] = "axial turn up|deg";
    t[179] = "cycle time|sec";
    t[180] = "retracts";
    t[181] = "door size|ft";
    t[182] = "steer slow|deg";
    t[183] = "steer change|kts";
    t[184] = "steer fast|deg";
    t[185] = "rudder arm|ft";
    t[186] = "rudder area|sq ft";
    t[187] = "rudder throw|deg";
    t[495] = "roll|";
    t[496] = "brake|";
    t[497] = "Friction Coefficients";
    t[498] = "steer spring|lb/deg";
    t[423] = "Landing Gear Legs";
    t[424] = "Retraction";
    t[425] = "Ground Steering";
    t[426] = "Water Rudder";
    // screen 235: the doors
    t[188] = "no door|opens early|moves with gear|opens and closes";
    t[189] = "hinge heading|deg";
    t[190] = "long, lat, vert|ft";
    t[191] = "down, up angles|deg";
    // screen 237: weight and balance
    t[192] = "fwd limit|ft";
    t[193] = "aft limit|ft";
    t[194] = "cg vert|ft";
    t[195] = "empty weight|lb";
    t[196] = "fuel weight|lb";
    t[197] = "JATO fuel|lb";
    t[198] = "jettison weight|lb";
    t[199] = "max weight|lb";
    t[200] = "displaced air|lb";
    t[201] = "slung load";
    t[202] = "tanks|";
    t[203] = "tank 1 long|ft";
    t[204] = "tank 1 lat|ft";
    t[205] = "tank 1 vert|ft";
    t[206] = "next tank long|ft";
    t[207] = "next tank lat|ft";
    t[208] = "next tank vert|ft";
    t[209] = "attach long|ft";
    t[210] = "attach lat|ft";
    t[211] = "attach vert|ft";
    t[317] = "fuel share|";
    t[427] = "Center of Gravity";
    t[428] = "Weights";
    t[429] = "Lighter Than Air";
    t[430] = "Fuel Tanks";
    t[431] = "Slung Load";
    // screen 303: special controls, automatic systems, JATO, brakes, chute
    t[216] = "JATO long|ft";
    t[217] = "JATO vert|ft";
    t[218] = "JATO angle|deg";
    t[219] = "JATO thrust|lb";
    t[220] = "JATO burn|sec";
    t[221] = "JATO fuel burn|lb/lb-hr";
    t[222] = "stab with roll|deg";
    t[223] = "stab with yaw|deg";
    t[224] = "ail 1 with pitch|deg";
    t[225] = "ail 1 with flaps|deg";
    t[226] = "ail 2 with pitch|deg";
    t[227] = "ail 2 with flaps|deg";
    t[228] = "elev with flaps|deg";
    t[229] = "ail 2 cut-out|kts";
    t[230] = "vector with pitch|deg";
    t[231] = "vector with roll|deg";
    t[232] = "vector with yaw|deg";
    t[233] = "throttle with yaw|ratio";
    t[234] = "auto speedbrake";
    t[235] = "auto wheel brakes";
    t[236] = "auto sweep";
    t[237] = "auto slats";
    t[238] = "anti-ice";
    t[239] = "arresting hook";
    t[241] = "gear horn";
    t[242] = "brake long|ft";
    t[243] = "chute long|ft";
    t[244] = "brake vert|ft";
    t[245] = "chute vert|ft";
    t[246] = "speedbrake area|sq ft";
    t[247] = "chute area|sq ft";
    t[318] = "no vector at 90";
    t[319] = "auto trim";
    t[325] = "flaps with gear";
    t[326] = "reverse on touchdown";
    t[328] = "blow all controls";
    t[329] = "flaps with vector";
    t[332] = "lock rotors at 0";
    t[445] = "JATO";
    t[446] = "Control Mixing";
    t[447] = "Automatic Systems";
    t[448] = "Speedbrake and Chute";
    t[449] = "Thrust Vector Mixing";
    t[492] = "Weight Shift";
    t[493] = "Wing Tilt";
    t[494] = "Flaps with Controls";
    // screen 304: vectoring, rotors, puffers, helicopter and tiltrotor mixing
    t[248] = "vectored thrust";
    t[249] = "vector arm long|ft";
    t[250] = "cyclic pitch|deg";
    t[251] = "cyclic roll|deg";
    t[252] = "flapping arm|ratio";
    t[253] = "delta-3|deg";
    t[254] = "puffer pitch|ft-lb";
    t[255] = "puffer roll|ft-lb";
    t[256] = "puffer yaw|ft-lb";
    t[257] = "rocket fore-aft|lb";
    t[258] = "rocket side|lb";
    t[259] = "rocket vert|lb";
    t[260] = "stab inc at Vne|deg";
    t[261] = "tail with collective|deg";
    t[262] = "diff coll with roll|deg";
    t[263] = "diff coll with yaw|deg";
    t[264] = "diff cyclic long yaw|deg";
    t[265] = "auto rpm with vector";
    t[266] = "rotor trim fwd|deg";
    t[267] = "rotor trim aft|deg";
    t[330] = "diff coll with pitch|deg";
    t[331] = "diff cyclic lat yaw|deg";
    t[335] = "incidence with aileron";
    t[336] = "incidence with vector";
    t[341] = "vector arm vert|ft";
    t[342] = "hide prop at 90";
    t[450] = "Thrust Vectoring";
    t[451] = "Rotor Cyclic";
    t[452] = "Puffers and Rockets";
    t[453] = "Stabilizer Schedule";
    t[454] = "Rotor Mixing";
    t[455] = "Helicopter and Tiltrotor Mixing";
    t[456] = "Rotor Trim";
    // screen 306: artificial stability
    t[268] = "low speed below|kts";
    t[269] = "high speed above|kts";
    t[270] = "pitch rate|deg/sec";
    t[271] = "yaw rate|deg/sec";
    t[272] = "roll rate|deg/sec";
    t[273] = "pitch|target AoA";
    t[274] = "yaw|target sideslip";
    t[275] = "roll|target rate";
    t[276] = "|fraction per deg/sec";
    t[277] = "|fraction per deg/sec";
    t[278] = "|fraction per deg/sec";
    t[279] = "|fraction per deg";
    t[280] = "|fraction per deg";
    t[281] = "|fraction per deg/sec";
    t[282] = "|fraction per deg/sec";
    t[283] = "|fraction per deg/sec";
    t[457] = "Speed Range";
    t[458] = "Low-Speed Mode";
    t[459] = "High-Speed Mode";
}
