// The file layer and the text scanners: files written and read back in both
// byte orders, header letters and versions, short files, custom-scenery
// names, and the scanners on text with either line end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;

namespace {

// A fresh folder under the working folder, ending in '/'.
std::string temp_dir()
{
    // mkdtemp overwrites the six X characters in place, so it needs a writable, terminated copy of
    // the template. If the working folder or the new folder cannot be had, the tests fall back to
    // "./".
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return "./";
    std::string tmpl = std::string(cwd) + "/file_XXXXXX";
    std::vector<char> t(tmpl.begin(), tmpl.end());
    t.push_back(0);
    char* d = mkdtemp(t.data());
    return d ? std::string(d) + "/" : std::string("./");
}

// Binary mode keeps zero bytes and line ends exactly as given. The stream is closed when the
// function returns, so the file is complete before a test opens it.
void put_file(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// The last n lines of "Error.out" in the working folder.
// A path in a writable buffer, as the file layer converts paths in place.
struct path_buf {
    // The array has the full str_dim size because opening a file rewrites the path in this same
    // buffer. A longer path is cut to str_dim - 1 characters and stays terminated.
    char s[str_dim];
    explicit path_buf(const std::string& p)
    {
        std::memset(s, 0, sizeof s);
        std::strncpy(s, p.c_str(), sizeof s - 1);
    }
};

// Shifting the value, instead of copying its memory, gives the same bytes on any machine. For 626,
// which is 0x272, be4 yields 00 00 02 72 and le4 yields 72 02 00 00.
std::string be4(uint32_t v)
{
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string le4(uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
// Copying the bytes with memcpy is the defined way to see a float's bit pattern, which be4 and le4
// can then lay out in either order.
uint32_t float_bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

class File : public ::testing::Test {
protected:
    // Each test gets its own folder and starts on input stream 0, whatever stream the test before
    // it had selected.
    void SetUp() override
    {
        dir = temp_dir();
        inf_use = 0;
    }
    // inf_close works on the stream that inf_use selects, so both are selected in turn. Ending
    // with 0 leaves the default selection, and a test that stopped at a failed ASSERT leaves no
    // stream open behind it.
    void TearDown() override
    {
        inf_use = 1;
        inf_close();
        inf_use = 0;
        inf_close();
        ouf_close();
    }
    std::string dir;
};
using FileDeathTest = File;

}  // namespace

// ------------------------------------------------------------ paths

TEST(FilePaths, SeparatorsBecomeSlashesInPlace)
{
    struct { const char* in; const char* out; } cases[] = {
        {"Resources:sounds:engine.wav", "Resources/sounds/engine.wav"},
        {"C:Sim:Output:x.txt", "C/Sim/Output/x.txt"},  // no drive letters here
        {"Aircraft\\General\\x.acf", "Aircraft/General/x.acf"},
        {"", ""},
    };
    for (auto& c : cases) {
        // The conversion writes into the buffer, so each case is copied out of its read-only
        // literal first. The returned length equals the input's length, because separators are
        // replaced one for one.
        char p[64];
        std::strcpy(p, c.in);
        EXPECT_EQ(set_dir_chars(p), int32_t(std::strlen(c.in))) << c.in;
        EXPECT_STREQ(p, c.out) << c.in;
    }
}

TEST(FilePaths, OnlyTheBinaryUsesAreBinary)
{
    // The range runs past the uses named in the list at both ends, so a negative or larger use
    // must be answered as text too.
    for (int32_t use = -1; use <= 25; ++use) {
        bool bin = use == 2 || use == 3 || use == 7 || use == 10 || use == 11 || use == 19 || use == 20;
        EXPECT_EQ(file_is_binary(use), bin ? 1 : 0) << use;
    }
}

// ------------------------------------------------------------ binary files

TEST_F(File, BinaryFileRoundTripsAtVersion626)
{
    // The folders are made beforehand because ouf_open does not create them;
    // SaveFailureAlertsAndAnswersZero shows the result when one is absent.
    mkdir((dir + "Output").c_str(), 0755);
    mkdir((dir + "Output/FMS plans").c_str(), 0755);
    path_buf out(dir + "Output:FMS plans:KSBD.FMS");
    ASSERT_EQ(ouf_open(out.s, 7, 626), 1);
    // ouf_open changes the caller's buffer in two ways: ':' becomes '/', and the last three
    // characters become small letters, so "KSBD.FMS" ends up as "KSBD.fms" on disk.
    EXPECT_EQ(std::string(out.s), dir + "Output/FMS plans/KSBD.fms");

    int32_t i = -123456;
    float f = 3.25f;
    char ch = 'Q';
    char name[40] = "Airliner.acf";
    // The third argument selects the direction: 8 writes and 7 reads.
    EXPECT_EQ(xint_io(0, &i, 8), 1);  // apply does not matter for writing
    EXPECT_EQ(xflt_io(1, &f, 8), 1);
    EXPECT_EQ(xchr_io(1, &ch, 8), 1);
    EXPECT_EQ(xstr_io(1, name, 8, 40), 1);
    EXPECT_EQ(ouf_close(), 1);

    std::string bytes = get_file(dir + "Output/FMS plans/KSBD.fms");
    // The header is five bytes, one letter and a four-byte version. With the integer, the float,
    // the character and the 40-byte name, that makes 54.
    ASSERT_EQ(bytes.size(), 5u + 4 + 4 + 1 + 40);
    EXPECT_EQ(bytes.substr(0, 5), "i" + le4(626));
    EXPECT_EQ(bytes.substr(5, 4), le4(uint32_t(-123456)));

    path_buf in(dir + "output:fms PLANS:ksbd.FMS");  // found whatever the case
    ASSERT_EQ(inf_open(in.s, 7, 626, 1), 1);
    EXPECT_EQ(rev_inf_bin, 0);
    EXPECT_EQ(inf_is_bin[0], 1);
    int32_t i2 = 0;
    float f2 = 0;
    char ch2 = 0;
    char name2[40];
    // The field is filled with 'x' so the comparison with "Airliner.acf" can only succeed if the
    // read itself brings the terminator in.
    std::memset(name2, 'x', sizeof name2);
    EXPECT_EQ(xint_io(1, &i2, 7), 1);
    EXPECT_EQ(xflt_io(1, &f2, 7), 1);
    EXPECT_EQ(xchr_io(1, &ch2, 7), 1);
    EXPECT_EQ(xstr_io(1, name2, 7, 40), 1);
    EXPECT_EQ(i2, i);
    EXPECT_EQ(f2, f);
    EXPECT_EQ(ch2, ch);
    EXPECT_STREQ(name2, name);

    // The file is used up: the next read says so and stores nothing.
    int32_t keep = 77;
    EXPECT_EQ(xint_io(1, &keep, 7), 0);
    EXPECT_EQ(keep, 77);
}

TEST_F(File, BigEndianHeaderReversesTheScannedValues)
{
    // The two files differ only in their first letter. That letter alone decides whether the
    // version and the scanned values are reversed.
    std::string body = be4(uint32_t(-5)) + be4(float_bits(1.5f)) + "Z";
    put_file(dir + "big.acf", "a" + be4(626) + body);
    put_file(dir + "little.acf", "i" + be4(626) + body);

    path_buf big(dir + "big.acf");
    ASSERT_EQ(inf_open(big.s, 3, 626, 1), 1);
    EXPECT_EQ(rev_inf_bin, 1);
    // intscan and fltscan follow rev_inf_bin, which inf_open set from the 'a' header; a single
    // character has no byte order to reverse.
    EXPECT_EQ(intscan("big"), -5);
    EXPECT_EQ(fltscan("big"), 1.5f);
    EXPECT_EQ(chrscan("big"), 'Z');

    // The same bytes after 'i' are another version: a quiet failure ...
    path_buf little(dir + "little.acf");
    EXPECT_EQ(inf_open(little.s, 3, 626, 0), 0);
    EXPECT_EQ(rev_inf_bin, 0);
    // ... and exactly the version they spell little-endian.
    EXPECT_EQ(inf_open(little.s, 3, 1912733696, 0), 1);

    // Version 0 accepts any version and reads no version field.
    ASSERT_EQ(inf_open(big.s, 3, 0, 1), 1);
    // With version 0 only the letter has been consumed, so the first scanned value is the version
    // field itself.
    EXPECT_EQ(intscan("big"), 626);
}

TEST_F(File, FieldReadersNeverReverseBytes)
{
    // The header is big-endian but the value after it is little-endian. xint_io returns it
    // correctly only because it ignores rev_inf_bin, unlike intscan, so the two kinds of reader
    // cannot be swapped on an 'a' file.
    put_file(dir + "w.wpn", "a" + be4(1) + le4(0x01020304));
    path_buf p(dir + "w.wpn");
    ASSERT_EQ(inf_open(p.s, 2, 1, 1), 1);
    int32_t v = 0;
    ASSERT_EQ(xint_io(1, &v, 7), 1);
    EXPECT_EQ(v, 0x01020304);
}

TEST_F(File, ApplyZeroConsumesTheFieldAndKeepsTheTarget)
{
    // The name is padded with zeros to 40 characters, because a string field takes its full width
    // in the file however short its text is.
    std::string name(40, 0);
    std::memcpy(&name[0], "SKIPPED", 7);
    put_file(dir + "s.prf", "i" + le4(3) + le4(11) + name + le4(22) + "c" + le4(float_bits(2.0f)));
    path_buf p(dir + "s.prf");
    ASSERT_EQ(inf_open(p.s, 20, 3, 1), 1);
    int32_t a = -1, b = -1;
    char s[40] = "kept";
    char c = 'k';
    float f = -1;
    EXPECT_EQ(xint_io(0, &a, 7), 1);
    EXPECT_EQ(xstr_io(0, s, 7, 40), 1);
    EXPECT_EQ(xint_io(1, &b, 7), 1);
    EXPECT_EQ(xchr_io(0, &c, 7), 1);
    EXPECT_EQ(xflt_io(1, &f, 7), 1);
    EXPECT_EQ(a, -1);
    EXPECT_STREQ(s, "kept");
    // Reading 22 here proves that the skipped integer and the skipped name were consumed in full,
    // 4 and 40 bytes. If apply 0 left the position alone, the fields after it would all shift.
    EXPECT_EQ(b, 22);
    EXPECT_EQ(c, 'k');
    EXPECT_EQ(f, 2.0f);
    // Other operation codes do nothing.
    EXPECT_EQ(xint_io(1, &a, 3), 1);
    EXPECT_EQ(a, -1);
}

TEST_F(File, StringFieldsAreTerminatedWithinTheirSize)
{
    // The explicit length 8 keeps the zero byte inside the second field; without it the string
    // would stop after "AB" and the file would be six bytes short.
    put_file(dir + "t.prf", "i" + le4(3) + "ABCDEFGH" + std::string("AB\0junk!", 8));
    path_buf p(dir + "t.prf");
    ASSERT_EQ(inf_open(p.s, 20, 3, 1), 1);
    std::unique_ptr<char[]> s(new char[8]);  // exactly the field's size
    ASSERT_EQ(xstr_io(1, s.get(), 7, 8), 1);
    // The first field has no zero byte among its eight, so its last character gives way to the
    // terminator and 'H' is lost. The buffer is allocated at exactly eight bytes, so a terminator
    // written behind the field would fall outside it.
    EXPECT_STREQ(s.get(), "ABCDEFG");
    ASSERT_EQ(xstr_io(1, s.get(), 7, 8), 1);
    EXPECT_STREQ(s.get(), "AB");
    // A width outside 1..500 is refused, not read.
    char big[600];
    EXPECT_EQ(xstr_io(1, big, 7, 501), 0);
    EXPECT_EQ(xstr_io(1, big, 7, 0), 0);
}

TEST_F(File, ShortFilesAreReportedByEveryReader)
{
    // Each case: the body after the header, the read, its expected result.
    put_file(dir + "short.wpn", "i" + le4(1) + "ab");
    path_buf p(dir + "short.wpn");
    // The lambdas capture nothing, so they convert to plain function pointers. Each answers 0 when
    // the reader behaved as expected.
    struct read_case {
        const char* what;
        int32_t (*read)();
    } cases[] = {
        {"xint_io", [] { int32_t v = 9; int32_t r = xint_io(1, &v, 7); return (r == 0 && v == 9) ? 0 : 1; }},
        {"xflt_io", [] { float v = 9; int32_t r = xflt_io(1, &v, 7); return (r == 0 && v == 9) ? 0 : 1; }},
        {"xstr_io", [] { char v[8] = "old"; int32_t r = xstr_io(1, v, 7, 8); return (r == 0 && !std::strcmp(v, "old")) ? 0 : 1; }},
        {"inf_read_bytes", [] {
             unsigned char v[6];
             std::memset(v, 0xEE, sizeof v);
             // inf_read_bytes answers how many bytes it got, here 2 of 6, and clears the rest of
             // the buffer; the 0xEE fill makes the clearing visible. xint_io, xflt_io and xstr_io,
             // in contrast, leave their target untouched on a short read.
             int32_t n = inf_read_bytes(v, 6);
             return (n == 2 && v[0] == 'a' && v[1] == 'b' && v[2] == 0 && v[5] == 0) ? 0 : 1;
         }},
        {"strscan", [] {
             char v[6];
             std::memset(v, 0xEE, sizeof v);
             // strscan keeps the part it did get, terminated, but still answers 0, so the result
             // and not the text tells that the field was incomplete.
             int32_t r = strscan(v, 6);
             return (r == 0 && !std::strcmp(v, "ab")) ? 0 : 1;
         }},
    };
    for (auto& c : cases) {
        // The file is opened again for each reader, since the one before has already used up the
        // two bytes.
        ASSERT_EQ(inf_open(p.s, 2, 1, 1), 1);
        EXPECT_EQ(c.read(), 0) << c.what;
    }
    // After the two bytes, a one-byte read still works, then fails.
    ASSERT_EQ(inf_open(p.s, 2, 1, 1), 1);
    char a = 0, b = 0, z = 'z';
    EXPECT_EQ(xchr_io(1, &a, 7), 1);
    EXPECT_EQ(xchr_io(1, &b, 7), 1);
    EXPECT_EQ(xchr_io(1, &z, 7), 0);
    EXPECT_EQ(z, 'z');
}

TEST_F(File, HeaderLettersDecideTheForm)
{
    // Capital 'I' or 'A' marks a text file, small 'i' or 'a' a binary one, and the letter must
    // agree with the form that the file use calls for. Version 0 waives the version check but not
    // the letter, so an empty file and an unknown letter still fail.
    struct { const char* what; std::string bytes; int32_t use; int32_t version; int32_t opens; } cases[] = {
        {"text file for a text use", "I\n1 version\n", 0, 1, 1},
        {"'A' is text too", "A\n1 version\n", 0, 1, 1},
        {"binary letter in a text file", "i\n1 version\n", 0, 1, 0},
        {"text letter in a binary file", "I" + le4(1), 3, 1, 0},
        {"'i' binary", "i" + le4(1), 3, 1, 1},
        {"'a' binary", "a" + be4(1), 3, 1, 1},
        {"no letter at all", "", 3, 0, 0},
        {"text file of only its letter", "I", 0, 0, 0},
        {"unknown letter", "x" + le4(1), 2, 0, 0},
    };
    for (auto& c : cases) {
        put_file(dir + "h.dat", c.bytes);
        path_buf p(dir + "h.dat");
        // The last argument is 0, so a failed open is only answered and does not end the program.
        EXPECT_EQ(inf_open(p.s, c.use, c.version, 0), c.opens) << c.what;
    }
    path_buf missing(dir + "not there.dat");
    // Even with the last argument 1, a file that does not exist or a path that is a folder is
    // answered with 0; it is a wrong version that becomes fatal.
    EXPECT_EQ(inf_open(missing.s, 0, 1, 1), 0);
    path_buf folder(dir);
    EXPECT_EQ(inf_open(folder.s, 0, 0, 1), 0);
}

TEST_F(File, AcceptedVersionsAreTriedInOrder)
{
    const int32_t afl_versions[] = {650, 641, 363, 613};
    put_file(dir + "a.afl", "I\n641 version\nbody\n");
    path_buf p(dir + "a.afl");
    // The answer is the version that matched, not just success: 650 is tried and fails, then 641
    // fits. 0 means that no version in the list fits.
    EXPECT_EQ(inf_open_versions(p.s, 1, afl_versions, 4), 641);
    char w[10];
    wrdscan(w, sizeof w, 0);
    EXPECT_STREQ(w, "body");  // left open after its header
    put_file(dir + "b.afl", "I\n999 version\n");
    path_buf q(dir + "b.afl");
    EXPECT_EQ(inf_open_versions(q.s, 1, afl_versions, 4), 0);
}

TEST_F(File, TriedVersionsSkipAnUnreadableVersionFieldQuietly)
{
    const int32_t afl_versions[] = {650, 641};
    const int32_t acf_versions[] = {600, 626};
    // A header of "i" with two bytes has half a version field, and 99999999999 is beyond the
    // largest 32-bit integer, 2147483647. Each must count as no match here, whereas a plain
    // inf_open ends the program on an unreadable field.
    struct { const char* what; std::string bytes; int32_t use; const int32_t* versions; int32_t opened; } cases[] = {
        {"aircraft header cut short", "i\x01\x02", 3, acf_versions, 0},
        {"aircraft letter only", "i", 3, acf_versions, 0},
        {"aircraft header whole", "i" + le4(626), 3, acf_versions, 626},
        {"airfoil version not a number", "I\nabc version\n", 1, afl_versions, 0},
        {"airfoil version too large", "I\n99999999999 version\n", 1, afl_versions, 0},
        {"airfoil with CR LF", "I\r\n641 version\r\n", 1, afl_versions, 641},
    };
    for (auto& c : cases) {
        put_file(dir + "v.dat", c.bytes);
        path_buf p(dir + "v.dat");
        EXPECT_EQ(inf_open_versions(p.s, c.use, c.versions, 2), c.opened) << c.what;
        // A match leaves the file open, so it is closed before the next case rewrites v.dat.
        inf_close();
    }
}

TEST_F(FileDeathTest, WrongVersionIsFatalWhenTheCallerDemandsIt)
{
    put_file(dir + "old.acf", "i" + le4(600));
    path_buf acf(dir + "old.acf");
    // The exit happens in the child process, but its log lines reach the file, so this process can
    // read them back with log_tail.
    EXPECT_EXIT(inf_open(acf.s, 3, 626, 1), testing::ExitedWithCode(1), "Quenmark Message");
    auto l = log_tail(4);
    // The count is asserted before the lines are indexed; with a shorter log, l[3] would read past
    // the end of the vector.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "The following file is the wrong version aircraft for this version of Avimber:");
    EXPECT_EQ(l[1], dir + "old.acf");
    EXPECT_EQ(l[2], "You MAY be able to get the aircraft up to date by opening it and re-saving it in Frameforge.");
    EXPECT_EQ(l[3], "Frameforge can open some older format aircraft and then, when you save them, saves them in the "
                    "newest format, which Avimber always needs.");

    // A text use gets other advice than an aircraft, for which the log suggests opening and saving
    // it again. The first and third lines depend on the file use, and the second is the path in
    // both.
    put_file(dir + "old.txt", "I\n2 version\n");
    path_buf txt(dir + "old.txt");
    EXPECT_EXIT(inf_open(txt.s, 0, 1, 1), testing::ExitedWithCode(1), "");
    l = log_tail(4);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "The following file is the wrong version for this version of Avimber:");
    EXPECT_EQ(l[1], dir + "old.txt");
    EXPECT_EQ(l[2], "Throw that file away. You should only use the files that came with the program.");
    EXPECT_EQ(l[3], "You may have to re-install Avimber from the CD.");
}

TEST_F(FileDeathTest, UnreadableVersionFieldIsFatalEvenWhenQuiet)
{
    // where the read stopped: a text file's line, a binary file's byte
    struct { const char* name; std::string bytes; int32_t use; const char* at; } cases[] = {
        {"v.txt", "I\nabc version\n", 0, "line 2 of "},
        {"v.acf", "i\x01\x02", 3, "byte 3 of "},  // a header cut short
    };
    // Version 5 is asked for so the field has to be read; version 0 would skip it. The last
    // argument 0 quiets only a version that differs, not one that cannot be read. The binary
    // header ends after its three bytes, hence "byte 3".
    for (auto& c : cases) {
        put_file(dir + c.name, c.bytes);
        path_buf p(dir + c.name);
        EXPECT_EXIT(inf_open(p.s, c.use, 5, 0), testing::ExitedWithCode(1), "") << c.name;
        auto l = log_tail(4);
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[0], "File-scanning error!");
        EXPECT_EQ(l[1], c.at + dir + c.name);
        EXPECT_EQ(l[2], "file:");
        EXPECT_EQ(l[3], dir + c.name);
    }
}

TEST_F(FileDeathTest, StreamIndexOutsideTheTwoStreamsIsFatal)
{
    put_file(dir + "x.txt", "I\n1 version\n");
    path_buf p(dir + "x.txt");
    // inf_use is set inside the statement that the child runs, so in this process it stays 0 and
    // TearDown is not affected.
    EXPECT_EXIT({ inf_use = 2; inf_open(p.s, 0, 1, 1); }, testing::ExitedWithCode(1), "");
    auto l = log_tail(4);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "Bad file-use index!");
}

