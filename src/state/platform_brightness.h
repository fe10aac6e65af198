#pragma once

#include <QObject>

// Whether the platform is set to dark; the platform's colour-scheme adapter keeps it current.
class PlatformBrightness : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
public:
    using QObject::QObject;

    [[nodiscard]] bool isDark() const { return _dark; }
    void setDark(bool dark) {
        if (dark == _dark)
            return;
        _dark = dark;
        emit darkChanged();
    }

signals:
    void darkChanged();

private:
    bool _dark = false;
};
