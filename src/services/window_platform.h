#pragma once

#include <QRectF>
#include <QSizeF>
#include <functional>

// The window operations the window-size service needs, so it runs without a display in tests.
// A frame's top-left is the outer corner of the window and its size is the part the user
// works in, so placing a window at the frame just read leaves it where and as large as it was.
class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;

    virtual void placeWindow(const QRectF& frame) = 0;
    virtual void setMinimumSize(const QSizeF& size) = 0;
    [[nodiscard]] virtual QRectF readFrame() const = 0;
    // The largest client area the window's screen can show whole (its work area less the
    // window's frame), or an empty size when that is not known.
    [[nodiscard]] virtual QSizeF availableSize() const { return {}; }
    // From now on calls `resized` each time the window's size changes; an empty function stops
    // the calls. A window that never tells leaves it uncalled.
    virtual void onResized(const std::function<void()>& /*resized*/) {}
};
