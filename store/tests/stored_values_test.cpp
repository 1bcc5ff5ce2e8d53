#include "store/stored_values.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_registry.h"
#include "store/store_layout.h"
#include "store/tests/load_services.h"

namespace zarn {
namespace {

using testing::FakeRegistry;
using testing::LoadServices;

std::string PathOf(KeyHandle StoreKeys::*key) {
    const std::pair<KeyHandle StoreKeys::*, const char*> paths[] = {
        {&StoreKeys::SystemKey, SystemKeyPath},     {&StoreKeys::OptionKey, OptionKeyPath},
        {&StoreKeys::FilesKey, FilesKeyPath},       {&StoreKeys::NotWhiteKey, NotWhiteKeyPath},
        {&StoreKeys::UseWhiteKey, UseWhiteKeyPath},
    };
    for (const auto& [member, path] : paths) {
        if (member == key) return std::string(RootKeyPath) + "\\" + path;
    }
    ADD_FAILURE() << "a value under no key of ours";
    return {};
}

// A file without Version that holds any one value of ours is damaged, not new: that
// value is kept as it reads, the others get their defaults, and nothing is reset.
TEST(StoredValues, AnyOneOfThemMakesAFileWithoutVersionOneOfOurs) {
    for (const StoredValue& value : StoredValues()) {
        SCOPED_TRACE(PathOf(value.Key) + "\\" + value.Name);
        FakeRegistry store;
        const std::string key = PathOf(value.Key);
        // Not the default, and read as it is by every rule (a 2 of a One row stays stored).
        if (StoredAsText(value.Kind)) store.PutString(key, value.Name, "mine");
        else store.PutDword(key, value.Name, value.DefaultNumber + 1);
        LoadServices services;
        Session session;
        services.Load(session, store);

        EXPECT_FALSE(HasFlag(session.Options, SettingsRenewedNotice));
        EXPECT_EQ(store.Dword(std::string(RootKeyPath) + "\\" + SystemKeyPath, VersionValue), LayoutVersion);
        if (StoredAsText(value.Kind)) EXPECT_EQ(store.String(key, value.Name), "mine");
        else EXPECT_EQ(store.Dword(key, value.Name), value.DefaultNumber + 1);
        for (const auto& write : store.Writes) EXPECT_FALSE(write.Key == key && write.Name == value.Name);
    }
}

}  // namespace
}  // namespace zarn
