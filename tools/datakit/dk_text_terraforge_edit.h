// Terraforge's English interface texts of its object, airport and navaid
// panels.
#ifndef QUENMARK_DK_TEXT_TERRAFORGE_EDIT_H
#define QUENMARK_DK_TEXT_TERRAFORGE_EDIT_H

#include <map>
#include <string>

// Texts 16 to 65 and 333 to 338 into the table of text numbers.
void dk_text_terraforge_edit(std::map<int, std::string>& t);

#endif
