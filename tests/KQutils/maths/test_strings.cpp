// Strings, numbers as text and the character code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_STR_FUN.h"
#include "testkit.h"

using namespace testkit;

namespace {

}  // namespace

// 499 characters and the terminator are the most a string buffer holds, so this is the longest
// string that must pass untouched.
TEST(Strings, ChecklenLeavesA499CharacterStringAlone)
{
    char s[str_dim];
    std::memset(s, 'a', 499);
    s[499] = 0;
    checklen(s);
    EXPECT_EQ(std::strlen(s), 499u);
}

TEST(StringsDeathTest, ChecklenCutsA500CharacterStringAndEndsTheProgram)
{
    // An old report would be read back as if this run had written it.
    std::remove("Error.out");
    // The extra room keeps the 500 characters and their terminator inside the array, so the
    // overlong string is itself valid memory.
    char s[str_dim + 10];
    std::memset(s, 'b', 500);
    s[500] = 0;
    // The call runs in a child process. Its change to s is not seen here, so the exit code and the
    // report file are what can be checked.
    EXPECT_EXIT(checklen(s), testing::ExitedWithCode(1), "");
    auto lines = read_lines("Error.out");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "String too long!");
    EXPECT_EQ(lines[1], "I can not repeat this entire string or I will overflow the alert procedure!");
    EXPECT_EQ(lines[2], "Here is the first part of the string, though:");
    EXPECT_EQ(lines[3], std::string(499, 'b'));
}

// Two halves of 300 characters make 600, more than a buffer holds, so the join must stop the
// program before it writes past the end.
TEST(StringsDeathTest, OverlongJoinsAndComparisonsEndTheProgram)
{
    std::string half(300, 'c');
    char a[str_dim];
    std::strcpy(a, half.c_str());
    EXPECT_EXIT(app_C(a, half.c_str()), testing::ExitedWithCode(1), "");
    char out[str_dim];
    EXPECT_EXIT(C_plus_C(half.c_str(), half.c_str(), out), testing::ExitedWithCode(1), "");
    std::string big(600, 'd');
    EXPECT_EXIT(C_to_C(big.c_str(), out), testing::ExitedWithCode(1), "");
    // The calls above end the program too and may leave their own reports; only the one from the
    // comparison is to be read.
    std::remove("Error.out");
    EXPECT_EXIT(LOcase_strcmp(big.c_str(), "x"), testing::ExitedWithCode(1), "");
    auto lines = read_lines("Error.out");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Opps! String too long!");
    // The report carries the first 499 of the 600 characters.
    EXPECT_EQ(lines[1], std::string(499, 'd'));
    EXPECT_EQ(lines[2], "");
}

TEST(Strings, CopyJoinAppendAndSwitch)
{
    char dst[str_dim] = "keep";
    // A null source leaves the destination alone, while an empty one clears it.
    C_to_C(nullptr, dst);
    EXPECT_STREQ(dst, "keep");
    C_to_C("", dst);
    EXPECT_STREQ(dst, "");

    char a[str_dim] = "Resources:";
    char b[str_dim] = "sounds:";
    char c[str_dim] = "old";
    C_plus_C(a, b, c);
    EXPECT_STREQ(a, "Resources:");
    EXPECT_STREQ(b, "sounds:");
    EXPECT_STREQ(c, "Resources:sounds:");
    C_plus_C(a, b, a);  // the destination may be the first source
    EXPECT_STREQ(a, "Resources:sounds:");
    app_C(a, "engine.wav");
    EXPECT_STREQ(a, "Resources:sounds:engine.wav");

    // a join of exactly 499 characters fits
    std::string x(250, 'x'), y(249, 'y');
    char j[str_dim];
    // 250 + 249 characters and the terminator just fill the buffer.
    C_plus_C(x.c_str(), y.c_str(), j);
    EXPECT_EQ(std::strlen(j), 499u);

    char p[str_dim] = "first", q[str_dim] = "second";
    str_switch(p, q);
    EXPECT_STREQ(p, "second");
    EXPECT_STREQ(q, "first");

    char name[str_dim];
    // The name is what follows the last separator, whichever of colon, backslash or slash it is.
    // The next path holds both a colon and backslashes, and the last backslash decides.
    get_name_with_path(name, "Aircraft:General Aviation:Cirrus.acf");
    EXPECT_STREQ(name, "Cirrus.acf");
    get_name_with_path(name, "C:\\Quenmark\\Output\\shot.bmp");
    EXPECT_STREQ(name, "shot.bmp");
    get_name_with_path(name, "/opt/quenmark/Airfoils/naca.afl");
    EXPECT_STREQ(name, "naca.afl");
}

