// Writing a file whole or not at all: the suite's one routine that replaces a file, the name rule
// its writers and readers share (a name is matched without regard to case, as on the players'
// DOS and Windows systems), and the self-closing handle and the finishing of a written stream it
// is built on. Header only and on the standard library and the system's file calls alone, so
// that every program shares it, doc2vln too, which links no subsystem of the suite.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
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

// True when the two names are equal without regard to ASCII case.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The entry of the directory of `name`, other than `name` itself, whose name equals the last part
// of `name` without regard to ASCII case and which is no directory (the first one the directory
// delivers): the file that a case-blind system takes for `name`. Empty when there is none or the
// directory cannot be read.
inline std::filesystem::path caseBlindMatch(const std::filesystem::path& name)
{
    namespace fs = std::filesystem;
    const fs::path dir = name.parent_path();
    const std::string leaf = name.filename().string();
    if (leaf.empty()) return {};
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return {};
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return {};
        const std::string candidate = it->path().filename().string();
        std::error_code typeError;
        if (candidate != leaf && equalsIgnoringCase(candidate, leaf) &&
            !it->is_directory(typeError))
            return dir.empty() ? fs::path(candidate) : dir / candidate;
    }
    return {};
}

// The file that a writer of `name` creates or replaces, so that it writes the file the readers
// read: `name` when an entry of that name exists (also a link, or a directory in the way); else
// its case-blind match (MIRA_BEL.MPS for mira_bel.mps); else `name` as given. Progress lines and
// messages about a written file show this name.
inline std::string targetFileName(const std::string& name)
{
    std::error_code ec;
    if (std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found &&
        !ec)
        return name;
    const std::filesystem::path match = caseBlindMatch(name);
    return match.empty() ? name : match.string();
}

namespace filereplace {

constexpr size_t writeBlock = 1 << 16;
// As many symbolic links as opening a name follows before it gives up (ELOOP).
constexpr int maxLinks = 40;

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

// Follows `path` through its symbolic links, as opening it would, to the file that is written
// (which need not exist yet). False for a chain of links that never ends.
inline bool followLinks(std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    for (int link = 0; link <= maxLinks; ++link) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return true;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return false;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return false;
}

// Whether a file of this name, which does not exist, can be created: a name that the directory
// cannot take (too long, or of characters its file system refuses) is known before the work is
// done, not only when the complete file is renamed. The file made to find out is removed at once.
inline bool canCreate(const std::filesystem::path& path)
{
    FILE* probe = std::fopen(path.string().c_str(), "wx");
    if (!probe) return errno == EEXIST;
    std::fclose(probe);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return true;
}

// Puts a written file's data on the disk, so that a power loss after the rename finds the
// complete new file rather than an empty one (file systems that delay allocation may write the
// rename first).
inline bool syncFile(FILE* stream)
{
    return ::fsync(::fileno(stream)) == 0;
}

}  // namespace filereplace

// A file being written in place of another: the stream a writer writes, and what the commit
// needs to put it in place. Opened by beginReplacement, put in place by commitReplacement; one
// that is never committed is abandoned when it goes out of scope (also at the program's exit,
// for one with static storage): its scratch file is removed and the old file stays as it was.
struct FileReplacement {
    std::unique_ptr<char[]> buffer;  // the stream's buffer, which must outlive the stream
    FileHandle file;                 // the scratch file, or the target itself for a device
    std::filesystem::path scratch;   // empty when the target is written directly
    std::filesystem::path target;    // the file that the scratch file replaces
    std::string name;                // the name written, as targetFileName gives it

    FILE* get() const { return file.get(); }
    explicit operator bool() const { return static_cast<bool>(file); }

    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement() { abandon(); }

    // Closes the stream and removes the scratch file, if any; the old file stays as it was.
    void abandon()
    {
        file.reset();
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove(scratch, ignored);
        scratch.clear();
    }
};

