#pragma once
// The frame and the field as the core drives them.
#include <QPointer>

#include "platform/windows.h"
#include "qt/field_widget.h"
#include "qt/frame_widget.h"
#include "qt/owner_windows.h"

namespace zarn {

class QtWindowServices final : public WindowServices {
public:
    // Fills `owners` with the frame and, from CreateFieldWindow on, the field. `positionKnown`
    // false: the desktop places the window and tells the program nothing of where.
    QtWindowServices(FrameWidget& frame, OwnerWindows& owners, bool positionKnown = true);

    void SetFrameTitle(std::string_view title) override;
    Rect FrameRect() override;
    Rect FrameClientRect() override;  // screen coordinates, below the menu bar
    void MoveFrame(Rect outer) override;
    void MoveField(Rect inClient) override;
    bool FrameMinimised() override;
    bool FramePositionKnown() override { return PositionKnown; }
    void SetFrameTopMost(bool topMost) override;
    void InvalidateField() override;
    Point FieldToScreen(Point client) override;
    void CreateFieldWindow(Rect inClient) override;
    Canvas& FieldCanvas() override;
    void DestroyFrame() override;
    void PostQuit(int32_t exitCode) override;

    FieldWidget* Field() const { return FieldView; }
    FieldEvents FieldHandlers;  // given to the field when it is made

private:
    QPointer<FrameWidget> Frame;
    QPointer<FieldWidget> FieldView;
    OwnerWindows& Owners;
    bool PositionKnown;
};

}  // namespace zarn