TEST(Strings, ComparisonSearchAndCase)
{
    EXPECT_EQ(LOcase_strcmp("KSBD", "ksbd"), 0);
    EXPECT_LT(LOcase_strcmp("KSBA", "ksbd"), 0);
    // When one string is the beginning of the other, the longer one sorts after it.
    EXPECT_GT(LOcase_strcmp("KSBD", "ksb"), 0);
    // The text looked for comes first and the text searched second. The answer is 1 or 0, not a
    // position, and an empty text is always found.
    EXPECT_EQ(find_str("ab", "ab"), 1);
    EXPECT_EQ(find_str("abc", "ab"), 0);
    EXPECT_EQ(find_str("", "ab"), 1);
    EXPECT_EQ(find_str("b", "ab"), 1);
    EXPECT_EQ(find_str("ba", "ab"), 0);
    char ch = 'Q';
    xchr_to_lower(&ch);
    EXPECT_EQ(ch, 'q');
    xchr_to_upper(&ch);
    EXPECT_EQ(ch, 'Q');
    ch = '7';
    xchr_to_lower(&ch);
    EXPECT_EQ(ch, '7');
}

TEST(Strings, TextToInteger)
{
    // -1 is the answer for text that is not accepted: empty, with a blank, a point or a letter, or
    // of eight characters, where seven still pass. A plus sign has the value 1 in char_to_int, and
    // "+5" reads as 1 * 10 + 5 = 15.
    struct { const char* in; int out; } cases[] = {
        {"007", 7}, {"12345678", -1}, {"1.5", -1}, {"", -1}, {"1234567", 1234567},
        {"-5", -5}, {"+5", 15}, {"0", 0}, {"12a", -1}, {" 1", -1},
    };
    for (auto& c : cases) EXPECT_EQ(str_to_int(c.in), c.out) << '"' << c.in << '"';
    EXPECT_FALSE(str_is_int(""));
    // Signs are accepted at any place, so a true answer does not mean that the text is a
    // well-formed number.
    EXPECT_TRUE(str_is_int("1-2+"));
    EXPECT_TRUE(char_is_int('0'));
    EXPECT_FALSE(char_is_int('a'));
    EXPECT_EQ(char_to_int('9'), 9);
    EXPECT_EQ(char_to_int('+'), 1);
    EXPECT_EQ(char_to_int('-'), -1);
    // A character with no value gives 0, the same as '0', so char_is_int is needed to tell them
    // apart.
    EXPECT_EQ(char_to_int('x'), 0);
    EXPECT_EQ(int_to_char(9), '9');
    EXPECT_EQ(int_to_char(0), '0');
    // Values outside 0 to 9 give '0' rather than some other character.
    EXPECT_EQ(int_to_char(10), '0');
    EXPECT_EQ(int_to_char(-3), '0');
}

TEST(Strings, IntegerToText)
{
    // The minimum length counts digits and not the sign, so -5 with 2 becomes "-05". Padding stops
    // at ten digits even when 40 are asked for. The lowest int is written as a difference because
    // 2147483648 does not fit an int, and for the same reason its magnitude cannot be had by plain
    // negation.
    struct { int in, min_len; const char* out; } cases[] = {
        {0, 0, "0"}, {0, 1, "0"}, {-123, 5, "-00123"}, {-5, 2, "-05"}, {7, 3, "007"},
        {1234, 0, "1234"}, {2147483647, 0, "2147483647"}, {-2147483647 - 1, 0, "-2147483648"},
        {5, 40, "0000000005"},
    };
    for (auto& c : cases) {
        char out[str_dim];
        int_to_str(c.in, out, c.min_len);
        EXPECT_STREQ(out, c.out) << c.in << " " << c.min_len;
    }
}

TEST(Strings, DecimalsAndClockText)
{
    // The sign is ignored and the count drops by one at each power of ten: 4 below 10, 3 below
    // 100, 2 below 1000, 1 below 10000, then 0. A power of ten itself already belongs to the lower
    // count.
    struct { float v; int d; } dec[] = {
        {-150, 2}, {9.99f, 4}, {10, 3}, {100, 2}, {999.9f, 2}, {1000, 1}, {10000, 0}, {-20000, 0},
    };
    for (auto& c : dec) EXPECT_EQ(dec_needed(c.v), c.d) << c.v;
    // Starting at -1 shows that both results are really written, even when they are 0.
    int h = -1, m = -1;
    sec_to_hrs_min(3725, h, m);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    sec_to_hrs_min(59, h, m);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, 0);
    // 36059.9 is ten hours and 59.9 seconds; the unfinished minute is dropped, not rounded up.
    sec_to_hrs_min(36059.9f, h, m);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(m, 0);
}

