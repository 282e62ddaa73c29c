// The aeroplanes the data kit writes into the program folder: the four
// designs a user picks (trainer, twin, airliner, business jet) and the
// aircraft of the scenario starts (tow plane, tanker, drop carrier, orbiter),
// each with its file and whether it has engines to take off with (the
// orbiter is an engineless glider). The helicopter is not an aeroplane.
#ifndef STOCK_AEROPLANES_H
#define STOCK_AEROPLANES_H

namespace stock_aeroplanes {

struct design {
    const char* what;
    const char* path;
    bool powered;
};

inline constexpr const char* k_folder = QUENMARK_PROGRAM_FOLDER "Aircraft/";

inline const design k_all[] = {
    {"trainer", QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf", true},
    {"twin", QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Twin/Twin.acf", true},
    {"airliner", QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf", true},
    {"business_jet", QUENMARK_PROGRAM_FOLDER "Aircraft/Business Jets/Quenmark Business Jet/BusinessJet.acf", true},
    {"tow_plane", QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Columbia 400-Turbo-HITS/Columbia 400.acf", true},
    {"tanker", QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/KC-10/KC-10.acf", true},
    {"drop_carrier",
     QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/B-52H Stratofortress/B-52H Stratofortress.acf", true},
    {"orbiter", QUENMARK_PROGRAM_FOLDER "Aircraft/Mega-Planes!/Space Shuttle/Shuttle Orbiter.acf", false},
};

}  // namespace stock_aeroplanes

#endif
