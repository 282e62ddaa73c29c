#!/usr/bin/env bash
# check_test_program.sh PROGRAM LISTS
#
# Checks a test program: one test file's, or a whole folder's (each file's
# ctest test then runs the program on that file's tests alone). LISTS is
# the path prefix of three lists CMake writes, one path to a line:
# LISTS.files (the test files), LISTS.objects (their object files, in the
# same order) and LISTS.libraries (the object files and archives of the
# libraries the program links). It fails, naming the file, when
#
#  1. a file's start-up code does more than register its tests: every run of
#     the program runs it, so a script written or a watch set there acts on
#     every test of the program, the other files' too. Start-up code may call
#     GoogleTest's registration and the standard library's constructors of
#     values (strings, containers), and touch the file's own data; anything
#     else (a function of the file or of the program, a C library call, a
#     file or directory written, a global of the program read or written)
#     belongs in a suite's SetUpTestSuite. Start-up code is every function
#     the program's start calls, whatever the section it is listed in (a
#     constructor with a priority, an entry of .preinit_array), and every
#     one its end calls (a destructor by attribute); it is also what it
#     hands on: the functions an algorithm it calls runs (a lambda given
#     to std::for_each), the destructors of file-level values (run at the
#     end of every run) and the parameter generators of
#     INSTANTIATE_TEST_SUITE_P (GoogleTest runs all of them in every run);
#  2. in a program of several files, a file defines a function or variable
#     the libraries also define, strongly or weakly (a weak definition beats
#     the libraries' weak default), or defines a name of the C library
#     (extern "C" int rand(void), say): it would replace the shipped one for
#     every file of the program (a test double needs a program of its own:
#     "// Own test program: <why>");
#  3. in a program of several files, two files use one name at global scope
#     that no header has (a type or function each defines for itself): the
#     linker keeps one file's inline code of that name for both. A file's
#     own helpers belong in an unnamed namespace;
#  4. the program holds a test written in none of its files (a test defined
#     in a header, say), which no ctest test would run, or a file holds no
#     test the program lists.
#
# What it cannot see. It reads the machine code of each file's object and
# follows what that code reaches by name; it does not run the program. So
# it misses work reached only through a pointer start-up code does not take
# itself: a function stored in a table of the file that something calls
# later, a virtual function, a std::function, a jump through a register
# (the indirect calls of the file's own start-up code are named, not
# followed); work in a name function given to INSTANTIATE_TEST_SUITE_P
# (taken as GoogleTest's printer of the values) and in GoogleTest's own
# functions; a value of the file whose class another file or a library
# defines, when that class's code acts; a replaced function of a library
# other than the program's own and the C library (SDL's, GoogleTest's, the
# C++ library's operator new); functions replaced other than by a
# definition (a link-time wrap, a preloaded library, a symbol alias). And
# it names the functions a file's start-up code calls, not what those do:
# a call of a program function that only reads counts as work.
set -u
export LC_ALL=C
program=$1
lists=$2
name=$(basename "$program")
source_root=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t files <"$lists.files"
mapfile -t objects <"$lists.objects"
mapfile -t libraries <"$lists.libraries"
if [ "${#files[@]}" -ne "${#objects[@]}" ]; then
  echo "check: ${#files[@]} files but ${#objects[@]} object files in $lists" >&2
  exit 1
fi
for i in "${!objects[@]}"; do
  case "${objects[$i]}" in
    */"${files[$i]##*/}".o) ;;
    *) echo "check: ${objects[$i]} is not the object file of ${files[$i]}" >&2; exit 1 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# report WHAT... LIST: WHAT (its words joined by spaces) and the lines of the
