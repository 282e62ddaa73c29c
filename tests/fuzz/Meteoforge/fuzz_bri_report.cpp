// Fuzzing harness of the briefing tool's report: the input is the weather
// report file "metar.rwx" of the program folder, from which Meteoforge
// makes its briefing between two airports of the data kit's list: each
// paragraph looks up the report of the station nearest its place and words
// its weather; the briefing is shown and saved.
//
// Each paragraph ends within its 500 characters, and the file saved holds
// the four paragraphs, each followed by an empty line.
#include <cstring>
#include <string>

#include "BRI_MAIN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static bool airports = false;
    if (!airports) {
        airports = true;
        mnw_program = MNW_METEOFORGE;
        C_to_C(QUENMARK_PROGRAM_FOLDER "Resources:Earth nav data:", ear_path);
        meteoforge::read_airports();
        fuzzkit::check(apt_wrl_max >= 1, "the data kit's airport list holds fewer than two airports");
        std::snprintf(app_path, sizeof app_path, "%s", fuzzkit::here().c_str());
        std::snprintf(meteoforge::set.plane_name, BRI_TEXT, "%s", "Trainer.acf");
    }
    if (!fuzzkit::write("metar.rwx", data, size)) return 0;
    meteoforge::set.dep = 0;
    meteoforge::set.arr = apt_wrl_max;
    meteoforge::make_the_report();
    std::string saved;
    for (const char* p : {meteoforge::req, meteoforge::dep, meteoforge::enr, meteoforge::arr}) {
        fuzzkit::check(strnlen(p, BRI_TEXT) < size_t(BRI_TEXT), "a briefing paragraph runs past its field");
        saved += std::string(p) + "\n\n";
    }
    APPLICATION_update();
    fuzzkit::check(meteoforge::write_briefing() == 1, "the briefing could not be saved");
    const std::vector<unsigned char> file = fuzzkit::bytes_of("Meteoforge.txt");
    fuzzkit::check(std::string(file.begin(), file.end()) == saved, "the saved briefing differs from the paragraphs");
    return 0;
}
