// The heading and course instruments of the panel: directional gyros and
// HSIs, course needles, the magnetic compass, the VOR indicators and the
// ADF and RMI dials (declared with the other instruments in KQ_PANEL.h).
#ifndef P_UPDATE_HEADING_H
#define P_UPDATE_HEADING_H

// What the heading instruments keep for the whole run (degrees): the
// displayed heading of the two directional gyros, the magnetic compass card
// and the smoothed needle angles of NAV 1, NAV 2, ADF 1, ADF 2 and GPS.
struct heading_ins_memory {
    float n_psi[2];
    float compass;
    float vis_def0, vis_def1, vis_def2, vis_def3, vis_def4;
};
extern heading_ins_memory him;

// The receiver (0 nav1, 1 nav2, 4 GPS) a source selector shows: 0, 1, or 2
// for the GPS; any other value, as a plugin may write, counts as 0.
int heading_selected_receiver(int sel);

#endif
