#pragma once

#include "services/preference_keys.h"

#include <QFuture>
#include <QObject>
#include <QSizeF>
#include <QTimer>
#include <chrono>
#include <optional>

class PreferenceStore;
class WindowPlatform;

// Restores the window size at start-up, stores each new size about a second after the user
// made it (told by the window, so a window left alone costs nothing), and puts the window back to
// its default size on request. Every failure is logged here and never reaches the caller: the
// returned futures always finish without an error.
class WindowSizeService : public QObject {
    Q_OBJECT
public:
    static constexpr double defaultWidth = 500;
    static constexpr double defaultHeight = 1000;
    static constexpr double minimumWidth = 300;
    static constexpr double maximumWidth = 3840;
    static constexpr double minimumHeight = 500;
    static constexpr double maximumHeight = 2160;
    static constexpr const char* widthKey = PreferenceKeys::windowWidth;
    static constexpr const char* heightKey = PreferenceKeys::windowHeight;

    explicit WindowSizeService(PreferenceStore& preferences, WindowPlatform& window,
                               std::chrono::milliseconds savePeriod = std::chrono::seconds(1),
                               QObject* parent = nullptr);
    ~WindowSizeService() override;

    // Places the window at the stored size (or the default one), shrunk to what the screen can
    // show, and starts watching it.
    QFuture<void> initializeWindowSize();
    // Stores the window's current size unless it is below the minimum (as while minimised).
    QFuture<void> saveCurrentWindowSize();
    QFuture<void> _saveWindowSize(double width, double height);
    // Forgets the stored size and puts the window back to the default one.
    QFuture<void> resetWindowSize();
    void dispose();

    // The window's size changed: it is looked at once the save period has passed, so a drag
    // stores where it ended rather than every step of the way.
    void windowResized();
    // One look at the window: saves when the size differs from the one seen last time.
    void checkWindowSize();
    [[nodiscard]] bool isWatching() const { return _watching; }

    // A finite width within the accepted range, or the default width; the same for heights.
    [[nodiscard]] static double usableWidth(double width);
    [[nodiscard]] static double usableHeight(double height);

private:
    [[nodiscard]] QSizeF _currentSize() const;
    [[nodiscard]] QSizeF _fittedToScreen(const QSizeF& size) const;

    PreferenceStore& _preferences;
    WindowPlatform& _window;
    QTimer _saveTimer;
    bool _watching = false;
    std::optional<QSizeF> _lastSize;
};
