// The simulator's interface texts in French, German, Italian, Spanish and
// Korean, row by row with the English file's numbers.
#include "dk_lang.h"

const std::vector<dk_translation> dk_avimber_texts = {
};
