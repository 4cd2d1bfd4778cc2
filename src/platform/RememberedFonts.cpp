/*
 * Remembers which file answered a font lookup, so that later starts can skip the lookup. Find
 * reads the list and returns a remembered path only if the file still has the recorded size and
 * modification time; otherwise it runs the lookup and rewrites the list. Trouble with the list is
 * never reported: reading falls back to an empty list, and a failed write leaves the answer as it
 * was.
 */
#include "platform/RememberedFonts.h"

#include "core/DurableFile.h"
#include "engine/FontLocator.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// One line per answer: "<bold 0|1>\t<family>\t<size>\t<mtime ns>\t<path>".
struct Entry {
    bool bold = false;
    std::string family;
    std::string stamp; // "<size>\t<mtime ns>"
    std::string path;
};

// Size and modification time of a regular file (links followed: font folders hold them), or
// empty when it is not one.
std::string Stamp(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return {};
    }
    // Seconds and nanoseconds become one number: 5 s and 7 ns give 5000000007.
    const long long ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                         static_cast<long long>(st.st_mtim.tv_nsec);
    return std::to_string(static_cast<long long>(st.st_size)) + '\t' + std::to_string(ns);
}

std::vector<Entry> Parse(const std::string& bytes) {
    std::vector<Entry> entries;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Four tabs are cut and the rest of the line is the path. "1\tSans\t100\t5\t/f/a.ttf"
        // gives bold, "Sans", the stamp "100\t5" and "/f/a.ttf".
        for (int i = 0; i < 4; ++i) {
            const std::size_t tab = line.find('\t', start);
            if (tab == std::string::npos) {
                break;
            }
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        if (fields.size() != 4 || (fields[0] != "0" && fields[0] != "1") || start >= line.size() ||
            line[start] != '/') {
            continue; // damaged or foreign: asked afresh
        }
        entries.push_back(
            {fields[0] == "1", fields[1], fields[2] + '\t' + fields[3], line.substr(start)});
    }
    return entries;
}

// A temporary file and a rename: a reader sees the old list or the new one. No fsync: a lost
// cache only costs one lookup.
void Write(const std::filesystem::path& file, const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& e : entries) {
        bytes += (e.bold ? "1\t" : "0\t") + e.family + '\t' + e.stamp + '\t' + e.path + '\n';
    }
    std::string error;
    if (!selvanor::EnsurePrivateFolder(file.parent_path(), error)) {
        return;
    }
    // The temporary file sits in the same folder because rename replaces a file in one step only
    // within a file system. mkstemp writes the final name over the six X's.
    std::string name =
        (file.parent_path() / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return;
    }
    // A short write counts as failure, so a cut list never replaces the whole one.
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    if (!written || std::rename(name.c_str(), file.c_str()) != 0) {
        ::unlink(name.c_str());
    }
}

// A tab or newline inside a field would shift or split the line when Parse reads it back.
bool Plain(const std::string& s) {
    return s.find_first_of("\t\n") == std::string::npos;
}

} // namespace

RememberedFonts::RememberedFonts(std::filesystem::path file, Lookup lookup)
    : _file(std::move(file)), _lookup(std::move(lookup)) {
    if (!_lookup) {
        _lookup = [](const std::string& family, bool bold) {
            return engine::FontLocator::Find(family, bold);
        };
    }
}

std::optional<std::filesystem::path> RememberedFonts::DefaultFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative value is ignored, as it would make the place depend on the current folder. With
    // HOME as "/home/a" and no cache variable the file is "/home/a/.cache/selvanor/fonts".
    if (cache != nullptr && *cache == '/') {
        return std::filesystem::path(cache) / "selvanor" / "fonts";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(home) / ".cache" / "selvanor" / "fonts";
}

std::optional<std::filesystem::path> RememberedFonts::Find(const std::string& family, bool bold) {
    const selvanor::FileRead read = selvanor::ReadWholeFile(_file, 64 * 1024);
    std::vector<Entry> entries =
        read.Status == selvanor::ReadStatus::Ok ? Parse(read.Bytes) : std::vector<Entry>{};
    for (const Entry& e : entries) {
        // A file that has gone has an empty stamp, which cannot equal a recorded one, so the
        // lookup runs again.
        if (e.bold == bold && e.family == family && !e.stamp.empty() && e.stamp == Stamp(e.path)) {
            return std::filesystem::path(e.path);
        }
    }
    auto found = _lookup(family, bold);
    // A failed lookup is not remembered, so that family is asked for each time. Paths that Parse
    // would reject or misread are returned but not stored.
    if (!found || !found->is_absolute() || !Plain(found->string()) || !Plain(family)) {
        return found;
    }
    const std::string stamp = Stamp(*found);
    if (stamp.empty()) {
        return found;
    }
    // Dropping the old answer for this family and weight keeps one entry per pair. Entries whose
    // files have changed or gone are cleared in the same pass, so the list does not collect dead
    // ones.
    std::erase_if(entries, [&](const Entry& e) {
        return (e.bold == bold && e.family == family) || e.stamp != Stamp(e.path);
    });
    entries.push_back({bold, family, stamp, found->string()});
    Write(_file, entries);
    return found;
}

} // namespace platform
