#pragma once

#include <QObject>

// Whether the introduction still has to be shown, as start-up read it; cleared once the user
// completes it.
class FirstLaunchState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool firstLaunch READ isFirstLaunch NOTIFY firstLaunchChanged)
public:
    using QObject::QObject;

    [[nodiscard]] bool isFirstLaunch() const { return _firstLaunch; }
    void setFirstLaunch(bool firstLaunch) {
        if (firstLaunch == _firstLaunch)
            return;
        _firstLaunch = firstLaunch;
        emit firstLaunchChanged();
    }

signals:
    void firstLaunchChanged();

private:
    bool _firstLaunch = false;
};