TEST(Strings, CharacterCodeRoundTrip)
{
    // The position in this string is the code: blank is 0, the digits are 1 to 10, the letters 11
    // to 36 and the dash 37.
    const char symbols[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
    for (int code = 0; code < 38; ++code) {
        EXPECT_EQ(code_to_char(code), symbols[code]) << code;
        EXPECT_EQ(char_to_code(symbols[code]), code) << code;
        EXPECT_EQ(code_to_char(char_to_code(symbols[code])), symbols[code]);
    }
    // Characters outside the set, lower case among them, take code 1 and so come back as '0'. Text
    // must be in upper case beforehand to survive the round trip.
    EXPECT_EQ(char_to_code('a'), 1);
    EXPECT_EQ(code_to_char(char_to_code('a')), '0');
    EXPECT_EQ(char_to_code('.'), 1);
    EXPECT_EQ(code_to_char(-1), '0');
    EXPECT_EQ(code_to_char(38), '0');
}

TEST(Strings, CodedMenuLines)
{
    // Every number becomes two bytes, n / 127 + 1 and n % 127 + 1. For 300 that is 2 + 1 and 46 +
    // 1, for 5 it is 1 and 6. Adding one keeps zero bytes out, so the coded line is still a
    // terminated string and strlen can measure it.
    char line[str_dim] = "300 5";
    char_string_to_int_string(line);
    ASSERT_EQ(std::strlen(line), 4u);
    EXPECT_EQ(line[0], 3);
    EXPECT_EQ(line[1], 47);
    EXPECT_EQ(line[2], 1);
    EXPECT_EQ(line[3], 6);

    // A line that begins with a dash or an equals sign is not coded, even if digits follow.
    char sep[str_dim] = "-123 45";
    char_string_to_int_string(sep);
    EXPECT_STREQ(sep, "-123 45");
    char eq[str_dim] = "=1";
    char_string_to_int_string(eq);
    EXPECT_STREQ(eq, "=1");

    // a fourth digit starts the next number; extra blanks are skipped
    char run[str_dim] = "  1270  1";
    char_string_to_int_string(run);
    const char want[] = {2, 1, 1, 1, 1, 2};  // 127, 0, 1
    ASSERT_EQ(std::strlen(run), sizeof want);
    EXPECT_EQ(std::memcmp(run, want, sizeof want), 0);
}

TEST(StringsDeathTest, CodedMenuLineLimits)
{
    std::string many = "1";
    // 250 numbers would need 500 bytes and a terminator, one more than the buffer has, although
    // the text itself fits in 499 characters.
    for (int k = 1; k < 250; ++k) many += " 1";  // 250 numbers in 499 characters
    char line[str_dim];
    std::strcpy(line, many.c_str());
    std::remove("Error.out");
    EXPECT_EXIT(char_string_to_int_string(line), testing::ExitedWithCode(1), "");
    auto lines = read_lines("Error.out");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Too many numbers in a line!");

    std::string fits;
    // 249 numbers take 498 bytes and are the most that fit. The blank at the end starts no further
    // number.
    for (int k = 0; k < 249; ++k) fits += "1 ";
    std::strcpy(line, fits.c_str());
    char_string_to_int_string(line);
    EXPECT_EQ(std::strlen(line), 498u);

    // no terminator within the 500 characters
    char raw[str_dim];
    // At three digits a number, 500 digits make 167 numbers, well under the limit on numbers, so
    // it is the character limit that must stop this line.
    std::memset(raw, '1', sizeof raw);
    std::remove("Error.out");
    EXPECT_EXIT(char_string_to_int_string(raw), testing::ExitedWithCode(1), "");
    lines = read_lines("Error.out");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Too many characters in a line!");
}

// UTF-8 characters as names keep them: the bytes of one character, and a
// cut that splits none. Expected lengths from the encoding's own rules: a
// lead byte C2..DF takes one continuation byte (10xxxxxx), E0..EF two,
// F0..F4 three; any other byte, or a lead without its continuation bytes,
// is a character of one byte.
TEST(Strings, Utf8CharactersAndCutsThatSplitNone)
{
    // The letter after a whole character shows that the length stops at the character's own bytes.
    // In the cut-off lead, the terminator is no continuation byte, so reading ends there.
    struct { const char* what; const char* s; int len; } chars[] = {
        {"plain", "a", 1},
        {"e acute", "\xc3\xa9x", 2},
        {"euro sign", "\xe2\x82\xacx", 3},
        {"a four-byte one", "\xf0\x9f\x98\x80", 4},
        {"a lead cut by the end", "\xc3", 1},
        {"a lead before a plain one", "\xe2\x82x", 1},
        {"a lone continuation byte", "\xa9", 1},
        {"a byte that leads none", "\xff\xa9", 1},
    };
    for (const auto& c : chars) EXPECT_EQ(utf8_char_len(c.s), c.len) << c.what;

    // n is the most bytes that may be kept, and the result is how many are: a character that would
    // cross the cut is left out whole. The euro sign after "a" needs 4 bytes, so a cut at 3 keeps
    // 1. Stray continuation bytes count as characters of their own and can be cut between.
    struct { const char* what; const char* s; int n, kept; } cuts[] = {
        {"shorter than the cut", "ab\xc3\xa9", 8, 4},
        {"a cut after a whole one", "ab\xc3\xa9z", 4, 4},
        {"a cut inside a two-byte one", "abc\xc3\xa9", 4, 3},
        {"a cut inside a three-byte one", "a\xe2\x82\xac", 3, 1},
        {"a cut inside a four-byte one", "a\xf0\x9f\x98\x80", 4, 1},
        {"stray continuation bytes stay", "a\xa9\xa9\xa9\xa9", 3, 3},
        {"nothing kept", "\xc3\xa9", 0, 0},
    };
    for (const auto& c : cuts) EXPECT_EQ(utf8_whole_len(c.s, c.n), c.kept) << c.what;
}