// ------------------------------------------------------------ text files

TEST_F(File, TextFileStartsWithItsHeaderAndReadsBack)
{
    path_buf out(dir + "Notes.TXT");
    ASSERT_EQ(ouf_open(out.s, 0, 600), 1);
    EXPECT_EQ(std::string(out.s), dir + "Notes.txt");
    // The stream writes fixed notation with six decimals, so 1.5 becomes "1.500000". A precision
    // set by the caller holds until the file is closed: after precision(2) the next value is
    // written as "2.00".
    ouf << 1.5f << ' ' << 42 << '\n';
    ouf.precision(2);
    ouf << 2.0f << '\n';
    ASSERT_EQ(ouf_close(), 1);
    EXPECT_EQ(get_file(dir + "Notes.txt"), "I\n600 version\n1.500000 42\n2.00\n");

    // The stale text shows that opening a text file replaces C_s with the word that follows the
    // version number.
    std::strcpy(C_s, "stale");
    path_buf in(dir + "Notes.txt");
    ASSERT_EQ(inf_open(in.s, 0, 600, 1), 1);
    EXPECT_STREQ(C_s, "version");
    EXPECT_EQ(inf_is_bin[0], 0);
    EXPECT_EQ(fltscan("Notes"), 1.5f);
    EXPECT_EQ(intscan("Notes"), 42);
    EXPECT_EQ(fltscan("Notes"), 2.0f);

    // Every file starts at six decimals again.
    path_buf again(dir + "again.txt");
    // The earlier precision(2) must not carry over into this file, so 0.25 is expected as
    // "0.250000" and not "0.25".
    ASSERT_EQ(ouf_open(again.s, 0, 1), 1);
    ouf << 0.25f << '\n';
    ASSERT_EQ(ouf_close(), 1);
    EXPECT_EQ(get_file(dir + "again.txt"), "I\n1 version\n0.250000\n");
}