# file LIST below it, when LIST has any; the check then fails
report()
{
  local list=${!#}
  [ -s "$list" ] || return 0
  echo "${*:1:$#-1}" >&2
  sed 's/^/    /' "$list" >&2
  failed=1
}

# ---- 1. start-up code
# The object's start-up functions (the entries of its .init_array, of an
# .init_array.NNNNN a priority puts them in, of its .preinit_array, which
# the loader runs before every initialiser, and of the older .ctors; and
# those of .fini_array and .dtors, run at the end of every run: ".text +
# offset" or a name) are read from its disassembly and followed through the
# functions of the object they reach: the compiler's initialisation
# functions, the file's own functions, lambdas and constructors, the inline
# ones of the headers it includes, and the standard library's templates the
# object holds (a std::for_each over a lambda of the file runs the lambda).
# A function reaches another by a call, by a jump to it (a tail call, the
# optimiser's) or by taking its address: a function the start-up code hands
# on may run in every run (the destructor of a file-level value, which
# start-up code registers to run at the end; GoogleTest's parameter
# generators, which INSTANTIATE_TEST_SUITE_P hands to GoogleTest, which runs
# them all in every run). GoogleTest's own functions are not followed. The
# functions the object does not hold and the symbols the code uses are
# judged by their mangled names: "_ZN7testing..." is GoogleTest's,
# "_ZNSt...", "_ZSt..." and the abbreviations Sa, Sb, Ss, Si, So, Sd are
# the standard library's (a template's return type, which its demangled
# name begins with, does not hide its namespace). Start-up code may compute
# values: call GoogleTest's registration (not a global environment: its
# SetUp would run in every file's run), the standard library (not its file
# streams, threads or file system beyond paths), the C library's
# mathematics and string comparisons, the sanitizers' and the C++
# runtime's own work, and use the object's own data. The other uses are
# printed, demangled.
read -r -d '' startup_awk <<'EOF'
# a use printed, after the index of its object (the lines of all the objects
# are demangled and sorted together)
function out(s) { print tag "\t" s }
function runtime(n) {
  return n ~ /^(__asan_|__ubsan_|__sanitizer_|__cxa_atexit$|__cxa_guard_|__cxa_begin_catch$|__cxa_end_catch$|__cxa_rethrow$|__cxa_throw$|__cxa_allocate_exception$|__cxa_free_exception$|__cxa_call_terminate$|__libc_single_threaded$|_Unwind_Resume$|__gxx_personality_v0$|__dso_handle$|__stack_chk_fail$)/ ||
         n ~ /^_Z(nw|na|dl|da)[a-zA-Z]*$/
}
# the C library's pure functions: mathematics, and reading memory and strings
function pure_c(n) {
  return n ~ /^(a?(sin|cos|tan)h?|atan2|exp2?|expm1|log(2|10|1p)?|pow|sqrt|cbrt|hypot|fabs|floor|ceil|l?l?round|l?l?rint|nearbyint|trunc|fmod|remainder|fmin|fmax|fdim|copysign|ldexp|frexp|modf|erfc?)[fl]?$/ ||
         n ~ /^(memcpy|memmove|memset|memcmp|memchr|strlen|strnlen|strcmp|strncmp|strchr|strrchr|strstr)$/
}
function library(n,   lib) {
  lib = "(S[tabsiod]|9__gnu_cxx|7testing)"
  if (n ~ /^_ZN[rVKRO]*St(14|13|15)basic_(o|i|)fstream|^_ZN[rVKRO]*St13basic_filebuf|^_ZN[rVKRO]*St6thread/) return 0
  if (n ~ /^_Z[NS]*[rVKRO]*(St)?10filesystem/)
    return n ~ /^_ZN[rVKRO]*St10filesystem(7__cxx11)?4path/ || n ~ /^_ZN[rVKRO]*St10filesystem(7__cxx11)?dv/
  return n ~ ("^_ZN[rVKRO]*" lib) || n ~ /^_ZS[tabsiod]/ || n ~ ("^_Z(TV|TI|TS|TT|GV)N?[rVKRO]*" lib)
}
# (the name function INSTANTIATE_TEST_SUITE_P makes calls GoogleTest's
# printer of the value or the file's own name function)
function googletest(n) {
  return n ~ /^_ZN[rVKRO]*7testing/ || n ~ /_Test13AddToRegistryEv$/ || n ~ /^_ZL[0-9]+gtest_.*_EvalGenerateName_/
}
# a suite's set-up and tear-down, whose address the registration hands to
# GoogleTest, which calls them around that suite's tests alone (inlined into
# the start-up code by an optimised build)
function suite_hook(n) { return n ~ /(14SetUpTestSuite|17TearDownTestSuite|13SetUpTestCase|16TearDownTestCase)Ev$/ }
# a section of start-up (or end) entries, which every run of the program calls
function entries(s) { return s ~ /^\.(preinit_array|init_array|fini_array|ctors|dtors)(\.[0-9]+)?$/ }
function hex(s,   v, i) {
  v = 0; sub(/^(0x)?0*/, "", s)
  for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v
}
# the function of the object at offset a of section s (a jump into its cold
# part lands within it), or ""
function function_at(s, a,   k) {
  if (nfun[s] == 1) return a >= fstart[s, 1] && (a < fstart[s, 1] + fsize[s, 1] || a == fstart[s, 1]) ? fname[s, 1] : ""
  for (k = 1; k <= nfun[s]; ++k)
    if (a >= fstart[s, k] && (a < fstart[s, k] + fsize[s, k] || a == fstart[s, k])) return fname[s, k]
  return ""
}
# what function g does: a call (or a jump to another function: a tail call,
# the optimiser's) or a reference (an address taken, a symbol used)
function use_of(g, kind, t) { if (t != "" && key_of[t] != key_of[g]) use[key_of[g]] = use[key_of[g]] " " kind ":" t }
function flush() { if (pend != "") use_of(f, pend_kind, pend); pend = "" }
# The direct calls, jumps and references within the sections named in
# `sections` (" -j <name>" each), which hold several functions: those have no
# relocation, the target's name is in <>. (An instruction with a relocation
# shows the next place instead: the relocation, which the relocation table
# gives, names its target.)
function parse(sections,   cmd, line, target, named) {
  cmd = "objdump -dr --no-show-raw-insn" sections " '" obj "' 2>/dev/null"
  f = ""; pend = ""
  while ((cmd | getline line) > 0) {
    if (line ~ /^[0-9a-f]+ <.*>:$/) {
      flush()
      f = substr(line, index(line, "<") + 1)
      f = substr(f, 1, length(f) - 2)
    } else if (line ~ /^[ \t]+[0-9a-f]+: R_X86_64_/) {
      pend = ""
    } else if (line ~ /^[ \t]+[0-9a-f]+:\t/) {
      flush()
      if (!match(line, /<[^>]*>$/)) {
        if (line ~ /\t(bnd )?call/) use_of(f, "call", "(an_indirect_call)")
        continue
      }
      target = substr(line, RSTART + 1, RLENGTH - 2)
      named = target !~ /\+0x[0-9a-f]+$/
      sub(/\+0x[0-9a-f]+$/, "", target)
      if (line ~ /\t(bnd )?call/) { pend = target; pend_kind = "call" }
      else if (named && line ~ /\t(bnd |notrack )?j[a-z]+ /) { pend = target; pend_kind = "call" }
      else if (named && line ~ /# [0-9a-f]+ </) { pend = target; pend_kind = "ref" }
    }
  }
  flush()
  close(cmd)
}
BEGIN {
  # the names the object defines (nm's lines of it: place, kind, name)
  while ((getline s < own) > 0) if (split(s, ww, " ") == 3) mine[ww[3]] = 1
  # the section, place and size of each function the object defines
  cmd = "objdump -t '" obj "'"
  while ((cmd | getline line) > 0) {
    n = split(line, w, /[ \t]+/)
    if (n >= 6 && w[n - 3] == "F") {
      s = w[n - 2]
      section_of[w[n]] = s
      # (a constructor's or destructor's names share one place)
      key_of[w[n]] = s " " w[1]
      if (!((s " " w[1]) in started)) { started[s " " w[1]] = 1; ++places[s] }
      k = ++nfun[s]
      fname[s, k] = w[n]; fstart[s, k] = hex(w[1]); fsize[s, k] = hex(w[n - 1])
    }
  }
  close(cmd)
  # every relocation of the code: what the function it lies in calls (a
  # call's or a jump's) or uses; a section and offset name a function of the
  # object's or its own data. The start-up functions: the entries of the
  # sections of start-up and end entries
  cmd = "readelf -rW '" obj "'"
  while ((cmd | getline line) > 0) {
    if (line ~ /^Relocation section/) {
      sec = substr(line, index(line, "'") + 1); sec = substr(sec, 1, index(sec, "'") - 1)
      sub(/^\.rela/, "", sec)
      on = sec ~ /^\.text/ || entries(sec)
      continue
    }
    n = split(line, w, /[ \t]+/)
    if (!on || n < 5 || w[1] !~ /^[0-9a-f]+$/) continue
    sym = w[5]; add = 0
    if (n >= 7) add = (w[6] == "-" ? -1 : 1) * hex(w[7])
    if (entries(sec)) {
      g = sym ~ /^\./ ? function_at(sym, add) : sym
      if (g != "") queue[g] = 1
      else out("calls start-up code at " sym "+0x" w[7])
      continue
    }
    g = function_at(sec, hex(w[1]))
    if (g == "") continue
    if (sym ~ /^\./) sym = function_at(sym, add + (w[3] ~ /PC32|PLT32|GOTPC/ ? 4 : 0))
    use_of(g, w[3] ~ /PLT32/ ? "call" : "ref", sym)
  }
  close(cmd)
  sections = ""
  for (s in places) if (places[s] > 1) sections = sections " -j '" s "'"
  if (sections != "") parse(sections)
  # breadth first from the start-up functions
  do {
    more = 0
    for (g in queue) {
      if (g in done) continue
      done[g] = 1
      if (!(g in section_of)) { out("calls " g " (its code not found)"); continue }
      n = split(use[key_of[g]], us, " ")
      for (i = 1; i <= n; ++i) {
        kind = substr(us[i], 1, index(us[i], ":") - 1)
        t = substr(us[i], index(us[i], ":") + 1)
        if (kind == "call" && t ~ /^_ZN7testing24AddGlobalTestEnvironment/) { out("calls " t); continue }
        if (kind == "ref" && suite_hook(t)) continue
        # a function of the object's own, reached: followed
        if ((t in section_of) && !googletest(t)) {
          if (!(t in queue)) { queue[t] = 1; more = 1 }
          continue
        }
        if (kind == "ref" && (t ~ /^\./ || (t in mine))) continue
        if (kind == "call" && googletest(t)) continue
        # (the standard library's templates call their virtual functions)
        if (t == "(an_indirect_call)") {
          if (library(g)) continue
          t = "(an indirect call)"
        }
        if (runtime(t) || library(t) || (kind == "call" && pure_c(t))) continue
        out((kind == "call" ? "calls " : "uses ") t)
      }
    }
  } while (more)
}
EOF

# (the tools run once over all the objects where they can: each start of a
# tool costs more than its work on one object; nm and readelf name each
# object before its lines when given several)
split_by_object()
{
  awk -v out="$1" -v list="$lists.objects" '
    BEGIN { while ((getline o < list) > 0) index_of[o] = n++; i = 0 }
    /^File: / { o = substr($0, 7); if (o in index_of) i = index_of[o]; next }
    /:$/ { o = substr($0, 1, length($0) - 1); if (o in index_of) { i = index_of[o]; next } }
    { print > (out "." i) }'
}
for i in "${!objects[@]}"; do : >"$work/own.$i"; : >"$work/startup.$i"; done
nm --defined-only "${objects[@]}" | split_by_object "$work/own"
for i in "${!objects[@]}"; do
  awk -v obj="${objects[$i]}" -v own="$work/own.$i" -v tag="$i" "$startup_awk" </dev/null
done | c++filt | sort -u | awk -F '\t' -v out="$work/startup" '{ print substr($0, length($1) + 2) > (out "." $1) }'
for i in "${!objects[@]}"; do
  report "${files[$i]}: start-up code that acts in every run of $name" \
         "(it belongs in a suite's SetUpTestSuite):" "$work/startup.$i"
done

# ---- 2. definitions the libraries have too
# (in a program of one file a test double replaces only for that file)
# A file's own definitions are its global and weak symbols outside COMDAT
# groups (the inline functions and templates it shares with the libraries
# sit in those, and the linker keeps one copy of each): a weak one beats a
# weak default of the libraries as a strong one does, and a name of the C
# library (rand, say) replaces the C library's for the whole program.
if [ "${#files[@]}" -gt 1 ]; then
  nm -g --defined-only "${libraries[@]}" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u >"$work/libraries"
  # the C library's names (libc and libm, as the program links them)
  ldd "$program" 2>/dev/null | awk '$1 ~ /^lib(c|m|pthread|dl|rt)\.so/ && $3 ~ /^\// { print $3 }' |
    xargs -r nm -D --defined-only 2>/dev/null | awk 'NF == 3 { sub(/@.*/, "", $3); print $3 }' |
    sort -u >"$work/c_names"
  # each object's COMDAT groups' sections and its symbols; its global and weak
  # symbols defined outside those groups, printed when a library or the C
  # library defines them too
  for i in "${!objects[@]}"; do : >"$work/symbols.$i"; : >"$work/replaced.$i"; done
  readelf -gW -sW "${objects[@]}" | split_by_object "$work/symbols"
  awk -v work="$work" -v count="${#objects[@]}" '
    BEGIN {
      while ((getline s < (work "/libraries")) > 0) library[s] = 1
      while ((getline s < (work "/c_names")) > 0) c_name[s] = 1
      for (i = 0; i < count; ++i) {
        delete grouped
        f = work "/symbols." i
        while ((getline line < f) > 0) {
          if (line ~ /^ *\[ *[0-9]+\] +[^ ]/) {
            g = line; sub(/^ *\[ */, "", g); sub(/\].*/, "", g); grouped[g] = 1
            continue
          }
          if (split(line, w, " ") < 8 || (w[5] != "GLOBAL" && w[5] != "WEAK")) continue
          if (w[7] !~ /^[0-9]+$/ || (w[7] in grouped)) continue
          if ((w[8] in library) || (w[8] !~ /^_Z/ && (w[8] in c_name))) print i "\t" w[8]
        }
        close(f)
      }
    }' | sort -u | c++filt | awk -F '\t' -v out="$work/replaced" '{ print substr($0, length($1) + 2) > (out "." $1) }'
  for i in "${!objects[@]}"; do
    report "${files[$i]}: replaces what the libraries define, for every file of $name" \
           "(a test double needs a program of its own: \"// Own test program: <why>\"):" "$work/replaced.$i"
  done
fi

# the program runs below only when no file's start-up code acts in it
[ "$failed" -eq 0 ] || exit 1

# ---- 3. names two files define at global scope
if [ "${#files[@]}" -gt 1 ]; then
  # the names each object's global symbols use at global scope (an identifier
  # not after "::"), without the words of the demangler and the language
  # (nm names each object before its lines)
  nm -g --defined-only "${objects[@]}" | c++filt | awk -v objects="$lists.objects" -v files="$lists.files" '
      BEGIN {
        while ((getline o < objects) > 0) { getline f < files; file_of[o] = f; if (file == "") file = f }
        n = split("vtable typeinfo name for VTT guard variable construction non virtual thunk to " \
                  "covariant reference temporary transaction clone cold abi cxx11 lambda anonymous " \
                  "namespace operator void bool char wchar_t char8_t char16_t char32_t short int long " \
                  "signed unsigned float double const volatile auto decltype true false nullptr new " \
                  "delete std testing DW ref parm declval is_invocable_r_v ul ull u l ll", w, " ")
        for (k = 1; k <= n; ++k) skip[w[k]] = 1
      }
      /:$/ && (substr($0, 1, length($0) - 1) in file_of) { file = file_of[substr($0, 1, length($0) - 1)]; next }
      {
        s = $0
        sub(/^[0-9a-f]* *[A-Za-z] /, "", s)
        at = 1
        while (match(substr(s, at), /[A-Za-z_][A-Za-z0-9_]*/)) {
          start = at + RSTART - 1
          id = substr(s, start, RLENGTH)
          at = start + RLENGTH
          p = start
          if (p > 1 && substr(s, p - 1, 1) == "~") --p
          if (p > 2 && substr(s, p - 2, 2) == "::") continue
          if (p > 1 && substr(s, p - 1, 1) ~ /[0-9.]/) continue
          # the system'"'"'s reserved names, the language'"'"'s words, the tests'"'"' classes
          if (id ~ /^_/ || (id in skip) || id ~ /_Test$/) continue
          print id "\t" file
        }
      }' | sort -u >"$work/globals"
  # the words of the sources' headers, outside their comments
  find "$source_root" -path "$source_root/build" -prune -o -name '*.h' -print0 | xargs -0 sed 's://.*$::' |
    tr -cs 'A-Za-z0-9_' '\n' | sort -u >"$work/header_words"
  cut -f1 "$work/globals" | uniq -d | comm -23 - "$work/header_words" >"$work/clashes"
  while read -r id; do
    grep "^$id	" "$work/globals" | cut -f2 >"$work/clash"
    report "check: $name: \"$id\" is defined at global scope by more than one file" \
           "(each file's own helpers belong in an unnamed namespace):" "$work/clash"
  done <"$work/clashes"
fi

# ---- 4. every test belongs to one file, every file has tests
# (every test of the program: no file's alone)
(cd "$work" && env -u QUENMARK_TEST_FILE "$program" --gtest_list_tests --gtest_output=json:"$work/list.json" \
  >/dev/null) || {
  echo "check: $program --gtest_list_tests failed" >&2
  exit 1
}
awk '
  /"name": / { n = $0; sub(/^[^:]*: "/, "", n); sub(/",?$/, "", n) }
  /"file": / { f = $0; sub(/^[^:]*: "/, "", f); sub(/",?$/, "", f); gsub(/\\\//, "/", f); print f "\t" n }
' "$work/list.json" >"$work/tests"
printf '%s\n' "${files[@]}" | sort -u >"$work/files"
cut -f1 "$work/tests" | sort -u >"$work/with_tests"
comm -23 "$work/with_tests" "$work/files" >"$work/strays"
while read -r f; do grep -F "$f	" "$work/tests"; done <"$work/strays" >"$work/stray_tests"
report "check: $name holds tests written outside its files (no ctest test runs them):" "$work/stray_tests"
comm -23 "$work/files" "$work/with_tests" >"$work/without"
while read -r f; do
  echo "$f: $name lists no test of this file" >&2
  failed=1
done <"$work/without"
exit "$failed"
