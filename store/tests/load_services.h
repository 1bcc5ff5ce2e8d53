#pragma once
// The settings load marks menu items and reads the machine's measures besides the store;
// tests that care only about the store load through fakes for the rest.
#include "platform/registry.h"
#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_system.h"
#include "state/app.h"
#include "store/load_settings.h"

namespace zarn::testing {

struct LoadServices {
    FakeMenus Menus;
    FakeSystem Machine;

    void Load(App& app, Registry& store) {
        app.Os.Registry = &store;
        app.Os.Menus = &Menus;
        app.Os.SystemInfo = &Machine;
        LoadSettings(app);
    }
};

}  // namespace zarn::testing
