/*
 * Checks how single values are read and written through one open key of a fake registry. A read
 * returns the stored data if it fits its buffer; otherwise it returns the caller's default and
 * stores it, so the tests look at the result and at the recorded writes together.
 */
#include "store/settings_ops.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_registry.h"

namespace zarn {
namespace {

using testing::FakeRegistry;

class SettingsOps : public ::testing::Test {
protected:
    FakeRegistry Store;
    // Initialised from Store, so it must stay declared after it.
    KeyHandle Key = OpenKey(Store, Store.CurrentUser(), "K");
};

TEST_F(SettingsOps, AMissingValueReadsAsItsDefaultAndTheDefaultIsWrittenBack) {
    EXPECT_EQ(ReadDword(Store, Key, "N", 64), 64u);
    EXPECT_EQ(ReadString(Store, Key, "S", "ZARN.BMP"), "ZARN.BMP");
    EXPECT_EQ(Store.Dword("K", "N"), 64u);
    EXPECT_EQ(Store.Keys["K"]["S"].Data, std::string("ZARN.BMP") + '\0');
    EXPECT_EQ(Store.Keys["K"]["S"].Type, RegSz);
}

TEST_F(SettingsOps, AStoredValueIsReadWithoutAWrite) {
    // The Put calls fill the store without being recorded in Writes, so the list below shows only
    // what the reads wrote.
    Store.PutDword("K", "N", 0xfffffffe);
    Store.PutString("K", "S", std::string(255, 's'));
    EXPECT_EQ(static_cast<int32_t>(ReadDword(Store, Key, "N", 0)), -2);
    EXPECT_EQ(ReadString(Store, Key, "S", "x"), std::string(255, 's'));
    EXPECT_TRUE(Store.Writes.empty());
}

// The stored type is not looked at; only whether the data fits the buffer.
TEST_F(SettingsOps, DataThatDoesNotFitTheBufferIsReplacedByTheDefault) {
    Store.Keys["K"]["Long"] = {RegDword, std::string("\1\0\0\0\0", 5)};
    // Two bytes fit in a dword; the absent upper bytes count as zero, giving 7. Short is therefore
    // not among the written names.
    Store.Keys["K"]["Short"] = {RegSz, std::string("\7\0", 2)};
    Store.PutString("K", "Path", std::string(300, 'p'));
    // With its terminator this takes 257 bytes, one too many; 255 letters are the longest that
    // fit.
    Store.PutString("K", "Path256", std::string(256, 'p'));
    Store.Keys["K"]["Unterminated"] = {RegSz, std::string(256, 'u')};
    EXPECT_EQ(ReadDword(Store, Key, "Long", 9), 9u);
    EXPECT_EQ(ReadDword(Store, Key, "Short", 9), 7u);
    EXPECT_EQ(ReadString(Store, Key, "Path", "ZN_START.WAV"), "ZN_START.WAV");
    EXPECT_EQ(ReadString(Store, Key, "Path256", "d"), "d");
    EXPECT_EQ(ReadString(Store, Key, "Unterminated", "d"), "d");
    EXPECT_EQ(Store.WrittenNames(), (std::vector<std::string>{"Long", "Path", "Path256", "Unterminated"}));
    EXPECT_EQ(Store.String("K", "Path"), "ZN_START.WAV");
}

TEST_F(SettingsOps, ANullKeyReadsDefaultsAndStoresNothing) {
    KeyHandle none = OpenKey(Store, KeyHandle{}, "K");
    EXPECT_FALSE(none);
    // The 3 is really stored under K, so reading 5 shows that a null key never reaches it.
    Store.PutDword("K", "N", 3);
    EXPECT_EQ(ReadDword(Store, none, "N", 5), 5u);
    EXPECT_EQ(ReadString(Store, none, "S", "d"), "d");
    WriteDword(Store, none, "N", 7);
    WriteString(Store, none, "S", "t");
    EXPECT_TRUE(Store.Writes.empty());
}

TEST_F(SettingsOps, WriteStringStoresTheTextUpToItsFirstZeroWithTheTerminator) {
    // The explicit length carries the inner zero into the call.
    WriteString(Store, Key, "S", std::string_view("ab\0cd", 5));
    ASSERT_EQ(Store.Writes.size(), 1u);
    EXPECT_EQ(Store.Writes[0].Data, std::string("ab\0", 3));
    WriteDword(Store, Key, "N", 0x01020304);
    EXPECT_EQ(Store.Writes[1].Data, std::string("\4\3\2\1", 4));
    EXPECT_EQ(Store.Writes[1].Type, RegDword);
}

}  // namespace
}  // namespace zarn
