// Fuzzing harness of the logbook reader: the input is the pilot's logbook
// file, read into the logbook table as the simulator reads it at start. It
// is read as a file from outside: a wrong version refuses it (one line in
// "Error.out") in place of the end of the program.
//
// The table read is written back (the logbook is written at every quit) and
// read again: from then on it is stable, the table read back from the file
// written is the table written, and writing it again gives the same bytes.
// (The first write may differ from the input: hours keep one decimal, a
// date outside six digits is held, blanks in words become '_'.)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "fuzzkit.h"

namespace {

// The entries of the table, each field up to its end.
std::string table_text()
{
    std::string t = std::to_string(msc.log_num) + "\n";
    for (int32_t n = 0; n <= msc.log_num && n < MSC_LOG_DIM; ++n) {
        char line[400];
        std::snprintf(line, sizeof line, "%d|%.*s|%.*s|%d|%a|%a|%a|%a|%.*s|%.*s\n", int(msc.log_date[n]),
                      int(sizeof msc.log_dep[n]), msc.log_dep[n], int(sizeof msc.log_arr[n]), msc.log_arr[n],
                      int(msc.log_ldg[n]), double(msc.log_tot[n]), double(msc.log_ngt[n]), double(msc.log_ins[n]),
                      double(msc.log_xct[n]), int(sizeof msc.log_tail[n]), msc.log_tail[n],
                      int(sizeof msc.log_acf[n]), msc.log_acf[n]);
        t += line;
    }
    return t;
}

void read_outside()
{
    inf_outside("the logbook");
    logbook_read();
    inf_outside_end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    static bool folders = false;
    if (!folders) {
        folders = true;
        std::snprintf(log_path, sizeof log_path, "%s", fuzzkit::here().c_str());
    }
    std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "fuzz_logbook.txt");
    if (!fuzzkit::write("fuzz_logbook.txt", data, size)) return 0;
    read_outside();
    if (msc.log_num < 0 || msc.log_num >= MSC_LOG_DIM - 1) return 0;  // nothing read, or a full logbook kept

    // the logbook as the quit writes it, then read back and written again
    std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "fuzz_logbook_1.txt");
    logbook_write();
    read_outside();
    const std::string first = table_text();
    std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "fuzz_logbook_2.txt");
    logbook_write();
    read_outside();
    fuzzkit::check(table_text() == first, "the logbook read back from its own file changed");
    fuzzkit::check(fuzzkit::bytes_of("fuzz_logbook_1.txt") == fuzzkit::bytes_of("fuzz_logbook_2.txt"),
                   "a logbook written, read back and written again changed its bytes");
    return 0;
}
