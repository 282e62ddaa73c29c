// The five built programs are whole: the symbol tables of each program and
// of the object files of its own modules and of the shared library, read
// back. No program runs a do-nothing default of the shared library for a
// function its own modules define (the real one was left out of its link),
// no module defines a function weak, the defaults each program keeps are
// exactly the ones listed below, each with the reason it has none of its
// own, and every default of the shared library serves some program.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <elf.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- the defaults kept
// The shared library's weak defaults each program keeps, by plain function
// name: the program has no subsystem of that kind.
struct kept_default {
    // Compared with what plain_name returns, so it is written without parameters; overloads of one
    // name share a single entry.
    const char* name;
    // Printed when a listed default is no longer kept; no check reads it.
    const char* why;
};

// Shared by the four companion programs: the simulator's flight, panel,
// world, scene, network and plugin parts, which they do not have.
const std::vector<kept_default> k_companion_defaults = {
    {"update_GPS", "the joystick and serial-console commands reach the GPS; no panel"},
    {"update_xpndr", "the joystick and serial-console commands reach the transponder; no panel"},
    {"update_timer", "the joystick and serial-console commands reach the stopwatch; no panel"},
    {"update_dashbool", "the joystick and serial-console commands reach the cockpit switches; no panel"},
    {"update_trims", "the joystick and serial-console commands reach the trims; no flight model"},
    {"update_rocket", "the joystick commands reach the rockets; no weapons"},
    {"set_thro", "the joystick's throttle axes; no engines"},
    {"set_prop", "the joystick's propeller axes; no engines"},
    {"set_mixt", "the joystick's mixture axes; no engines"},
    {"esys_working", "the lights and the cockpit hardware ask for the electrical system; none"},
    {"plot_radar_tex", "the shared map screen draws the weather-radar picture; no weather radar"},
    {"update_panel", "the shell's frame draws the panel; no panel"},
    {"update_panel_hidden", "the shell's frame steps the panel's unseen parts; no panel"},
    {"update_scene_3d", "the shell's frame draws the outside world; no scene"},
    {"update_scene_2d", "the shell's frame draws the flat overlays; no scene"},
    {"texture_update", "the shell's frame keeps the scenery textures loaded; no scenery"},
    {"grab_tex_specs", "the texture loader reads the scatter files; nothing is scattered"},
    {"gen_wx_for_sec", "a received state's weather seed renews the sectors; no world generator"},
    {"snap_recall", "a received snapshot moves an aircraft; no flight"},
    {"init_flt_0", "network and screen commands start a flight; no flight"},
    {"load_region", "network and screen commands load scenery; no world"},
    {"load_plane", "network and screen commands load an aircraft; no flight"},
    {"start_command_string", "the shell's flight-plan calls open with the controller's words; no controllers"},
    {"ZQPInitializePlugins", "the shell starts the plugins; no plugins"},
    {"ZQPShutdownPlugins", "the shell stops the plugins; no plugins"},
    {"ZQPDoDrawingHook", "the shell's frame lets the plugins draw; no plugins"},
    {"ZQPHasDrawingHook", "the shell's frame asks whether a plugin draws; no plugins"},
    {"ZQPMouseClickHook", "the shell offers the plugins each click; no plugins"},
    {"ZQPKeyPressHook", "the shell offers the plugins each key; no plugins"},
    {"ZQPHandleMenu", "the shell offers the plugins each menu command; no plugins"},
    {"ZQPCheckMenu", "the shell asks the plugins for menu checks; no plugins"},
    {"ZQPMenuItemEnabled", "the shell asks the plugins for enabled menu items; no plugins"},
};

