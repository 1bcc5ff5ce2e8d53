#pragma once
// The accelerator table, offered every key press meant for the frame before the frame
// sees it, as a message loop translates accelerators first. A key it takes becomes a
// command and goes no further. Nothing is taken while a modal dialog or a menu runs.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/menu_template.h"

namespace zarn {

class Accelerators final : public QObject {
public:
    // Watches the whole application; only presses for `frame`'s window count.
    Accelerators(QWidget& frame, std::vector<AcceleratorEntry> table);
    ~Accelerators() override;

    std::function<void(int32_t command)> OnCommand;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> Frame;
    std::vector<AcceleratorEntry> Table;
};

}  // namespace zarn
