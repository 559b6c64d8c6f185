// Runs stored inputs through a fuzz target without libFuzzer, so that every build replays the
// seeds and the inputs of crashes found before: each file of the folders (or each file) named
// on the command line, in name order.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& place) {
    if (!fs::is_directory(place)) return {place};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(place))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    fs::path current;
    try {
        for (int i = 1; i < argc; ++i) {
            for (const fs::path& file : InputsOf(argv[i])) {
                current = file;
                const std::string input = Contents(file);
                LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
                ++replayed;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << current.string() << ": " << e.what() << '\n';
        return 1;
    }
    std::cout << "replayed " << replayed << " inputs\n";
    // Nothing replayed means a wrong path, not a pass.
    return replayed > 0 ? 0 : 1;
}
