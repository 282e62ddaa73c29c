// The shell's two records, mnw and con, and their start-up values.
#include "KQ_TYPES_shell.h"

#include <cstring>
#include "platform.h"

// Holds the storage of the two shared records and fills them in stages. init_shell_records wipes
// both, so it has to run before the other two, which write only selected members and leave the
// rest at zero. Those two touch different records and do not depend on each other.
menu_struct mnw;
cons_struct con;

void init_shell_records()
{
    plat_zero_fill(&mnw, sizeof mnw);
    plat_zero_fill(&con, sizeof con);
}

// Later factors read members stored earlier in this function, so the assignments cannot be
// reordered freely.
void init_con_constants()
{
    con.planet_mu[0]  = 3.986012e14f;
    con.planet_mu[1]  = 4.2845e13f;
    con.planet_rad[0] = 6378145.0f;
    con.planet_rad[1] = 3396200.0f;
    con.planet_Tsl[0] = 15.0f;
    con.planet_Tsl[1] = -60.0f;
    con.planet_Psl[0] = 101325.0f;
    con.planet_Psl[1] = 920.0f;

    con.rhoSL   = 1.225f;
    con.muair   = 1.7894e-5f;
    // Comes to about 9.798 m/s², not 9.81; the force, moment and pressure factors below inherit
    // it, so lbstontn is about 4.444.
    con.g       = con.planet_mu[0] / (con.planet_rad[0] * con.planet_rad[0]);
    con.pi      = 3.1415927f;
    con.pim2    = 2.0f * con.pi;
    con.pid2    = con.pi / 2.0f;
    con.R       = 287.0f;
    con.rho_h20 = 1000.0f;
    con.c       = 299792458.0f;

    con.lbstokgs = 0.4535925f;                      con.kgstolbs = 1.0f / con.lbstokgs;
    con.fttomtrs = 0.3048f;                         con.mtrstoft = 1.0f / con.fttomtrs;
    con.hptowatt = 745.7f;                          con.watttohp = 1.0f / con.hptowatt;
    // Scale only, without the 32-degree offset: a difference of 18 °F becomes 10 °C.
    con.dgrtodgk = 0.5555556f;                      con.dgktodgr = 1.0f / con.dgrtodgk;
    con.radtodeg = 180.0f / con.pi;                 con.degtorad = 1.0f / con.radtodeg;
    con.ktstofps = 1.6878098f;                      con.fpstokts = 1.0f / con.ktstofps;
    con.ktstomsc = con.ktstofps * con.fttomtrs;     con.msctokts = 1.0f / con.ktstomsc;
    // One turn per minute is 360 / 60 = 6 degrees per second, about 0.1047 rad/s.
    con.rpmtorsc = 6.0f * con.degtorad;             con.rsctorpm = 1.0f / con.rpmtorsc;
    con.fpmtomsc = con.fttomtrs / 60.0f;            con.msctofpm = 1.0f / con.fpmtomsc;
    con.nmtomtrs = con.fttomtrs * 6076.1155f;       con.mtrstonm = 1.0f / con.nmtomtrs;
    con.sftosmtr = con.fttomtrs * con.fttomtrs;     con.smtrtosf = 1.0f / con.sftosmtr;
    con.lbstontn = con.lbstokgs * con.g;            con.ntntolbs = 1.0f / con.lbstontn;
    con.ftlbtonm = con.lbstontn * con.fttomtrs;     con.nmtoftlb = 1.0f / con.ftlbtonm;
    const float ft4 = con.fttomtrs * con.fttomtrs * con.fttomtrs * con.fttomtrs;
    con.endtomed = con.g * con.lbstokgs / ft4;      con.medtoend = 1.0f / con.endtomed;
    con.enptomep = con.lbstontn / con.sftosmtr;     con.meptoenp = 1.0f / con.enptomep;
    con.enItomtI = con.sftosmtr * con.lbstokgs;     con.mtltoenl = 1.0f / con.enItomtI;
    con.nm_to_sm = 1.1507795f;                      con.sm_to_nm = 1.0f / con.nm_to_sm;
}

void init_mnw_defaults()
{
    mnw.setres = 1;
    mnw.xres   = 1024.0f;
    mnw.yres   = 768.0f;
    mnw.cres   = 16.0f;
    mnw.tres   = 3;
    // Zero would already mean English, so the zero-fill cannot stand for unchosen.
    mnw.lang   = -1;
}
