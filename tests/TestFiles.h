#pragma once

// Files of tests that run two at a time: a fresh directory per test, removed with everything in
// it afterwards, and whole files read and written as bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

class TTempDir {
public:
    // A name nobody holds yet: create_directory tells whether this call made it.
    TTempDir() {
        std::random_device random;
        for (int tries = 0; tries < 100; ++tries) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / ("quillon-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) {
                Path = candidate.string();
                return;
            }
        }
        throw std::runtime_error("no temporary directory could be made");
    }
    ~TTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    std::string operator/(const std::string& name) const { return Path + "/" + name; }

private:
    std::string Path;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
