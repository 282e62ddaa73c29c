// Fuzzing harness of the data references a plugin writes: the input is a
// list of writes of 3 bytes, a reference (two bytes, taken modulo the
// writable references: the integer ones, then the float ones) and a value
// code (simkit::int_of for an integer reference, simkit::value_of for a
// float one). Each goes through the accessor the plugin manager calls
// (ZQSetIntData, ZQSetFloatData) into the flying simulator, which then
// steps (the world step, the aircraft, their snapshots). Before the steps,
// every variable a plugin may write holds its physical range.
#include <vector>

#include "ZQDataRefs.h"
#include "simkit.h"

namespace {

// The writable references, integer ones first.
struct writable {
    std::vector<const ZQDataItem*> ints, floats;
};

const writable& refs()
{
    static writable w = [] {
        writable r;
        for (const ZQDataItem* d = gIntItems; d->name; ++d)
            if (d->write) r.ints.push_back(d);
        for (const ZQDataItem* d = gFloatItems; d->name; ++d)
            if (d->write) r.floats.push_back(d);
        return r;
    }();
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    fuzzkit::trim_log();
    simkit::restore();
    const writable& w = refs();
    const size_t all = w.ints.size() + w.floats.size();
    for (size_t at = 0; at + 3 <= size; at += 3) {
        const size_t r = (size_t(data[at]) | size_t(data[at + 1]) << 8) % all;
        if (r < w.ints.size())
            ZQSetIntData(w.ints[r]->data, simkit::int_of(data[at + 2]));
        else
            ZQSetFloatData(w.floats[r - w.ints.size()]->data, simkit::value_of(data[at + 2]));
    }
    // what the plugin wrote holds its physical range
    simkit::check_ranges();
    simkit::steps(4);
    return 0;
}
