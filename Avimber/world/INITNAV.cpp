// Loading the airport, runway, navaid and fix tables from the planet's data lists and the custom scenery.
#include "INITNAV.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace {

// The airport the records of the file being read belong to; -1 before the
// file's first airport record.
int file_apt = -1;
// The list being read comes from a custom scenery folder, and its path.
bool reading_custom = false;
// Set whenever a list is opened, so that a message raised deep inside read_apt_dat can name the
// file without the path being passed down.
char list_path[str_dim];

// The flush puts the line in the log before the read goes on, so it is there even if a later alert
// ends the program.
void nav_log(const char* what, const char* detail)
{
    xer << what << '\n' << detail << '\n';
    xer.flush();
}

// A table full: the end of the program for its own lists; a list from
// outside is refused (the caller stops reading it).
void limit_alert(const char* what)
{
    inf_alert(what, "", "", "");
}

// A runway line with a width or length under 1 foot: the end of the program
// for the program's own list; a custom scenery list loses that runway only.
bool runway_size_ok(float width_ft, float len_ft, int apt)
{
    // Both sizes must still be in feet: read_apt_dat calls this before it converts them. A record
    // with both sizes too small reports the width alone.
    const char* what = nullptr;
    if (width_ft < 1.0f) {
        what = "The apt data file has a runway width  of less than 1 foot!";
    } else if (len_ft < 1.0f) {
        what = "The apt data file has a runway length of less than 1 foot!";
    }
    if (!what) return true;
    if (reading_custom) {
        xer << what << '\n' << "NOT ACCEPTABLE!" << '\n' << "Fix this airport!" << '\n' << apt_name[apt] << '\n';
        xer << "This runway of a custom airport list is left out:" << '\n' << list_path << '\n';
        xer.flush();
        return false;
    }
    MACIBM_alert(0, what, "NOT ACCEPTABLE!", "Fix this airport!", apt_name[apt], 16);
    return false;
}

// One generated taxiway or apron record at d metres along the runway and e
// metres to its right, of local centre (X, Y, Z).
void add_taxi_record(int r, float X, float Y, float Z, float s, float c, float d, float e, float len, float width,
                     int code)
{
    // Advances rwy_wrl_max without testing the table size. The caller must have made room first,
    // as finish_apt does for its five calls.
    const int n = ++rwy_wrl_max;
    float lat, lon, ele;
    // Headings run clockwise from north and north is -z, so "along" is (s, -c) and "to the right"
    // is (c, s). At heading 90, s is 1 and c is 0: d moves the centre east (+x) and e moves it
    // south (+z).
    latlonel_with_xyz(&lat, &lon, &ele, double(X + d * s + e * c), double(Y), double(Z - d * c + e * s));
    rwy_lat[n] = lat;
    rwy_lon[n] = lon;
    std::memset(rwy_numstr[n], 0, RWY_NUM_LEN);
    // A leading 'x' marks a taxiway or apron. finish_apt relies on it to see whether an airport
    // has its own, and again when it picks the ramp and tower spot.
    rwy_numstr[n][0] = 'x';
    rwy_hdng[n] = rwy_hdng[r];
    rwy_len[n] = len;
    rwy_disp[n] = 0.0f;
    rwy_blast[n] = 0.0f;
    rwy_width[n] = width;
    rwy_code[n] = code;
    rwy_geo_ind[n] = 0;
}

// Index clamped into 0..hi (0 when the table is empty).
void clamp_index(int32_t& v, int32_t hi)
{
    // The upper limit goes first on purpose. An empty table has hi = -1, which makes v -1 here and
    // then 0 in the next line; the other order would leave -1.
    if (v > hi) v = hi;
    if (v < 0) v = 0;
}

// Must run after all tables have their final size. The VOR and NDB selections both index the
// navaid table, and the destination index is held to whichever table its type points into.
void clamp_gps()
{
    clamp_index(nav.gps_apt_index, apt_wrl_max);
    clamp_index(nav.gps_vor_index, nav_wrl_max);
    clamp_index(nav.gps_ndb_index, nav_wrl_max);
    clamp_index(nav.gps_fix_index, fix_wrl_max);
    switch (nav.gps_dest_type) {
    case 1: clamp_index(nav.gps_dest_index, apt_wrl_max); break;
    case 2: case 3: clamp_index(nav.gps_dest_index, nav_wrl_max); break;
    case 11: clamp_index(nav.gps_dest_index, fix_wrl_max); break;
    default: break;  // a user position carries no table index
    }
}

