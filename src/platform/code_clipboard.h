#pragma once

#include "domain/clock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

class QClipboard;

// Puts codes on the system clipboard marked as secret, so clipboard managers keep them out of
// their history, and takes them off again after a delay, on lock and on quit; but only while the
// clipboard still holds what was copied here, never what the user copied since.
class CodeClipboard : public QObject {
    Q_OBJECT
public:
    // The type clipboard managers read to leave an entry out of their history.
    static constexpr auto secretHintType = "x-kde-passwordManagerHint";
    static constexpr int defaultClearAfterSeconds = 30;

    // clipboard is the application's unless a test gives another.
    explicit CodeClipboard(Clock clock, QClipboard* clipboard = nullptr, QObject* parent = nullptr);

    // 0 keeps copies on the clipboard; a change applies to a copy already made as well.
    void setClearAfterSeconds(int seconds);
    [[nodiscard]] int clearAfterSeconds() const { return _clearAfterSeconds; }

    // False when the clipboard did not take the text.
    bool copy(const QString& text);
    // When the last copy comes off the clipboard; none when nothing is waiting to be cleared.
    [[nodiscard]] std::optional<qint64> clearAt() const;
    // Clears the last copy when its time has come; the timer calls it, tests call it after
    // moving their clock.
    void clearIfDue();
    // Clears the last copy now (the application locks or quits).
    void clearNow();

private:
    void _schedule();
    [[nodiscard]] bool _stillHoldsCopy() const;

    Clock _clock;
    QPointer<QClipboard> _clipboard;
    int _clearAfterSeconds = defaultClearAfterSeconds;
    // The last copy; empty once it was cleared or replaced by someone else.
    QString _copied;
    qint64 _copiedAt = 0;
    QTimer _timer;
};
