// Which paths the program loads its module and its data from, walked over a made-up file
// system: owners, modes, groups of one and of many, sticky folders, links in the chain
// and the names a walk meets.
#include <gtest/gtest.h>

#include <map>

#include "qt/trusted_path.h"

namespace zarn {
namespace {

constexpr uint32_t Player = 1000;
constexpr uint32_t Other = 65534;

using Kind = PathEntry::Kind;

// Each user's primary group has the user's number, and is the user's alone; `Shared`
// has the player and others in it, `Nobody` none at all.
constexpr uint32_t Shared = 100;
constexpr uint32_t Nobody = 50;

PathEntry Folder(uint32_t owner, uint32_t mode = 0755, uint32_t group = ~0u) {
    return {Kind::Folder, owner, group == ~0u ? owner : group, mode, {}};
}
PathEntry File(uint32_t owner, uint32_t mode = 0644, uint32_t group = ~0u) {
    return {Kind::File, owner, group == ~0u ? owner : group, mode, {}};
}
PathEntry Link(std::string target, uint32_t owner = 0) { return {Kind::Link, owner, owner, 0777, std::move(target)}; }

TrustedUser As(uint32_t uid) {
    return {uid, [uid](uint32_t group) { return group == uid || group == Nobody; }};
}

// A system with the usual installs, and the places a planted copy could come from.
const std::map<std::string, PathEntry> System = {
    {"/", Folder(0)},
    {"/usr", Folder(0)},
    {"/usr/lib", Folder(0)},
    {"/usr/lib/zarngame", Folder(0)},
    {"/usr/lib/zarngame/zarngame-sound.so", File(0)},
    {"/usr/lib/zarngame/shared.so", File(0, 0664, Shared)},
    {"/usr/lib/zarngame/roots.so", File(0, 0664)},
    {"/usr/local", Folder(0, 02775, Nobody)},
    {"/usr/local/lib", Folder(0, 02775, Nobody)},
    {"/usr/local/lib/zarngame", Folder(0, 0755)},
    {"/usr/local/lib/zarngame/zarngame-sound.so", File(0)},
    {"/usr/lib/zarngame/open.so", File(0, 0666)},
    {"/usr/lib/zarngame/theirs.so", File(Other)},
    {"/usr/lib/zarngame/file", File(0)},
    {"/home", Folder(0)},
    {"/home/me", Folder(Player, 0700)},
    {"/home/me/.local", Folder(Player)},
    {"/home/me/.local/lib", Folder(Player)},
    {"/home/me/.local/lib/zarngame", Folder(Player)},
    {"/home/me/.local/lib/zarngame/zarngame-sound.so", File(Player)},
    {"/home/me/shared", Folder(Player, 0775, Shared)},
    {"/home/me/shared/zarngame-sound.so", File(Player)},
    {"/home/me/build", Folder(Player, 0775)},  // made with a umask of 002
    {"/home/me/build/zarngame-sound.so", File(Player, 0664)},
    {"/tmp", Folder(0, 01777)},
    {"/tmp/mine", Folder(Player, 0700)},
    {"/tmp/mine/zarngame-sound.so", File(Player)},
    {"/tmp/lib", Folder(Other)},
    {"/tmp/lib/zarngame", Folder(Other)},
    {"/tmp/lib/zarngame/zarngame-sound.so", File(Other)},
    {"/srv", Folder(0, 0777)},
    {"/srv/zarngame-sound.so", File(0)},
    // Links: into a trusted place, into another user's, relative with "..", in a loop.
    {"/opt", Folder(0)},
    {"/opt/zarngame", Folder(0)},
    {"/opt/zarngame/lib", Link("../../usr/lib")},
    {"/opt/zarngame/data", Folder(0)},
    {"/opt/zarngame/data/MARDEN.MID", File(0)},
    {"/opt/zarngame/share", Link("data")},
    {"/opt/zarngame/planted", Link("/tmp/lib")},
    {"/opt/zarngame/theirs", Link("/usr/lib/zarngame/zarngame-sound.so", Other)},
    {"/opt/zarngame/up", Link("/usr/lib/zarngame")},
    {"/opt/zarngame/loop", Link("loop")},
    {"/opt/zarngame/empty", Link("")},
};

std::optional<PathEntry> LookUp(const std::string& path) {
    const auto found = System.find(path);
    if (found == System.end()) return std::nullopt;
    return found->second;
}

TEST(PathTrust, OnlyPlacesNobodyButThePlayerAndRootCanChangeAreTrusted) {
    const struct {
        const char* path;
        uint32_t user;
        const char* refusal;  // empty: trusted
        const char* resolved;
    } cases[] = {
        {"/usr/lib/zarngame/zarngame-sound.so", Player, "", "/usr/lib/zarngame/zarngame-sound.so"},
        {"/usr/lib/zarngame/zarngame-sound.so", 0, "", "/usr/lib/zarngame/zarngame-sound.so"},
        {"/home/me/.local/lib/zarngame/zarngame-sound.so", Player, "", "/home/me/.local/lib/zarngame/zarngame-sound.so"},
        {"/home/me/.local/lib/zarngame/zarngame-sound.so", 0, "/home/me is owned by uid 1000, not by root or uid 0", ""},
        {"/tmp/lib/zarngame/zarngame-sound.so", 0, "/tmp can be written by others (sticky is not enough)", ""},
        {"/tmp/mine/zarngame-sound.so", Player, "/tmp can be written by others (sticky is not enough)", ""},
        {"/srv/zarngame-sound.so", 0, "/srv can be written by others", ""},
        {"/home/me/shared/zarngame-sound.so", Player,
         "/home/me/shared can be written by its group (gid 100), which is not uid 1000's alone", ""},
        {"/usr/lib/zarngame/shared.so", Player,
         "/usr/lib/zarngame/shared.so can be written by its group (gid 100), which is not uid 1000's alone", ""},
        // A group of nobody but the user is as good as the user.
        {"/home/me/build/zarngame-sound.so", Player, "", "/home/me/build/zarngame-sound.so"},
        {"/usr/lib/zarngame/roots.so", 0, "", "/usr/lib/zarngame/roots.so"},
        {"/usr/local/lib/zarngame/zarngame-sound.so", Player, "", "/usr/local/lib/zarngame/zarngame-sound.so"},
        {"/usr/lib/zarngame/roots.so", Player,
         "/usr/lib/zarngame/roots.so can be written by its group (gid 0), which is not uid 1000's alone", ""},
        {"/usr/lib/zarngame/open.so", Player, "/usr/lib/zarngame/open.so can be written by others", ""},
        {"/usr/lib/zarngame/theirs.so", Player, "/usr/lib/zarngame/theirs.so is owned by uid 65534, not by root or uid 1000", ""},
        // A link is followed, and where it leads is walked by the same rule.
        {"/opt/zarngame/lib/zarngame/zarngame-sound.so", Player, "", "/usr/lib/zarngame/zarngame-sound.so"},
        {"/opt/zarngame/share/MARDEN.MID", Player, "", "/opt/zarngame/data/MARDEN.MID"},
        {"/opt/zarngame/planted/zarngame/zarngame-sound.so", 0, "/tmp can be written by others (sticky is not enough)", ""},
        {"/opt/zarngame/theirs", Player, "", "/usr/lib/zarngame/zarngame-sound.so"},
        // ".." leaves the folder a link led to, as the kernel takes it.
        {"/opt/zarngame/up/../zarngame/./zarngame-sound.so", Player, "", "/usr/lib/zarngame/zarngame-sound.so"},
        {"/opt/zarngame/loop", Player, "/opt/zarngame/loop is one of more than 40 links in a row", ""},
        {"/opt/zarngame/empty", Player, "/opt/zarngame/empty is a link to nothing", ""},
        {"/usr/lib/zarngame/file/zarngame-sound.so", Player, "/usr/lib/zarngame/file is no folder", ""},
        {"/usr/lib/zarngame/missing.so", Player, "/usr/lib/zarngame/missing.so does not exist", ""},
        {"lib/zarngame/zarngame-sound.so", Player, "'lib/zarngame/zarngame-sound.so' is no absolute path", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " for uid " + std::to_string(c.user));
        const PathTrust trust = CheckPathTrust(c.path, As(c.user), LookUp);
        EXPECT_EQ(trust.Refusal, c.refusal);
        if (trust.Refusal.empty()) {
            EXPECT_EQ(trust.Resolved, c.resolved);
            EXPECT_EQ(trust.Type, Kind::File);
        }
    }
}

// A name that is not there counts as missing only where nobody else could make it.
TEST(PathTrust, ANameMissingFromATrustedFolderIsMissingAndNoMore) {
    EXPECT_TRUE(CheckPathTrust("/usr/share/zarngame", As(Player), LookUp).Missing);
    EXPECT_TRUE(CheckPathTrust("/opt/zarngame/lib/nothing", As(Player), LookUp).Missing);
    EXPECT_FALSE(CheckPathTrust("/tmp/share/zarngame", As(Player), LookUp).Missing);
    EXPECT_FALSE(CheckPathTrust("/srv/share/zarngame", As(0), LookUp).Missing);
    const PathTrust folder = CheckPathTrust("/opt/zarngame/up", As(Player), LookUp);
    EXPECT_EQ(folder.Refusal, "");
    EXPECT_EQ(folder.Type, Kind::Folder);
    EXPECT_EQ(folder.Resolved, "/usr/lib/zarngame");
}

TEST(PathTrust, ARootOthersMayWriteTrustsNothing) {
    auto open = [](const std::string& path) -> std::optional<PathEntry> {
        if (path == "/") return Folder(0, 0777);
        return LookUp(path);
    };
    EXPECT_EQ(CheckPathTrust("/usr/lib/zarngame/zarngame-sound.so", As(0), open).Refusal, "/ can be written by others");
}

}  // namespace
}  // namespace zarn