// What each program keeps besides: the simulator the editors' hooks, each
// editor the hooks of the editors it is not (those whose module it links).
const std::map<std::string, std::vector<kept_default>> k_own_defaults = {
    {"Avimber",
     {
         {"APPLICATION_acf_new", "the aircraft editor's state for a new aircraft; no editor"},
         {"APPLICATION_wpn_new", "the aircraft editor's state for a new weapon; no editor"},
         {"APPLICATION_foil_new", "the airfoil editor's state for a new airfoil; no editor"},
         {"APPLICATION_foil_read", "the airfoil editor's state after a read; no editor"},
         {"APPLICATION_foil_written", "the airfoil editor's state after a write; no editor"},
         {"APPLICATION_screen_picture", "the aircraft editor's screen pictures; no such screens"},
         {"APPLICATION_screen_size", "the aircraft editor's screen sizes; no such screens"},
         {"editor_view_flags", "the aircraft editor's view switches; no editor"},
         {"APPLICATION_rest_jobs", "a companion's jobs due at rest; the simulator's step lists its own"},
     }},
    {"Frameforge",
     {
         {"APPLICATION_foil_new", "the airfoil editor's state for a new airfoil; edits aircraft only"},
         {"APPLICATION_foil_read", "the airfoil editor's state after a read; edits aircraft only"},
         {"APPLICATION_foil_written", "the airfoil editor's state after a write; edits aircraft only"},
     }},
    {"Terraforge",
     {
         {"APPLICATION_acf_new", "the aircraft editor's state for a new aircraft; edits scenery only"},
         {"APPLICATION_wpn_new", "the aircraft editor's state for a new weapon; edits scenery only"},
         {"APPLICATION_screen_picture", "the aircraft editor's screen pictures; no such screens"},
         {"APPLICATION_screen_size", "the aircraft editor's screen sizes; no such screens"},
         {"editor_view_flags", "the aircraft editor's view switches; no aircraft view"},
         {"function_key", "the simulator's function keys; none of its own"},
         {"APPLICATION_rest_jobs", "a companion's jobs due at rest; no batch or timer of its own"},
     }},
    {"Meteoforge",
     {
         {"APPLICATION_acf_new", "the aircraft editor's state for a new aircraft; edits weather only"},
         {"APPLICATION_wpn_new", "the aircraft editor's state for a new weapon; edits weather only"},
         {"APPLICATION_screen_picture", "the aircraft editor's screen pictures; no such screens"},
         {"APPLICATION_screen_size", "the aircraft editor's screen sizes; no such screens"},
         {"editor_view_flags", "the aircraft editor's view switches; no aircraft view"},
         {"function_key", "the simulator's function keys; none of its own"},
         {"APPLICATION_rest_jobs", "a companion's jobs due at rest; no batch or timer of its own"},
     }},
    {"Camberforge",
     {
         {"APPLICATION_acf_new", "the aircraft editor's state for a new aircraft; edits airfoils only"},
         {"APPLICATION_wpn_new", "the aircraft editor's state for a new weapon; edits airfoils only"},
         {"APPLICATION_screen_picture", "the aircraft editor's screen pictures; no such screens"},
         {"APPLICATION_screen_size", "the aircraft editor's screen sizes; no such screens"},
         {"editor_view_flags", "the aircraft editor's view switches; no aircraft view"},
         {"function_key", "the simulator's function keys; none of its own"},
     }},
};

// ---------------------------------------------------------------- ELF symbol tables
// The function symbols an ELF file defines, by mangled name.
struct elf_functions {
    // Every error returns before the symbols are walked, so the three sets are empty whenever this
    // is not.
    std::string error;                 // empty when the file was read
    // Functions local to their source file are neither global nor weak and appear in none of the
    // sets.
    std::set<std::string> strong;      // global
    // Inline functions and template instances land here too, so a name in this set is not by
    // itself a default of the shared library.
    std::set<std::string> weak;        // weak, any
    // Asked of object files only, where the group flag of a section tells the two kinds of weak
    // apart. For the linked programs the tests use the weak set instead.
    std::set<std::string> weak_named;  // weak by the source's own word: outside a group of
                                       // shared copies (inline functions and templates are in one)
};

