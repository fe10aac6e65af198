#pragma once

// Every key of the preference file, in one place: these names are part of the stored format, so
// they never change. Each is used through the class that owns the value.
namespace PreferenceKeys {
inline constexpr auto authCodes = "auth_codes";
inline constexpr auto authCodesUnreadable = "auth_codes_unreadable";
inline constexpr auto customCategories = "custom_categories";
inline constexpr auto customCategoriesUnreadable = "custom_categories_unreadable";
inline constexpr auto defaultCategoryLabel = "default_category_label";
inline constexpr auto isFirstLaunch = "is_first_launch";
inline constexpr auto pinCode = "pin_code";
inline constexpr auto biometricEnabled = "biometric_enabled";
inline constexpr auto themeMode = "theme_mode";
inline constexpr auto accentColor = "accent_color";
inline constexpr auto cardPadding = "card_padding_preference";
inline constexpr auto windowWidth = "window_width";
inline constexpr auto windowHeight = "window_height";
inline constexpr auto faviconServiceUrl = "favicon_service_url";
inline constexpr auto clipboardClearSeconds = "clipboard_clear_seconds";
inline constexpr auto autoLockMinutes = "auto_lock_minutes";
inline constexpr auto keepRunningInTray = "keep_running_in_tray";
inline constexpr auto globalShortcut = "global_shortcut";
inline constexpr auto startOnLogin = "start_on_login";
inline constexpr auto syncFolder = "sync_folder";
inline constexpr auto syncDeviceId = "sync_device_id";
inline constexpr auto syncDeviceName = "sync_device_name";
inline constexpr auto syncPassword = "sync_password";
inline constexpr auto syncLedger = "sync_ledger";
} // namespace PreferenceKeys