TEST_F(File, OnlyTheLastThreeCharactersOfALongerNameAreLowerCased)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The names must be bare, since a folder in front would make each of them longer than three
    // characters. The test therefore moves into its own folder.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    char shortname[] = "ABC";
    int32_t ok = ouf_open(shortname, 0, 1);
    ouf_close();
    char longer[] = "ABCD";
    int32_t ok2 = ouf_open(longer, 0, 1);
    ouf_close();
    // The working folder is restored before any result is checked, because log_tail and the other
    // tests rely on it.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(ok, 1);
    // A name of exactly three characters is left alone; at four, "ABCD", the last three are
    // changed and it becomes "Abcd".
    EXPECT_STREQ(shortname, "ABC");
    EXPECT_EQ(ok2, 1);
    EXPECT_STREQ(longer, "Abcd");
}

TEST_F(File, AirportAndNavaidListsKeepTheirHeaderText)
{
    // For uses 21 and 22 the text after the version number comes from these buffers and stands
    // where other files have the word "version".
    std::strcpy(copyright_apt, "Airports of the test world, made by the test");
    std::strcpy(copyright_nav, "Navaids of the test world");
    path_buf apt(dir + "apt.dat");
    ASSERT_EQ(ouf_open(apt.s, 21, 810), 1);
    ouf_close();
    path_buf nav(dir + "nav.dat");
    ASSERT_EQ(ouf_open(nav.s, 22, 740), 1);
    ouf_close();
    EXPECT_EQ(get_file(dir + "apt.dat"), "I\n810 Airports of the test world, made by the test\n");
    EXPECT_EQ(get_file(dir + "nav.dat"), "I\n740 Navaids of the test world\n");

    // Both buffers are emptied so the comparison below can only succeed on text that inf_open read
    // from the files.
    copyright_apt[0] = copyright_nav[0] = 0;
    ASSERT_EQ(inf_open(apt.s, 21, 810, 1), 1);
    // The second open takes over stream 0 while apt.dat is still open there; no inf_close is
    // needed in between.
    ASSERT_EQ(inf_open(nav.s, 22, 740, 1), 1);
    EXPECT_STREQ(copyright_apt, "Airports of the test world, made by the test");
    EXPECT_STREQ(copyright_nav, "Navaids of the test world");
}

