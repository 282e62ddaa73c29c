// The highway-in-the-sky display (type 191) and the weapon TV guide (type
// 435): a small live 3-D picture of the terrain inside the panel, drawn by
// update_HITS (declared with the other instruments in KQ_PANEL.h).
#ifndef P_UPDATE_HITS_H
#define P_UPDATE_HITS_H

// Per display instance: 0 shows the synthetic picture, 1 the moving map;
// instance 0 starts with the picture, instance 1 with the map.
extern int HITS_mode[2];

// The user's weapon slot (0..23) the TV guide looks from: the highest loaded
// TV-guided weapon (types 14 and 21) in flight, else the highest loaded one;
// -1 without one.
int tv_guide_weapon();

#endif
