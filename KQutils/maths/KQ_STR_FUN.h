// Fixed 500-character strings: copying, joining and comparing with the
// length guard, numbers as text, the 38-symbol character code and the
// decoder of coded menu lines.
#ifndef KQ_STR_FUN_H
#define KQ_STR_FUN_H

constexpr int str_dim = 500;  // every string of the program: 499 characters and the zero
extern char C_s[str_dim];

void checklen(char* cs);
// The same guard for a text the caller may not change: a text of 500 or
// more characters raises the alert with its first 499.
void checklen_const(const char* cs);
void C_to_C(const char* C1, char* C2);
void C_plus_C(const char* C1, const char* C2, char* C3);
void app_C(char* C1, const char* C2);
void str_switch(char* a, char* b);
void get_name_with_path(char* name, const char* path);

// Names keep the bytes the user gave, UTF-8 as the system writes them. The
// bytes of the character that starts at s: 2 to 4 for a whole multi-byte
// UTF-8 character, else 1 (a plain character, the end, or a byte of no
// whole character).
int  utf8_char_len(const char* s);
// The length, at most n, of the start of s (n bytes readable) that ends
// with a whole character: a cut there splits no multi-byte character.
int  utf8_whole_len(const char* s, int n);

int  LOcase_strcmp(const char* upp_str1, const char* upp_str2);
int  find_str(const char* look_for, const char* source_str);
void xchr_to_lower(char* chr);
void xchr_to_upper(char* chr);

bool char_is_int(char c);
bool str_is_int(const char* str);
int  char_to_int(char input);
char int_to_char(int input);
int  str_to_int(const char* str);
void int_to_str(int input, char* C_string, int min_len);
int  dec_needed(float val);
void sec_to_hrs_min(float sec, int& hrs, int& min);

char code_to_char(int icode);
int  char_to_code(char ccode);

void char_string_to_int_string(char* menu_str);

#endif
