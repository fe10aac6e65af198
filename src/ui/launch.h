#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class FirstLaunchState;

// What the root shows: the start-up failure, the introduction on the first launch, or the
// locked main screen.
class Launch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool firstLaunch READ firstLaunch NOTIFY firstLaunchChanged)
    Q_PROPERTY(QString startupError READ startupError CONSTANT)

public:
    // Absent or true until the introduction has been completed once.
    static constexpr auto firstLaunchKey = "is_first_launch";

    explicit Launch(QObject* parent = nullptr);

    [[nodiscard]] bool firstLaunch() const;
    [[nodiscard]] QString startupError() const;

    // Remembers that the introduction was completed, then leaves it.
    Q_INVOKABLE void completeOnboarding();

signals:
    void firstLaunchChanged();

private:
    FirstLaunchState& _firstLaunch;
};