// A list's header text is written back as one line ended by a line feed:
// a list from outside whose header line runs on over a line feed (its own
// line end another character, its header line ended only by a carriage
// return further on) is refused with one line in "Error.out"; lists whose
// header line ends at its line end read as before, whichever line end the
// file uses.
TEST_F(File, AListWhoseHeaderLineRunsOverALineFeedIsRefused)
{
    struct {
        const char* what;
        // The byte after the letter sets the line end. In "I&" followed by a line feed no further
        // '&' comes, so the header text would run on to the carriage return and take in the first
        // body line. The literal is split after \xfd because a hex escape also takes the hex
        // digits behind it, here the 600.
        std::string bytes;
        const char* kept;  // the header text kept; nullptr: the list is refused
    } cases[] = {
        {"line end '&'", "I&\n600 Airports\n1 100 0 0 QAAA Alpha\r99\n", nullptr},
        {"line end byte 0xfd", "I\xfd" "600 Airports\n3 34.0 -117.0 0.0 11170 0.0 SBD San\r99\n", nullptr},
        {"line end 'I'", "II\n600 Airports\n99\r99\n", nullptr},
        {"carriage returns with a line feed in the header", "I\r600 Air\nports\r99\r", nullptr},
        {"line feeds", "I\n600 Airports of the test\n99\n", "Airports of the test"},
        {"carriage return and line feed", "I\r\n600 Airports of the test\r\n99\r\n", "Airports of the test"},
        {"carriage returns", "I\r600 Airports of the test\r99\r", "Airports of the test"},
        {"line end '&' ending the header line", "I&600 Airports of the test&99&", "Airports of the test"},
    };
    MACIBM_open_streams();  // the refusals' log
    for (const int32_t use : {21, 22}) {
        char* const kept = use == 21 ? copyright_apt : copyright_nav;
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (use == 21 ? " (airports)" : " (navaids)");
            put_file(dir + "list.dat", c.bytes);
            path_buf p(dir + "list.dat");
            std::strcpy(kept, "before");
            // The log only grows, so its size is noted first and file_from returns just what this
            // case added.
            const std::streamoff log_at = std::streamoff(get_file("Error.out").size());
            // Between inf_outside and inf_outside_end a garbled header is answered with 0 and
            // logged under the given name, even though inf_open is told to be strict.
            inf_outside("the test list");
            const int32_t opened = inf_open(p.s, use, 600, 1);
            // The body is scanned only when the open succeeded. Reading 99 proves that the header
            // line was consumed up to its own end and no further.
            const int32_t end = opened ? intscan("list end") : -1;
            const int32_t refused = inf_refused();
            inf_close();
            inf_outside_end();
            const std::string log = file_from("Error.out", log_at);
            if (c.kept) {
                EXPECT_EQ(opened, 1) << what;
                EXPECT_EQ(refused, 0) << what;
                EXPECT_STREQ(kept, c.kept) << what;
                EXPECT_EQ(end, 99) << what << ": the body follows the header line";
                EXPECT_EQ(log, "") << what;
            } else {
                EXPECT_EQ(opened, 0) << what;
                EXPECT_EQ(refused, 1) << what;
                EXPECT_STREQ(kept, "before") << what << ": nothing kept of a refused header";
                EXPECT_EQ(log, "Skipped the test list: The file ends or is garbled within its header. " + dir +
                                   "list.dat\n")
                    << what;
            }
        }
    }
}

