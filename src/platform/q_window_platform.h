#pragma once

#include "services/window_platform.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <optional>

// The window operations on a Qt window. The size placed and read is the client area (what the
// user sees and resizes, without the title bar), so a size read and stored comes back exactly
// at the next start; the position is the outer corner, so the title bar stays on screen.
class QWindowPlatform : public QObject, public WindowPlatform {
    Q_OBJECT
public:
    explicit QWindowPlatform(QWindow* window, QObject* parent = nullptr);

    void placeWindow(const QRectF& frame) override;
    void setMinimumSize(const QSizeF& size) override;
    [[nodiscard]] QRectF readFrame() const override;
    [[nodiscard]] QSizeF availableSize() const override;
    void onResized(const std::function<void()>& resized) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QWindow& _target() const;
    void _moveFrameTo(QPoint corner);

    QPointer<QWindow> _window;
    // A corner placed before the window manager framed the window, placed again once it has.
    std::optional<QPoint> _pendingCorner;
    std::function<void()> _resized;
};
