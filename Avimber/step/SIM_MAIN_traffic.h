// The aircraft that the flight model does not fly: the traffic model of the
// other aircraft, the network aircraft and the replayed user's aircraft.
// update_with_AI, update_with_net, update_with_replay and loc_from_net are
// declared with the other updaters in Kq_MNW.h.
#ifndef SIM_MAIN_TRAFFIC_H
#define SIM_MAIN_TRAFFIC_H

#include <cstdint>

// 1 when aircraft p's network state is followed exactly (a following
// station, or its location taken from data packets): no dead reckoning.
int32_t loc_from_net_is_hard(int32_t p);

// The tow plane's drift side kept between frames (1 right, 0 left).
int32_t traffic_tow_drift_side();
void traffic_set_tow_drift_side(int32_t side);

#endif