// Blanks airport a, replaced by a custom one: its runways are emptied and
// its range becomes empty; tower viewpoint and ramp start stay.
void blank_airport(int a)
{
    // The old range is needed here, so it is reset only after the loop. An airport blanked earlier
    // has the range 0 to -1 and passes through without touching a runway.
    for (int r = apt_lo_ind[a]; r <= apt_hi_ind[a] && r <= rwy_wrl_max; ++r) {
        if (r < 0) continue;
        rwy_lat[r] = rwy_lon[r] = 0.0f;
        rwy_numstr[r][0] = 0;
        rwy_hdng[r] = rwy_len[r] = rwy_disp[r] = rwy_blast[r] = rwy_width[r] = 0.0f;
        rwy_code[r] = 0;
        rwy_geo_ind[r] = 0;
    }
    apt_h[a] = 0.0f;
    apt_twr[a] = apt_bld[a] = 0;
    apt_lo_ind[a] = 0;
    apt_hi_ind[a] = -1;
    // read_custom_airports skips entries with an empty identifier, so a replaced airport is not
    // matched again by a later list.
    apt_id[a][0] = 0;
    apt_name[a][0] = 0;
}

// Reads the lists from the last folder to the first. Each list is appended behind the airports
// already loaded, then earlier airports with the same identifier are blanked, so the list read
// last, that of the first folder, has the final say.
void read_custom_airports()
{
    char keep_wrk[sizeof wrk_path];
    // wrk_path is shared by the whole program. It points at the custom folder just for the listing
    // and gets its old content back before any list is opened.
    std::memcpy(keep_wrk, wrk_path, sizeof keep_wrk);
    C_to_C(cus_path, wrk_path);
    const int32_t count = GetDirItems(17);
    // the folders, kept before the listing is used again
    static char folders[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
    int nf = 0;
    for (int32_t k = 0; k < count; ++k) {
        if (!g_is_folder[k] || g_file[k][0] == '.') continue;
        std::memcpy(folders[nf++], g_path[k], FILE_DIR_PATH_LEN);
    }
    std::memcpy(wrk_path, keep_wrk, sizeof keep_wrk);

    reading_custom = true;
    for (int f = nf - 1; f >= 0; --f) {
        char path[str_dim];
        // The folder entry is a block of fixed size, so the length count stops at its end. The
        // test below leaves room for the terminator, which the second copy brings along.
        const size_t n = strnlen(folders[f], FILE_DIR_PATH_LEN);
        const char* sub = "Earth nav data:apt.dat";
        if (n + std::strlen(sub) >= sizeof path) continue;
        std::memcpy(path, folders[f], n);
        std::memcpy(path + n, sub, std::strlen(sub) + 1);
        if (!plat_exists(path)) {
            inf_close();
            continue;  // no airport list in this folder
        }
        // from here on a check the list fails refuses it, its header too
        char label[str_dim + 32];
        std::snprintf(label, sizeof label, "the custom airport list %.*s", str_dim - 1, path);
        inf_outside(label);
        if (!inf_open(path, 21, APT_NAV_VERSION, 0)) {
            if (!inf_refused()) nav_log("This custom airport list could not be read and is left out:", path);
            inf_close();
            inf_outside_end();
            continue;
        }
        C_to_C(path, list_path);
        // These marks split the earlier entries from those of this list. They bound the search for
        // replaced airports and are the values the counters return to if the list is refused.
        const int M = apt_wrl_max, R = rwy_wrl_max;
        read_apt_dat();
        if (inf_refused()) {
            // a damaged list is left out whole
            for (int a = M + 1; a <= apt_wrl_max; ++a) blank_airport(a);
            // The counters drop only after the blanking. blank_airport stops at rwy_wrl_max, so
            // lowering that first would leave the refused list's runways uncleared.
            apt_wrl_max = M;
            rwy_wrl_max = R;
            inf_close();
            inf_outside_end();
            continue;
        }
        inf_outside_end();
        for (int a = M + 1; a <= apt_wrl_max; ++a) {
            // Only entries up to M are compared, so an airport never blanks itself, and two
            // airports with the same identifier inside one list both stay.
            for (int b = 0; b <= M; ++b) {
                if (apt_id[b][0] && LOcase_strcmp(apt_id[a], apt_id[b]) == 0) blank_airport(b);
            }
        }
        inf_close();
    }
    reading_custom = false;
}

}  // namespace

