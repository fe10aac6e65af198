#include "platform/q_window_platform.h"

#include "domain/app_error.h"

#include <QEvent>
#include <QRectF>
#include <QScreen>
#include <utility>

QWindowPlatform::QWindowPlatform(QWindow* window, QObject* parent)
    : QObject(parent)
    , _window(window) {
    if (!_window)
        return;
    _window->installEventFilter(this);
    const auto tellResized = [this] {
        if (_resized)
            _resized();
    };
    connect(_window, &QWindow::widthChanged, this, tellResized);
    connect(_window, &QWindow::heightChanged, this, tellResized);
}

void QWindowPlatform::onResized(const std::function<void()>& resized) {
    _resized = resized;
}

void QWindowPlatform::placeWindow(const QRectF& frame) {
    QWindow& window = _target();
    window.resize(frame.size().toSize());
    const QPoint corner = frame.topLeft().toPoint();
    _moveFrameTo(corner);
    // The frame's size is known only once the window is shown and framed.
    if (!window.isExposed())
        _pendingCorner = corner;
}

void QWindowPlatform::setMinimumSize(const QSizeF& size) {
    _target().setMinimumSize(size.toSize());
}

QRectF QWindowPlatform::readFrame() const {
    const QWindow& window = _target();
    return {QPointF(window.framePosition()), QSizeF(window.size())};
}

// Before the window is first shown its frame is not known yet and counts as none.
QSizeF QWindowPlatform::availableSize() const {
    const QWindow& window = _target();
    const QScreen* screen = window.screen();
    if (!screen)
        return {};
    const QMargins frame = window.frameMargins();
    return QSizeF(screen->availableSize()) -
           QSizeF(frame.left() + frame.right(), frame.top() + frame.bottom());
}

bool QWindowPlatform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && _pendingCorner && _window && _window->isExposed()) {
        // A size fitted to the screen before the window was framed left out the frame, which
        // is known now: a window taller than the screen would hide its bottom edge.
        const QSize fitting = availableSize().toSize();
        if (!fitting.isEmpty() &&
            (_window->width() > fitting.width() || _window->height() > fitting.height())) {
            _window->setMinimumSize(_window->minimumSize().boundedTo(fitting));
            _window->resize(_window->size().boundedTo(fitting));
        }
        _moveFrameTo(*std::exchange(_pendingCorner, std::nullopt));
    }
    return QObject::eventFilter(watched, event);
}

QWindow& QWindowPlatform::_target() const {
    if (!_window)
        throw AppError(QStringLiteral("The window is gone"));
    return *_window;
}

// Qt's own frame positioning is not honoured by every X11 window manager, so the client area
// is moved by the frame's size instead.
void QWindowPlatform::_moveFrameTo(QPoint corner) {
    const QMargins frame = _window->frameMargins();
    _window->setPosition(corner + QPoint(frame.left(), frame.top()));
}
