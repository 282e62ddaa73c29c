// Fixed 500-character strings: copying, joining and comparing with the
// length guard, numbers as text, the 38-symbol character code and the
// decoder of coded menu lines.
#include "KQ_STR_FUN.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Kq_MNW.h"

// Handles text in buffers of str_dim bytes, the terminating zero included. Most routines measure a
// string with bounded_len first; a result of str_dim means no zero was found, and the guarded ones
// then raise an alert and end the program. Copies go through C_to_C, and C_plus_C does the joining
// for app_C. C_s is scratch space shared by the whole program, and str_switch overwrites it. The
// number routines rest on char_is_int and char_to_int, and char_string_to_int_string uses the
// latter to pack menu numbers into bytes.
char C_s[str_dim];

namespace {

// Length of a string, looking at no more than str_dim bytes.
size_t bounded_len(const char* s) { return strnlen(s, str_dim); }

[[noreturn]] void too_long(const char* cut)
{
    MACIBM_alert(0, "String too long!",
                 "I can not repeat this entire string or I will overflow the alert procedure!",
                 "Here is the first part of the string, though:", cut, 16);
    plat_exit(1);  // the serious-problem alert does not come back
}

}  // namespace

// Guards a source the routine may not change: an overlong one raises the
// alert with its first 499 characters.
void checklen_const(const char* cs)
{
    if (bounded_len(cs) < str_dim) return;
    char cut[str_dim];
    const size_t n = strnlen(cs, str_dim - 1);
    std::memcpy(cut, cs, n);
    cut[n] = 0;
    too_long(cut);
}

// Cuts an overlong text in place before the alert, so cs must be writable.
void checklen(char* cs)
{
    if (bounded_len(cs) < str_dim) return;
    cs[str_dim - 1] = 0;
    too_long(cs);
}

void C_to_C(const char* C1, char* C2)
{
    // A null source leaves C2 as it was.
    if (!C1) return;
    checklen_const(C1);
    // memmove allows the two to overlap, as when a name is cut out of its own path; the extra byte
    // carries the zero.
    std::memmove(C2, C1, bounded_len(C1) + 1);
}

namespace {

// The bytes a UTF-8 character with lead byte c takes: 2 to 4, 1 for a byte
// that leads none.
int utf8_lead_len(unsigned char c)
{
    return c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
}

}  // namespace

int utf8_char_len(const char* s)
{
    const int n = utf8_lead_len((unsigned char)s[0]);
    // The terminating zero is no continuation byte, so a character cut short by the end of the
    // string stops the loop before anything past it is read.
    for (int k = 1; k < n; ++k)
        if (((unsigned char)s[k] & 0xC0) != 0x80) return 1;
    return n;
}

int utf8_whole_len(const char* s, int n)
{
    if (n <= 0) return 0;
    const int len = int(strnlen(s, size_t(n)));
    if (len < n) return len;  // not cut
    // the last character that starts before the cut, and whether it ends
    // after it
    int at = len - 1;
    while (at > 0 && len - at < 4 && ((unsigned char)s[at] & 0xC0) == 0x80) --at;
    // With n = 4 and the bytes 'a', 'b', 'c', 0xC3, at is 3 and want is 2; 3 + 2 passes 4, so the
    // result is 3 and the half character is left out.
    const int want = utf8_lead_len((unsigned char)s[at]);
    if (want == 1 || at + want <= len) return len;
    for (int k = at + 1; k < len; ++k)
        if (((unsigned char)s[k] & 0xC0) != 0x80) return len;
    return at;
}

void C_plus_C(const char* C1, const char* C2, char* C3)
{
    checklen_const(C1);
    checklen_const(C2);
    // Built apart from C3 because C3 may be one of the sources, as in app_C.
    char joined[str_dim];
    size_t n1 = bounded_len(C1), n2 = bounded_len(C2);
    // The sum may reach 499 at most, since the zero needs the last byte. Beyond that C3 gets the
    // first 499 characters for the alert.
    if (n1 + n2 >= str_dim) {
        std::memcpy(joined, C1, n1);
        std::memcpy(joined + n1, C2, str_dim - 1 - n1);
        joined[str_dim - 1] = 0;
        std::memcpy(C3, joined, str_dim);
        too_long(C3);
    }
    std::memcpy(joined, C1, n1);
    std::memcpy(joined + n1, C2, n2);
    joined[n1 + n2] = 0;
    std::memcpy(C3, joined, n1 + n2 + 1);
}

void app_C(char* C1, const char* C2) { C_plus_C(C1, C2, C1); }

// Neither argument may be C_s itself, or its text would be lost in the exchange.
void str_switch(char* a, char* b)
{
    C_to_C(a, C_s);
    C_to_C(b, a);
    C_to_C(C_s, b);
}

void get_name_with_path(char* name, const char* path)
{
    // Moves past each separator found, so the last one counts; a path ending in a separator gives
    // an empty name.
    const char* start = path;
    for (const char* p = path; *p && p < path + str_dim; ++p)
        if (*p == '\\' || *p == ':' || *p == '/') start = p + 1;
    C_to_C(start, name);
}

// Compares lowered copies, so the arguments stay unchanged; only A to Z are folded. The result has
// the sign of strcmp, with 0 for equal.
int LOcase_strcmp(const char* upp_str1, const char* upp_str2)
{
    char a[str_dim], b[str_dim];
    const char* src[2] = {upp_str1, upp_str2};
    char* dst[2] = {a, b};
    for (int k = 0; k < 2; ++k) {
        size_t n = bounded_len(src[k]);
        if (n >= str_dim) {
            char cut[str_dim];
            std::memcpy(cut, src[k], str_dim - 1);
            cut[str_dim - 1] = 0;
            MACIBM_alert(0, "Opps! String too long!", cut, "", "", 16);
            plat_exit(1);
        }
        for (size_t i = 0; i <= n; ++i) {
            dst[k][i] = src[k][i];
            xchr_to_lower(&dst[k][i]);
        }
    }
    return std::strcmp(a, b);
}