void open_aptnavfix_dat(char* name)
{
    char path[str_dim];
    C_plus_C(mnw.planet == 1 ? mar_path : ear_path, name, path);
    char shown[str_dim];
    C_to_C(path, shown);
    C_to_C(path, list_path);
    const int32_t use = std::strcmp(name, "apt.dat") == 0 ? 21 : std::strcmp(name, "nav.dat") == 0 ? 22 : 0;
    if (inf_open(path, use, APT_NAV_VERSION, 1)) return;
    // A stream that is open although inf_open failed means the file was found but did not pass the
    // version scan. Otherwise it could not be opened at all, and the second alert shows the path.
    if (inf[inf_use].is_open()) {
        MACIBM_alert(0, "Error reading in global data file after version-scan!", shown, "", "", 16);
        return;
    }
    MACIBM_alert(0, "I am unable to access a nav, airport, or fix data file!", "The path I am looking at is as follows:",
                 shown, "Make sure the file listed above is available in the path listed above!", 16);
}

// Records carry no airport number: runway, tower and ramp records belong to the airport record
// before them, which file_apt remembers. An airport is finished when the next one starts or the
// list ends, since its runway range is complete only then.
void read_apt_dat()
{
    file_apt = -1;
    for (;;) {
        const int rec = intscan("apt.dat");
        if (rec == 99 || inf_refused()) break;
        if (rec == 1) {
            // Must come before apt_wrl_max moves on: finish_apt works on that entry, and its
            // generated records have to follow the airport's own runways directly to form one
            // unbroken range.
            if (file_apt >= 0) finish_apt();
            const int n = apt_wrl_max + 1;
            if (n >= APT_WRL_DIM) {
                limit_alert("Too many airports in apt.dat file!");
                break;
            }
            apt_wrl_max = n;
            file_apt = n;
            if (n % 2000 == 0) MACIBM_showinit("Scanning airports.");
            fio_apt_line(&apt_h[n], &apt_twr[n], &apt_bld[n], apt_id[n], apt_name[n], 1);
            if (apt_name[n][0] == '-') apt_name[n][0] = ' ';
            apt_h[n] *= con.fttomtrs;
            // Starts with an empty range. With rwy_wrl_max at 41 the range is 42 to 41; the first
            // runway is stored at 42 and raises the upper end to 42.
            apt_lo_ind[n] = rwy_wrl_max + 1;
            apt_hi_ind[n] = rwy_wrl_max;
            // Zero coordinates stand for "not given". finish_apt fills them in if no tower or ramp
            // record follows.
            apt_sta_lat[n] = apt_sta_lon[n] = 0.0f;
            apt_twr_lat[n] = apt_twr_lon[n] = 0.0f;
        } else if (rec == 14 || rec == 15) {
            const bool tower = rec == 14;
            float lat, lon, v;
            // The record is read in full before the check for an airport, so a record that is left
            // out still leaves the stream at the start of the next one.
            if (tower) {
                fio_tower_line(&lat, &lon, &v, 1);
            } else {
                fio_start_line(&lat, &lon, &v, 1);
            }
            if (file_apt < 0) {
                nav_log(tower ? "A tower record before the first airport record is left out:"
                              : "A ramp start record before the first airport record is left out:",
                        list_path);
                continue;
            }
            const int a = file_apt;
            (tower ? apt_twr_lat : apt_sta_lat)[a] = lat;
            (tower ? apt_twr_lon : apt_sta_lon)[a] = lon;
            (tower ? apt_twr_dy : apt_sta_psi)[a] = v;
        } else if (rec == 10) {
            const int r = rwy_wrl_max + 1;
            if (r >= RWY_WRL_DIM) {
                limit_alert("Too many runways in apt.dat file!");
                break;
            }
            float lat, lon, hdng, len, disp, blast, width;
            char num[RWY_NUM_LEN];
            int code;
            fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code, 1);
            if (inf_refused()) break;  // a custom list refused in this record
            if (file_apt < 0) {
                nav_log("A runway record before the first airport record is left out:", list_path);
                continue;
            }
            if (!runway_size_ok(width, len, file_apt)) continue;
            // The slot is taken only now, after the size check, so a rejected runway leaves no gap
            // in the airport's range.
            rwy_wrl_max = r;
            rwy_store(r, lat, lon, num, hdng, len * con.fttomtrs, disp, blast, width * con.fttomtrs, code);
            rwy_geo_ind[r] = 0;
            apt_hi_ind[file_apt] = r;
        }
        // any other number is no record of this list: read on
    }
    // The last airport has no following airport record to finish it.
    if (file_apt >= 0) finish_apt();
    file_apt = -1;
}

