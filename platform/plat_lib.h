// Libraries loaded at run time and their functions looked up by name, for
// the panel device library and the plugin manager. A library is loaded
// only from an absolute path, never through the library search path.
#ifndef QUENMARK_PLAT_LIB_H
#define QUENMARK_PLAT_LIB_H

struct plat_lib;

// Loads the library at the absolute path `path`, resolving all its
// references now. Null when the path is not absolute, the file is absent or
// it does not load; the reason is then in plat_lib_error().
plat_lib* plat_lib_open(const char* path);
// The address of the exported function or variable `name`; null when the
// library does not export it (or lib is null).
void* plat_lib_symbol(plat_lib* lib, const char* name);
// Releases the library; null is ignored.
void plat_lib_close(plat_lib* lib);
// Why the last plat_lib_open failed, "" when it did not.
const char* plat_lib_error();

#endif
