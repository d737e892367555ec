// Writing a file whole or not at all: the suite's one routine that replaces a file, with the
// self-closing handle and the finishing of a written stream it is built on. Header only and on
// the standard library alone, so that every program shares it, doc2vln too, which links no
// subsystem of the suite.
#pragma once

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "filestatus.h"

// A stream that closes itself when it goes out of scope (the result of that close is not
// looked at: a written file is finished with finishFile, which reports it).
struct FileCloser {
    void operator()(FILE* stream) const
    {
        if (stream) std::fclose(stream);
    }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Finishes a written stream: its error indicator, its flush and, when `close` is set, its close
// are each checked. Returns fsWriteError when any of them failed, else fsOk. A stream handed in
// with `close` set is closed whatever happens.
inline FileStatus finishStream(FILE* stream, bool close)
{
    bool failed = std::ferror(stream) != 0;
    if (std::fflush(stream) != 0) failed = true;
    if (close && std::fclose(stream) != 0) failed = true;
    return failed ? fsWriteError : fsOk;
}

// Finishes and closes the stream of a handle, which is empty afterwards.
inline FileStatus finishFile(FileHandle& file)
{
    if (!file) return fsWriteError;
    return finishStream(file.release(), true);
}

namespace filereplace {

constexpr size_t writeBlock = 1 << 16;

// Creates a new file of a unique short name in `dir` (".vx" and eight random letters and
// digits), failing rather than opening a file that exists. Gives the stream and its path.
inline FileHandle createScratchFile(const std::filesystem::path& dir,
                                    std::filesystem::path& scratch)
{
    static std::mt19937 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string leaf = ".vx";
        for (int i = 0; i < 8; ++i) leaf.push_back(letters[random() % (sizeof letters - 1)]);
        scratch = dir.empty() ? std::filesystem::path(leaf) : dir / leaf;
        errno = 0;
        if (FILE* stream = std::fopen(scratch.string().c_str(), "wx")) return FileHandle(stream);
        if (errno != EEXIST) break;
    }
    scratch.clear();
    return nullptr;
}

// Removes the scratch file unless the rename has put it in place.
struct ScratchGuard {
    std::filesystem::path path;
    ~ScratchGuard()
    {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove(path, ignored);
    }
};

}  // namespace filereplace

// Writes a file that a later run reads, replacing the old one only when the new one is complete.
//
// The content is written by `write` to a new file under a short unique scratch name in the
// target's directory (so that a target name near the file system's length limit still works and
// two runs never share a scratch file), finished with finishStream, and renamed over the target.
// A target that is a symbolic link replaces the file the link points to. The new file takes the
// old file's permissions, or those a newly created file gets.
//
// Results: fsOk when the new file is in place; the status of `write` when it was not fsOk;
// fsWriteError when a write, the flush or the close failed; fsCannotCreate when no scratch file
// can be created in the directory or the target cannot be replaced (a directory of that name).
// On any failure the old file stays exactly as it was and no scratch file is left. `write` and
// the caller's messages name the target, never the scratch file.
//
// A target that exists but is no regular file (a device such as /dev/full, a pipe) cannot be
// renamed over: it is opened and written directly, and its writes are checked the same way.
using FileWriter = std::function<FileStatus(FILE* stream)>;

inline FileStatus replaceFile(const std::string& target, const FileWriter& write)
{
    namespace fs = std::filesystem;
    fs::path path(target);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        // The link stays; the file it points to is replaced. A link that points nowhere
        // resolves to itself and is replaced by the new file.
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec && !resolved.empty()) path = resolved;
    }
    const fs::file_status status = fs::status(path, ec);
    const bool exists = !ec && fs::exists(status);
    if (exists && fs::is_directory(status)) return fsCannotCreate;
    if (exists && !fs::is_regular_file(status)) {
        FileHandle direct(std::fopen(path.string().c_str(), "w"));
        if (!direct) return fsCannotCreate;
        FileStatus written = write(direct.get());
        FileStatus finished = finishFile(direct);
        return written != fsOk ? written : finished;
    }

    filereplace::ScratchGuard guard;
    // The files written whole are lists and pages of megabytes: they are written in large blocks,
    // from a buffer that outlives the stream.
    std::unique_ptr<char[]> buffer(new char[filereplace::writeBlock]);
    FileHandle file = filereplace::createScratchFile(path.parent_path(), guard.path);
    if (!file) return fsCannotCreate;
    std::setvbuf(file.get(), buffer.get(), _IOFBF, filereplace::writeBlock);
    if (exists) fs::permissions(guard.path, status.permissions(), ec);
    FileStatus written = write(file.get());
    FileStatus finished = finishFile(file);
    if (written != fsOk) return written;
    if (finished != fsOk) return finished;
    if (std::rename(guard.path.string().c_str(), path.string().c_str()) != 0) return fsCannotCreate;
    guard.path.clear();
    return fsOk;
}