void finish_apt()
{
    const int n = apt_wrl_max;
    if (n < 0) return;
    const int lo = apt_lo_ind[n];
    const int hi = apt_hi_ind[n];
    if (lo < 0 || hi > rwy_wrl_max) return;

    bool has_taxiway = false;
    for (int r = lo; r <= hi; ++r) has_taxiway = has_taxiway || rwy_numstr[r][0] == 'x';

    if (!has_taxiway) {
        const int p = mnw.planet == 1 ? 1 : 0;
        const float dtr = float(std::numbers::pi / 180.0);
        // The bound hi was copied before the loop, so the records appended below are not visited
        // as runways themselves.
        for (int r = lo; r <= hi; ++r) {
            if (!(rwy_len[r] > 600.0f)) continue;
            int tex, vasi[2], lights[2], appr[2];
            code_to_lgts(&tex, vasi, lights, appr, rwy_code[r]);
            if (tex != RWY_TEX_ASPHALT && tex != RWY_TEX_CONCRETE) continue;
            // rwy_wrl_max + 5 is the last index the five calls below will use.
            if (rwy_wrl_max + 5 >= RWY_WRL_DIM) {
                limit_alert("Too many runways in apt.dat file!");
                return;
            }

            // The conversion to local metres here and the one back in add_taxi_record must use the
            // same reference point, so it is set before either. It is left at the last runway
            // handled.
            env.lat_ref = rwy_lat[r] - lat_secs_os[p];
            env.lon_ref = rwy_lon[r] - lon_secs_os[p];
            float X, Y, Z;
            xyz_with_latlonel(&X, &Y, &Z, double(rwy_lat[r]), double(rwy_lon[r]), double(apt_h[n]));

            int taxi_lights[2];
            for (int e = 0; e < 2; ++e) taxi_lights[e] = lights[e] > 0 ? 5 : 0;
            const int taxi_tex = tex == RWY_TEX_ASPHALT ? RWY_TEX_TAXI_1 : RWY_TEX_TAXI_2;
            // own_code keeps the runway's surface, for the parallel taxiway and the apron;
            // taxi_code swaps in a taxiway surface, for the three connectors. Both replace the
            // runway's lights with the taxi lights.
            const int own_code = lgts_to_code(tex, vasi, taxi_lights, appr);
            const int taxi_code = lgts_to_code(taxi_tex, vasi, taxi_lights, appr);

            const float W = rwy_width[r], L = rwy_len[r];
            const float s = std::sin(rwy_hdng[r] * dtr), c = std::cos(rwy_hdng[r] * dtr);
            // For W = 45 and L = 2000 the parallel taxiway spans 90 to 112.5 m right of the centre
            // line. The connectors span 20 to 92.5 m, so the extra 5 m overlaps runway and taxiway
            // by 2.5 m each. The apron spans 110 to 205 m.
            add_taxi_record(r, X, Y, Z, s, c, 0.0f, 2.25f * W, L, 0.5f * W, own_code);
            // The offset puts the connector's outer end level with the runway end: 966.25 + 33.75
            // = 1000 m for the sizes above.
            add_taxi_record(r, X, Y, Z, s, c, -(L / 2.0f - 0.75f * W), 1.25f * W, 1.5f * W, 1.5f * W + 5.0f, taxi_code);
            add_taxi_record(r, X, Y, Z, s, c, 0.0f, 1.25f * W, 1.5f * W, 1.5f * W + 5.0f, taxi_code);
            add_taxi_record(r, X, Y, Z, s, c, L / 2.0f - 0.75f * W, 1.25f * W, 1.5f * W, 1.5f * W + 5.0f, taxi_code);
            add_taxi_record(r, X, Y, Z, s, c, -0.25f * L, 3.5f * W, 0.3f * L, 2.0f * W + 5.0f, own_code);
        }
    }
    apt_hi_ind[n] = rwy_wrl_max;

    const bool no_ramp = std::fabs(apt_sta_lat[n]) < 0.01f && std::fabs(apt_sta_lon[n]) < 0.01f;
    const bool no_twr = std::fabs(apt_twr_lat[n]) < 0.01f && std::fabs(apt_twr_lon[n]) < 0.01f;
    if (!no_ramp && !no_twr) return;
    float score = 0.0f;
    for (int r = lo; r <= apt_hi_ind[n]; ++r) {
        if (!(rwy_width[r] > score)) continue;
        if (no_ramp) {
            apt_sta_lat[n] = rwy_lat[r];
            apt_sta_lon[n] = rwy_lon[r];
        }
        if (no_twr) {
            apt_twr_lat[n] = rwy_lat[r];
            apt_twr_lon[n] = rwy_lon[r];
        }
        // A runway counts for a hundredth of its width, so nearly any taxi record after it wins.
        // For a generated set from a 45 m runway the score goes 0.45, 22.5, 72.5 and 95, and the
        // spot ends up at the apron centre.
        score = rwy_numstr[r][0] == 'x' ? rwy_width[r] : rwy_width[r] / 100.0f;
    }
}

