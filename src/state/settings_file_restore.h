#pragma once

class AccountStore;
class CategoryStore;
class PreferenceStore;

// Takes a settings file that was set aside at start (it did not parse) back in once it reads,
// after the user repaired it: its account lists go aside as unreadable ones do, for the account
// restore to merge without duplicates; its categories join the stored ones by id; every other
// entry is taken where the store holds nothing under its key, since what was chosen since wins.
class SettingsFileRestore {
public:
    // Throws AppError while the file still cannot be read; nothing is changed then.
    static void restore(PreferenceStore& preferences, AccountStore& accounts,
                        CategoryStore& categories);
};
