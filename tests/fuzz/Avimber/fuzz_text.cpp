// Fuzzing harness of the text windows: the input is a text file a user
// opens, read as the text window's text (menu 712) and as a checklist (715)
// into the flying simulator (simkit), then shown: the overlay is drawn (no
// window: the drawing calls do nothing, the text layout runs) and the
// checklist is stepped through by clicks on its arrows, each line spoken.
//
// What is read is what the file holds: the text window takes the file's
// first 4999 bytes as they are; the checklist takes one line per line of the
// file ("\r\n", "\n" and "\r" end a line), leading blanks and tabs left out,
// at most 148 characters, at most 200 lines.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MENUS.h"
#include "SCN_HUD.h"
#include "simkit.h"

namespace {

// The checklist lines the file holds, by the rule above (a line of the
// checklist ends at a zero byte too, as a text does).
std::vector<std::string> lines_of(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    bool started = false;
    for (size_t k = 0; k < size; ++k) {
        const char c = char(data[k]);
        if (c == '\n' || c == '\r') {
            if (c == '\r' && k + 1 < size && data[k + 1] == '\n') ++k;
            lines.emplace_back();
            started = false;
            continue;
        }
        if (!started && (c == ' ' || c == '\t')) continue;
        started = true;
        if (lines.back().size() < size_t(MSC_CHK_LEN - 2)) lines.back() += c;
    }
    for (std::string& l : lines) l = l.c_str();
    return lines;
}

// A click on the checklist's next (1) or previous (-1) arrow, then a frame
// of the overlay.
void click_arrow(int step)
{
    mnw.mx = CHK_BOX_X + (step > 0 ? 24.0f : 13.0f);
    mnw.my = CHK_BOX_Y + CHK_BOX_H - 7.0f;
    mnw.mouse_clicked = 1;
    update_scene_2d();
    mnw.mouse_clicked = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    fuzzkit::trim_log();
    if (!fuzzkit::write("fuzz_text.txt", data, size)) return 0;
    simkit::restore();
    const std::string path = fuzzkit::here() + "fuzz_text.txt";

    menus_read_text(712, path.c_str());
    const size_t n = std::min(size, size_t(MSC_TXT_LEN - 1));
    fuzzkit::check((n == 0 || std::memcmp(msc.txt_body, data, n) == 0) && msc.txt_body[n] == 0,
                   "the text window does not hold the file's first bytes");
    update_scene_2d();

    menus_read_text(715, path.c_str());
    const std::vector<std::string> lines = lines_of(data, size);
    // (the empty line after the file's last line end may be taken or not)
    const size_t whole = lines.size() > 1 && lines.back().empty() ? lines.size() - 1 : lines.size();
    fuzzkit::check(msc.chk_num >= int32_t(std::min(whole, size_t(MSC_CHK_DIM))) &&
                       msc.chk_num <= int32_t(std::min(lines.size(), size_t(MSC_CHK_DIM))),
                   "the checklist does not hold one line per line of the file");
    for (int32_t k = 0; k < msc.chk_num; ++k)
        fuzzkit::check(strnlen(msc.chk_line[k], MSC_CHK_LEN) < size_t(MSC_CHK_LEN) && lines[size_t(k)] == msc.chk_line[k],
                       "a checklist line differs from the file's line");
    for (int k = 0; k < 8; ++k) click_arrow(1);
    click_arrow(-1);
    fuzzkit::check(msc.chk_cur >= 0 && msc.chk_cur < std::max(msc.chk_num, 1), "the checklist stands past its lines");
    return 0;
}
