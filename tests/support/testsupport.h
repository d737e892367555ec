// What every test folder of the suite needs: a scratch directory, streams on memory and streams
// that fail, whole-file reads and writes, the damage done to a good file, the capture of standard
// error and standard output, a main's argument vector, a run in a child process for code that ends
// the program, the creation-date mask of a page, and texts split into lines and joined from them.
// In headers of their own: a small game built in memory (testgame.h), the turn lists of the game
// model's records as bytes (turnlists.h) and the largest game the generator makes (largestgame.h).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vxtest {

// A fresh, empty directory under the system's temporary directory, removed with everything in
// it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a file of the directory.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file of the directory (directories on the way are created) and gives its path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// Makes a directory the current directory while the object lives.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& dir);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// The whole content of a file ("" when it cannot be read).
std::string readWholeFile(const std::filesystem::path& path);
// Writes a whole file, creating the directories on the way; false when that failed.
bool writeWholeFile(const std::filesystem::path& path, const std::string& content);
bool fileExists(const std::filesystem::path& path);
// The names of the entries of a directory, sorted.
std::vector<std::string> directoryNames(const std::filesystem::path& dir);

// Damage done to a good file, so that a test shows which damage it is about. cutTo gives the
// first `length` bytes (all of them when the file is shorter), as a file cut short leaves them;
// withByte gives the file with the byte at `offset` replaced by `value` (unchanged when the file
// is shorter).
std::string cutTo(const std::string& good, size_t length);
std::string withByte(const std::string& good, size_t offset, char value);

// A read stream holding `bytes` (a temporary file, so that fileLength and an empty input work
// as for a file), closed with the object.
class MemoryFile {
public:
    explicit MemoryFile(const std::string& bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    FILE* get() const { return stream_; }

private:
    FILE* stream_ = nullptr;
};

// The bytes of an open read stream from its position to its end (or to a read error).
std::string readRest(FILE* stream);

// What a writer puts on a stream, as bytes.
std::string captureOutput(const std::function<void(FILE*)>& write);

// A read stream that delivers the first `failAfter` bytes of `bytes` and then reports a read
// error; its length, as fileLength sees it, is that of all of `bytes`.
class FailingReadStream {
public:
    FailingReadStream(std::string bytes, size_t failAfter);
    ~FailingReadStream();
    FailingReadStream(const FailingReadStream&) = delete;
    FailingReadStream& operator=(const FailingReadStream&) = delete;
    FILE* get() const { return stream_; }

    struct State {
        std::string bytes;
        size_t failAfter;
        size_t position;
    };

private:
    State state_;
    FILE* stream_ = nullptr;
};

// A write stream that takes `room` bytes and then refuses every write, as a full disk does.
// Unbuffered, so that a writer sees the failure at the write that meets it. `written()` gives
// the bytes it took.
class FullDiskStream {
public:
    explicit FullDiskStream(size_t room);
    ~FullDiskStream();
    FullDiskStream(const FullDiskStream&) = delete;
    FullDiskStream& operator=(const FullDiskStream&) = delete;
    FILE* get() const { return stream_; }
    const std::string& written() const { return state_.bytes; }

    struct State {
        std::string bytes;
        size_t room;
    };

private:
    State state_;
    FILE* stream_ = nullptr;
};

// Collects everything written to a file descriptor (2 standard error, 1 standard output) between
// construction and text(), which ends the capture; restart() begins a new capture, dropping what
// the one before collected.
class OutputCapture {
public:
    explicit OutputCapture(int fd = 2);
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;
    std::string text();
    void restart();

private:
    void begin();

    int fd_;
    int saved_ = -1;
    std::string path_;
    bool done_ = false;
    std::string text_;
};

// Standard error of the code between construction (or restart()) and text().
class StderrCapture : public OutputCapture {
public:
    StderrCapture() : OutputCapture(2) {}
};

// The arguments a program's main receives: the program name, then `args`, then a null pointer.
// The strings belong to the object, so a main may change them; argc() leaves the null pointer
// out.
class ArgumentVector {
public:
    ArgumentVector(const std::string& program, const std::vector<std::string>& args);
    ArgumentVector(const ArgumentVector&) = delete;
    ArgumentVector& operator=(const ArgumentVector&) = delete;
    int argc() const { return static_cast<int>(strings_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// What a child run left: its exit code (-1 when it did not end normally, 128 + the signal when a
// signal ended it) and what it wrote to standard output and standard error.
struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `body` in a child process, for code that ends the program: standard input reads `input`,
// standard output and standard error are captured. When the body returns, the child ends with
// exit code 0 (every stream flushed).
ChildRun runInChild(const std::function<void()>& body, const std::string& input = "");

// How the file-size limit's signal is met: ignored, so that code called in a test sees the write
// fail as on a full disk; or left at its default, as a shell's `ulimit -f` leaves it, for a whole
// program, which must ignore the signal itself.
enum class FileSizeSignal { ignored, asTheShellLeavesIt };

// Inside a child run: files may grow to `bytes` bytes at most. A write beyond fails with an error
// (EFBIG) where the signal is ignored, as on a full disk.
void limitFileSize(uint64_t bytes, FileSizeSignal signal = FileSizeSignal::ignored);

// A page with the calendar text of its "%%CreationDate: " lines replaced by "<masked>", the one
// part of a page that changes from run to run.
std::string maskCreationDate(const std::string& page);

// The lines of a text split at its line feeds, without them; a line feed at the end makes no
// empty last line.
std::vector<std::string> splitLines(const std::string& text);

// The lines joined by `eol`; the last line gets one too unless `lastEol` is false.
std::string joinLines(const std::vector<std::string>& lines, const std::string& eol = "\n",
                      bool lastEol = true);

// `size` bytes of noise, the same for the same seed: a foreign file with zero bytes, line ends
// and digits in it.
std::string noiseBytes(uint32_t seed, size_t size);

}  // namespace vxtest