// The bytes [offset, offset + size) of an open file of file_size bytes.
bool read_part(std::ifstream& in, uint64_t file_size, uint64_t offset, uint64_t size, std::vector<unsigned char>* out)
{
    // Compared by subtraction because offset + size could wrap around in 64 bits. With a file of
    // 100 bytes, offset 90 and size 20, 100 - 90 = 10 is less than 20 and the read is refused.
    if (offset > file_size || file_size - offset < size) return false;
    // The size is already known to fit in the file, so a damaged header cannot ask for more memory
    // than the file is long.
    out->resize(size_t(size));
    in.seekg(std::streamoff(offset));
    return bool(in.read(reinterpret_cast<char*>(out->data()), std::streamsize(size)));
}

// Reads the k-th record of an array of T packed in the bytes. It checks no range: the caller must
// have made sure that (k + 1) * sizeof(T) bytes are there. The copy avoids reading through a cast
// pointer, and T must be a plain struct for it to be valid.
template <class T>
T record_at(const std::vector<unsigned char>& bytes, uint64_t k)
{
    T t;
    std::memcpy(&t, bytes.data() + k * sizeof(T), sizeof(T));
    return t;
}

// Goes from the file header to the section headers, from these to the symbol table and its names,
// then sorts the function symbols by binding. A file that cannot be read is told in error, worded
// to follow the path in a message; nothing is thrown by the checks themselves.
elf_functions read_elf(const std::string& path)
{
    elf_functions r;
    // Opened at its end so that the position gives the file's size, which bounds each later read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        r.error = "cannot be opened";
        return r;
    }
    const uint64_t size = uint64_t(in.tellg());
    std::vector<unsigned char> bytes;
    if (!read_part(in, size, 0, sizeof(Elf64_Ehdr), &bytes)) {
        r.error = "is too short for an ELF file";
        return r;
    }
    const Elf64_Ehdr eh = record_at<Elf64_Ehdr>(bytes, 0);
    // The entry size is checked as well because record_at steps through the headers by
    // sizeof(Elf64_Shdr).
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) r.error = "is not an ELF file";
    else if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_shentsize != sizeof(Elf64_Shdr)) r.error = "is not 64-bit ELF";
    if (!r.error.empty()) return r;

    // the section headers; a count of 0 means the count is in section 0
    if (!read_part(in, size, eh.e_shoff, sizeof(Elf64_Shdr), &bytes)) {
        r.error = "has no section headers";
        return r;
    }
    // The header's count has only 16 bits. A file of 70000 sections, as many small function
    // sections can make, stores 0 there and 70000 in the size field of section 0.
    const uint64_t count = eh.e_shnum != 0 ? eh.e_shnum : record_at<Elf64_Shdr>(bytes, 0).sh_size;
    std::vector<unsigned char> headers;
    // The count is held against the file size by division first, so that the product count *
    // sizeof(Elf64_Shdr) cannot overflow in the read that follows.
    if (count > size / sizeof(Elf64_Shdr) || !read_part(in, size, eh.e_shoff, count * sizeof(Elf64_Shdr), &headers)) {
        r.error = "has section headers past its end";
        return r;
    }
    // Copies header i out of the bytes; i must be below count, which the callers check first.
    auto section = [&](uint64_t i) { return record_at<Elf64_Shdr>(headers, i); };

    // Valid indexes end at count - 1, so count itself stands for "not found" in both.
    uint64_t symtab = count, shndx = count;
    for (uint64_t i = 0; i < count; ++i)
        if (section(i).sh_type == SHT_SYMTAB) symtab = i;
    if (symtab == count) {
        r.error = "has no symbol table (stripped?)";
        return r;
    }
    // The table of extended section indexes belongs to the symbol table its link field names; a
    // file with few sections has none, and shndx then stays at count.
    for (uint64_t i = 0; i < count; ++i)
        if (section(i).sh_type == SHT_SYMTAB_SHNDX && section(i).sh_link == symtab) shndx = i;
    const Elf64_Shdr st = section(symtab);
    std::vector<unsigned char> symbols, names, extended;
    // The link field of a symbol table is the index of its string table, checked before section()
    // is called with it. The size is rounded down to whole records: with 24 bytes a symbol, 100
    // bytes are read as 100 / 24 * 24 = 96, four symbols.
    if (st.sh_link >= count || !read_part(in, size, st.sh_offset, st.sh_size / sizeof(Elf64_Sym) * sizeof(Elf64_Sym),
                                          &symbols) ||
        !read_part(in, size, section(st.sh_link).sh_offset, section(st.sh_link).sh_size, &names) ||
        (shndx != count && !read_part(in, size, section(shndx).sh_offset, section(shndx).sh_size, &extended))) {
        r.error = "has a symbol table past its end";
        return r;
    }
    const uint64_t n = symbols.size() / sizeof(Elf64_Sym);
    // Entry 0 of a symbol table is reserved and names nothing.
    for (uint64_t k = 1; k < n; ++k) {
        const Elf64_Sym sym = record_at<Elf64_Sym>(symbols, k);
        // Undefined symbols are references to functions defined elsewhere and say nothing of what
        // this file supplies. Data symbols are passed over, so a weak variable is not noticed. The
        // name's offset is checked before it is used as a pointer below.
        if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_shndx == SHN_UNDEF || sym.st_name >= names.size())
            continue;
        const char* start = reinterpret_cast<const char*>(names.data() + sym.st_name);
        // The length is limited to the rest of the table, so a last name without its ending zero
        // does not run past the buffer.
        const std::string name(start, strnlen(start, names.size() - sym.st_name));
        const int bind = ELF64_ST_BIND(sym.st_info);
        if (bind == STB_GLOBAL) r.strong.insert(name);
        // Global and local symbols are finished here; what follows sorts the weak ones.
        if (bind != STB_WEAK) continue;
        r.weak.insert(name);
        uint64_t in_section = sym.st_shndx;
        // The symbol's 16-bit section field holds this marker when the index does not fit; the
        // real one is in the extended table at the same position k as the symbol.
        if (sym.st_shndx == SHN_XINDEX) {
            // Without an entry the section is unknown: the symbol stays in weak but is not taken
            // for one named weak in the source.
            if (k >= extended.size() / sizeof(Elf32_Word)) continue;
            in_section = record_at<Elf32_Word>(extended, k);
        }
        // The range test comes first because reserved values, such as that of an absolute symbol,
        // are no index into the headers. A weak function in a section outside any group was marked
        // weak in the source; one inside a group is a copy the linker may merge.
        if (in_section < count && (section(in_section).sh_flags & SHF_GROUP) == 0) r.weak_named.insert(name);
    }
    return r;
}

