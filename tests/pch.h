// The headers nearly every test includes, compiled once for all tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// the shared library's records and the test kits most tests use
#include "KQ_CONTACT.h"
#include "KQ_FILE.h"
#include "KQ_FILE_metar.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_PUFFS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"