TEST_F(File, SaveFailureAlertsAndAnswersZero)
{
    // Only the folder is absent; ouf_open does not create it. The program goes on after the alert,
    // so this is an ordinary test and not a death test.
    path_buf p(dir + "no such folder:x.txt");
    ASSERT_EQ(ouf_open(p.s, 0, 1), 0);
    auto l = log_tail(4);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "I could not save the file! Could the directory that the file sits in be missing? Or flagged as "
                    "READ-ONLY by the operating system? (Windows machines typically do this).");
    EXPECT_EQ(l[1], dir + "no such folder/x.txt");
    EXPECT_EQ(l[2], "Could the file be flagged as read-only? This happens in Windows if you copy it from a CD!");
    EXPECT_EQ(l[3], "Try putting this app in the background and then flag the file as NOT read-only, or creating "
                    "the folder listed in the path above.");
    int32_t v = 1;
    EXPECT_EQ(xint_io(1, &v, 8), 0);  // the writes that follow go nowhere
    EXPECT_EQ(ouf_close(), 0);
}

namespace {

// One step of a scanner script: 'r' rln, 'i' intscan, 'f' fltscan,
// 'c' chrscan, 'w' wrdscan word, 'F' wrdscan fixed, 's' strscan; dim for
// the last three. The result as text.
struct scan_op {
    char op;
    // The size of the whole field with its terminator, not the length of the text. It is 0 for the
    // operations that take no buffer.
    int dim;
};

// Results become text so that one script can mix numbers, characters and strings. The default
// stream format drops trailing zeros, so -0.25e1 is reported as "-2.5".
std::string run_op(const scan_op& o)
{
    std::ostringstream out;
    switch (o.op) {
        case 'r': out << rln("scan"); break;
        case 'i': out << intscan("scan"); break;
        case 'f': out << fltscan("scan"); break;
        case 'c': out << chrscan("scan"); break;
        case 'w':
        case 'F':
        case 's': {
            // Exactly dim bytes, so a write past the field is caught.
            std::unique_ptr<char[]> buf(new char[size_t(o.dim)]);
            if (o.op == 's') strscan(buf.get(), o.dim);
            else wrdscan(buf.get(), o.dim, o.op == 'F' ? 1 : 0);
            out << buf.get();
            break;
        }
    }
    return out.str();
}

// The header is consumed by inf_open, so the first operation starts at the body. If the open
// fails, a single marker is returned that no expected list contains.
std::vector<std::string> run_script(const std::string& path, const std::vector<scan_op>& ops)
{
    std::vector<std::string> res;
    path_buf p(path);
    if (!inf_open(p.s, 0, 1, 1)) return {"<no open>"};
    for (auto& o : ops) res.push_back(run_op(o));
    return res;
}

// Writes "I", the line end, "1 version" and the body, with LF or CRLF.
void put_text(const std::string& path, const std::string& body, bool crlf)
{
    std::string all = "I\n1 version\n" + body;
    // The header lines are converted too, since the reader learns the line end from them; changing
    // the body alone would leave the two at odds.
    if (crlf) {
        std::string t;
        for (char c : all) {
            if (c == '\n') t += '\r';
            t += c;
        }
        all = t;
    }
    put_file(path, all);
}

}  // namespace

