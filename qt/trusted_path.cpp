#include "qt/trusted_path.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

#include "res/filled.h"
#include "res/terminal_texts.h"

namespace zarn {

namespace {

namespace words = texts::trust;

// The kernel's own bound on links in one lookup (ELOOP).
constexpr int MostLinks = 40;

// Prepends the names of `path` to `names`, in order.
void PushNamesFront(std::string_view path, std::deque<std::string>& names) {
    std::vector<std::string> split;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) split.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    names.insert(names.begin(), split.begin(), split.end());
}

std::string ParentOf(const std::string& folder) {
    const size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

std::string RefusalOfOwnerAndMode(const PathEntry& entry, const TrustedUser& user) {
    if (entry.Owner != 0 && entry.Owner != user.Uid) {
        return Filled(words::NotOwned, {std::to_string(entry.Owner), std::to_string(user.Uid)});
    }
    if ((entry.Mode & S_IWOTH) != 0) {
        return std::string((entry.Mode & S_ISVTX) != 0 ? words::OthersWriteSticky : words::OthersWrite);
    }
    if ((entry.Mode & S_IWGRP) != 0 && !(user.AloneIn && user.AloneIn(entry.Group))) {
        return Filled(words::GroupWrites, {std::to_string(entry.Group), std::to_string(user.Uid)});
    }
    return {};
}

PathTrust CheckPathTrust(const std::string& path, const TrustedUser& user, const PathLookup& lookup) {
    PathTrust trust;
    trust.Resolved = "/";
    if (path.empty() || path.front() != '/') {
        trust.Refusal = Filled(words::NotAbsolute, {path});
        return trust;
    }
    std::deque<std::string> names;
    PushNamesFront(path, names);
    // The folder the walk stands in has been checked, and so has every folder above it.
    std::string folder = "/";
    std::optional<PathEntry> entry = lookup(folder);
    int links = 0;
    auto refuse = [&trust](const std::string& at, std::string_view why) {
        trust.Refusal = Filled(words::Refusal, {at, why});
        return trust;
    };
    if (!entry) return refuse("/", words::CannotLookAt);
    if (std::string why = RefusalOfOwnerAndMode(*entry, user); !why.empty()) return refuse("/", why);
    trust.Type = PathEntry::Kind::Folder;
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        if (trust.Type != PathEntry::Kind::Folder) return refuse(trust.Resolved, words::NoFolder);
        if (name == ".") continue;
        if (name == "..") {
            folder = ParentOf(folder);
            trust.Resolved = folder;
            continue;
        }
        const std::string next = Join(folder, name);
        entry = lookup(next);
        if (!entry) {
            trust.Missing = true;
            return refuse(next, words::Missing);
        }
        if (entry->Type == PathEntry::Kind::Link) {
            if (++links > MostLinks) return refuse(next, words::TooManyLinks);
            if (entry->Target.empty()) return refuse(next, words::LinkToNothing);
            if (entry->Target.front() == '/') folder = "/";
            trust.Resolved = folder;
            PushNamesFront(entry->Target, names);
            continue;
        }
        if (std::string why = RefusalOfOwnerAndMode(*entry, user); !why.empty()) return refuse(next, why);
        trust.Resolved = next;
        trust.Type = entry->Type;
        if (entry->Type == PathEntry::Kind::Folder) folder = next;
    }
    return trust;
}

std::optional<PathEntry> LookUpPath(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    PathEntry entry;
    entry.Owner = info.st_uid;
    entry.Group = info.st_gid;
    entry.Mode = info.st_mode & 07777;
    if (S_ISDIR(info.st_mode)) {
        entry.Type = PathEntry::Kind::Folder;
    } else if (S_ISREG(info.st_mode)) {
        entry.Type = PathEntry::Kind::File;
    } else if (S_ISLNK(info.st_mode)) {
        entry.Type = PathEntry::Kind::Link;
        // A link's target is at most PATH_MAX bytes; one longer could not be followed anyway.
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return std::nullopt;
        entry.Target.assign(target, static_cast<size_t>(length));
    }
    return entry;
}

namespace {

// The account database is walked with calls that keep their place in the process.
std::mutex AccountLock;

// Whether nobody but `uid` is a member of `gid`: listed in it, or having it as the
// primary group. A group of nobody (Debian's staff, which owns /usr/local) can be
// written by root alone, and by what runs with that group, which is root's to install.
bool AloneInGroup(uint32_t uid, uint32_t gid) {
    std::lock_guard<std::mutex> hold(AccountLock);
    const struct passwd* self = ::getpwuid(uid);
    if (self == nullptr) return false;
    const std::string name = self->pw_name;
    const struct group* group = ::getgrgid(gid);
    if (group == nullptr) return false;
    for (char* const* listed = group->gr_mem; *listed != nullptr; ++listed) {
        if (name != *listed) return false;
    }
    bool others = false;
    ::setpwent();
    while (const struct passwd* account = ::getpwent()) {
        if (account->pw_gid == gid && account->pw_uid != uid) {
            others = true;
            break;
        }
    }
    ::endpwent();
    return !others;
}

}  // namespace

TrustedUser RunningUser() {
    const uint32_t uid = ::geteuid();
    return {uid, [uid](uint32_t gid) { return AloneInGroup(uid, gid); }};
}

}  // namespace zarn
