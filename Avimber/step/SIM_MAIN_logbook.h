// The pilot's logbook (the table in msc and its text file in the logbook
// folder) and the flight-management computer's plan file. logbook_entry,
// logbook_clear, logbook_write and logbook_read are declared in Kq_MNW.h.
//
// Logbook line: "2 " and then every field after two blanks: date (6 wide),
// departure, arrival, landings (2 wide), total, night, instrument and
// cross-country hours (one decimal, 4 wide), tail number, aircraft; the
// last line is "99". An empty airport or tail is written "-" and a blank
// inside one "_", both read back as they were. A file of more than 5000
// entries is read up to 5000, shown once as a notice, and never written
// over.
#ifndef SIM_MAIN_LOGBOOK_H
#define SIM_MAIN_LOGBOOK_H

#include <cstdint>
#include <ctime>

// A calendar date (year such as 2003, month 1..12, day 1..31) as YYMMDD:
// (year - 2000) * 10000 + month * 100 + day.
int32_t logbook_pack_date(int32_t year, int32_t month, int32_t day);
// The local calendar date of the moment `when` as YYMMDD; 0 when it has none.
int32_t logbook_date_of(std::time_t when);
// The computer's local calendar date as YYMMDD.
int32_t logbook_today();
// Where new entries take their date from: logbook_today (the computer's
// calendar) until another source is set; null sets logbook_today again.
void logbook_set_date_source(int32_t (*today)());

// Opens (which 998) or saves (999) the flight plan in nav through the file
// browser over the flight-plan folder. A file read is checked and mended
// before it replaces the plan; a short or unreadable file leaves the plan.
void save_load_fms_plan(int32_t which);
// Reads the flight-plan file at path (converted in place) into nav, checked
// and mended; 0 when it could not be read (the plan is then left as it was).
int32_t fms_plan_read(char* path);
// Writes the plan in nav to the flight-plan file at path (converted in
// place): 1 when the whole file was written; 0 when it was not written whole
// and -1 when it could not be begun (the file layer's save alert shown, the
// old file left as it was).
int32_t fms_plan_write(char* path);

#endif