// "update_GPS" for "_Z10update_GPSi"; the mangled name when it is no C++ name.
std::string plain_name(const std::string& mangled)
{
    int status = 0;
    char* d = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : mangled;
    // The demangler allocates its result with malloc and leaves it to the caller; s has its own
    // copy by now, and freeing null does nothing.
    std::free(d);
    // Cutting at the first parenthesis drops the parameters, so "set_thro(int, float)" and
    // "set_thro(int)" would both become "set_thro".
    const size_t paren = s.find('(');
    return paren == std::string::npos ? s : s.substr(0, paren);
}

// ---------------------------------------------------------------- the build's list
struct program_files {
    // Path of the linked program, whose symbols show which definition won.
    std::string binary;
    // Paths of the object files of the program's own modules, as the build lists them, whether or
    // not they reached the link.
    std::vector<std::string> modules;
};

// What read_list returns: the programs by name, and the object files of the shared library.
struct build_list {
    std::map<std::string, program_files> programs;
    std::vector<std::string> library;
};

// Each line of the list is a kind, a name and a path, as in "module Avimber /build/some dir/a.o".
// The name on a library line is read but not used, and a line of another kind is passed over. A
// list that cannot be opened gives an empty result, which the count of five programs in the first
// test catches.
build_list read_list()
{
    build_list b;
    std::ifstream in(QUENMARK_WHOLE_LIST);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        std::string path;
        // Takes the rest of the line after the blanks, so a path with spaces stays whole.
        std::getline(words >> std::ws, path);
        // Indexing creates the program's entry at its first mention, so its program line may come
        // before or after its module lines.
        if (kind == "program") b.programs[name].binary = path;
        else if (kind == "module") b.programs[name].modules.push_back(path);
        else if (kind == "library") b.library.push_back(path);
    }
    return b;
}

