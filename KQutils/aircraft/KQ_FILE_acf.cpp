// The aircraft and weapon files: reading with checks and corrections, writing, and new records' defaults.
#include "KQ_FILE_acf.h"

#include "KQ_DRPLANE.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "KQ_FILE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace {

constexpr float k_pi = 3.14159265358979f;

// Works on whole words only: with 10 bytes it turns two words and leaves the last two bytes alone.
// The swap functions below rely on a second pass over the same words undoing the first.
void rev_words(unsigned char* b, size_t bytes)
{
    for (size_t k = 0; k + 4 <= bytes; k += 4) rev_byte_order4(b + k);
}

// Taking the array by reference gives N from the field's own type, so a bare pointer does not
// compile here. The last character is overwritten whatever it was, so a text that fills its field
// loses one.
template <typename T, size_t N>
void terminate(T (&field)[N])
{
    field[N - 1] = 0;
}

// Cuts a name that is too long and always ends it with a zero. The name goes in as an argument,
// not as the format, so a percent sign in it is copied as it stands.
void copy_name(char* dst, size_t dim, const char* src)
{
    std::snprintf(dst, dim, "%s", src);
}

// One line in the log "Error.out".
void acf_log_line(const char* line)
{
    // The open log stream is preferred; without it the line is appended by opening and closing the
    // file each time. If that open fails too, the line is dropped without notice to the caller.
    if (xer.is_open()) {
        xer << line << "\n";
        xer.flush();
    } else if (FILE* f = std::fopen("Error.out", "a")) {
        std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

// One problem with a file, two lines in the log "Error.out".
void acf_log(const char* what, const char* path)
{
    acf_log_line(what);
    acf_log_line(path);
}

// A path handed in, copied into a 500-character field for the file layer
// (which converts it in place). 0 when it does not fit.
int take_path(char (&to)[str_dim], const char* path)
{
    if (!path) return 0;
    // The copy takes len + 1 bytes, so the longest path that fits has str_dim - 1 characters. An
    // empty path is refused like a null one, and the target is then left unset.
    const size_t len = std::strlen(path);
    if (len == 0 || len >= sizeof to) return 0;
    std::memcpy(to, path, len + 1);
    return 1;
}

// The flag follows from the type alone: 1 to 4 set it, anything else clears it. wpn_read_raw keeps
// the flag as the file has it, so wpn_set_locked has to be called for the flag to follow the type.
void set_is_locked(wepn_struct& w)
{
    w.is_locked = (w.type >= 1 && w.type <= 4) ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------ record pieces
void acf_swap_record(acft_struct* a)
{
    // Everything is turned first, as numbers make up the bulk of the record, and the byte fields
    // are then turned a second time, which puts them back. A new text or byte field must be added
    // to the list below, or big-endian files will show it with every four characters reversed.
    unsigned char* b = reinterpret_cast<unsigned char*>(a);
    rev_words(b, sizeof(acft_struct));
    // texts and byte fields stand in reading order in the file: put them back
    auto restore = [b](size_t off, size_t bytes) { rev_words(b + off, bytes); };
    restore(offsetof(acft_struct, tailnum), sizeof(a->tailnum));
    restore(offsetof(acft_struct, author), sizeof(a->author));
    restore(offsetof(acft_struct, descrip), sizeof(a->descrip));
    restore(offsetof(acft_struct, Rafl0), sizeof(a->Rafl0));
    restore(offsetof(acft_struct, Rafl1), sizeof(a->Rafl1));
    restore(offsetof(acft_struct, Tafl0), sizeof(a->Tafl0));
    restore(offsetof(acft_struct, Tafl1), sizeof(a->Tafl1));
    restore(offsetof(acft_struct, wpn_name), sizeof(a->wpn_name));
    // gear_steers, hybrid_gear and chr_overflow fill whole words together
    restore(offsetof(acft_struct, gear_steers),
            offsetof(acft_struct, vardihedEQ) - offsetof(acft_struct, gear_steers));
    restore(offsetof(acft_struct, xchr_overflow), sizeof(a->xchr_overflow));
}
// The second turn undoes the first only if it groups the bytes into the same words. A field
// starting two bytes into a word would be regrouped across its neighbours and scrambled, so the
// build stops if a layout change moves these off a multiple of four.
static_assert(offsetof(acft_struct, gear_steers) % 4 == 0 && offsetof(acft_struct, vardihedEQ) % 4 == 0);
static_assert(offsetof(acft_struct, xchr_overflow) % 4 == 0 && offsetof(acft_struct, wpn_name) % 4 == 0);

// Works on the file's bytes before they are split up, since the body shape that follows the weapon
// record is to be turned as well. The weapon record stands first in the body, so its field offsets
// hold for the image too.
void wpn_swap_image(unsigned char* body)
{
    rev_words(body, WPN_BODY_BYTES);
    rev_words(body + offsetof(wepn_struct, mis_afl), sizeof(wepn_struct::mis_afl));
    rev_words(body + offsetof(wepn_struct, xchr_overflow), sizeof(wepn_struct::xchr_overflow));
}
static_assert(offsetof(wepn_struct, mis_afl) % 4 == 0 && offsetof(wepn_struct, xchr_overflow) % 4 == 0);

// A text read from a file may fill its field with no closing zero, and string functions would then
// run on into the next field. Called on each aircraft read, before its names are used.
void acf_terminate_texts(acft_struct* a)
{
    terminate(a->tailnum);
    terminate(a->author);
    terminate(a->descrip);
    for (int k = 0; k < ACF_PART_DIM; ++k) {
        terminate(a->Rafl0[k]);
        terminate(a->Rafl1[k]);
        terminate(a->Tafl0[k]);
        terminate(a->Tafl1[k]);
    }
    for (int k = 0; k < ACF_HARDPOINT_DIM; ++k) terminate(a->wpn_name[k]);
}

// Stops at the first value out of range and describes it in why, which is left empty when all
// pass. The caller may hand in no buffer, with why null or why_dim 0, and still get the answer.
int acf_check_tables(const acft_struct* a, char* why, int why_dim)
{
    // Answers 0 so that a check can describe the value and refuse the record in one statement. An
    // index of -1 marks a plain field, printed without brackets.
    auto bad = [why, why_dim](const char* field, int index, int value) {
        if (why && why_dim > 0) {
            if (index >= 0)
                std::snprintf(why, (size_t)why_dim, "%s[%d] = %d is out of range", field, index, value);
            else
                std::snprintf(why, (size_t)why_dim, "%s = %d is out of range", field, value);
        }
        return 0;
    };
    if (why && why_dim > 0) why[0] = 0;
    if (!intrange(a->num_engines, 0, ACF_ENGN_DIM)) return bad("num_engines", -1, a->num_engines);
    if (!intrange(a->num_thrustpoints, 0, ACF_ENGN_DIM)) return bad("num_thrustpoints", -1, a->num_thrustpoints);
    if (!intrange(a->num_tanks, 0, ACF_TANK_DIM)) return bad("num_tanks", -1, a->num_tanks);
    // At least one detent is required, because a zero here is how acf_slot_empty recognises a
    // cleared slot.
    if (!intrange(a->flap_detents, 1, ACF_FLAP_DN_DIM - 1)) return bad("flap_detents", -1, a->flap_detents);
    // the design check wraps the cockpit kind into 0..6 by one turn of 7
    if (!intrange(a->cockpit_type, -7, 13)) return bad("cockpit_type", -1, a->cockpit_type);
    for (int k = 0; k < ACF_PART_DIM; ++k)
        if (!intrange(a->els[k], 0, ACF_ELEM_DIM)) return bad("els", k, a->els[k]);
    for (int k = 0; k < ACF_ENGN_DIM; ++k)
        if (!intrange(a->en_type[k], EN_TYPE_RECIP_CARB, EN_TYPE_LIFT_FAN)) return bad("en_type", k, a->en_type[k]);
    // -1 is allowed: it marks an instrument slot with nothing in it, as the defaults below set it.
    for (int k = 0; k < ACF_INS_DIM; ++k)
        if (!intrange(a->ins_type[k], -1, ACF_INS_TYPE_DIM - 1)) return bad("ins_type", k, a->ins_type[k]);
    return 1;
}

// Fills in values a record leaves at zero. A single retraction time for the whole gear is dealt
// out to the wheels that have none: with 8 s overall and wheel times of 0 and 3, the wheels end
// with 8 and 3. Wheels the design does not have are passed over.
void acf_read_fixups(acft_struct* a)
{
    for (int g = 0; g < ACF_GEAR_DIM; ++g) {
        // a landing-gear part exists when the design says so (no failure removes gear)
        if (!a->part_eq[ACF_GEAR_FIRST + g]) continue;
        if (a->gear_retract && a->OLD_OVERALL_RETRACT_TIME > 0.01f && a->gear_cyc_time[g] < 0.01f)
            a->gear_cyc_time[g] = a->OLD_OVERALL_RETRACT_TIME;
    }
    // Cleared once dealt out, so a saved design holds the times per wheel only and a second call
    // changes none of them.
    a->OLD_OVERALL_RETRACT_TIME = 0.0f;
    // Anything below a thousandth, negative values included, counts as not given here and in the
    // next two lines. A design therefore cannot keep a true zero in these fields.
    if (a->Vle < 0.001f) a->Vle = 999.0f;
    if (a->roll_co < 0.001f) a->roll_co = 0.025f;
    if (a->brake_co < 0.001f) a->brake_co = 0.75f;
}

// The search for the closing zero comes first and is bounded by dim, so the string functions after
// it only run on a terminated text. Both kinds of slash and the colon are refused, which keeps the
// name inside the folder it is joined to; dots within a name, as in a..b, are accepted.
int acf_name_is_file(const char* name, int dim)
{
    if (!name || dim <= 0) return 0;
    const void* end = std::memchr(name, 0, (size_t)dim);
    if (!end) return 0;
    const size_t len = (size_t)((const char*)end - name);
    if (len == 0) return 0;
    if (std::strpbrk(name, "/\\:")) return 0;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return 0;
    return 1;
}

// Slot 0 gets an alert and keeps its data. Any other slot gets one log line and is cleared with
// its weapons, which leaves flap_detents at 0 and so makes acf_slot_empty answer 1 for it.
void acf_build_fail(int p, const char* s1, const char* s2, const char* s3, const char* s4)
{
    if (p == 0) {
        MACIBM_alert(0, s1, s2, s3, s4, 16);
        return;
    }
    if (p < 0 || p >= ACF_PLN_DIM) return;
    // the alert's lines joined, each bounded; a control character (from a
    // name that came from outside) never breaks the line
    char line[1200];
    // snprintf answers the length it wanted, not what it wrote, so n can pass the end of the
    // buffer; the test in the loop then stops further appending. With a full path of 400
    // characters the opening takes 425, two full texts bring it to 1027, and a third is cut at the
    // end of the buffer.
    int n = std::snprintf(line, sizeof line, "Aircraft %d left empty (%.*s):", p, 400, set.plane_path[p]);
    for (const char* s : {s1, s2, s3, s4}) {
        if (!s || !s[0] || n < 0 || size_t(n) >= sizeof line) continue;
        n += std::snprintf(line + n, sizeof line - size_t(n), " %.*s", 300, s);
    }
    // The cast matters where char is signed: bytes above 127, as in accented letters, would be
    // negative, count as below 32 and be blanked. The zero is skipped so that the line still ends
    // where it did.
    for (char& c : line)
        if (c && (unsigned char)c < 32) c = ' ';
    acf_log_line(line);
    std::memset(wpn[p], 0, sizeof wpn[p]);
    std::memset(&pln[p], 0, sizeof pln[p]);
}

namespace {

// The user's design was given up by acf_build_refuse since it was read.
bool g_user_refused = false;

}  // namespace

// Differs from acf_build_fail for slot 0 only: the user's aircraft and its weapons are cleared as
// well, and the flag records it. The flag stays set until read_acf_struct is next called for slot
// 0.
void acf_build_refuse(int p, const char* s1, const char* s2, const char* s3, const char* s4)
{
    if (p != 0) {
        acf_build_fail(p, s1, s2, s3, s4);
        return;
    }
    MACIBM_alert(0, s1, s2, s3, s4, 15);
    std::memset(wpn[0], 0, sizeof wpn[0]);
    std::memset(&pln[0], 0, sizeof pln[0]);
    g_user_refused = true;
}

// Slot 0 goes by the refusal flag alone, so zero detents there do not count as empty. A slot
// number out of range answers 0, the same as an occupied slot, so the caller must check the range
// itself.
int acf_slot_empty(int p)
{
    if (p == 0) return g_user_refused ? 1 : 0;
    return p >= 1 && p < ACF_PLN_DIM && pln[p].flap_detents == 0;
}

// One limit is enough: 0 forward with 12.5 aft counts as given. Zero or negative values in both
// count as not given.
int acf_cg_limits_given(const acft_struct& a) { return a.cgZ_fwd >= 0.01f || a.cgZ_aft >= 0.01f ? 1 : 0; }

// ------------------------------------------------------------ reading
namespace {

// Why the last read that failed did not read a file that is there.
char g_read_fault[str_dim] = "";

}  // namespace

// Points at a buffer that the next read_acf_struct overwrites, so keep a copy if the text must
// last. It is empty after a good read, and also when the slot number or the path itself was
// refused.
const char* acf_read_fault() { return g_read_fault; }

// The slot is cleared before the file is opened, so a failed read leaves an empty aircraft and not
// the former one. The weapons of the slot are cleared too, so they have to be loaded after the
// aircraft, never before.
int read_acf_struct(int p, const char* path)
{
    g_read_fault[0] = 0;
    if (p < 0 || p >= ACF_PLN_DIM) return 0;
    std::memset(wpn[p], 0, sizeof wpn[p]);
    std::memset(&pln[p], 0, sizeof pln[p]);
    if (p == 0) g_user_refused = false;

    char C_path[str_dim];
    if (!take_path(C_path, path)) return 0;
    static const int32_t versions[] = {ACF_VERSION_OLD, ACF_VERSION_NEW};
    const int32_t version = inf_open_versions(C_path, 3, versions, 2);
    if (version == 0) {
        inf_close();
        // a file of another kind or version, or cut within its header
        inf_refusal(C_path, 1, versions, 2, g_read_fault, int32_t(sizeof g_read_fault));
        return 0;
    }
    // The number of bytes asked for depends on the version. Fields the read does not reach keep
    // the zeros from the clearing above, and acf_read_fixups later replaces some of them.
    const int32_t want = (version == ACF_VERSION_OLD) ? ACF_REC_SIZE_600 : ACF_REC_SIZE_626;
    const int32_t got = inf_read_bytes(&pln[p], want);
    // Asked before the file is closed, and only after a full record: a short one is reported as
    // such below.
    const long long extra = got == want ? inf_bytes_left() : 0;
    inf_close();
    if (got != want) {
        // The part that was read is thrown away, so no half-filled aircraft stays in the slot.
        std::memset(&pln[p], 0, sizeof pln[p]);
        acf_log("This aircraft file is shorter than its record:", C_path);
        // counted as the file on disk is: the five-byte header with the record
        constexpr int k_header = 5;
        std::snprintf(g_read_fault, sizeof g_read_fault,
                      "The file is shorter than an aircraft's record (%d of its %d bytes).", int(got) + k_header,
                      int(want) + k_header);
        return 0;
    }
    // a longer file opens with its record, the rest passed over: said in
    // the log, since a save writes the record alone
    if (extra > 0) {
        char line[str_dim];
        std::snprintf(line, sizeof line, "This aircraft file is %lld bytes longer than its record (they are not read):",
                      extra);
        acf_log(line, C_path);
    }

    // the record's own flag tells a big-endian record, not the header letter
    if (pln[p].is_APL != 0) acf_swap_record(&pln[p]);
    acf_terminate_texts(&pln[p]);
    char why[200];
    // Has to follow the byte swap: a count of 1 in a record not yet turned would read as 16777216
    // and be refused as damaged.
    if (!acf_check_tables(&pln[p], why, sizeof why)) {
        std::memset(&pln[p], 0, sizeof pln[p]);
        char line[str_dim];
        std::snprintf(line, sizeof line, "This aircraft file is damaged (%s):", why);
        acf_log(line, C_path);
        std::snprintf(g_read_fault, sizeof g_read_fault, "The file is damaged (%s).", why);
        return 0;
    }
    acf_read_fixups(&pln[p]);
    return 1;
}

// On any refusal out is left as an empty text, even if the join had begun to fill it, so a caller
// that ignores the answer does not open a partial path.
int wpn_file_path(const char* name, char* out, int dim)
{
    if (!out || dim <= 0) return 0;
    out[0] = 0;
    if (!acf_name_is_file(name, str_dim) || !plat_join_name(wpn_path, name, out, (size_t)dim)) {
        out[0] = 0;
        acf_log("This weapon file name is refused (a single file name is needed):", name ? name : "");
        return 0;
    }
    return 1;
}

// Loads one weapon and its body shape. The slot is only touched once the whole body has been read,
// so a missing or short file leaves the former weapon in place, unlike read_acf_struct, which
// clears first.
int wpn_read_raw(int p, int slot, const char* name)
{
    if (p < 0 || p >= ACF_PLN_DIM || slot < 0 || slot >= ACF_WPN_DIM) return 0;
    char C_path[str_dim];
    if (!wpn_file_path(name, C_path, sizeof C_path)) return 0;
    static const int32_t versions[] = {WPN_VERSION};
    if (!inf_open_versions(C_path, 2, versions, 1)) {
        inf_close();
        return 0;
    }
    // Static, so the buffer is shared by all calls: two threads must not read weapons at the same
    // time.
    static unsigned char body[WPN_BODY_BYTES];
    const int32_t got = inf_read_bytes(body, WPN_BODY_BYTES);
    const int32_t big_endian = rev_inf_bin;
    inf_close();
    if (got != WPN_BODY_BYTES) {
        acf_log("This weapon file is shorter than its record:", C_path);
        return 0;
    }
    if (big_endian) wpn_swap_image(body);
    wepn_struct& w = wpn[p][slot];
    acft_struct& a = pln[p];
    // The shape of a weapon is kept among the aircraft's own parts, so loading a weapon also
    // changes pln[p].
    const int part = ACF_WPN_BODY_PART + slot;
    const unsigned char* b = body;
    // The body is laid out as the weapon record, the radius, then the X, Y and Z points with no
    // gaps. wpn_write_raw writes the same pieces in the same order, and the two must be changed
    // together.
    std::memcpy(&w, b, sizeof w);
    b += sizeof w;
    std::memcpy(&a.body_r[part], b, sizeof a.body_r[part]);
    b += sizeof a.body_r[part];
    std::memcpy(a.body_X[part], b, sizeof a.body_X[part]);
    b += sizeof a.body_X[part];
    std::memcpy(a.body_Y[part], b, sizeof a.body_Y[part]);
    b += sizeof a.body_Y[part];
    std::memcpy(a.body_Z[part], b, sizeof a.body_Z[part]);
    for (int f = 0; f < 4; ++f) terminate(w.mis_afl[f]);
    return 1;
}

int wpn_write_raw(int p, int slot, const char* name)
{
    if (p < 0 || p >= ACF_PLN_DIM || slot < 0 || slot >= ACF_WPN_DIM) return 0;
    char C_path[str_dim];
    if (!wpn_file_path(name, C_path, sizeof C_path)) return 0;
    const wepn_struct& w = wpn[p][slot];
    const acft_struct& a = pln[p];
    const int part = ACF_WPN_BODY_PART + slot;
    if (!ouf_open(C_path, 2, WPN_VERSION)) return 0;
    // Once a write fails the remaining pieces are skipped, but control still reaches the close
    // below.
    int ok = ouf_write_bytes(&w, sizeof w);
    ok = ok && ouf_write_bytes(&a.body_r[part], sizeof a.body_r[part]);
    ok = ok && ouf_write_bytes(a.body_X[part], sizeof a.body_X[part]);
    ok = ok && ouf_write_bytes(a.body_Y[part], sizeof a.body_Y[part]);
    ok = ok && ouf_write_bytes(a.body_Z[part], sizeof a.body_Z[part]);
    // The close stands first so that it runs even after a failed write; with ok in front, the file
    // would be left open. Its own result counts too, as a failure may only show there.
    const int written = ouf_close() && ok;
    if (!written) acf_log("This weapon file could not be written whole:", C_path);
    return written;
}

void wpn_set_locked(int p, int slot)
{
    if (p < 0 || p >= ACF_PLN_DIM || slot < 0 || slot >= ACF_WPN_DIM) return;
    set_is_locked(wpn[p][slot]);
}

// ------------------------------------------------------------ writing
int write_acf_file(char* path)
{
    // The extension is added in the caller's own buffer, so that buffer must have room for str_dim
    // characters and the caller sees the changed path afterwards.
    if (!path) return 0;
    const size_t len = strnlen(path, str_dim);
    if (len >= (size_t)str_dim || len == 0) return 0;
    // Only these two spellings are recognised: plane.Acf would be written as plane.Acf.acf.
    if (len < 4 || (std::strcmp(path + len - 4, ".acf") != 0 && std::strcmp(path + len - 4, ".ACF") != 0)) {
        // Five bytes are appended, the extension and its zero, so len + 4 must still be an index
        // within the field.
        if (len + 4 >= (size_t)str_dim) return 0;
        std::memcpy(path + len, ".acf", 5);
    }
    // The record goes out in the machine's own byte order. A design that came from a big-endian
    // file still carries its flag, and with that left set the next read would turn good numbers
    // round.
    pln[0].is_APL = 0;
    if (!ouf_open(path, 3, ACF_VERSION_NEW)) return 0;
    const int ok = ouf_write_bytes(&pln[0], sizeof pln[0]);
    return (ouf_close() && ok) ? 1 : 0;
}

// ------------------------------------------------------------ defaults
// The aircraft editor supplies these (its state record); elsewhere nothing to do.
__attribute__((weak)) void APPLICATION_acf_new() {}
// Weak, so a normal definition linked into the program takes its place and this empty body is used
// only without one.
__attribute__((weak)) void APPLICATION_wpn_new() {}

void setup_base_wpn(int slot)
{
    if (slot < 0 || slot >= ACF_WPN_DIM) return;
    // Tied to the last slot so that it is called once when setup_base_acf runs through them all,
    // not once per weapon.
    if (slot == ACF_WPN_DIM - 1) APPLICATION_wpn_new();
    wpn[0][slot] = wepn_struct{};
    for (int f = 0; f < 4; ++f)
        copy_name(wpn[0][slot].mis_afl[f], sizeof(wpn[0][slot].mis_afl[f]), "NACA 0009 (symmetrical).afl");
    acft_struct& a = pln[0];
    const int part = ACF_WPN_BODY_PART + slot;
    a.body_r[part] = 2.0f;
    for (int j = 0; j < 12; ++j) {
        for (int k = 0; k < ACF_POINT_DIM; ++k) {
            // The steps are sixteenths of a turn, and the point at half a turn is stored twice: k
            // = 8 and k = 9 both give 8/16, or 180 degrees. That splits the ring into two halves
            // of nine points, the last one, k = 17, closing the circle at 360 degrees.
            const float ang = 2.0f * k_pi * 0.0625f * (float)((k < 9) ? k : k - 1);
            a.body_X[part][j][k] = 2.0f * std::sin(ang);
            a.body_Y[part][j][k] = 2.0f * std::cos(ang);
            a.body_Z[part][j][k] = (float)j;
        }
    }
}

void setup_base_acf()
{
    APPLICATION_acf_new();
    // The kind of aircraft is the one value carried over the clearing. It is picked up after the
    // call above, so a kind set by the editor there is kept as well.
    const int32_t ac_type = pln[0].ac_type;
    // Every slot is reset, not just the user's, so other loaded aircraft are lost when a new
    // design is begun.
    for (int p = 0; p < ACF_PLN_DIM; ++p) pln[p] = acft_struct{};
    acft_struct& a = pln[0];
    a.ac_type = ac_type;
    a.is_APL = 0;

    // tail number: N, three digits, two capitals
    a.tailnum[0] = 'N';
    for (int k = 1; k <= 3; ++k) a.tailnum[k] = code_to_char(intrand(1, 10));
    for (int k = 4; k <= 5; ++k) a.tailnum[k] = code_to_char(intrand(11, 36));
    a.tailnum[6] = 0;

    a.asi_kts = 1;
    a.HUD_type = 0;
    a.HUD_cntrx = 512;
    a.HUD_cntry = 555;
    a.HUD_delx = 240;
    a.HUD_dely = 110;
    a.yawstringx = 512;
    a.yawstringy = 431;
    a.num_engines = 1;
    a.throtmax_FWD = 1;
    a.throtmax_REV = 1;
    a.gear_rat = 1;
    a.max_mach_eff = 0.85f;
    a.spooltime_jet = 1;
    a.jato_sfc = 5;
    a.con_smooth = 1;
    // Must not be left at 0, or acf_check_tables would refuse the saved design when it is opened
    // again.
    a.flap_detents = 3;
    for (int g = 52; g <= 54; ++g) a.gear_type[g] = 2;
    a.gear_type[55] = 0;
    a.gear_type[56] = 0;
    for (int g = 0; g < ACF_GEAR_DIM; ++g) a.gear_cyc_time[g] = 3;
    a.gear_door_size = 3;
    a.ail2vmax = 9999;
    // Set by hand because design_derive_parts works out the flags of the parts on either side but
    // passes over part 36.
    a.part_eq[36] = 1;

    // Has to come before the body loop, which takes two stations per element: part 8 with 6
    // elements gets 12 stations, part 20 with 1 gets 2.
    for (int p = 0; p < ACF_FOIL_PART_DIM; ++p) a.els[p] = (p < 8) ? 10 : (p < 16) ? 6 : (p < 20) ? 4 : 1;
    for (int p = 18; p < ACF_FOIL_PART_DIM; ++p) a.dihed1[p] = 90;
    for (int s = 0; s < ACF_INS_DIM; ++s) a.ins_type[s] = -1;

    // every body a tube of circular sections, radius 2 ft, stations 1 ft apart
    for (int p = 0; p < ACF_PART_DIM; ++p) {
        a.body_r[p] = 2;
        // Parts from 52 on keep zero stations, so they get a radius but no section points.
        int stations = 0, points = 0;
        if (p < 36) {
            stations = 2 * a.els[p];
            points = 14;
        } else if (p < 47) {
            stations = 12;
            points = 18;
        } else if (p < 52) {
            stations = 8;
            points = 10;
        }
        for (int j = 0; j < stations; ++j) {
            for (int k = 0; k < points; ++k) {
                // The middle point is doubled, as in setup_base_wpn but for any even count. With
                // 14 points, k = 6 and k = 7 both give step 6 of 12, half a turn, and k = 13 gives
                // step 12, the full circle.
                const int step = (k < points / 2) ? k : k - 1;
                const float ang = 2.0f * k_pi * (float)step / (float)(points - 2);
                a.body_X[p][j][k] = 2.0f * std::sin(ang);
                a.body_Y[p][j][k] = 2.0f * std::cos(ang);
                a.body_Z[p][j][k] = (float)j;
            }
        }
    }

    for (int e = 0; e < ACF_ENGN_DIM; ++e) {
        a.num_blades[e] = 2;
        a.des_kts_prp[e] = 600;
        a.SFC[e] = 0.5f;
    }
    for (int p = 0; p < ACF_FOIL_PART_DIM; ++p) {
        const char* foil = (p < 8)    ? "Clark-Y (good propeller).afl"
                           : (p < 16) ? "NACA 2412 (popular).afl"
                                      : "NACA 0009 (symmetrical).afl";
        copy_name(a.Rafl0[p], sizeof(a.Rafl0[p]), foil);
        copy_name(a.Rafl1[p], sizeof(a.Rafl1[p]), foil);
        copy_name(a.Tafl0[p], sizeof(a.Tafl0[p]), foil);
        copy_name(a.Tafl1[p], sizeof(a.Tafl1[p]), foil);
    }
    // A square one unit wide in the plane x = 0, reaching from y = 0 down to -1, its corners
    // listed in order round the edge. Every door starts with this same shape.
    static const float door[4][3] = {{0, 0, -0.5f}, {0, -1, -0.5f}, {0, -1, 0.5f}, {0, 0, 0.5f}};
    for (int d = 0; d < ACF_DOOR_DIM; ++d)
        for (int c = 0; c < 4; ++c)
            for (int x = 0; x < 3; ++x) a.gear_door_geo[d][c][x] = door[c][x];

    // the view of the drawing
    flt[0].x = 0;
    flt[0].y = 0;
    flt[0].z = -10;
    flt[0].the = 0;
    flt[0].psi = 250;
    flt[0].phi = -30;

    load_plane_geo(1, 0, 0, 0);
    // Follows the clearing of pln[0], since each call also stores a weapon's body shape in that
    // record.
    for (int w = 0; w < ACF_WPN_DIM; ++w) setup_base_wpn(w);
}

// ------------------------------------------------------------ default panel
namespace {

// One instrument and its place on the panel. The row number in a table is the slot it goes to, so
// inserting a row shifts all those after it.
struct ins_entry {
    int16_t type, x, y;
};

// Chosen for cockpit type 2 unless the first engine is a rocket. A type may stand in several rows,
// as 22 does here, each giving an instrument of its own.
const ins_entry k_layout_A[] = {
    {0, 512, 440}, {339, 100, 319}, {29, 624, 53}, {30, 657, 53}, {151, 355, 167}, {348, 275, 52}, {19, 178, 11},
    {36, 101, 115}, {66, 976, 42}, {67, 1005, 42}, {48, 35, 52}, {52, 96, 53}, {20, 1004, 144}, {22, 1004, 104},
    {98, 665, 316}, {90, 512, 320}, {83, 355, 316}, {214, 779, 355}, {105, 512, 230}, {116, 512, 140},
    {126, 665, 165}, {212, 746, 17}, {224, 823, 297}, {226, 823, 211}, {238, 782, 124}, {240, 864, 124},
    {304, 178, 200}, {1, 746, 53}, {302, 178, 300}, {306, 178, 100}, {346, 86, 229}, {2, 796, 53}, {1, 710, 53},
    {7, 824, 53}, {88, 255, 288}, {351, 86, 287}, {11, 945, 150}, {12, 974, 242}, {13, 945, 110}, {63, 942, 42},
    {65, 917, 42}, {22, 997, 89}, {22, 1012, 89}, {56, 884, 42}, {40, 25, 115}, {31, 28, 159}, {32, 68, 159},
    {33, 108, 159}, {348, 345, 52}, {355, 929, 328}, {358, 929, 312}, {359, 929, 296}, {360, 929, 280},
    {361, 929, 264}, {362, 929, 248}, {363, 929, 232}, {364, 929, 216}, {365, 929, 200}, {366, 929, 184},
    {26, 255, 119}, {10, 982, 197}, {24, 400, 66}, {39, 60, 115}
};
// Cockpit type 2 with a rocket as the first engine.
const ins_entry k_layout_B[] = {
    {206, 192, 329}, {339, 348, 364}, {29, 223, 44}, {30, 263, 44}, {231, 573, 40}, {347, 398, 92}, {19, 248, 13},
    {36, 194, 14}, {66, 310, 110}, {67, 337, 110}, {48, 148, 110}, {52, 148, 48}, {234, 748, 299}, {192, 567, 99},
    {191, 512, 283}, {28, 470, 94}, {374, 748, 154}, {241, 748, 30}, {65, 208, 110}, {364, 109, 216}, {63, 234, 110},
    {57, 273, 110}, {48, 184, 110}, {52, 184, 48}, {36, 163, 14}, {202, 272, 228}, {20, 313, 34}, {23, 338, 58},
    {23, 338, 44}, {23, 338, 30}, {11, 445, 34}, {13, 385, 34}, {2, 339, 327}, {40, 302, 332}, {39, 263, 332},
    {26, 858, 26}, {291, 884, 261}, {42, 850, 69}, {43, 880, 69}, {290, 884, 292}, {292, 884, 170}, {293, 884, 139},
    {244, 858, 323}, {247, 858, 232}, {250, 890, 232}, {256, 858, 201}, {259, 858, 110}, {207, 192, 315},
    {208, 213, 329}, {361, 109, 280}, {210, 213, 315}, {355, 156, 312}, {359, 156, 296}, {361, 156, 280},
    {360, 109, 264}, {360, 156, 264}, {362, 109, 248}, {362, 156, 248}, {363, 109, 232}, {363, 156, 232},
    {364, 156, 216}, {365, 109, 200}, {365, 156, 200}, {366, 109, 184}, {366, 156, 184}, {367, 156, 168},
    {368, 108, 155}, {209, 234, 315}
};
// Cockpit type 4, whatever the engine.
const ins_entry k_layout_C[] = {
    {0, 47, 437}, {80, 240, 276}, {29, 141, 26}, {30, 181, 26}, {116, 400, 125}, {347, 686, 66}, {1, 223, 26},
    {322, 686, 235}, {34, 35, 37}, {48, 762, 112}, {101, 240, 125}, {103, 240, 103}, {90, 400, 280}, {97, 560, 276},
    {122, 560, 125}, {211, 86, 370}, {213, 25, 375}, {223, 86, 325}, {225, 86, 269}, {232, 86, 193}, {239, 86, 124},
    {298, 686, 143}, {25, 298, 27}
};
// Cockpit type 1, whatever the engine.
const ins_entry k_layout_D[] = {
    {165, 186, 155}, {187, 411, 155}, {192, 413, 385}, {28, 319, 377}, {166, 180, 218}, {169, 180, 85},
    {170, 102, 218}, {171, 265, 218}, {172, 265, 85}, {180, 111, 144}, {79, 611, 269}, {99, 611, 131},
    {21, 1004, 256}, {23, 994, 181}, {23, 986, 166}, {23, 1002, 166}, {48, 904, 89}, {48, 939, 89}, {57, 958, 166},
    {64, 912, 166}, {65, 882, 165}, {66, 1007, 89}, {67, 979, 89}, {342, 929, 267}, {214, 493, 320}, {231, 786, 39},
    {241, 611, 29}, {244, 494, 380}, {247, 529, 380}, {253, 559, 380}, {256, 624, 380}, {259, 654, 380},
    {262, 684, 380}, {265, 794, 380}, {268, 734, 380}, {271, 764, 380}, {0, 193, 371}, {282, 482, 414},
    {283, 568, 414}, {284, 646, 414}, {285, 740, 414}, {1, 51, 42}, {4, 14, 42}, {5, 992, 394}, {198, 786, 256},
    {206, 363, 364}, {207, 384, 364}, {208, 405, 364}, {209, 426, 364}, {210, 447, 364}, {19, 36, 13},
    {339, 251, 375}, {355, 840, 417}, {356, 840, 400}, {358, 840, 383}, {359, 840, 366}, {360, 889, 417},
    {360, 938, 417}, {361, 889, 400}, {361, 938, 400}, {362, 889, 383}, {362, 938, 383}, {25, 35, 93},
    {366, 889, 366}, {366, 938, 366}, {42, 18, 136}, {43, 54, 136}, {46, 18, 180}, {41, 54, 180}, {234, 786, 127},
    {182, 222, 144}, {286, 522, 418}, {287, 604, 418}, {288, 690, 418}, {289, 780, 418}, {52, 904, 24},
    {52, 939, 24}, {36, 978, 24}, {36, 1007, 24}, {39, 42, 226}, {250, 589, 380}, {108, 938, 653}
};
// For cockpit types other than 1, 2 and 4 when the first engine is a turbine.
const ins_entry k_layout_E[] = {
    {0, 512, 417}, {339, 221, 351}, {95, 477, 281}, {30, 58, 40}, {29, 20, 40}, {294, 598, 330}, {23, 936, 23},
    {34, 444, 33}, {66, 757, 42}, {67, 785, 42}, {48, 576, 40}, {48, 611, 40}, {62, 995, 57}, {65, 966, 58},
    {125, 477, 138}, {90, 322, 289}, {76, 158, 269}, {298, 598, 235}, {154, 158, 122}, {120, 322, 131},
    {34, 511, 33}, {298, 690, 235}, {299, 598, 140}, {299, 690, 140}, {333, 879, 291}, {216, 780, 221},
    {218, 978, 221}, {220, 780, 304}, {222, 978, 304}, {294, 690, 330}, {228, 780, 138}, {50, 647, 40}, {1, 20, 100},
    {3, 58, 150}, {107, 742, 472}, {230, 978, 138}, {240, 879, 193}, {4, 20, 150}, {50, 668, 40}, {52, 697, 40},
    {52, 717, 40}, {1, 58, 100}, {6, 64, 260}, {7, 20, 200}, {8, 58, 200}, {20, 936, 63}, {19, 995, 10},
    {104, 322, 19}, {23, 928, 8}, {23, 945, 8}, {246, 842, 140}, {291, 780, 365}, {292, 879, 365}, {293, 978, 365},
    {252, 867, 140}, {255, 892, 140}, {258, 892, 122}, {261, 892, 104}, {267, 917, 140}, {270, 917, 122},
    {346, 852, 49}, {347, 115, 23}, {347, 196, 23}, {42, 260, 22}, {43, 387, 22}, {39, 21, 245}
};
// The fallback when no other table matches.
const ins_entry k_layout_F[] = {
    {0, 290, 364}, {339, 189, 345}, {29, 364, 25}, {30, 397, 25}, {338, 39, 195}, {347, 610, 26}, {19, 290, 15},
    {34, 39, 40}, {66, 681, 49}, {67, 710, 49}, {47, 887, 66}, {51, 937, 66}, {62, 772, 48}, {65, 745, 48},
    {94, 446, 270}, {90, 290, 270}, {80, 134, 270}, {131, 586, 270}, {101, 134, 124}, {109, 290, 124},
    {122, 446, 124}, {132, 586, 124}, {211, 740, 364}, {213, 679, 369}, {223, 740, 319}, {225, 740, 263},
    {232, 740, 187}, {239, 740, 118}, {324, 873, 340}, {294, 873, 270}, {345, 970, 270}, {53, 982, 66}, {1, 438, 25},
    {3, 476, 25}, {107, 742, 472}, {351, 970, 340}, {354, 970, 201}, {103, 134, 102}, {39, 531, 27}
};

// Lets tables of different lengths be held in one variable. It only points at the rows, which is
// enough as the tables last as long as the program.
struct ins_layout {
    const ins_entry* entries;
    int count;
};

// Takes the row count from the table's type, so rows can be added or removed without a number to
// keep in step.
template <size_t N>
constexpr ins_layout layout_of(const ins_entry (&e)[N])
{
    return {e, int(N)};
}

}  // namespace

// Works from cockpit_type and the first engine's type, so both must be set before the call. All
// slots are emptied first, which discards the present panel and leaves the slots past the end of a
// short table at -1: the 23 rows for cockpit type 4 fill slots 0 to 22.
void set_default_instruments()
{
    acft_struct& a = pln[0];
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        a.ins_type[s] = -1;
        a.ins_size[s] = 1.0f;
    }
    ins_layout lay = layout_of(k_layout_F);
    // The cockpit type is tested before the turbine, so cockpit type 4 with a turbine gets its own
    // layout and not the turbine one.
    if (a.cockpit_type == 2 && a.en_type[0] != EN_TYPE_ROCKET) lay = layout_of(k_layout_A);
    else if (a.cockpit_type == 2) lay = layout_of(k_layout_B);
    else if (a.cockpit_type == 4) lay = layout_of(k_layout_C);
    else if (a.cockpit_type == 1) lay = layout_of(k_layout_D);
    else if (a.en_type[0] == EN_TYPE_TURBINE) lay = layout_of(k_layout_E);
    // A table must not have more rows than ACF_INS_DIM, as its row count alone ends this loop.
    for (int s = 0; s < lay.count; ++s) {
        a.ins_type[s] = lay.entries[s].type;
        a.ins_x[s] = float(lay.entries[s].x);
        a.ins_y[s] = float(lay.entries[s].y);
    }
}
