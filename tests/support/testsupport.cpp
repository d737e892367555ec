/*
 * Gives tests scratch directories, in-memory and failing streams, captured output, child processes
 * and small text helpers. The guard objects change something in their constructor, such as the
 * working directory or a descriptor, and undo it in their destructor, so they must be nested like
 * scopes. Captures and child runs pass their text through temporary files named by process id and
 * a counter, which are read back whole and then removed. Since stdio buffers survive both a
 * redirection and a fork, the code flushes all streams before either.
 */
#include "testsupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace vxtest {

// mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy of the
// pattern. When it fails, path_ stays empty, and the destructor removes nothing.
ScratchDir::ScratchDir()
{
    std::string pattern = (fs::temp_directory_path() / "vxtest-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (const char* made = mkdtemp(buffer.data())) path_ = made;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

// The name may contain subdirectories, as writeWholeFile creates missing parents.
std::string ScratchDir::write(const std::string& name, const std::string& content) const
{
    writeWholeFile(path_ / name, content);
    return (path_ / name).string();
}

CurrentDirectory::CurrentDirectory(const fs::path& dir)
{
    std::error_code ignored;
    // Read before the change, since this is where the destructor returns to.
    previous_ = fs::current_path(ignored);
    fs::current_path(dir, ignored);
}

CurrentDirectory::~CurrentDirectory()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

// A file that cannot be opened gives the same empty text as an empty one; use fileExists to tell
// them apart.
std::string readWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool writeWholeFile(const fs::path& path, const std::string& content)
{
    std::error_code ignored;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a write that fails only then still shows in the state
    // returned below.
    out.close();
    return static_cast<bool>(out);
}

bool fileExists(const fs::path& path)
{
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(path, ignored));
}

std::vector<std::string> directoryNames(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // Directory iteration has no defined order; sorting lets tests compare the names with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string cutTo(const std::string& good, size_t length)
{
    return good.substr(0, std::min(length, good.size()));
}

// An offset at or beyond the end returns the bytes unchanged.
std::string withByte(const std::string& good, size_t offset, char value)
{
    std::string damaged = good;
    if (offset < damaged.size()) damaged[offset] = value;
    return damaged;
}

MemoryFile::MemoryFile(const std::string& bytes) : stream_(std::tmpfile())
{
    if (!stream_) return;
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    // Puts the position back at the first byte, so that a reader does not start at the end of what
    // was just written.
    std::rewind(stream_);
}

MemoryFile::~MemoryFile()
{
    if (stream_) std::fclose(stream_);
}

std::string readRest(FILE* stream)
{
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
    return text;
}

// The writer must leave the stream open, since it is rewound, read and closed here. The text is
// also empty when no temporary file can be made.
std::string captureOutput(const std::function<void(FILE*)>& write)
{
    FILE* stream = std::tmpfile();
    if (!stream) return "";
    write(stream);
    std::fflush(stream);
    std::rewind(stream);
    std::string text = readRest(stream);
    std::fclose(stream);
    return text;
}

namespace {

// Delivers the bytes before failAfter and then reports an error instead of end of file. With
// failAfter 10, a request for 4096 bytes gets 10 and the next one gets -1.
ssize_t failingRead(void* cookie, char* buffer, size_t size)
{
    auto* s = static_cast<FailingReadStream::State*>(cookie);
    if (s->position >= s->failAfter) return -1;
    const size_t n = std::min(size, s->failAfter - s->position);
    std::memcpy(buffer, s->bytes.data() + s->position, n);
    s->position += n;
    return static_cast<ssize_t>(n);
}

// Only a target below 0 is refused. Seeking to failAfter or beyond succeeds, and the next read
// then fails. The new position goes back through offset, where stdio expects it.
int failingSeek(void* cookie, off64_t* offset, int whence)
{
    auto* s = static_cast<FailingReadStream::State*>(cookie);
    const off64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<off64_t>(s->position)
                                              : static_cast<off64_t>(s->bytes.size());
    const off64_t target = base + *offset;
    if (target < 0) return -1;
    s->position = static_cast<size_t>(target);
    *offset = target;
    return 0;
}

ssize_t fullDiskWrite(void* cookie, const char* buffer, size_t size)
{
    auto* s = static_cast<FullDiskStream::State*>(cookie);
    // Takes what still fits: with room for 10 and 8 bytes held, a write of 5 stores 2. The inner
    // min keeps the unsigned subtraction from wrapping round.
    const size_t n = std::min(size, s->room - std::min(s->room, s->bytes.size()));
    s->bytes.append(buffer, n);
    if (n == 0 && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    return static_cast<ssize_t>(n);
}

}  // namespace

FailingReadStream::FailingReadStream(std::string bytes, size_t failAfter)
    : state_{std::move(bytes), failAfter, 0}
{
    cookie_io_functions_t io = {};
    io.read = failingRead;
    io.seek = failingSeek;
    // The stream keeps a pointer to state_, so this object must stay at its address while the
    // stream is open.
    stream_ = fopencookie(&state_, "r", io);
}

FailingReadStream::~FailingReadStream()
{
    if (stream_) std::fclose(stream_);
}

FullDiskStream::FullDiskStream(size_t room) : state_{std::string(), room}
{
    cookie_io_functions_t io = {};
    io.write = fullDiskWrite;
    stream_ = fopencookie(&state_, "w", io);
    // Without a buffer each write reaches fullDiskWrite at once, so the error shows at the call
    // that ran out of room and not at a later flush or close.
    if (stream_) std::setvbuf(stream_, nullptr, _IONBF, 0);
}

FullDiskStream::~FullDiskStream()
{
    if (stream_) std::fclose(stream_);
}

OutputCapture::OutputCapture(int fd) : fd_(fd)
{
    begin();
}

void OutputCapture::begin()
{
    static int counter = 0;
    path_ = (fs::temp_directory_path() /
             ("vxtest-capture-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                .string();
    done_ = false;
    text_.clear();
    // Text buffered before the capture still belongs to the old target and must leave before the
    // descriptor is switched.
    std::fflush(nullptr);
    saved_ = dup(fd_);
    const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, fd_);
    close(file);
}

void OutputCapture::restart()
{
    // Ends the running capture first, because begin() overwrites saved_ and path_, which are
    // needed to restore the descriptor and remove the file. The text so far is dropped.
    text();
    begin();
}

OutputCapture::~OutputCapture()
{
    text();
}

// The first call ends the capture: it flushes while the descriptor still points at the file,
// restores it, and keeps the text. Later calls return that same text, and output written in
// between goes to the real target.
std::string OutputCapture::text()
{
    if (!done_) {
        std::fflush(nullptr);
        dup2(saved_, fd_);
        close(saved_);
        done_ = true;
        text_ = readWholeFile(path_);
        std::remove(path_.c_str());
    }
    return text_;
}

ArgumentVector::ArgumentVector(const std::string& program, const std::vector<std::string>& args)
    : strings_{program}
{
    strings_.insert(strings_.end(), args.begin(), args.end());
    // Pointers are collected only once all strings are in place, since a growing vector moves its
    // strings. The closing null matches the end of argv.
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

ChildRun runInChild(const std::function<void()>& body, const std::string& input)
{
    static int counter = 0;
    const std::string base =
        (fs::temp_directory_path() /
         ("vxtest-child-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
            .string();
    const std::string inPath = base + ".in", outPath = base + ".out", errPath = base + ".err";
    writeWholeFile(inPath, input);
    // The child inherits a copy of every stdio buffer; unflushed text would be written a second
    // time by the child.
    std::fflush(nullptr);
    ChildRun run;
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exit code 126 tells a failed redirection from a body that ran, as long as the body does
        // not use that code itself.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        // An end-of-file or error mark on stdin inherited from the parent would otherwise hide the
        // new input from the body.
        std::clearerr(stdin);
        body();
        // _exit skips stdio flushing, exit handlers and static destructors, so that the child does
        // not run the parent's clean-up; the output must therefore be flushed by hand.
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        // Follows the shell's convention: a child killed by SIGKILL, signal 9, gives 137.
        if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
    }
    run.out = readWholeFile(outPath);
    run.err = readWholeFile(errPath);
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// With the signal ignored, a write beyond the limit fails with an error; with the default action
// it ends the process. The hard limit is lowered too, and an unprivileged process cannot raise it
// again, so call this in the body of runInChild.
void limitFileSize(uint64_t bytes, FileSizeSignal signal)
{
    std::signal(SIGXFSZ, signal == FileSizeSignal::ignored ? SIG_IGN : SIG_DFL);
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

std::string maskCreationDate(const std::string& page)
{
    const std::string key = "%%CreationDate: ";
    std::string masked;
    size_t from = 0;
    while (from < page.size()) {
        const size_t end = page.find('\n', from);
        const size_t next = end == std::string::npos ? page.size() : end + 1;
        // Compared at the start of a line only, so the key inside other text is left alone. A last
        // line without a newline stays without one.
        if (page.compare(from, key.size(), key) == 0)
            masked += key + "<masked>" + (end == std::string::npos ? "" : "\n");
        else
            masked.append(page, from, next - from);
        from = next;
    }
    return masked;
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b". The information whether it
// was there is lost, which is why joinLines asks for lastEol.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, const std::string& eol, bool lastEol)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || lastEol) text += eol;
    }
    return text;
}

// The same seed gives the same bytes on every run, as the arithmetic wraps at 32 bits. Each byte
// is taken from bits 23 to 30, because the low bits of such a generator repeat after short
// periods. Seed 1 becomes 1103527590, and the first byte is 131.
std::string noiseBytes(uint32_t seed, size_t size)
{
    std::string bytes;
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(seed >> 23));
    }
    return bytes;
}

}  // namespace vxtest
