#pragma once
// A store as it was before writes were gathered: every write its own replacement. The
// tests and the benchmarks compare a command's gathered writes against it.
#include <span>
#include <string_view>

#include "platform/registry.h"

namespace zarn {

class OneByOneRegistry final : public Registry {
public:
    explicit OneByOneRegistry(Registry& inner) : Inner(inner) {}
    KeyHandle CurrentUser() override { return Inner.CurrentUser(); }
    KeyHandle CreateKey(KeyHandle parent, std::string_view path) override { return Inner.CreateKey(parent, path); }
    bool QueryValue(KeyHandle key, std::string_view name, uint32_t& type, void* data, uint32_t& size) override {
        return Inner.QueryValue(key, name, type, data, size);
    }
    bool SetValue(KeyHandle key, std::string_view name, uint32_t type, const void* data, uint32_t size) override {
        return Inner.SetValue(key, name, type, data, size);
    }
    bool UpdateValues(KeyHandle key, std::span<const std::string_view> names, const ValueChange& change) override {
        return Inner.UpdateValues(key, names, change);
    }
    void BeginWrites() override {}
    bool EndWrites() override { return true; }

private:
    Registry& Inner;
};

}  // namespace zarn
