/*
 * Filters key events on watched items and makes an unhandled Enter or Return on a Qt Quick button
 * act as Space. A press is first re-sent to the button with the filter stepped aside. Only if
 * nobody accepts it is a Space press sent, and the button is then remembered so the matching
 * release is turned into a Space release too.
 */
#include "ui/enter_key_activation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QScopedValueRollback>

namespace {
bool isEnter(const QKeyEvent& key) {
    // The keypad flag is ignored so that keypad Enter counts, while any other modifier, such as
    // Shift, leaves the key alone.
    const Qt::KeyboardModifiers others = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

QKeyEvent asSpace(const QKeyEvent& key) {
    // The Space keeps the press or release type and the auto-repeat flag.
    return {key.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key.isAutoRepeat()};
}
} // namespace

bool EnterKeyActivation::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // While _resending is set, the filter is seeing its own re-sent event, which must pass through
    // untouched.
    if (_resending || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    auto* item = qobject_cast<QQuickItem*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!item || !isEnter(*key) || !item->inherits("QQuickAbstractButton"))
        return false;

    if (type == QEvent::KeyRelease) {
        // A release whose press was not turned into Space, or whose press went to another button,
        // passes through unchanged.
        if (_pressed != item)
            return false;
        _pressed = nullptr;
        QKeyEvent release = asSpace(*key);
        QCoreApplication::sendEvent(item, &release);
        event->setAccepted(release.isAccepted());
        return true;
    }

    // The button's own handlers and its Keys attachments come first.
    {
        // The guard sets _resending for this send only and restores it afterwards.
        const QScopedValueRollback guard(_resending, true);
        QCoreApplication::sendEvent(item, event);
    }
    if (event->isAccepted())
        return true;
    QKeyEvent press = asSpace(*key);
    QCoreApplication::sendEvent(item, &press);
    // Only an accepted Space press is remembered, so that only its release follows the same path.
    if (press.isAccepted())
        _pressed = item;
    event->setAccepted(press.isAccepted());
    return true;
}
