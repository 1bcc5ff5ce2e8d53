/*
 * Holds the frame, client and field rectangles as plain values that a test can set or read, with
 * histories of titles and moves beside the latest state. Nothing is derived between them: moving
 * the frame leaves Client as it was and calls no handler, so a test that needs a new client size
 * sets it itself.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/testing/fake_canvas.h"
#include "platform/windows.h"

namespace zarn::testing {

// Records what the core asks of the two windows; the frame obeys every move at once.
class FakeWindows final : public WindowServices {
public:
    void SetFrameTitle(std::string_view title) override {
        Title = std::string(title);
        Titles.push_back(Title);
    }
    Rect FrameRect() override { return Frame; }
    Rect FrameClientRect() override { return Client; }
    void MoveFrame(Rect outer) override {
        Frame = outer;
        FrameMoves.push_back(outer);
    }
    void MoveField(Rect inClient) override {
        Field = inClient;
        FieldMoves.push_back(inClient);
    }
    bool FrameMinimised() override { return Minimised; }
    bool FramePositionKnown() override { return PositionKnown; }
    void SetFrameTopMost(bool topMost) override { TopMost = topMost; }
    void InvalidateField() override { ++Invalidations; }
    // Adds the field's and the frame's offsets, with no border or caption: client (5, 6) with the
    // field at (10, 20) and the frame at (100, 50) gives (115, 76).
    Point FieldToScreen(Point client) override { return {client.X + Field.X + Frame.X, client.Y + Field.Y + Frame.Y}; }
    void CreateFieldWindow(Rect inClient) override {
        // Sets the first place without an entry in FieldMoves, which lists later moves only.
        Field = inClient;
        FieldCreated = true;
    }
    Canvas& FieldCanvas() override { return CanvasOverride ? *CanvasOverride : Recorder; }
    void DestroyFrame() override { ++FrameDestroyed; }
    void PostQuit(int32_t exitCode) override { QuitCodes.push_back(exitCode); }

    std::string Title;
    std::vector<std::string> Titles;
    Rect Frame{0, 0, 200, 300};
    Rect Client{0, 0, 192, 256};
    Rect Field{};
    std::vector<Rect> FrameMoves;
    std::vector<Rect> FieldMoves;
    bool Minimised = false;
    bool PositionKnown = true;
    bool TopMost = false;
    int Invalidations = 0;
    bool FieldCreated = false;
    int FrameDestroyed = 0;
    std::vector<int32_t> QuitCodes;
    RecordingCanvas Recorder;
    Canvas* CanvasOverride = nullptr;  // e.g. a pixel canvas, when a test looks at pixels
};

}  // namespace zarn::testing