TEST_F(File, ScannerCases)
{
    std::string long_line(600, 'x');
    // The letters cycle through the alphabet, so a cut at the wrong place or a rest that was not
    // dropped shows up as a different text.
    for (int k = 0; k < 600; ++k) long_line[size_t(k)] = char('a' + k % 26);
    struct scan_case {
        const char* what;
        std::string body;
        // wrdscan keeps dim - 1 characters of a word, 4 for dim 5, and strscan keeps dim - 2, 498
        // for dim 500. The excess is consumed in both, so the next read starts cleanly.
        std::vector<scan_op> ops;
        // The fixed form skips leading blanks, then takes dim characters and stores dim - 1: from
        // " 12 34X." with dim 6 it keeps "12 34" and uses up the 'X', so chrscan gives '.'. A line
        // feed inside the field counts as a character, while the carriage return of a CRLF is
        // dropped.
        std::vector<std::string> want;
    } cases[] = {
        {"words after blanks", "  KSBD 1234\n", {{'w', 5}, {'w', 5}}, {"KSBD", "1234"}},
        {"long word cut, rest dropped", "ABCDEFG next\n", {{'w', 5}, {'w', 5}}, {"ABCD", "next"}},
        {"word on a later line", "\n\n   word\nafter\n", {{'w', 10}, {'w', 10}}, {"word", "after"}},
        {"fixed field keeps blanks", " 12 34X.\n", {{'F', 6}, {'c', 0}}, {"12 34", "."}},
        {"fixed field across a line end", "AB\nCD|E\n", {{'F', 6}, {'c', 0}}, {"AB\nCD", "E"}},
        {"rest of line, leading blanks skipped", "   hello world\nnext line\n", {{'s', 500}, {'s', 500}},
         {"hello world", "next line"}},
        {"600-character line keeps 498", long_line + "\nafter\n", {{'s', 500}, {'s', 500}},
         {long_line.substr(0, 498), "after"}},
        {"short buffer cuts the line", long_line + "\nafter\n", {{'s', 10}, {'s', 10}},
         {long_line.substr(0, 8), "after"}},
        {"long word into a small field", long_line + " w\n", {{'w', 5}, {'w', 5}}, {long_line.substr(0, 4), "w"}},
        {"empty line", "\nnext\n", {{'s', 500}, {'s', 500}}, {"", "next"}},
        {"last line without a line end", "first\nlast", {{'s', 500}, {'s', 500}}, {"first", "last"}},
        {"character after blanks and a line end", "   \n   Z\n", {{'c', 0}}, {"Z"}},
        {"numbers", " 12\n-7 3.5 -0.25e1\n", {{'i', 0}, {'i', 0}, {'f', 0}, {'f', 0}}, {"12", "-7", "3.5", "-2.5"}},
        {"skip lines", "skip me\n  and me\n42\n", {{'r', 0}, {'r', 0}, {'i', 0}}, {"1", "1", "42"}},
        {"number then rest of its line", "7 runway 25L\nnext\n", {{'i', 0}, {'s', 500}, {'s', 500}},
         {"7", "runway 25L", "next"}},
    };
    for (auto& c : cases) {
        // Both line ends must give the same results, so carriage returns may not appear in any
        // text that a scanner returns.
        for (bool crlf : {false, true}) {
            std::string path = dir + (crlf ? "crlf.txt" : "lf.txt");
            put_text(path, c.body, crlf);
            EXPECT_EQ(run_script(path, c.ops), c.want) << c.what << (crlf ? " (CRLF)" : " (LF)");
        }
    }
}

