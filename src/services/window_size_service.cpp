/*
 * Keeps the window's size across runs through the preference store. initializeWindowSize reads and
 * checks the stored size, fits it to the screen, places the window and hooks the resize callback.
 * Each resize starts a single-shot timer whose tick, checkWindowSize, compares the frame with the
 * last seen size and saves on a change. Saves write the width, then the height, as chained futures
 * whose failures only reach the log. dispose and the destructor unhook the callback so the window
 * stops calling into this object.
 */
#include "services/window_size_service.h"

#include "domain/error_text.h"
#include "services/log_categories.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"
#include "services/window_platform.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {
const QString widthKeyName = QString::fromLatin1(WindowSizeService::widthKey);
const QString heightKeyName = QString::fromLatin1(WindowSizeService::heightKey);

void log(const QString& line) {
    qCDebug(lcWindow).noquote() << line;
}

// Log lines show sizes cut to whole numbers; only usable (finite, bounded) sizes get here.
QString sizeText(double width, double height) {
    // Truncates rather than rounds, e.g. 1234.7 becomes 1234.
    return QString::number(static_cast<qint64>(width)) + QLatin1Char('x') +
           QString::number(static_cast<qint64>(height));
}

// A value outside [minimum, maximum] or not finite is replaced, not clamped: a width of 5000 gives
// 500, not 3840.
double usable(double value, double minimum, double maximum, double fallback) {
    return std::isfinite(value) && value >= minimum && value <= maximum ? value : fallback;
}
} // namespace

WindowSizeService::WindowSizeService(PreferenceStore& preferences, WindowPlatform& window,
                                     std::chrono::milliseconds savePeriod, QObject* parent)
    : QObject(parent)
    , _preferences(preferences)
    , _window(window) {
    _saveTimer.setInterval(savePeriod);
    // Single shot, so there is one tick per burst of resizes, savePeriod after the timer starts.
    _saveTimer.setSingleShot(true);
    connect(&_saveTimer, &QTimer::timeout, this, &WindowSizeService::checkWindowSize);
}

WindowSizeService::~WindowSizeService() {
    // An empty function stops the callback, whose captured this would no longer be valid once the
    // service is gone.
    _window.onResized({});
}

double WindowSizeService::usableWidth(double width) {
    return usable(width, minimumWidth, maximumWidth, defaultWidth);
}

double WindowSizeService::usableHeight(double height) {
    return usable(height, minimumHeight, maximumHeight, defaultHeight);
}

QFuture<void> WindowSizeService::initializeWindowSize() {
    try {
        // An absent or unreadable value takes the default, and usableWidth or usableHeight
        // replaces one that is out of range.
        const double width = usableWidth(
            StoredPreference::readDouble(_preferences, widthKeyName).value_or(defaultWidth));
        const double height = usableHeight(
            StoredPreference::readDouble(_preferences, heightKeyName).value_or(defaultHeight));
        // E.g. a stored 500x1000 on a screen that can show 1920x900 is placed as 500x900.
        const QSizeF size = _fittedToScreen(QSizeF(width, height));
        _window.placeWindow(QRectF(QPointF(0, 0), size));
        // Never above the placed size: on a screen 400 high the minimum height becomes 400 rather
        // than 500.
        _window.setMinimumSize(
            QSizeF(std::min(minimumWidth, size.width()), std::min(minimumHeight, size.height())));
        // The size just placed is not a change to store: a size shrunk to fit this screen leaves
        // the stored one for a larger screen.
        _lastSize = size;
        _watching = true;
        // Hooked after _lastSize is set, so a resize reported during placing is compared with the
        // placed size.
        _window.onResized([this] { windowResized(); });
        log(QStringLiteral("Window size set to: ") + sizeText(size.width(), size.height()));
    } catch (...) {
        log(QStringLiteral("Failed to set window size: ") + errorText(std::current_exception()));
    }
    // The future is ready whether placing worked or not; failures only reach the log.
    return QtFuture::makeReadyFuture();
}

QSizeF WindowSizeService::_fittedToScreen(const QSizeF& size) const {
    const QSizeF available = _window.availableSize();
    // When the screen's size is unknown, the size is left unshrunk.
    if (available.isEmpty())
        return size;
    return size.boundedTo(available);
}

void WindowSizeService::windowResized() {
    // A running timer is not restarted, so the tick comes savePeriod after the first change of a
    // burst. A change after the tick starts the timer again, so the final size is still seen.
    // Nothing starts after dispose.
    if (_watching && !_saveTimer.isActive())
        _saveTimer.start();
}

void WindowSizeService::checkWindowSize() {
    try {
        const QSizeF size = _currentSize();
        if (_lastSize == size)
            return;
        // Updated even when the save below skips a tiny size, so restoring from minimised counts
        // as a change and gets saved.
        _lastSize = size;
        // Ticks do not wait for each other; the save logs its own failures.
        saveCurrentWindowSize();
    } catch (...) {
        log(QStringLiteral("Failed to check window size: ") + errorText(std::current_exception()));
    }
}

QFuture<void> WindowSizeService::saveCurrentWindowSize() {
    try {
        const QSizeF size = _currentSize();
        // A minimised window reports a tiny frame; that is not a size the user chose.
        if (!(size.width() >= minimumWidth && size.height() >= minimumHeight))
            return QtFuture::makeReadyFuture();
        return _saveWindowSize(size.width(), size.height());
    } catch (...) {
        log(QStringLiteral("Failed to save window size: ") + errorText(std::current_exception()));
        return QtFuture::makeReadyFuture();
    }
}

QFuture<void> WindowSizeService::_saveWindowSize(double width, double height) {
    const double storedWidth = usableWidth(width);
    const double storedHeight = usableHeight(height);
    // The height is written only after the width write finished. If the width write fails, the
    // height is not written and onFailed logs the failure.
    return _preferences.setDouble(widthKeyName, storedWidth)
        .then(this,
              [this, storedHeight] { return _preferences.setDouble(heightKeyName, storedHeight); })
        .unwrap()
        .then(this,
              [storedWidth, storedHeight] {
                  log(QStringLiteral("Saved window size: ") + sizeText(storedWidth, storedHeight));
              })
        .onFailed(this, [](const std::exception& error) {
            log(QStringLiteral("Failed to save window size: ") + errorText(error));
        });
}

QFuture<void> WindowSizeService::resetWindowSize() {
    // Both keys are removed before the window moves; the minimum size set at start-up is left as
    // it was.
    return _preferences.remove(widthKeyName)
        .then(this, [this] { return _preferences.remove(heightKeyName); })
        .unwrap()
        .then(this,
              [this] {
                  // The default size is no use where the screen is smaller than it.
                  _window.placeWindow(
                      QRectF(QPointF(0, 0), _fittedToScreen(QSizeF(defaultWidth, defaultHeight))));
                  log(QStringLiteral("Reset window size to defaults: ") +
                      sizeText(defaultWidth, defaultHeight));
              })
        .onFailed(this, [](const std::exception& error) {
            log(QStringLiteral("Failed to reset window size: ") + errorText(error));
        });
}

void WindowSizeService::dispose() {
    // Cleared first so a resize reported during unhooking starts no timer; stopping the timer
    // drops a pending check.
    _watching = false;
    _window.onResized({});
    _saveTimer.stop();
}

QSizeF WindowSizeService::_currentSize() const {
    const QRectF frame = _window.readFrame();
    // right() minus left() is the frame's width in QRectF, and likewise for the height.
    return {frame.right() - frame.left(), frame.bottom() - frame.top()};
}
