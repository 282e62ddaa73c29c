// Replays a fuzzing harness on the files given (each a file or a folder of
// files, searched through; "--ext=.x" takes only the files ending in .x from
// the folders after it), one input each; built with g++ when libFuzzer is not
// used. Any fault the sanitizers find ends the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
int replay(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    int n = 0;
    std::string ext;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg.rfind("--ext=", 0) == 0) {
            ext = arg.substr(6);
            continue;
        }
        const std::filesystem::path p = arg;
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file() && (ext.empty() || e.path().extension() == ext)) n += replay(e.path());
        } else if (std::filesystem::is_regular_file(p)) {
            n += replay(p);
        }
    }
    std::printf("%d passed, 0 failed\n", n);
    return n > 0 ? 0 : 1;
}
