#pragma once

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QObject>
#include <memory>
#include <optional>

class PlatformBrightness;
class QDBusPendingCallWatcher;
class QDBusVariant;

// Keeps a flag telling whether the platform is set to dark, from start-up on. Where a desktop
// portal states a light or dark preference, that wins; otherwise the platform's own setting
// (the Windows registry, elsewhere the lightness of the application palette) decides.
class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    // Follows the portal on the session bus; on Windows only the registry.
    explicit SystemColorScheme(PlatformBrightness& isDark, QObject* parent = nullptr);
    // Follows the portal on the given bus.
    SystemColorScheme(PlatformBrightness& isDark, QDBusConnection bus, QObject* parent = nullptr);
    ~SystemColorScheme() override;

    // Whether the portal's preference decides right now.
    [[nodiscard]] bool followsPortal() const { return _portalPrefersDark.has_value(); }

signals:
    // The portal answered or is known to be missing; emitted once, after the constructor.
    void settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void _onSettingChanged(const QString& settingNamespace, const QString& key,
                           const QDBusVariant& value);

private: // NOLINT(readability-redundant-access-specifiers): it reads "private slots" as "private"
    void _askPortal(QDBusConnection bus);
    void _onPortalAnswer(QDBusPendingCallWatcher& call);
    void _refresh();
    [[nodiscard]] static bool _platformIsDark();

    PlatformBrightness& _isDark;
    // Set while the portal states a preference; none when it is missing or has none.
    std::optional<bool> _portalPrefersDark;
    // Hears the system's setting-change broadcast where that is the only notice (Windows).
    std::unique_ptr<QAbstractNativeEventFilter> _settingChangeFilter;
};
