// Helpers of the reader tests: streams on memory, texts built from lines, scratch directories.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A read stream holding `bytes` (a temporary file, so that an empty input works as well), closed
// with the object.
class MemoryFile {
public:
    explicit MemoryFile(const std::string& bytes) : stream_(std::tmpfile())
    {
        if (!stream_) return;
        std::fwrite(bytes.data(), 1, bytes.size(), stream_);
        std::rewind(stream_);
    }
    ~MemoryFile()
    {
        if (stream_) std::fclose(stream_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    FILE* get() const { return stream_; }

private:
    FILE* stream_ = nullptr;
};

// The lines joined by `eol`; the last line gets one too unless `lastEol` is false.
inline std::string joinLines(const std::vector<std::string>& lines, const std::string& eol = "\n",
                             bool lastEol = true)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || lastEol) text += eol;
    }
    return text;
}

// The first `n` lines.
inline std::vector<std::string> firstLines(const std::vector<std::string>& lines, size_t n)
{
    return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n));
}

// A fresh directory of this test under the system's temporary directory, removed with the object.
struct ScratchDir {
    std::filesystem::path dir;
    explicit ScratchDir(const std::string& prefix)
    {
        dir = std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ScratchDir() { std::filesystem::remove_all(dir); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // Writes a file of the directory and gives its path.
    std::string write(const std::string& name, const std::string& content) const
    {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

// `size` bytes of noise, the same for the same seed: a foreign file with zero bytes, line ends
// and digits in it.
inline std::string noiseBytes(uint32_t seed, size_t size)
{
    std::string bytes;
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(seed >> 23));
    }
    return bytes;
}

// The whole content of a file.
inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
