#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;

// Makes Enter and Return press a focused button as Space does. Qt Quick's buttons answer Space
// only; the keyboard user expects both. A button or one of its owners that handles Enter itself
// keeps it: only a key nobody accepted becomes a Space.
class EnterKeyActivation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The button whose Enter press became a Space press; its release follows the same way.
    QPointer<QQuickItem> _pressed;
    bool _resending = false;
};