TEST_F(File, LineEndComesFromTheHeader)
{
    // A file made where lines end with a carriage return alone.
    put_file(dir + "cr.txt", "I\r1 version\rfirst line\r  second\r");
    path_buf p(dir + "cr.txt");
    ASSERT_EQ(inf_open(p.s, 0, 1, 1), 1);
    // x_eln is set when the header is read, from the character after the letter. strscan stops at
    // it, and wrdscan skips it along with blanks.
    EXPECT_EQ(x_eln, '\r');
    char s[100];
    strscan(s, 100);
    EXPECT_STREQ(s, "first line");
    wrdscan(s, 100, 0);
    EXPECT_STREQ(s, "second");
}

TEST_F(File, BinaryStrscanReadsAFixedFieldTerminatedWithinItsSize)
{
    // In a binary file strscan does not look for a line end: it takes exactly dim bytes and
    // replaces the eighth with the terminator, so 'H' is lost and 'x' comes next.
    put_file(dir + "f.scn", "i" + le4(1) + "ABCDEFGH" + "xy");
    path_buf p(dir + "f.scn");
    ASSERT_EQ(inf_open(p.s, 19, 1, 1), 1);
    std::unique_ptr<char[]> s(new char[8]);
    EXPECT_EQ(strscan(s.get(), 8), 1);
    EXPECT_STREQ(s.get(), "ABCDEFG");
    EXPECT_EQ(chrscan("scn"), 'x');  // exactly 8 bytes were taken
}

TEST_F(File, TwoStreamsReadTwoFilesAtOnce)
{
    put_text(dir + "outer.txt", "1\n2\n", false);
    put_text(dir + "inner.txt", "10\n20\n", false);
    path_buf outer(dir + "outer.txt"), inner(dir + "inner.txt");
    ASSERT_EQ(inf_open(outer.s, 0, 1, 1), 1);
    EXPECT_EQ(intscan("outer"), 1);
    // Scanners and inf_open work on the stream chosen by inf_use. Switching to 1 leaves the outer
    // file open at its position, so reading goes on with 2 once the index is set back.
    inf_use = 1;
    ASSERT_EQ(inf_open(inner.s, 0, 1, 1), 1);
    EXPECT_EQ(intscan("inner"), 10);
    EXPECT_EQ(intscan("inner"), 20);
    // This must come before the index goes back to 0, or it would close the outer file instead.
    inf_close();
    inf_use = 0;
    EXPECT_EQ(intscan("outer"), 2);
}

TEST_F(File, QuietLabelsCloseTheStreamAndAnswerZero)
{
    put_text(dir + "q.txt", "abc\nlast", false);
    path_buf p(dir + "q.txt");
    // For these two labels a failed scan closes the stream and answers a zero value instead of
    // ending the program, so the file is opened again before each further check.
    for (const char* label : {"prefs", "checklist"}) {
        ASSERT_EQ(inf_open(p.s, 0, 1, 1), 1);
        EXPECT_EQ(intscan(label), 0) << label;
        EXPECT_FALSE(inf[0].is_open()) << label;
        ASSERT_EQ(inf_open(p.s, 0, 1, 1), 1);
        // The first call passes over "abc" and its line end. The second meets "last", where the
        // file ends before any line end, and that counts as a failure.
        EXPECT_EQ(rln(label), 1);
        EXPECT_EQ(rln(label), 0) << label;  // the last line has no line end
        ASSERT_EQ(inf_open(p.s, 0, 1, 1), 1);
        EXPECT_EQ(fltscan(label), 0.0f);
        ASSERT_EQ(inf_open(p.s, 0, 1, 1), 1);
        char w[10];
        // The two words use up the whole body, so chrscan finds only the end of the file.
        wrdscan(w, 10, 0);
        wrdscan(w, 10, 0);
        EXPECT_EQ(chrscan(label), '\0');
    }
}

