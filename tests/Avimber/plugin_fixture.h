// The stand-in plugin manager of tests/fakes loaded by the simulator's own
// start of the plugin host: the stand-in is copied to a program folder of
// the test's own as "Resources/plugins/ZQLM.so", its log and answers made
// afresh, and the host started with that folder.
#pragma once

#include <filesystem>
#include <string>

#include "Kq_MNW.h"
#include "ZQPluginGlue.h"
#include "fakes/fake_zqlm.h"
#include "plat_lib.h"
#include "platform.h"
#include "testkit.h"

namespace plugin_fixture {

struct fake_api {
    zqlm_fake_reset_fn reset = nullptr;
    zqlm_fake_answer_fn answer = nullptr;
    zqlm_fake_log_fn log = nullptr;
    zqlm_fake_hooks_fn hooks = nullptr;
    zqlm_fake_get_fn get = nullptr;
    zqlm_fake_set_fn set = nullptr;
    zqlm_fake_ref_fn ref = nullptr;
    bool ok() const { return reset && answer && log && hooks && get && set && ref; }
};

// A program folder (ending in '/') holding the stand-in `fake` ("fake_zqlm",
// "fake_zqlm_bare") as the manager library; empty `fake`: no library.
inline std::string program_folder(const std::string& fake)
{
    namespace fs = std::filesystem;
    const std::string dir = testkit::here("plugin folder " + (fake.empty() ? std::string("none") : fake));
    fs::remove_all(dir);
    fs::create_directories(dir + "/Resources/plugins");
    if (!fake.empty())
        fs::copy_file(std::string(plat_program_folder()) + "fakes/" + fake + ".so",
                      dir + "/Resources/plugins/ZQLM.so");
    return dir + "/";
}

// Starts the plugin host with a fresh program folder holding `fake`, its
// log and answers reset before the start; the stand-in's controls.
inline fake_api start(const std::string& fake)
{
    ZQP_forget_manager();
    const std::string folder = program_folder(fake);
    fake_api api;
    if (!fake.empty()) {
        plat_lib* lib = plat_lib_open((folder + "Resources/plugins/ZQLM.so").c_str());
        if (!lib) return api;
        api.reset = reinterpret_cast<zqlm_fake_reset_fn>(plat_lib_symbol(lib, "zqlm_fake_reset"));
        api.answer = reinterpret_cast<zqlm_fake_answer_fn>(plat_lib_symbol(lib, "zqlm_fake_answer"));
        api.log = reinterpret_cast<zqlm_fake_log_fn>(plat_lib_symbol(lib, "zqlm_fake_log"));
        api.hooks = reinterpret_cast<zqlm_fake_hooks_fn>(plat_lib_symbol(lib, "zqlm_fake_hooks"));
        api.get = reinterpret_cast<zqlm_fake_get_fn>(plat_lib_symbol(lib, "zqlm_fake_get"));
        api.set = reinterpret_cast<zqlm_fake_set_fn>(plat_lib_symbol(lib, "zqlm_fake_set"));
        api.ref = reinterpret_cast<zqlm_fake_ref_fn>(plat_lib_symbol(lib, "zqlm_fake_ref"));
        if (api.reset) api.reset();
    }
    ZQPInitializePlugins(folder.c_str());
    return api;
}

// The log's lines that begin with prefix, in order.
inline std::string lines_with(const char* log, const std::string& prefix)
{
    std::string out, s(log);
    size_t at = 0;
    while (at < s.size()) {
        size_t end = s.find('\n', at);
        if (end == std::string::npos) end = s.size();
        const std::string line = s.substr(at, end - at);
        if (line.compare(0, prefix.size(), prefix) == 0) out += line + "\n";
        at = end + 1;
    }
    return out;
}

}  // namespace plugin_fixture