// Case counts, and an empty look_for is found in every string.
int find_str(const char* look_for, const char* source_str)
{
    size_t nl = bounded_len(look_for), ns = bounded_len(source_str);
    if (nl > ns) return 0;
    for (size_t i = 0; i + nl <= ns; ++i)
        if (std::memcmp(source_str + i, look_for, nl) == 0) return 1;
    return 0;
}

void xchr_to_lower(char* chr)
{
    if (*chr >= 'A' && *chr <= 'Z') *chr = char(*chr - 'A' + 'a');
}

void xchr_to_upper(char* chr)
{
    if (*chr >= 'a' && *chr <= 'z') *chr = char(*chr - 'a' + 'A');
}

bool char_is_int(char c) { return c >= '0' && c <= '9'; }

bool str_is_int(const char* str)
{
    size_t n = bounded_len(str);
    if (n == 0) return false;
    for (size_t i = 0; i < n; ++i)
        if (!char_is_int(str[i]) && str[i] != '+' && str[i] != '-') return false;
    return true;
}

int char_to_int(char input)
{
    if (char_is_int(input)) return input - '0';
    if (input == '+') return 1;
    if (input == '-') return -1;
    return 0;
}

char int_to_char(int input)
{
    if (input >= 1 && input <= 9) return char('0' + input);
    return '0';
}

int str_to_int(const char* str)
{
    if (!str_is_int(str)) return -1;
    size_t n = bounded_len(str);
    // Seven digits give at most 9999999, so val cannot overflow.
    if (n > 7) return -1;
    int val = 0;
    for (size_t i = 0; i < n; ++i) val = val * 10 + char_to_int(str[i]);
    return val;
}

void int_to_str(int input, char* C_string, int min_len)
{
    // the magnitude in 64 bits so that the most negative value has one
    int64_t mag = input < 0 ? -int64_t(input) : int64_t(input);
    char digits[16];
    int nd = 0;
    // Runs at least once, so that 0 gives one digit; digits come out lowest first and are reversed
    // below.
    do {
        digits[nd++] = char('0' + mag % 10);
        mag /= 10;
    } while (mag > 0);
    // min_len counts digits without the sign: -7 with 3 gives "-007". C_string needs up to 12
    // bytes.
    if (min_len > 10) min_len = 10;
    while (nd < min_len) digits[nd++] = '0';
    int k = 0;
    if (input < 0) C_string[k++] = '-';
    while (nd > 0) C_string[k++] = digits[--nd];
    C_string[k] = 0;
}

// Decimals shrink as the magnitude grows, for about five digits in all: 2 for 123.4, 4 for 9.5.
int dec_needed(float val)
{
    float a = val < 0 ? -val : val;
    if (a >= 10000) return 0;
    if (a >= 1000) return 1;
    if (a >= 100) return 2;
    if (a >= 10) return 3;
    return 4;
}

void sec_to_hrs_min(float sec, int& hrs, int& min)
{
    // The fraction and the leftover seconds are dropped: 3725.9 gives 1 hour and 2 minutes.
    int t = int(sec);
    hrs = t / 3600;
    min = t / 60 - 60 * hrs;
}

char code_to_char(int icode)
{
    if (icode == 0) return ' ';
    if (icode >= 1 && icode <= 10) return char('0' + icode - 1);
    if (icode >= 11 && icode <= 36) return char('A' + icode - 11);
    if (icode == 37) return '-';
    return '0';
}

// Inverse of code_to_char: 'C' gives 13 and 13 gives 'C'. A character outside the set, lower case
// included, gives 1, the code of '0'.
int char_to_code(char ccode)
{
    if (ccode == ' ') return 0;
    if (ccode >= '0' && ccode <= '9') return ccode - '0' + 1;
    if (ccode >= 'A' && ccode <= 'Z') return ccode - 'A' + 11;
    if (ccode == '-') return 37;
    return 1;
}

void char_string_to_int_string(char* menu_str)
{
    if (menu_str[0] == '-' || menu_str[0] == '=') return;
    char buf[str_dim];
    // The zeros left after the packed bytes terminate the result.
    std::memset(buf, 0, sizeof buf);
    int nb = 0, numbers = 0, i = 0;
    auto at = [&](int k) -> char {
        if (k >= str_dim) {
            MACIBM_alert(0, "Too many characters in a line!", "", "", "", 16);
            plat_exit(1);
        }
        return menu_str[k];
    };
    for (;;) {
        while (at(i) == ' ') ++i;
        if (at(i) == 0) break;
        int n = 0;
        // A number ends after three characters even without a blank, so "1234" reads as 123 and 4.
        for (int d = 0; d < 3 && at(i) != ' ' && at(i) != 0; ++d, ++i) n = n * 10 + char_to_int(at(i));
        // 249 numbers take 498 bytes, which leaves room for the zero.
        if (++numbers > 249) {
            MACIBM_alert(0, "Too many numbers in a line!", "", "", "", 16);
            plat_exit(1);
        }
        // Base 127 with 1 added to both parts keeps a number's bytes from being zero, which would
        // end the string: 300 becomes 3 and 47.
        buf[nb++] = char(n / 127 + 1);
        buf[nb++] = char(n % 127 + 1);
    }
    // The packed form can be longer than the text, as "1 2" takes four bytes, so menu_str needs
    // room beyond its own length.
    C_to_C(buf, menu_str);
}