// Opens the replacement of `name`, resolved by targetFileName, into `replacement` (abandoning
// what it held). A name that is a symbolic link is followed to the file it points to, which may
// not exist yet: the link stays and that file is written. The new file is a scratch file under a
// short unique name (".vx" and eight letters and digits) in the directory of that file, so that a
// name near the file system's length limit still works and two runs never share one; it takes
// the old file's permissions, or those a newly created file gets. A name that exists but is no
// regular file (a device such as /dev/full, a pipe) cannot be renamed over: it is opened and
// written directly. Results: fsOk; fsCannotCreate when the file cannot be created there (a
// directory that does not exist or takes no file, a link into one, a name the directory cannot
// take) or the name cannot be replaced (a directory of that name, links without end).
inline FileStatus beginReplacement(const std::string& name, FileReplacement& replacement)
{
    namespace fs = std::filesystem;
    replacement.abandon();
    replacement.name = targetFileName(name);
    fs::path path(replacement.name);
    if (!filereplace::followLinks(path)) return fsCannotCreate;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const bool exists = !ec && fs::exists(status);
    if (exists && fs::is_directory(status)) return fsCannotCreate;
    if (exists && !fs::is_regular_file(status)) {
        replacement.file.reset(std::fopen(path.string().c_str(), "w"));
        return replacement.file ? fsOk : fsCannotCreate;
    }
    if (!exists && !filereplace::canCreate(path)) return fsCannotCreate;
    // The files written whole are lists and pages of megabytes: they are written in large blocks,
    // from a buffer that outlives the stream.
    replacement.buffer.reset(new char[filereplace::writeBlock]);
    replacement.file = filereplace::createScratchFile(path.parent_path(), replacement.scratch);
    if (!replacement.file) return fsCannotCreate;
    std::setvbuf(replacement.file.get(), replacement.buffer.get(), _IOFBF, filereplace::writeBlock);
    if (exists) fs::permissions(replacement.scratch, status.permissions(), ec);
    replacement.target = std::move(path);
    return fsOk;
}

// Finishes the stream (error indicator, flush, and for a scratch file the sync to the disk, then
// the close, each checked) and renames the scratch file over the target. Results: fsOk when the
// new file is in place; fsWriteError when a write, the flush, the sync or the close failed;
// fsCannotCreate when the rename failed. On any failure the replacement is abandoned: the old
// file stays exactly as it was and no scratch file is left.
inline FileStatus commitReplacement(FileReplacement& replacement)
{
    if (!replacement.file) return fsWriteError;
    if (replacement.scratch.empty()) return finishFile(replacement.file);
    FileStatus status = finishStream(replacement.file.get(), false);
    if (status == fsOk && !filereplace::syncFile(replacement.file.get())) status = fsWriteError;
    if (finishFile(replacement.file) != fsOk) status = fsWriteError;
    if (status == fsOk &&
        std::rename(replacement.scratch.string().c_str(), replacement.target.string().c_str()) != 0)
        status = fsCannotCreate;
    if (status == fsOk) replacement.scratch.clear();
    replacement.abandon();
    return status;
}

// Writes a file that a later run reads, replacing the old one only when the new one is complete:
// `write` writes the content to the stream of beginReplacement, and commitReplacement puts it in
// place. A `progress` format (one "%s", such as "writing %s ...\n"), when given, is printed on
// standard error with the name written (targetFileName) once the new file is open, before
// `write` runs. Results: fsOk when the new file is in place; the status of `write` when it was
// not fsOk; else those of beginReplacement and commitReplacement. On any failure the old file
// stays exactly as it was and no scratch file is left. The caller's messages name the target (as
// targetFileName gives it), never the scratch file.
using FileWriter = std::function<FileStatus(FILE* stream)>;

inline FileStatus replaceFile(const std::string& name, const FileWriter& write,
                              const char* progress = nullptr)
{
    FileReplacement replacement;
    const FileStatus opened = beginReplacement(name, replacement);
    if (opened != fsOk) return opened;
    if (progress) std::fprintf(stderr, progress, replacement.name.c_str());
    const FileStatus written = write(replacement.get());
    if (written != fsOk) return written;
    return commitReplacement(replacement);
}
