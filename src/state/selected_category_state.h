#pragma once

#include "domain/category.h"

#include <QObject>
#include <optional>

// The category the account list is filtered by; none means all. Forgotten at exit.
class SelectedCategoryState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<Category>& value() const { return _value; }
    void set(const std::optional<Category>& value);

signals:
    void changed();

private:
    std::optional<Category> _value;
};
