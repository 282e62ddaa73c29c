// The path resolver, folder joins and the folders of the suite.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform.h"

namespace {

// mkdtemp writes the unique letters over the X's, so the template has to be a writable array. The
// result ends with a slash, so callers can append a name directly; an empty string means that no
// folder was made.
std::string make_temp_dir()
{
    char tmpl[] = "/tmp/quenmark_paths_XXXXXX";
    char* d = mkdtemp(tmpl);
    return d ? std::string(d) + "/" : std::string();
}

// Removes a test's temporary folder when the test ends, failed or not.
struct folder_removed_at_end {
    std::string path;
    ~folder_removed_at_end()
    {
        // With an error code passed in, remove_all reports a failure there and does not throw,
        // which matters in a destructor. The code is ignored, so a folder that cannot be removed
        // does not fail the test.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

void write_file(const std::string& p, const char* text)
{
    FILE* f = std::fopen(p.c_str(), "w");
    ASSERT_NE(f, nullptr) << p;
    std::fputs(text, f);
    std::fclose(f);
}

}  // namespace

TEST(Paths, ConvertTurnsColonsAndBackslashesIntoSlashes)
{
    char out[64];
    ASSERT_EQ(plat_path_convert("Resources:sounds:engine.wav", out, sizeof out), 1);
    EXPECT_STREQ(out, "Resources/sounds/engine.wav");
    ASSERT_EQ(plat_path_convert("Aircraft\\General Aviation\\x.acf", out, sizeof out), 1);
    EXPECT_STREQ(out, "Aircraft/General Aviation/x.acf");
    // The last argument is the index at which conversion starts. With 2 the colon of "C:" is left
    // alone and the one after "stay" is turned.
    ASSERT_EQ(plat_path_convert("C:stay:moved", out, sizeof out, 2), 1);
    EXPECT_STREQ(out, "C:stay/moved");
    char tiny[4];
    // "Resources" needs 10 bytes with its terminator. When the buffer is too small the result is 0
    // and an empty string, not a cut path that might name something else.
    EXPECT_EQ(plat_path_convert("Resources", tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "");
}

TEST(Paths, ResolverFindsNamesWhateverTheirCase)
{
    std::string root = make_temp_dir();
    const folder_removed_at_end cleanup{root};
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(mkdir((root + "Resources").c_str(), 0755), 0);
    write_file(root + "Resources/Foo.BMP", "bmp");

    char out[1024];
    ASSERT_EQ(plat_resolve((root + "Resources:foo.bmp").c_str(), out, sizeof out), 1);
    EXPECT_EQ(std::string(out), root + "Resources/Foo.BMP");
    // Folder and file are both spelled in another case here, and plat_fopen finds them by the same
    // rules as the resolver.
    FILE* f = plat_fopen((root + "resources:FOO.bmp").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[8] = {0};
    ASSERT_EQ(std::fread(buf, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(buf, "bmp");
    EXPECT_EQ(plat_exists((root + "RESOURCES\\foo.bmp").c_str()), 1);
    EXPECT_EQ(plat_is_dir((root + "resources").c_str()), 1);

    // an exact match wins over a case-insensitive one
    write_file(root + "Resources/foo.bmp", "low");
    ASSERT_EQ(plat_resolve((root + "Resources:foo.bmp").c_str(), out, sizeof out), 1);
    EXPECT_EQ(std::string(out), root + "Resources/foo.bmp");

    // a missing name keeps its spelling so that it can be created
    ASSERT_EQ(plat_resolve((root + "resources:New Folder:New.txt").c_str(), out, sizeof out), 1);
    EXPECT_EQ(std::string(out), root + "Resources/New Folder/New.txt");
    // The existing part "resources" resolves to "Resources", so the new folder is made inside it
    // and no second folder appears beside it. The listing below confirms the three entries.
    ASSERT_EQ(plat_make_dirs((root + "resources:New Folder:").c_str()), 1);
    EXPECT_EQ(plat_is_dir((root + "Resources/New Folder").c_str()), 1);

    // listing goes through the resolver too
    std::set<std::string> names;
    // The lambda captures nothing, so it can be passed as a plain function pointer; the set
    // reaches it through the user pointer. A slash is added to folder names to check is_dir as
    // well.
    int n = plat_list_dir((root + "RESOURCES").c_str(),
                          [](const char* name, int is_dir, void* u) {
                              static_cast<std::set<std::string>*>(u)->insert(std::string(name) + (is_dir ? "/" : ""));
                          },
                          &names);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(names, (std::set<std::string>{"Foo.BMP", "foo.bmp", "New Folder/"}));
    EXPECT_EQ(plat_list_dir((root + "nowhere").c_str(), nullptr, nullptr), -1);
}

// A folder whose entries take many reads of the system's listing: every
// entry is listed once, and a name in another case is found wherever it
// comes in the listing.
TEST(Paths, ABigFolderIsListedWholeAndSearchedWhole)
{
    const std::string root = make_temp_dir();
    const folder_removed_at_end cleanup{root};
    ASSERT_FALSE(root.empty());
    // On 64-bit Linux a record takes 19 bytes ahead of the name, and the name with its terminator
    // 60: 79, rounded up to 80. So 700 records are 56000 bytes.
    const int count = 700;  // names of 60 characters: about 56 KB of records
    std::set<std::string> made;
    for (int k = 0; k < count; ++k) {
        char name[80];
        std::snprintf(name, sizeof name, "Texture_of_a_very_long_descriptive_name_number_%04d.BMP_pad", k);
        write_file(root + name, "x");
        made.insert(name);
    }
    std::set<std::string> listed;
    const int n = plat_list_dir(root.c_str(),
                                [](const char* name, int is_dir, void* u) {
                                    EXPECT_EQ(is_dir, 0) << name;
                                    static_cast<std::set<std::string>*>(u)->insert(name);
                                },
                                &listed);
    // The set hides a name listed twice, so the number of calls has to be compared as well as the
    // names.
    EXPECT_EQ(n, count);
    EXPECT_EQ(listed, made);
    char out[1024];
    for (int k : {0, count / 2, count - 1}) {
        char upper[80], exact[80];
        std::snprintf(exact, sizeof exact, "Texture_of_a_very_long_descriptive_name_number_%04d.BMP_pad", k);
        std::snprintf(upper, sizeof upper, "TEXTURE_OF_A_VERY_LONG_DESCRIPTIVE_NAME_NUMBER_%04d.bmp_PAD", k);
        ASSERT_EQ(plat_resolve((root + upper).c_str(), out, sizeof out), 1);
        EXPECT_EQ(std::string(out), root + exact);
    }
}

TEST(Paths, NamesFromOutsideMayNotClimbOutOfTheirFolder)
{
    char out[256];
    // Colon, slash and backslash all separate parts. A part that is exactly ".." is refused
    // wherever it stands, even where the path would come back inside, but "..hidden" is an
    // ordinary name. A leading separator, an empty name and "." are refused too, and a refusal
    // leaves the output empty.
    struct { const char* name; int ok; const char* joined; } cases[] = {
        {"Cirrus.acf", 1, "/base/Aircraft/Cirrus.acf"},
        {"General Aviation:Cirrus.acf", 1, "/base/Aircraft/General Aviation/Cirrus.acf"},
        {"General Aviation\\Cirrus.acf", 1, "/base/Aircraft/General Aviation/Cirrus.acf"},
        {"..", 0, ""},
        {"..:..:etc:passwd", 0, ""},
        {"General Aviation:..:..:x", 0, ""},
        {"a\\..\\b", 0, ""},
        {"/etc/passwd", 0, ""},
        {":etc:passwd", 0, ""},
        {"\\etc", 0, ""},
        {"", 0, ""},
        {".", 0, ""},
        {"..hidden", 1, "/base/Aircraft/..hidden"},
    };
    for (auto& c : cases) {
        int r = plat_join_name("/base/Aircraft:", c.name, out, sizeof out);
        EXPECT_EQ(r, c.ok) << c.name;
        EXPECT_STREQ(out, c.joined) << c.name;
    }
    char tiny[8];
    // "/base/long_name" has 15 characters and cannot fit into 8 bytes, so the join fails.
    EXPECT_EQ(plat_join_name("/base/", "long_name", tiny, sizeof tiny), 0);
}

TEST(Folders, ProgramAndPreferenceFolders)
{
    std::string prog = plat_program_folder();
    ASSERT_FALSE(prog.empty());
    EXPECT_EQ(prog.front(), '/');
    EXPECT_EQ(prog.back(), '/');
    // the test executable lives in the folder it names
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    // readlink does not terminate its result; the byte kept free in the call above makes room for
    // this zero.
    self[n] = 0;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // program folder is a prefix of the executable's path.
    EXPECT_EQ(std::string(self).rfind(prog, 0), 0u);

    // under test the preference folder is QUENMARK_PREFS
    const char* want = std::getenv("QUENMARK_PREFS");
    if (want && want[0]) {
        std::string pref = plat_pref_folder(1);
        std::string w = want;
        // The folder comes back with a trailing slash, so one is added to the expected text when
        // the variable lacks it.
        if (w.back() != '/') w += '/';
        EXPECT_EQ(pref, w);
        EXPECT_EQ(plat_is_dir(pref.c_str()), 1);
    }
}

TEST(Bmp, WriterPadsRowsAndStoresBlueGreenRed)
{
    std::string root = make_temp_dir();
    const folder_removed_at_end cleanup{root};
    // Two rows of two pixels in red, green, blue order: red and green, then blue and (10, 20, 30).
    const unsigned char px[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    std::string p = root + "t.bmp";
    ASSERT_EQ(plat_write_bmp24(p.c_str(), 2, 2, px), 1);
    FILE* f = std::fopen(p.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char b[70] = {0};
    size_t n = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    // The headers take 14 + 40 = 54 bytes. A row is 2 x 3 = 6 bytes padded to 8, since BMP rows
    // end on a multiple of four, so the second row starts at 62 and its second pixel at 65.
    ASSERT_EQ(n, 54u + 16u);  // two rows of 6 bytes padded to 8
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(b[18], 2);
    EXPECT_EQ(b[22], 2);
    EXPECT_EQ(b[28], 24);
    EXPECT_EQ(b[54], 0);    // first pixel red: stored blue, green, red
    EXPECT_EQ(b[56], 255);
    EXPECT_EQ(b[62], 255);  // second row, first pixel blue
    EXPECT_EQ(b[65], 30);   // second row, second pixel
    EXPECT_EQ(b[67], 10);
}

TEST(Keys, NamesAndVirtualKeyCodes)
{
    // The VK_ prefix is optional and case does not matter. Letters and digits have their
    // upper-case ASCII code, F12 is 0x70 + 11 = 0x7B and NUMPAD7 is 0x60 + 7. An unknown or empty
    // name gives 0.
    struct { const char* name; int vk; } cases[] = {
        {"RETURN", 0x0D}, {"VK_RETURN", 0x0D}, {"escape", 0x1B}, {"F1", 0x70}, {"F12", 0x7B},
        {"a", 'A'}, {"Z", 'Z'}, {"5", '5'}, {"LEFT", 0x25}, {"SPACE", 0x20}, {"NUMPAD7", 0x67},
        {"nosuchkey", 0}, {"", 0},
    };
    for (auto& c : cases) EXPECT_EQ(plat_vk_from_name(c.name), c.vk) << c.name;
}