// Reads the list, the library's objects and the linked programs once for a whole suite and shares
// them through static members. EachProgram inherits this set-up and, being a suite of its own,
// runs it again: the list and the binaries are then replaced, and inserting the same defaults into
// a set changes nothing.
class ProgramsWhole : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        list = read_list();
        for (const std::string& o : list.library) {
            const elf_functions f = read_elf(o);
            // A file that cannot be read does not stop the set-up; it is noted, adds no names, and
            // the first test fails on the collected text.
            if (!f.error.empty()) read_errors += o + " " + f.error + "\n";
            // Taking weak_named rather than weak keeps the library's inline functions and
            // templates from being counted as defaults.
            defaults.insert(f.weak_named.begin(), f.weak_named.end());
        }
        // The modules' object files are not read here but in the test of the program they belong
        // to.
        for (const auto& [name, files] : list.programs) {
            binaries[name] = read_elf(files.binary);
            if (!binaries[name].error.empty()) read_errors += files.binary + " " + binaries[name].error + "\n";
        }
    }
    // Not const, as the tests index its map; they check that a name is present first, since
    // indexing would add it.
    static build_list list;
    static std::set<std::string> defaults;  // the shared library's weak defaults, mangled
    // Keyed by program name; an unreadable program still has an entry, with its error set.
    static std::map<std::string, elf_functions> binaries;
    static std::string read_errors;
};
build_list ProgramsWhole::list;
std::set<std::string> ProgramsWhole::defaults;
std::map<std::string, elf_functions> ProgramsWhole::binaries;
std::string ProgramsWhole::read_errors;

// Shows that the data the other tests rest on is there. With no defaults read, for instance, the
// loop over them in the next test would pass without checking anything.
TEST_F(ProgramsWhole, TheBuildListsFiveProgramsTheirModulesAndTheSharedLibrary)
{
    ASSERT_EQ(list.programs.size(), 5u) << QUENMARK_WHOLE_LIST;
    for (const char* p : {"Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"}) {
        ASSERT_EQ(list.programs.count(p), 1u) << p;
        EXPECT_FALSE(list.programs[p].binary.empty()) << p;
        EXPECT_FALSE(list.programs[p].modules.empty()) << p;
        // A program must define main, so finding it shows that its symbol table was really read.
        EXPECT_EQ(binaries[p].strong.count("main"), 1u) << p << ": its symbol table has no main";
    }
    EXPECT_FALSE(list.library.empty());
    EXPECT_EQ(read_errors, "");
    // a default every program links, read as one
    std::set<std::string> plain;
    for (const std::string& d : defaults) plain.insert(plain_name(d));
    // Tries the whole path on one known default: the list, the reading of library objects, the
    // telling apart of weak functions and the demangling must all work for this name to turn up.
    EXPECT_EQ(plain.count("update_GPS"), 1u);
}

