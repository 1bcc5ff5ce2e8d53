#pragma once
// Whether a path the program loads code or data from is one that nobody but the user
// running it and root can change. The program is found from its own folder, which may be
// any folder (a copy in /tmp, an unpacked archive, a share another user can write): what
// lies beside it is only used when nobody else could have put it there or swapped it.
//
// The rule, walked from / down to the path's last name, as the kernel walks it:
// - every folder on the way, and the last name itself, is owned by root or by the user,
//   and others may not write it; a sticky folder that others may write (/tmp) is no
//   exception: anyone can make a name in it that the user then meets;
// - nor may its group write it, unless nobody but the user is in that group: a user
//   private group (a umask of 002 makes its folders group-writable), as Debian's
//   OpenSSH allows, or a group of nobody, as Debian's staff owns /usr/local;
// - a symbolic link is followed, and its target is walked by the same rule from where
//   the link points (from / for an absolute one); the link itself cannot be changed,
//   only replaced by whoever may write the folder it is in, which the walk has checked;
// - "." and ".." are taken as the kernel takes them: ".." leaves the folder the walk
//   has reached, with every link before it already followed;
// - more than 40 links in one walk is a loop, and refused.
// The test is over what a lookup reports, so it runs on a table of made-up entries.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zarn {

// What a lookup of one name tells, without following a link there.
struct PathEntry {
    enum class Kind { Folder, File, Link, Other };
    Kind Type = Kind::Other;
    uint32_t Owner = 0;
    uint32_t Group = 0;
    uint32_t Mode = 0;   // the permission bits (07777), the sticky bit among them
    std::string Target;  // a link's, as it reads
};

// Whom the walk trusts besides root.
struct TrustedUser {
    uint32_t Uid = 0;
    // Whether nobody but the user is a member of a group (as a primary group or listed).
    std::function<bool(uint32_t group)> AloneIn;
};

// The entry at an absolute path with no link in it but perhaps the last name;
// nullopt when there is none (or it cannot be looked at).
using PathLookup = std::function<std::optional<PathEntry>(const std::string& path)>;

struct PathTrust {
    std::string Refusal;   // empty when the path is trusted; else one line of why, naming the culprit
    std::string Resolved;  // the path with every link followed, as far as the walk went
    PathEntry::Kind Type = PathEntry::Kind::Other;  // of the last name, at its link's end
    // Refused only because a name is not there, in a folder the walk trusted: nobody
    // else can make it there either.
    bool Missing = false;
};

// Walks `path` (absolute) by the rule above for `user` (root is trusted as well).
PathTrust CheckPathTrust(const std::string& path, const TrustedUser& user, const PathLookup& lookup);

// The system's lookup: lstat, and readlink for a link.
std::optional<PathEntry> LookUpPath(const std::string& path);

// The user the program runs as (its effective uid), with the system's groups.
TrustedUser RunningUser();

// Whether an entry's owner, group and mode leave it to `user` and root alone; the
// refusal's words (after the path) when they do not, else empty.
std::string RefusalOfOwnerAndMode(const PathEntry& entry, const TrustedUser& user);

}  // namespace zarn
