// The shell's own helpers that its files share; the programs use Kq_MNW.h.
#ifndef KQ_MNW_INTERNAL_H
#define KQ_MNW_INTERNAL_H

#include <cstdint>
#include <fstream>

// Opens one output stream of the working folder: afresh the first time in a
// run, appending after a close. xer_created is the log's flag.
void open_stream(std::ofstream& s, const char* name, bool& created);
extern bool xer_created;

// The about box's text, also shown by the progress screen.
extern const char* const about_text[3];

// The window's events taken so far; an alert's quiet frames count from it.
extern uint64_t events_handled;
// A frame of a modal screen in which nothing is drawn.
void still_frame();

// An interface text by its index; empty outside the table.
const char* interface_text(int32_t n);

#endif