// A default that every program replaces is dead code in all of them.
TEST_F(ProgramsWhole, EveryDefaultOfTheSharedLibraryIsKeptBySomeProgram)
{
    // Compares mangled names, so overloads are judged one by one. Where a program links its own
    // strong definition, the linked symbol is global and no longer in its weak set.
    for (const std::string& d : defaults) {
        bool kept = false;
        for (const auto& [name, binary] : binaries) kept = kept || binary.weak.count(d) != 0;
        EXPECT_TRUE(kept) << "every program supplies its own " << plain_name(d)
                          << ": the shared library's default serves none of them";
    }
}

// The parameter is the program's name, so each program passes or fails as a test of its own.
class EachProgram : public ProgramsWhole, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachProgram, RunsItsOwnFunctionsAndOnlyTheListedDefaults)
{
    const std::string prog = GetParam();
    ASSERT_EQ(list.programs.count(prog), 1u) << prog << " is not in " << QUENMARK_WHOLE_LIST;
    const program_files& files = list.programs[prog];

    const elf_functions& binary = binaries[prog];
    // Checked here too, because this test may be run without the one that looks at read_errors;
    // empty sets would otherwise make the first part pass.
    ASSERT_EQ(binary.error, "") << files.binary;

    // 1. the modules' own definitions are strong, and each one is the one linked
    std::map<std::string, std::string> own;  // mangled name -> module
    for (const std::string& o : files.modules) {
        const elf_functions m = read_elf(o);
        ASSERT_EQ(m.error, "") << o;
        // If two modules define the same name the later one is remembered; the module serves only
        // to word the message.
        for (const std::string& s : m.strong) own[s] = o;
        for (const std::string& s : m.weak_named)
            ADD_FAILURE() << prog << ": " << o << " defines " << plain_name(s) << " weak";
    }
    // Without any own function the search below could find nothing and would pass for no reason.
    ASSERT_FALSE(own.empty()) << prog << ": its modules define no function";
    // A linker prefers a strong definition to a weak one. A name that is weak in the program
    // though strong in one of its modules therefore means that the module's object was not linked,
    // and the library's do-nothing version is what runs.
    for (const std::string& s : binary.weak) {
        const auto it = own.find(s);
        if (it != own.end())
            ADD_FAILURE() << prog << " runs a weak default of " << plain_name(s) << " (" << s << "), though "
                          << it->second << " defines it: that module is not in the program's link";
    }

    // 2. the shared library's defaults it keeps are those listed
    std::map<std::string, const char*> listed;
    // The companion list is for every program but the simulator, whose whole list is its entry in
    // k_own_defaults.
    for (const kept_default& k : k_companion_defaults)
        if (prog != "Avimber") listed[k.name] = k.why;
    // at() throws for a program without an entry, so a new program needs one there even if it is
    // empty.
    for (const kept_default& k : k_own_defaults.at(prog)) listed[k.name] = k.why;
    std::set<std::string> kept;
    // Weak symbols that are no default of the shared library, such as template instances, are left
    // out by looking up the mangled name; the plain names are what the lists hold.
    for (const std::string& s : binary.weak)
        if (defaults.count(s)) kept.insert(plain_name(s));
    // This loop and the next compare the two sets both ways. If Frameforge gained an update_GPS of
    // its own, the name would leave kept and the second loop would ask for it to be taken off the
    // list; if Avimber lost its own, the first loop would report it as not listed.
    for (const std::string& k : kept)
        EXPECT_EQ(listed.count(k), 1u) << prog << " keeps the shared library's weak " << k
                                       << ", which is not on its list of defaults";
    for (const auto& [name, why] : listed)
        EXPECT_EQ(kept.count(name), 1u) << prog << " no longer keeps the default " << name << " (listed: " << why
                                        << "): take it off the list";
}

// These names must match the keys of k_own_defaults and the names in the build's list; a program
// added to the build needs adding here as well to be checked.
INSTANTIATE_TEST_SUITE_P(Programs, EachProgram,
                         ::testing::Values("Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"));

}  // namespace
