// The data kit's writers, one per kind of default data. Each takes the
// program folder (ending in '/') and answers false after printing what
// failed; two runs write identical files.
#ifndef QUENMARK_DATAKIT_H
#define QUENMARK_DATAKIT_H

#include <string>

// The default airfoil files of the "Airfoils" folder.
bool dk_airfoils(const std::string& root);

#endif
