// Fuzzing harness of the key map reader: the input is the key map file
// ("Resources:keys:Avimber.txt"), read into the simulator's key map. The
// key map is the program's own data, whose failed checks end the program;
// here it is read as a file from outside, so that a failed check ends that
// input (one line in "Error.out") and only a fault of the reader ends the
// run.
//
// A map that was read holds what the file says: slot i takes the first
// character of the i-th line after the version line ("\r\n", "\n" and "\r"
// end a line; a blank line gives its line end, '\n' or '\r'), and a slot
// past the file's last line holds 0xFF. Checked for files whose header
// line ends in "\n" or "\r\n" (the line end the reader learns from it).
#include <cctype>
#include <cstring>
#include <vector>

#include "INITGEN.h"
#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "fuzzkit.h"

namespace {

// The slots the file gives by the rule above, or nothing when the header
// is not one this derivation takes (another line end, a version number
// that is not a plain 1).
std::vector<int> slots_of(const uint8_t* d, size_t n)
{
    size_t k = 1;
    if (k < n && d[k] == '\r' && k + 1 < n && d[k + 1] == '\n') ++k;
    if (k >= n || d[k] != '\n') return {};
    ++k;
    while (k < n && std::isspace(d[k])) ++k;
    if (k < n && d[k] == '+') ++k;
    size_t digits = 0;
    long version = 0;
    for (; k < n && d[k] >= '0' && d[k] <= '9' && digits < 9; ++k, ++digits) version = version * 10 + (d[k] - '0');
    if (digits == 0 || version != 1 || (k < n && d[k] >= '0' && d[k] <= '9')) return {};
    // the rest of the version line
    while (k < n && d[k] != '\n' && d[k] != '\r') ++k;
    if (k >= n) return {};
    k += (d[k] == '\r' && k + 1 < n && d[k + 1] == '\n') ? 2 : 1;
    std::vector<int> slots;
    while (int(slots.size()) < SET_KEY_DIM) {
        if (k >= n) {
            slots.push_back(0xFF);
            continue;
        }
        int first = d[k];
        if (first == '\r' && k + 1 < n && d[k + 1] == '\n') first = '\n';
        slots.push_back(first);
        while (k < n && d[k] != '\n' && d[k] != '\r') ++k;
        if (k < n) k += (d[k] == '\r' && k + 1 < n && d[k + 1] == '\n') ? 2 : 1;
    }
    return slots;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_keys.txt", data, size)) return 0;
    std::memset(set.key_map, 0, sizeof set.key_map);
    inf_outside("the key map");
    const int opened = init_gen_key_map("fuzz_keys.txt");
    const bool refused = inf_refused();
    inf_outside_end();
    if (!opened || refused) return 0;
    const std::vector<int> slots = slots_of(data, size);
    for (size_t i = 0; i < slots.size(); ++i)
        fuzzkit::check(static_cast<unsigned char>(set.key_map[i]) == slots[i], "a key-map slot differs from its line");
    return 0;
}