void read_nav_dat()
{
    for (;;) {
        int type = intscan("nav.dat");
        if (type == 99 || inf_refused()) break;
        const int n = nav_wrl_max + 1;
        if (n >= NAV_WRL_DIM) {
            limit_alert("Too many navaids in world database!");
            break;
        }
        nav_wrl_max = n;
        if (n % 2000 == 0) MACIBM_showinit("Scanning navaids.");
        nav_type[n] = type;
        fio_nav_line(&type, &nav_lat[n], &nav_lon[n], &nav_h[n], &nav_frq[n], &nav_hdng[n], nav_id[n], nav_name[n], 1);
        nav_h[n] *= con.fttomtrs;
    }
}

void read_fix_dat()
{
    // The latitude is read one step ahead because it is both the first field of a fix and the end
    // mark. Latitudes stop at 90, so 99 cannot be a real one.
    float lat = fltscan("fix.dat");
    while (std::lround(lat) != 99 && !inf_refused()) {
        const int n = fix_wrl_max + 1;
        if (n >= FIX_WRL_DIM) {
            limit_alert("Too many fixes in world database!");
            break;
        }
        fix_wrl_max = n;
        if (n % 4000 == 0) MACIBM_showinit("Scanning fixes.");
        fix_lat[n] = lat;
        fix_lon[n] = fltscan("fix.dat");
        wrdscan(fix_name[n], FIX_NAME_LEN, 0);
        lat = fltscan("fix.dat");
    }
}

void read_aptnavfix_dat()
{
    plat_zero_fill(apt_id, sizeof apt_id);
    plat_zero_fill(apt_name, sizeof apt_name);
    plat_zero_fill(apt_inreg, sizeof apt_inreg);
    plat_zero_fill(apt_lo_ind, sizeof apt_lo_ind);
    plat_zero_fill(apt_hi_ind, sizeof apt_hi_ind);
    plat_zero_fill(apt_twr_lat, sizeof apt_twr_lat);
    plat_zero_fill(apt_twr_lon, sizeof apt_twr_lon);
    plat_zero_fill(apt_twr_dy, sizeof apt_twr_dy);
    plat_zero_fill(apt_sta_lat, sizeof apt_sta_lat);
    plat_zero_fill(apt_sta_lon, sizeof apt_sta_lon);
    plat_zero_fill(apt_sta_psi, sizeof apt_sta_psi);
    plat_zero_fill(rwy_lat, sizeof rwy_lat);
    plat_zero_fill(rwy_lon, sizeof rwy_lon);
    plat_zero_fill(rwy_len, sizeof rwy_len);
    plat_zero_fill(rwy_width, sizeof rwy_width);
    plat_zero_fill(nav_type, sizeof nav_type);
    plat_zero_fill(nav_inreg, sizeof nav_inreg);
    plat_zero_fill(fix_name, sizeof fix_name);
    apt_wrl_max = -1;
    rwy_wrl_max = -1;
    // The counters hold the last index in use, so -1 is an empty table. On Earth the first navaid
    // read goes to entry 4.
    nav_wrl_max = mnw.planet == 1 ? -1 : 3;
    fix_wrl_max = -1;

    char name[str_dim];

    C_to_C("apt.dat", name);
    open_aptnavfix_dat(name);
    reading_custom = false;
    read_apt_dat();
    inf_close();

    C_to_C("nav.dat", name);
    open_aptnavfix_dat(name);
    read_nav_dat();
    inf_close();

    C_to_C("fix.dat", name);
    open_aptnavfix_dat(name);
    read_fix_dat();
    inf_close();

    // Runs after the default list is complete, because custom airports replace entries already in
    // the table. The counts saved next therefore include the custom airports.
    read_custom_airports();
    apt_wrl_read = apt_wrl_max;
    nav_wrl_read = nav_wrl_max;
    fix_wrl_read = fix_wrl_max;
    clamp_gps();
}
