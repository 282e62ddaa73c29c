// Frameforge's screens: the screen table, the field description every form
// is written in, the per-frame update and the main view of the aircraft.
#ifndef QUENMARK_PLN_SCREENS_H
#define QUENMARK_PLN_SCREENS_H

#include <cstddef>
#include <cstdint>

// The help text of a position field, built from the point's name S into the
// shared scratch string C_s (the next call overwrites it).
const char* x_name(const char* S);
const char* y_name(const char* S);
const char* z_name(const char* S);

// Widget kinds of the forms.
enum pln_kind : int32_t {
    PLN_NUM,       // number field dig/dec, 0 to (10^dig - 1)/10^dec, both sides when signed
    PLN_NUM_RANGE, // number field dig/dec within lo..hi
    PLN_INT_RANGE, // integer field dig within lo..hi
    PLN_CHECK,     // check box on an integer 0/1
    PLN_RADIO,     // sets the integer to lo
    PLN_LIST,      // pick list: index into interface text `list`, choices split by '|'
    PLN_LOC_X,     // signed location field dig/dec, help x_name(help)
    PLN_LOC_Y,
    PLN_LOC_Z,
    PLN_SPEED,     // an airspeed marking, stored in knots, shown in the aircraft's unit
};

// One field of a form: the aircraft record's value at byte offset `off`
// (a float, or an int32_t for checks, radios, lists and integer fields),
// its widget, format and place, its label (interface text `label`, or -1
// for none; `column` 1 shows only the name, 2 only the units, 0 both) and
// help, and when it is shown (null: always).
struct pln_field {
    int32_t screen;
    size_t off;
    pln_kind kind;
    int32_t dig, dec, sign;
    float lo, hi;
    float x, y;
    int32_t label;
    int32_t column;
    int32_t list;
    const char* help;
    bool (*shown)();
};

// The forms' field table and its length.
extern const pln_field pln_fields[];
extern const size_t pln_field_count;
// Runs every field of a table (a screen module's own) belonging to screen;
// 1 when one changed, the last changed field coming back through *which when
// which is not null.
int32_t pln_run_table(const pln_field* table, size_t count, int32_t screen, const pln_field** which);

namespace frameforge {
// The text entry of screen 200 that has the keyboard: 0 author, 1
// description, -1 none.
extern int32_t text_edit;
}

#endif
