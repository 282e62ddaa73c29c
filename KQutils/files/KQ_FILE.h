// The file layer: the two shared input streams and the one output stream,
// the header letter and version of the program's own files, raw field input
// and output for binary files, path conversion, custom-scenery names, and
// the text scanners that read items one at a time from the input stream.
//
// Every read tells its caller when it met the end of the file or a short
// read; text fields are always terminated within their size.
#ifndef QUENMARK_KQ_FILE_H
#define QUENMARK_KQ_FILE_H

#include <cstdint>
#include <fstream>

inline constexpr int FILE_COPYRIGHT_LEN = 1000;  // kept header text of the airport and navaid lists
inline constexpr int FILE_CUSTOM_REL_LEN = 150;  // short name of a custom object or texture

// Operation codes of the field readers and writers.
inline constexpr int32_t FILE_OPR_READ  = 7;
inline constexpr int32_t FILE_OPR_WRITE = 8;

// ------------------------------------------------------------ streams
extern std::ifstream inf[2];     // the two input streams
extern int32_t inf_use;          // the input stream in use, 0 or 1
extern int32_t inf_is_bin[2];    // per input stream: 1 when opened as a binary file
extern int32_t rev_inf_bin;      // 1 after a binary header 'a' (big-endian values)
extern char x_eln;               // end-of-line character of the text file opened last
extern std::ofstream ouf;        // the one output stream
extern char copyright_apt[FILE_COPYRIGHT_LEN];  // header text of the airport list
extern char copyright_nav[FILE_COPYRIGHT_LEN];  // header text of the navaid list
extern char wrk_path[500];       // the folder the file browser lists

// 1 for the file uses whose files are binary (2, 3, 7, 10, 11, 19, 20).
int32_t file_is_binary(int32_t ftype);

// Opens C_path on input stream inf_use and checks its header; 1 when the
// file is open and positioned after its header. A version above 0 must
// match the file's: a mismatch answers 0 (alert_bad_version 0) or ends the
// program with the wrong-version alert (a file from outside, below: refused). C_path is converted in place.
int32_t inf_open(char* C_path, int32_t ftype, int32_t version, int32_t alert_bad_version);
// Tries the versions in order, quietly; answers the version that opened
// the file (it is then open), or 0 when none did. A header cut short or
// garbled before its version number is also 0, never the scanning alert.
// A file from outside (below) that exists but did not open is refused.
int32_t inf_open_versions(char* C_path, int32_t ftype, const int32_t* versions, int32_t count);
// Why the file at C_path cannot be opened as a file of the kind (bin: 1
// binary, 0 text) with one of the versions: a sentence into why (dim
// bytes) and 1; 0 when there is no such file, a missing file being no
// refusal. For the reader that just failed to open it.
int32_t inf_refusal(const char* C_path, int32_t bin, const int32_t* versions, int32_t count, char* why, int32_t dim);
// Starts saving C_path on ouf and writes its header; 1 on success, else the
// save alert and 0 (the old file untouched). C_path is converted in place
// and its last three characters lower-cased. ouf writes a temporary file in
// the same folder: the file at C_path changes only when ouf_close finds the
// whole file written. A save still open is given up first.
int32_t ouf_open(char* C_path, int32_t ftype, int32_t version);
// The same save with no header and no alert (the caller reports a failure
// itself); C_path is left as it is.
int32_t ouf_open_raw(const char* C_path);
// The save alert naming C_path (kind 15), for a save that could not begin.
void save_alert(const char* C_path);
// Closes input stream inf_use.
void inf_close();
// Closes ouf; 1 when everything written reached the file. A save begun by
// ouf_open or ouf_open_raw then replaces the old file; when anything failed
// (a write, the flush, the close, the disk) the temporary file is removed,
// the old file stays byte for byte, ouf_open's saves raise the save alert,
// and the answer is 0.
int32_t ouf_close();

// Raw bytes, no byte reversal: answers the number of bytes read (short at
// the end of the file; the rest of `to` is then zero-filled) ...
int32_t inf_read_bytes(void* to, int32_t bytes);
// ... and 1 when all bytes were written.
int32_t ouf_write_bytes(const void* from, int32_t bytes);
// The bytes of the file open on inf_use after the read position; -1 when
// that cannot be told.
long long inf_bytes_left();

