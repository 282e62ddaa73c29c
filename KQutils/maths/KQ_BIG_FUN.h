// Includes the headers its old subjects moved to: strings, geodesy, terrain, cone, parts, contact, puffs, weather.
#ifndef KQ_BIG_FUN_H
#define KQ_BIG_FUN_H

#include "KQ_CONTACT.h"
#include "KQ_FILE_metar.h"
#include "KQ_GEO.h"
#include "KQ_PARTS.h"
#include "KQ_PUFFS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_VIEW_CONE.h"

#endif
