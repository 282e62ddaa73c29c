// The controllers' phrase builders: call signs with the phonetic alphabet,
// traffic types, frequencies, squawks, headings, turns, altimeter and wind
// phrases, and the bound that keeps every built text under 500 characters.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "DO_ATC.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

// The buffer starts as "junk" so that a character without a word must be cleared to an empty
// string; a get_phonetic that left the buffer alone would fail the "" cases.
std::string phonetic(char c)
{
    char w[16] = "junk";
    get_phonetic(c, w);
    return w;
}

// Puts the call-sign word and the tail number into the shared globals, then builds the opening of
// a message. The buffer begins with "left over", so the exact comparisons also prove that
// start_command_string replaces the old text, unlike the app_ builders, which append.
std::string call_sign(const char* word, const char* tail, int ours = 1)
{
    std::snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "%s", word);
    std::snprintf(pln[0].tailnum, sizeof pln[0].tailnum, "%s", tail);
    char dst[str_dim] = "left over";
    start_command_string(dst, ours);
    return dst;
}

// Runs one appending builder on a buffer that already holds a valid string. The default empty
// start gives the phrase alone; a non-empty start shows that earlier text is kept.
template <class F>
std::string built(F f, const char* start = "")
{
    char dst[str_dim];
    std::snprintf(dst, sizeof dst, "%s", start);
    f(dst);
    return dst;
}

class Phrases : public ::testing::Test {
protected:
    // The builders read these globals, and tests here change metric_press and magpsi, so both are
    // set again before each test to keep the results independent of test order.
    void SetUp() override
    {
        init_con_constants();
        con.metric_press = 0;
        flt[0].magpsi = 0.0f;
    }
};

}  // namespace

