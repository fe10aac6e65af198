#pragma once

#include "domain/category.h"

#include <QObject>
#include <optional>

// The category the account list is filtered by; none means all. Forgotten at exit.
class SelectedCategoryState : public QObject {
    Q_OBJECT
    // The id accounts of that category carry ("default", "custom_<id>"); empty for all.
    Q_PROPERTY(QString categoryId READ categoryId NOTIFY changed)
public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<Category>& value() const { return _value; }
    void set(const std::optional<Category>& value);
    [[nodiscard]] QString categoryId() const {
        return _value ? _value->toAuthCodeCategory().id() : QString();
    }

signals:
    void changed();

private:
    std::optional<Category> _value;
};
