/*
 * Tracks the last code it copied and runs a single-shot timer that calls clearIfDue when the
 * delay, measured on the injected clock, has passed. copy, setClearAfterSeconds and an early
 * clearIfDue all reschedule through _schedule, and clearNow stops the timer.
 */
#include "platform/code_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

CodeClipboard::CodeClipboard(Clock clock, QClipboard* clipboard, QObject* parent)
    : QObject(parent)
    , _clock(std::move(clock))
    , _clipboard(clipboard ? clipboard : QGuiApplication::clipboard()) {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &CodeClipboard::clearIfDue);
}

void CodeClipboard::setClearAfterSeconds(int seconds) {
    _clearAfterSeconds = std::max(0, seconds);
    _schedule();
}

bool CodeClipboard::copy(const QString& text) {
    if (!_clipboard)
        return false;
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(secretHintType), QByteArrayLiteral("secret"));
    // The clipboard owns the data from here.
    _clipboard->setMimeData(data);
    // Reading the text back confirms that the clipboard took it; when it did not, the earlier copy
    // and its schedule are kept.
    if (_clipboard->text() != text)
        return false;
    _copied = text;
    _copiedAt = _clock();
    _schedule();
    return true;
}

std::optional<qint64> CodeClipboard::clearAt() const {
    if (_copied.isEmpty() || _clearAfterSeconds == 0)
        return std::nullopt;
    // Example: for a copy made at 10 000 ms with 30 seconds, the clear is due at 40 000.
    return _copiedAt + qint64{_clearAfterSeconds} * 1000;
}

void CodeClipboard::clearIfDue() {
    const std::optional<qint64> due = clearAt();
    if (!due)
        return;
    // The timer can fire before the clock reaches the due time, for example after a wait capped at
    // a day, so an early fire schedules again.
    if (_clock() < *due) {
        _schedule();
        return;
    }
    clearNow();
}

void CodeClipboard::clearNow() {
    _timer.stop();
    if (_copied.isEmpty())
        return;
    if (_stillHoldsCopy())
        _clipboard->clear();
    // Forgotten even when the user has copied something else since, so clearAt has nothing left to
    // wait for.
    _copied.clear();
}

void CodeClipboard::_schedule() {
    const std::optional<qint64> due = clearAt();
    if (!due) {
        _timer.stop();
        return;
    }
    // A day at most: QTimer takes an int, and the longest delay offered is a minute.
    constexpr qint64 longestWaitMs = qint64{24} * 3600 * 1000;
    // A due time already past clamps to 0, so the timer fires as soon as the event loop runs.
    _timer.start(static_cast<int>(std::clamp<qint64>(*due - _clock(), 0, longestWaitMs)));
}

bool CodeClipboard::_stillHoldsCopy() const {
    return _clipboard && _clipboard->text() == _copied;
}
