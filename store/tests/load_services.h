#pragma once
// The settings load marks menu items and reads the machine's measures besides the store;
// tests that care only about the store load through fakes for the rest.
#include "platform/registry.h"
#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_system.h"
#include "session/session.h"
#include "store/load_settings.h"

namespace zarn::testing {

struct LoadServices {
    FakeMenus Menus;
    FakeSystem Machine;

    void Load(Session& session, Registry& store) {
        session.Os.Registry = &store;
        session.Os.Menus = &Menus;
        session.Os.SystemInfo = &Machine;
        LoadSettings(session);
    }
};

}  // namespace zarn::testing