TEST_F(FileDeathTest, FailedScanEndsTheProgramNamingTheLabel)
{
    put_text(dir + "bad.txt", "abc\nlast", false);
    path_buf p(dir + "bad.txt");
    struct { const char* what; void (*scan)(); } cases[] = {
        {"intscan on a word", [] { intscan("land_use.txt"); }},
        {"fltscan on a word", [] { fltscan("land_use.txt"); }},
        {"rln past the last line", [] { rln("land_use.txt"); rln("land_use.txt"); }},
    };
    for (auto& c : cases) {
        ASSERT_EQ(inf_open(p.s, 0, 1, 1), 1);
        EXPECT_EXIT(c.scan(), testing::ExitedWithCode(1), "File-scanning error!") << c.what;
        auto l = log_tail(4);
        ASSERT_EQ(l.size(), 4u);
        // The second line of the message is not compared here;
        // UnreadableVersionFieldIsFatalEvenWhenQuiet checks its form, which tells where the read
        // stopped.
        EXPECT_EQ(l[0], "File-scanning error!");
        EXPECT_EQ(l[2], "file:");
        EXPECT_EQ(l[3], "land_use.txt");
    }
}

// ------------------------------------------------------------ custom scenery names

TEST(FileCustom, ShortNamesAndFullPathsConvertBothWays)
{
    std::strcpy(mnw.custom_scene_path, "/q/Custom Scenery:Islands:");
    // The type selects both the subfolder and the ending: 13 adds "custom objects:" and ".obj", 14
    // adds "custom terrain textures:" and ".bmp". A separator inside the short name, as in
    // "sand:dune", is kept.
    struct { int32_t type; const char* rel; const char* abs; } cases[] = {
        {13, "lighthouse", "/q/Custom Scenery:Islands:custom objects:lighthouse.obj"},
        {14, "sand:dune", "/q/Custom Scenery:Islands:custom terrain textures:sand:dune.bmp"},
    };
    for (auto& c : cases) {
        char rel[str_dim], abs[str_dim];
        std::strcpy(rel, c.rel);
        // The last argument gives the direction: 1 builds the full path from the short name, 0
        // takes the short name back out of the path.
        ASSERT_EQ(rel_abs_custom_file_path(c.type, rel, abs, 1), 1);
        EXPECT_STREQ(abs, c.abs);
        char back[FILE_CUSTOM_REL_LEN];
        ASSERT_EQ(rel_abs_custom_file_path(c.type, back, abs, 0), 1);
        EXPECT_STREQ(back, c.rel);
    }
    // A path that went through the separator conversion still matches.
    char abs[str_dim] = "/q/custom scenery/Islands/custom objects/hut.obj";
    char rel[FILE_CUSTOM_REL_LEN];
    // The folder part matches although '/' stands for ':' and "custom scenery" is in small
    // letters, so the comparison ignores both differences.
    ASSERT_EQ(rel_abs_custom_file_path(13, rel, abs, 0), 1);
    EXPECT_STREQ(rel, "hut");
}

TEST(FileCustom, NamesThatLeaveTheirFolderAreRefused)
{
    std::strcpy(mnw.custom_scene_path, "/q/Custom Scenery:Islands:");
    // A short name may not step up with "..", start at the root with '/' or ':', or be empty. The
    // target starts as "old" to show that a refusal empties it, so a caller never goes on with an
    // earlier path.
    for (const char* bad : {"../../../etc/passwd", "a:..:..:b", "/etc/passwd", ":abs", ""}) {
        char rel[str_dim], abs[str_dim] = "old";
        std::strcpy(rel, bad);
        EXPECT_EQ(rel_abs_custom_file_path(13, rel, abs, 1), 0) << bad;
        EXPECT_STREQ(abs, "") << bad;
    }
    {
        // a short name that does not end within its 150 characters
        char rel[str_dim], abs[str_dim] = "old";
        // 150 letters fill the places 0 to 149 and the zero stands at 150, one too late. Moving it
        // to 149 leaves 149 letters and the name is accepted.
        std::memset(rel, 'n', FILE_CUSTOM_REL_LEN);
        rel[FILE_CUSTOM_REL_LEN] = 0;
        EXPECT_EQ(rel_abs_custom_file_path(13, rel, abs, 1), 0);
        EXPECT_STREQ(abs, "");
        rel[FILE_CUSTOM_REL_LEN - 1] = 0;
        EXPECT_EQ(rel_abs_custom_file_path(13, rel, abs, 1), 1) << "149 characters fit";
    }
    // A path is refused unless it lies in the kind's own folder below custom_scene_path, even when
    // its ending is right. The short name is then emptied.
    for (const char* bad : {"/q/x.obj", "/elsewhere/Custom Scenery:Islands:custom objects:hut.obj", ""}) {
        char rel[FILE_CUSTOM_REL_LEN] = "old", abs[str_dim];
        std::strcpy(abs, bad);
        EXPECT_EQ(rel_abs_custom_file_path(13, rel, abs, 0), 0) << bad;
        EXPECT_STREQ(rel, "") << bad;
    }
    // A long name is cut to 149 characters.
    char abs[str_dim];
    // The 300-letter name makes a path of 345 characters. In this direction a long name is
    // shortened and still answered with 1, while the other direction refuses one that does not
    // fit.
    std::string longname(300, 'n');
    std::snprintf(abs, sizeof abs, "/q/Custom Scenery:Islands:custom objects:%s.obj", longname.c_str());
    char rel[FILE_CUSTOM_REL_LEN];
    ASSERT_EQ(rel_abs_custom_file_path(13, rel, abs, 0), 1);
    EXPECT_EQ(std::string(rel), longname.substr(0, 149));
}

TEST(FileCustomDeathTest, UnknownKindIsFatal)
{
    char rel[str_dim] = "x", abs[str_dim];
    // Type 12 has no folder or ending of its own. Unlike a bad name, which is answered with 0, an
    // unknown type ends the program.
    EXPECT_EXIT(rel_abs_custom_file_path(12, rel, abs, 1), testing::ExitedWithCode(1), "");
    auto l = log_tail(4);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "Bad get_custom_file type!");
}