// One raw field: opr 7 reads it from inf_use (stored only when apply is
// non-zero), opr 8 writes it to ouf, any other opr does nothing. 1 when the
// field was read or written whole (or nothing was asked), 0 when a read met
// the end of the file (the target keeps its value) or a write failed.
// Values are little-endian, never reversed. Strings are dim bytes (1..500);
// a read keeps the text up to the first zero, at most dim - 1 characters,
// and terminates it.
int32_t xstr_io(int32_t apply, char* io, int32_t opr, int32_t dim);
int32_t xint_io(int32_t apply, int32_t* io, int32_t opr);
int32_t xflt_io(int32_t apply, float* io, int32_t opr);
int32_t xchr_io(int32_t apply, char* io, int32_t opr);

// Reverses four bytes in place.
void rev_byte_order4(unsigned char* four);

// Turns the ':' and '\' separators of a program path into the platform's
// '/', in place; answers the length.
int32_t set_dir_chars(char* path);

// The length of the program folder app_path when path begins with it (the
// separators ':', '/' and '\' count as one), else 0.
size_t app_path_prefix(const char* path);

// A program path (a field of dim bytes) as the user is shown it: below the
// program folder when it lies in it (its whole path otherwise), with the
// platform's separators; cut to the n - 1 bytes of out.
void shown_path(const char* path, size_t dim, char* out, size_t n);

