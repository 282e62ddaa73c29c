// The design tests that the simulator and the aircraft editor both run on
// an aircraft record before it flies or is saved: the same tests in the same
// order with the same words. The simulator makes a failure a serious
// problem; the editor reports it and saves anyway.
#ifndef QUENMARK_KQ_FILE_check_H
#define QUENMARK_KQ_FILE_check_H

#include <cstdint>

#include "KQ_TYPES_acft.h"

// The three alert lines of a design test.
struct ck_lines {
    const char* s1;
    const char* s2;
    const char* s3;
};

// Lines of tests 1 to 34 by number; entry CK_TANKS holds the tank-share
// test's lines (the simulator's test 35, the editor's 56).
inline constexpr int CK_TANKS = 35;
extern const ck_lines ck_text[36];

// The number of the first of tests 1 to 33 that aircraft p (0..7) fails, 0
// when it passes them all. The record is read as it stands (the simulator's
// SI record or the editor's file units: the thresholds are the same).
int ck_design_failure(int p);
// Tests 5 to 7 alone, on an empty and a maximum mass (the design's, or a
// peer's for it): the number of the first failed, 0 when they pass.
int ck_mass_failure(float m_empty, float m_max);

// 1 when some panel slot of the record holds an instrument type in lo..hi.
bool ck_panel_has(const acft_struct& a, int lo, int hi);
// 1 when some element 0..els - 1 of part en has its flag in `of`.
bool ck_any_element(const acft_struct& a, int en, const int32_t (&of)[ACF_PART_DIM][ACF_ELEM_DIM]);

// The radios and equipment of an aircraft, from the instruments on its
// panel: has_nav[0..3], has_radar, has_SC_fd, has_DC_fd, has_stallwarn,
// has_clutch and has_idlespeed, all cleared first.
void ck_equipment(acft_struct& a);
// Test 34: a conventional ADF and a slaved ADF or RMI on one panel.
bool ck_mixed_adf(const acft_struct& a);
// The tank-share test: with tanks, the shares must add up to 1 within 0.005.
bool ck_tanks_fail(const acft_struct& a);
// The user's aircraft's cockpit kind: from 6 on the drawing shows the front
// and side views; the kind is then taken into 0..6 by a true modulo 7.
void ck_cockpit_type(acft_struct& a);

#endif
