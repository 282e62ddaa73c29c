// The real-weather reader: the report of the nearest airport in
// "metar.rwx", decoded into the weather inputs.
#ifndef KQ_FILE_METAR_H
#define KQ_FILE_METAR_H

#include <cstdint>

// The real weather: the report in "metar.rwx" of the loaded region's airport
// nearest to (lat_des, lon_des), decoded into the weather inputs. Answers the
// airport's world index, or -1 (nothing changed) when the file cannot be read
// or holds no report of a region airport. In the briefing tool (Meteoforge)
// every airport of the table is a candidate, cloud bases are heights above
// the station and the temperature is returned as reported.
int get_METAR(float lat_des, float lon_des, float* z_time, int32_t* cld_type, float* cld_base, float* cld_tops,
              float* vis, int32_t* obs_vis, int32_t* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir,
              float* wnd_spd, float* wnd_gus, float* baro_inhg);

#endif