// ------------------------------------------------------------ folder listing
// GetDirItems lists the folder wrk_path into the tables below: entry k has
// the name g_file[k], the path g_path[k] (wrk_path and the name, and for a
// folder the separator after it), g_is_folder[k] non-zero for a folder and
// g_id[k] "fold" or "file". Entries past the answered count keep what an
// earlier listing left there.
inline constexpr int FILE_DIR_DIM = 1000;      // entries of one listing
inline constexpr int FILE_DIR_NAME_LEN = 40;   // an entry's name and its zero
inline constexpr int FILE_DIR_PATH_LEN = 500;  // an entry's path and its zero
extern char g_file[FILE_DIR_DIM][FILE_DIR_NAME_LEN];
extern char g_path[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
extern char g_is_folder[FILE_DIR_DIM];
extern char g_id[FILE_DIR_DIM][5];

// 1 when the entry belongs in a listing for file use file_type: never a
// name starting with '.'; uses 0, 4, 5 and 6 take everything else; the
// other uses take a name whose last three characters, in any case, are the
// use's ("ACF" for 3 ...) and every folder.
int32_t takeit(const char* name, int32_t file_type, int32_t is_folder);
// Lists wrk_path for file use file_type, sorted by name in byte order,
// folders and files mixed; answers the number of entries (0 when the folder
// cannot be read). wrk_path must end in a separator (else the serious-
// problem alert) and has its separators converted in place. A name of 40
// or more characters is cut to 39 in g_file and kept whole in g_path; an
// entry whose path would not fit is left out; the listing stops at
// FILE_DIR_DIM entries.
int32_t GetDirItems(int32_t file_type);

// Between the short name a scenery file gives a custom object (file_type 13)
// or custom terrain texture (14) and its full path. rel_to_abs non-zero
// builds abs_path (500 characters) from rel_path; zero takes rel_path (150
// characters) from abs_path. Answers 0 and leaves the result empty when the
// name is not terminated within its 150 characters, would leave its folder,
// or abs_path does not lie in it.
int32_t rel_abs_custom_file_path(int32_t file_type, char* rel_path, char* abs_path, int32_t rel_to_abs);

// ------------------------------------------------------------ outside files
// A file from outside the program's own data (custom scenery, a file of
// another station) read on stream inf_use: a check that fails refuses that
// file (one line in "Error.out", its first failure only) in place of the
// fatal alert, and the scanners then read it as ended (intscan answers 99,
// the others 0). The program's own data keeps the fatal alerts.
void    inf_outside(const char* label);  // the file now open on inf_use comes from outside
void    inf_outside_end();                // stream inf_use reads the program's own data again
int32_t inf_refused();                    // 1 once the outside file on inf_use was refused
// The outside file C_path, which did not open with any of the versions, is
// refused when it exists (its line says why); nothing for the program's own
// data or a missing file.
void    inf_refuse_unopened(const char* C_path, int32_t ftype, const int32_t* versions, int32_t count);
// The line in "Error.out" of something from outside left out:
// "Skipped " label ": " and the alert lines l1 .. l4 (empty ones left out).
void    log_skipped(const char* label, const char* l1, const char* l2, const char* l3, const char* l4);
// The alert of a failed check on the file read on inf_use: for an outside
// file, the refusal above; else the fatal alert.
void    inf_alert(const char* l1, const char* l2, const char* l3, const char* l4);

// ------------------------------------------------------------ text scanners
// They read input stream inf_use. The checking scanners (rln, intscan,
// fltscan, chrscan) end the program with the scanning alert when their read
// failed ("File-scanning error!", where the read stopped: "line N of PATH"
// or "byte N of PATH", "file:", the label), unless the label is "prefs" or
// "checklist": the stream is then closed and they answer 0 ('\0' for
// chrscan).
int32_t scancheck(const char* fname);
// Where the input stream in use stands: "line N of PATH" in a text file (its
// own line end counted), "byte N of PATH" in a binary one; empty when it
// cannot tell.
void    inf_place(char* out, size_t dim);
int32_t rln(const char* fname);
int32_t intscan(const char* fname);
float   fltscan(const char* fname);
char    chrscan(const char* fname);
// After a number of a text stream: it must end its field (a blank, a line
// end or the end of the file follow), else the number read is taken as a
// failed read of that field and scancheck(fname) tells it. 1 when it ends.
int32_t scan_field_end(const char* fname);
// A word (forcelen 0) or a fixed-width field (forcelen non-zero) into
// C_string of dim characters, terminator included. 0 when the stream ended
// before anything was stored.
int32_t wrdscan(char* C_string, int32_t dim, int32_t forcelen);
// Binary stream: exactly dim raw bytes, terminated at dim - 1 (a short read
// zero-fills the rest and answers 0). Text stream: the rest of the line,
// leading blanks and tabs skipped, cut to dim - 2 characters; 0 when the
// stream had ended.
int32_t strscan(char* C_string, int32_t dim);

// ------------------------------------------------------------ preference, situation and replay files
inline constexpr int32_t PREFS_VERSION       = 6500;     // general, pilot, situation and replay files
inline constexpr long long PREFS_GEN_FILE_SIZE = 1979806;  // a general or situation file, header included
inline constexpr long long PREFS_MOV_FILE_SIZE = 3671806;  // a replay file: the same and the replay ring
inline constexpr int32_t PREFS_SNAP_BYTES    = 188;      // one replay record
inline constexpr int     PREFS_FAIL_SLOTS    = 131;      // failure slots stored: 130 and a zero one
inline constexpr int32_t PREFS_SPARE_BYTES   = 888;      // spare block at the end of the list
inline constexpr int     PREFS_DAT_ITEMS     = 103;      // data-output items that exist (0..102)

// Reads (opr 7) or writes (opr 8) the preference file of type prf at path
// (converted in place): 0 the general preferences, 1 resolution and
// language, 2 the pilot file, 3 the first-run marker, 4 a situation, 5 a
// replay; 6 is accepted and does nothing. Another type or operation ends
// the program with "Bad pref arg!".
// Reading answers 1 when the file opened with its header and version and
// was read; a missing, wrong-version or short file is skipped quietly (a
// short general, situation or replay file is named in "Error.out") and
// every field keeps its value. Values outside their tables are replaced
// and named in "Error.out". Writing answers 1 when the whole file was
// written. Last, the time step mnw.prd is limited to 0.001 .. 0.08 s.
int32_t handle_prefs(int32_t prf, int32_t opr, char* path);

// A companion program's general preference file (type 0) holds its state
// record: the image of size bytes after the header of the given version,
// then the time step mnw.prd. Each such program names its record here
// before its first call; without one, type 0 does nothing in a companion
// program. check, when given, mends what was read: before holds the record
// as it was, path names the file for "Error.out".
// with_prd 0: the record holds the time step itself and nothing follows it.
using prefs_record_check = void (*)(void* record, const void* before, const char* path);
void handle_prefs_record(void* record, int32_t size, int32_t version, prefs_record_check check,
                         int32_t with_prd = 1);
// One line pair in "Error.out" for a value of a preference file that was
// replaced: "A bad value was replaced in this file:", the path, the field.
void prefs_bad_value(const char* path, const char* field);
// The entry in "Error.out" of a preference file not read whole or not at
// all: what, the path, and the detail when there is one, a line each.
void prefs_log(const char* what, const char* path, const char* detail);

#endif