TEST_F(Phrases, ThePhoneticAlphabet)
{
    const char* words[] = {"alpha",  "bravo",   "charlie", "delta",  "echo",   "foxtrot", "golf",
                           "hotel",  "india",   "juliet",  "kilo",   "leema",  "mike",    "november",
                           "oscar",  "papa",    "quebec",  "romeo",  "sierra", "tango",   "uniform",
                           "victor", "whiskey", "x ray",   "yankee", "zooloo"};
    for (int k = 0; k < 26; ++k) EXPECT_EQ(phonetic(char('A' + k)), words[k]) << char('A' + k);
    const char* digits[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "niner"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(phonetic(char('0' + k)), digits[k]);
    // Lower case, punctuation, the terminator and a byte above 127 (negative where char is signed)
    // have no word. The cast to int prints the code, since some of these characters would not show
    // in a failure message.
    for (char c : {'a', 'z', ' ', '-', '/', '\0', char(0xE9)}) EXPECT_EQ(phonetic(c), "") << int(c);
}

TEST_F(Phrases, CallSignsSpellTheTailFromItsSecondCharacter)
{
    struct row {
        const char* word;
        const char* tail;
        const char* expect;
    };
    // Every spoken word carries its own trailing blank, so the expected texts end in one. In
    // "N1ab" the 1 gives "one " and the two letters add one blank each, which makes three blanks
    // after "one".
    const row rows[] = {
        {"Cessna", "N172SP", "Cessna one seven two sierra papa "},
        {"Cessna", "N123AB", "Cessna one two three alpha bravo "},
        {"Cessna", "N", "Cessna "},                  // one character: nothing spelled
        {"Cessna", "", "Cessna "},
        {"Piper", "N1ab", "Piper one   "},           // lower case: blanks only
        {"Piper", "N1 2 X", "Piper one two x ray "},  // blanks skipped
        {"Mooney", "D-EZ9", "Mooney  echo zooloo niner "},  // '-' has no word: its blank only
    };
    for (const row& r : rows) EXPECT_EQ(call_sign(r.word, r.tail), r.expect) << r.tail;
}

// Worst case for the length: 40 letters and a blank, then 38 times "zooloo " at 7 characters, is
// 41 + 266 = 307, well under the 500 limit.
TEST_F(Phrases, TheCallSignWordIsCutToFortyCharacters)
{
    const std::string word(120, 'W');
    const std::string tail = "N" + std::string(38, 'Z');  // the longest tail number
    const std::string s = call_sign(word.c_str(), tail.c_str());
    std::string expect = std::string(40, 'W') + " ";
    for (int k = 0; k < 38; ++k) expect += "zooloo ";
    EXPECT_EQ(s, expect);
    EXPECT_LT(s.size(), 500u);
}

TEST_F(Phrases, RandomTrafficHasThreeDigitsADigitOrLetterAndALetter)
{
    // The allowed words come from get_phonetic itself, so this test checks which kind of character
    // stands in which place and leaves the spelling to the alphabet test.
    std::set<std::string> digit_words, letter_words;
    for (int k = 0; k < 10; ++k) digit_words.insert(phonetic(char('0' + k)));
    for (int k = 0; k < 26; ++k) letter_words.insert(phonetic(char('A' + k)));
    std::snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "Ours");
    bool third_digit = false, third_letter = false;
    // A fixed seed per round makes a failure repeatable. Many seeds are needed because the third
    // spoken character may be a digit or a letter, and both kinds must turn up before the loop
    // ends.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        rand_reseed_for_tests(seed);
        char dst[str_dim] = "left over";
        start_command_string(dst, 0);
        // the first of the five characters is not spoken: four words
        std::vector<std::string> w;
        std::string cur;
        std::string s = dst;
        // "x ray" is one word of two parts
        for (size_t p = 0; (p = s.find("x ray")) != std::string::npos;) s.replace(p, 5, "xray");
        // A word is stored when its trailing blank is met. Two blanks in a row would store an
        // empty word, which is in neither set and so fails the checks below.
        for (char c : s) {
            if (c == ' ') {
                w.push_back(cur == "xray" ? "x ray" : cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        ASSERT_EQ(w.size(), 4u) << dst;
        // Anything still in cur would be a last word without its closing blank, which would run
        // into the text appended next.
        EXPECT_EQ(cur, "") << "ends in a blank: " << dst;
        EXPECT_TRUE(digit_words.count(w[0]) && digit_words.count(w[1])) << dst;
        EXPECT_TRUE(digit_words.count(w[2]) || letter_words.count(w[2])) << dst;
        third_digit |= digit_words.count(w[2]) > 0;
        third_letter |= letter_words.count(w[2]) > 0;
        EXPECT_TRUE(letter_words.count(w[3])) << dst;
        // With ours at 0 the user's own call-sign word must not appear in the message.
        EXPECT_EQ(std::string(dst).find("Ours"), std::string::npos);
    }
    EXPECT_TRUE(third_digit && third_letter);
}

TEST_F(Phrases, TrafficTypesByAltitude)
{
    // The order matters: the rows below name ranges by index into this table. Entries 11 to 17,
    // Beech Duchess to Piaggio Avanti, belong to both altitude bands.
    const char* types[] = {"Cessna 152",    "Cessna 172",     "Piper Warrior",  "Piper Archer",   "Piper Arrow",
                           "Beech Duke",    "Tobago",         "Trinidad",       "Mooney",         "Glasair",
                           "Lancair",       "Beech Duchess",  "Beech Baron",    "Cessna 310",     "Cessna 414",
                           "Pilatus PC 12", "Beech Starship", "Piaggio Avanti", "Lear 35",        "Lear 55",
                           "Cessna Citation", "Boeing 727",   "Boeing 737",     "Boeing 757",     "Boeing 767",
                           "Airbus A-300"};
    // lo and hi are inclusive indexes into types. The pair 9999 and 10000 pins the change of band,
    // with 10000 itself in the upper one.
    struct row {
        float alt;
        int lo, hi;
    };
    for (const row& r : {row{500.0f, 0, 17}, row{9999.0f, 0, 17}, row{10000.0f, 11, 25}, row{35000.0f, 11, 25}}) {
        rand_reseed_for_tests(77);
        std::set<std::string> seen;
        // 2000 draws over at most 18 types make a missing type very unlikely, and the fixed seed
        // keeps the outcome the same on each run. Comparing whole sets catches both a type never
        // drawn and one from outside the band.
        for (int k = 0; k < 2000; ++k) seen.insert(built([&](char* d) { app_rand_plane(d, r.alt); }));
        std::set<std::string> expect;
        for (int k = r.lo; k <= r.hi; ++k) expect.insert(types[k]);
        EXPECT_EQ(seen, expect) << r.alt << " ft";
    }
    const std::string s = built([](char* d) { app_rand_plane(d, 0.0f); }, "traffic, ");
    EXPECT_EQ(s.rfind("traffic, ", 0), 0u) << "appends: " << s;
}

TEST_F(Phrases, FrequenciesDigitByDigit)
{
    struct row {
        int mhz, hundredths;
        const char* expect;
    };
    // The hundredths are spoken as two digits even when small: 5 becomes "0 5", not "5". That
    // keeps the phrase at 15 characters.
    const row rows[] = {
        {121, 50, "1 2 1 point 5 0"},
        {108, 0, "1 0 8 point 0 0"},
        {118, 5, "1 1 8 point 0 5"},
        {135, 97, "1 3 5 point 9 7"},
    };
    for (const row& r : rows) {
        const std::string s = built([&](char* d) { app_freq(d, r.mhz, r.hundredths); });
        EXPECT_EQ(s, r.expect);
        EXPECT_EQ(s.size(), 15u);
    }
    EXPECT_EQ(built([](char* d) { app_freq(d, 121, 50); }, "contact "), "contact 1 2 1 point 5 0");
}

TEST_F(Phrases, SquawksAreFourOctalDigits)
{
    rand_reseed_for_tests(99);
    std::set<char> seen;
    for (int k = 0; k < 500; ++k) {
        const std::string s = built([](char* d) { app_squawk(d); });
        // Four digits with three blanks between them make 7 characters, digits at the even
        // positions and no blank at the end.
        ASSERT_EQ(s.size(), 7u) << s;
        for (int i = 0; i < 7; ++i) {
            if (i % 2) {
                EXPECT_EQ(s[size_t(i)], ' ') << s;
            } else {
                EXPECT_TRUE(s[size_t(i)] >= '0' && s[size_t(i)] <= '7') << s;
                seen.insert(s[size_t(i)]);
            }
        }
    }
    // Digits 0 to 7 must all occur among the 2000 drawn, so a generator that never reaches 7 fails
    // here.
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(Phrases, HeadingsRoundToTheStepAndZeroIs360)
{
    struct row {
        int hdg, step;
        const char* expect;
    };
    // Halves round up: 245 by tens gives 250. Values outside the circle are brought back into it,
    // -5 to 355 and 365 to 5, and a result of 0 is spoken as 360, as for 2 by fives or 355 by
    // tens.
    const row rows[] = {
        {90, 1, "0 9 0"},   {3, 5, "0 0 5"},    {2, 5, "3 6 0"},    {-5, 1, "3 5 5"},   {0, 10, "3 6 0"},
        {360, 10, "3 6 0"}, {275, 10, "2 8 0"}, {245, 10, "2 5 0"}, {354, 10, "3 5 0"}, {355, 10, "3 6 0"},
        {365, 1, "0 0 5"},  {-180, 10, "1 8 0"}, {7, 1, "0 0 7"},  {359, 1, "3 5 9"},
    };
    for (const row& r : rows)
        EXPECT_EQ(built([&](char* d) { app_heading_string(d, r.hdg, r.step); }), r.expect) << r.hdg << " step "
                                                                                           << r.step;
}

TEST_F(Phrases, TurnsAreRelativeToTheUsersMagneticHeading)
{
    struct row {
        float magpsi;
        int hdg;
        const char* expect;
    };
    // The shorter way round decides the side: from 90 to 271 is 181 to the right but 179 to the
    // left, so left. The side is taken from the exact heading, while the spoken one is rounded to
    // tens, hence "2 7 0" with either side. A difference of zero counts as left.
    const row rows[] = {
        {90.0f, 180, "turn right heading 1 8 0"},
        {90.0f, 0, "turn left heading 3 6 0"},
        {90.0f, 270, "turn right heading 2 7 0"},  // 180 off: right
        {90.0f, 271, "turn left heading 2 7 0"},
        {350.0f, 10, "turn right heading 0 1 0"},  // across north
        {10.0f, 350, "turn left heading 3 5 0"},
        {89.5f, 90, "turn left heading 0 9 0"},   // less than a degree: truncated to 0
        {90.0f, 90, "turn left heading 0 9 0"},
    };
    for (const row& r : rows) {
        flt[0].magpsi = r.magpsi;
        EXPECT_EQ(built([&](char* d) { app_turn_string(d, r.hdg, 10); }), r.expect) << r.magpsi << " to " << r.hdg;
    }
}

TEST_F(Phrases, AltimeterInInchesOrHectopascals)
{
    struct row {
        int metric;
        float inhg;
        const char* expect;
    };
    // Hectopascals are rounded to the nearest whole number; the last row shows it, since cutting
    // 1017.99 would give 1017.
    const row rows[] = {
        {0, 29.92f, "altimeter 29.92"},
        {1, 29.92f, "area QNH 1013"},
        {0, 28.5f, "altimeter 28.50"},
        {1, 28.5f, "area QNH 965"},  // 28.5 / 29.92 x 1013.25 = 965.2
        {0, 30.06f, "altimeter 30.06"},
        {1, 30.06f, "area QNH 1018"},  // 1017.99
    };
    for (const row& r : rows) {
        con.metric_press = r.metric;
        EXPECT_EQ(built([&](char* d) { app_altimeter_string(d, r.inhg); }), r.expect);
    }
}

TEST_F(Phrases, WindPhrases)
{
    struct row {
        int dir, spd, var, gust;
        const char* expect;
    };
    // The gust value is an addition to the speed: 12 with 8 is spoken as "gust 20". The variation
    // reaches to both sides: 275 with 30 gives 245 and 305, spoken as 250 and 310. Speeds 4 and 5
    // mark the end of "light and variable", and calm needs a gust of 0 as well.
    const row rows[] = {
        {275, 12, 30, 8, "Wind shear alert. Wind 2 8 0 at 12 variable 2 5 0 to 3 1 0 gust 20"},
        {270, 0, 0, 0, "Wind calm"},
        {270, 0, 0, 3, "Wind light and variable"},
        {270, 4, 0, 0, "Wind light and variable"},
        {270, 5, 0, 0, "Wind 2 7 0 at 5"},
        {270, 10, 0, 5, "Wind 2 7 0 at 10"},   // a gust of exactly 5: neither alert nor gust
        {270, 10, 10, 0, "Wind 2 7 0 at 10"},  // a variation of 10 is not spoken
        {270, 10, 11, 6, "Wind shear alert. Wind 2 7 0 at 10 variable 2 6 0 to 2 8 0 gust 16"},
        {5, 8, 20, 0, "Wind 0 1 0 at 8 variable 3 5 0 to 0 3 0"},
    };
    for (const row& r : rows)
        EXPECT_EQ(built([&](char* d) { app_wind_string(d, r.dir, r.spd, r.var, r.gust); }), r.expect)
            << r.dir << "/" << r.spd << " var " << r.var << " gust " << r.gust;
}

TEST_F(Phrases, AppendingStopsAt499Characters)
{
    char dst[str_dim];
    std::memset(dst, 0, sizeof dst);
    const std::string a(300, 'a');
    // Two pieces of 300 would make 600 characters; the second is cut after 199, so the last letter
    // sits at index 498 and the terminator at 499.
    atc_app(dst, a.c_str());
    atc_app(dst, a.c_str());
    EXPECT_EQ(std::strlen(dst), 499u);
    EXPECT_EQ(dst[498], 'a');
    app_freq(dst, 121, 50);  // a full text stays full
    EXPECT_EQ(std::strlen(dst), 499u);
    // With 498 characters there is room for one more, so just the "W" of "Wind" fits. A phrase
    // that does not fit is cut, not dropped whole.
    std::memset(dst, 'b', 498);
    dst[498] = 0;
    app_wind_string(dst, 270, 10, 0, 0);
    EXPECT_EQ(std::string(dst).substr(497), "bW");
}
