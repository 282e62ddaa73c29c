// Frameforge's English interface texts of its engine, wing, control-surface
// and body screens.
#ifndef QUENMARK_DK_TEXT_FRAMEFORGE_PARTS_H
#define QUENMARK_DK_TEXT_FRAMEFORGE_PARTS_H

#include <map>
#include <string>

// Texts 39 to 88, 101 to 165, 212 to 215, 293 to 313, 322, 333, 334, 385,
// 404 to 422 and 432 to 444 into the table of text numbers.
void dk_text_frameforge_parts(std::map<int, std::string>& t);

#endif
