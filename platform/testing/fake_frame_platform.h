#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace zarn::testing {

// A frame as the platform keeps it: an outer rectangle, borders, a caption and a menu
// bar whose height may change between calls (a test sets MenuBar, or MenuBarForWidth
// makes the bar wrap when the frame is narrow). MoveFrame calls the move and size
// callbacks synchronously when the position or the size changes, as the platform would,
// after the new rectangle is in place.
class FakeFramePlatform final : public WindowServices {
public:
    void SetFrameTitle(std::string_view title) override {
        Title = title;
        ++TitleSets;
    }
    Rect FrameRect() override { return Outer; }
    Rect FrameClientRect() override {
        return {0, 0, std::max(0, Outer.Width - 2 * Border),
                std::max(0, Outer.Height - 2 * Border - Caption - MenuBar)};
    }
    void MoveFrame(Rect outer) override {
        Moves.push_back(outer);
        bool moved = outer.X != Outer.X || outer.Y != Outer.Y;
        bool sized = outer.Width != Outer.Width || outer.Height != Outer.Height;
        Outer = outer;
        if (sized && MenuBarForWidth) MenuBar = MenuBarForWidth(outer.Width);
        if (moved && OnMove) OnMove();
        if (sized) {
            ++SizeEvents;
            if (OnSize) OnSize();
        }
    }
    void MoveField(Rect inClient) override { Field = inClient; }
    bool FrameMinimised() override { return Minimised; }
    bool FramePositionKnown() override { return PositionKnown; }
    void SetFrameTopMost(bool topMost) override { TopMostCalls.push_back(topMost); }
    void InvalidateField() override { ++FieldInvalidations; }
    Point FieldToScreen(Point client) override {
        return {Outer.X + Border + client.X, Outer.Y + Border + Caption + MenuBar + client.Y};
    }
    void CreateFieldWindow(Rect inClient) override {
        FieldCreated = true;
        Field = inClient;
    }
    Canvas& FieldCanvas() override { return CanvasOverride ? *CanvasOverride : Drawing; }
    void DestroyFrame() override { Destroyed = true; }
    void PostQuit(int32_t exitCode) override { QuitCodes.push_back(exitCode); }

    Rect Outer{300, 200, 400, 300};  // where the platform put the frame by default
    int32_t Border = 3;
    int32_t Caption = 20;
    int32_t MenuBar = 20;
    std::function<int32_t(int32_t outerWidth)> MenuBarForWidth;
    std::function<void()> OnMove;
    std::function<void()> OnSize;

    std::string Title;
    int TitleSets = 0;
    std::vector<Rect> Moves;
    int SizeEvents = 0;
    Rect Field;
    bool FieldCreated = false;
    bool Minimised = false;
    bool PositionKnown = true;
    std::vector<bool> TopMostCalls;
    int FieldInvalidations = 0;
    bool Destroyed = false;
    std::vector<int32_t> QuitCodes;
    Canvas* CanvasOverride = nullptr;  // e.g. a pixel canvas, when a test looks at pixels

private:
    struct NullCanvas final : Canvas {
        void CopyScaled(const Bitmap&, Rect, Rect) override {}
    } Drawing;
};

}  // namespace zarn::testing
