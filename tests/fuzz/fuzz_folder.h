// A private folder for a fuzz target's files, made once per process and removed at its end.
// It lives in memory where the machine offers that (/dev/shm): every save flushes to disk,
// and a disk would make each of the fuzzer's inputs cost milliseconds.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class FuzzFolder {
  public:
    FuzzFolder() {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        path_ = base / ("brassleaf-fuzz." + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::string File(const char* name) const { return (path_ / name).string(); }

    static void Write(const std::string& file, const uint8_t* data, size_t size) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};
